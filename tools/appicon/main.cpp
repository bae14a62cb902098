// Draws the application icon at each size the desktop is offered and writes the pixels as a
// C++ source of the platform library (the file named on the command line), so the program
// starts with them ready instead of painting seven images.
#include "platform/productmark.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <iterator>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillora_appicon_generator OUTPUT.cpp\n");
        return 2;
    }
    // The sizes that title bars, task bars and window switchers draw. Every size goes to the
    // display server with each window and the window manager reads them all as it maps it:
    // 128 and 256 were nine tenths of the data and made the first window slower to come up.
    static const int sizes[] = {16, 24, 32, 48, 64};
    QByteArray text = "// Written by tools/appicon from DrawProductMark(); not to be edited.\n"
                      "#include \"platform/appiconpixels.h\"\n\nnamespace {\n";
    for (int size : sizes) {
        const QImage image = DrawProductMark(size);
        text += "alignas(16) const quint32 kMark" + QByteArray::number(size) + "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                text += (x % 12 == 0) ? "\n    " : " ";
                text += "0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + ",";
            }
        }
        text += "\n};\n";
    }
    text += "} // namespace\n\nconst AppIconPixels kAppIconSizes[] = {\n";
    for (int size : sizes)
        text += "    {" + QByteArray::number(size) + ", kMark" + QByteArray::number(size) + "},\n";
    text += "};\nconst int kAppIconSizeCount = " + QByteArray::number(int(std::size(sizes))) + ";\n";

    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        std::fprintf(stderr, "quillora_appicon_generator: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
