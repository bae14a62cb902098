#include "codepage.h"

#include "files.h"

#include <QList>
#include <algorithm>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Opening a converter is far dearer than using one; keep one of each and reset it per call.
QStringDecoder& Decoder()
{
    static QStringDecoder decoder("GBK", QStringDecoder::Flag::Stateless);
    return decoder;
}

QStringEncoder& Encoder()
{
    static QStringEncoder encoder("GBK", QStringEncoder::Flag::Stateless);
    return encoder;
}

bool IsAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

QString FromAnsi(const QByteArray& bytes)
{
    QStringDecoder& decoder = Decoder();
    decoder.resetState();
    return decoder.decode(bytes);
}

namespace {

// Where the text of a file ends: at an end-of-file mark (Ctrl+Z, which old editors write
// after the text and some pad with), and before NULs that copy tools leave at the end. Neither
// can be typed, so a drill ending on one could never be finished.
QString WithoutEndMarks(QString text)
{
    if (const qsizetype mark = text.indexOf(QChar(0x1A)); mark >= 0)
        text.truncate(mark);
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isNull())
        --end;
    text.truncate(end);
    return text;
}

QString DecodeTextFile(const QByteArray& file)
{
    // A text saved as "Unicode" on Windows starts with a UTF-16 byte-order mark, which no text
    // in the code page or in UTF-8 can start with.
    if (file.startsWith("\xff\xfe") || file.startsWith("\xfe\xff")) {
        QStringDecoder utf16(file.startsWith("\xff\xfe") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        // A byte left over after the last whole character (a file cut short, or padded with an
        // odd number of NULs) is no character: decoded, it ended the text on a replacement
        // character no key gives.
        QByteArrayView units = QByteArrayView(file).sliced(2);
        return utf16.decode(units.first(units.size() & ~qsizetype(1)));
    }
    // Editors on Linux often start a UTF-8 file with a byte-order mark; read in the code page
    // it would swallow the first letter into a character nobody can type.
    const QByteArray bytes = WithoutUtf8Mark(file);
    bool ascii = true;
    for (char b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80) {
            ascii = false;
            break;
        }
    // Plain ASCII reads the same in the code page, and most texts are; the converter is skipped.
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return FromAnsi(bytes);
}

} // namespace

QString FromTextFile(const QByteArray& file)
{
    return WithoutEndMarks(DecodeTextFile(file));
}

QByteArray ToAnsi(const QString& text)
{
    if (IsAscii(text))
        return text.toLatin1();
    QStringEncoder& encoder = Encoder();
    encoder.resetState();
    return encoder.encode(text);
}

int DisplayWidth(char32_t ch)
{
    if (ch < 0x80)
        return 1;
    if (ch >= 0x4E00 && ch <= 0x9FA5)  // the unified ideographs, all double-byte
        return 2;
    const QString text = QString::fromUcs4(&ch, 1);
    return ToAnsi(text).size() >= 2 ? 2 : 1;
}

int DisplayWidth(const QString& text)
{
    int width = 0;
    for (char32_t ch : text.toUcs4())
        width += DisplayWidth(ch);
    return width;
}

QString WithFolderRestored(const QString& path, const QString& folder)
{
    const QString written = FromAnsi(ToAnsi(folder));
    if (written != folder && path.startsWith(written))
        return folder + path.mid(written.size());
    return path;
}

QString WithNamesRestored(const QString& path)
{
    if (!path.contains(QLatin1Char('?')) || PathExists(path))
        return path;
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (cut <= 0)
        return path;
    const QString parent = WithNamesRestored(path.left(cut));
    const QString name = path.mid(cut + 1);
    QString found = name;
    if (name.contains(QLatin1Char('?'))) {
        int matches = 0;
        for (const QString& entry : ListFiles(parent) + ListFolders(parent))
            if (FromAnsi(ToAnsi(entry)) == name && ++matches == 1)
                found = entry;
        if (matches != 1)
            found = name;
    }
    return parent + path[cut] + found;
}
