// What a window pays for the skin on every painting call: load the library, take a few
// bitmaps by name, free it again.
#include "platform/skin.h"

#include <QCoreApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QString Library()
{
    const QByteArray installed = qgetenv("QUILLORA_INSTALL_DIR");
    const QString root = installed.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../Quillora")
                                             : QString::fromLocal8Bit(installed);
    return root + QStringLiteral("/Bitmap\\1024_CH.dll");
}

// The drill background's calls: load, tile, label, panel, four icons, free.
void BM_SkinPaintingCall(benchmark::State& state)
{
    const char* names[] = {"MAIN_BG", "EN_LABEL_KEY_B", "EN_KEY_BACK_B", "ICON_TIME", "ICON_SPEED", "ICON_SCHEDULE",
                           "ICON_VERACITY", "PROGRESSBAR_BLUE"};
    for (auto _ : state) {
        const SkinHandle skin = LoadSkinLibrary(Library());
        int pixels = 0;
        for (const char* name : names) {
            const QImage image = LoadSkinBitmap(skin, QString::fromLatin1(name));
            pixels += image.width() * image.height();
        }
        FreeSkinLibrary(skin);
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_SkinPaintingCall);

// The same with the copy onto a 1024 x 768 surface, as the painters do.
void BM_SkinPaintingCallWithCopy(benchmark::State& state)
{
    QImage surface(1023, 768, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const SkinHandle skin = LoadSkinLibrary(Library());
        QPainter p(&surface);
        const QImage tile = LoadSkinBitmap(skin, QStringLiteral("MAIN_BG"));
        for (int x = 0; x <= 1023; x += tile.width())
            for (int y = 0; y <= 768; y += tile.height())
                p.drawImage(x, y, tile);
        p.drawImage(14, 50, LoadSkinBitmap(skin, QStringLiteral("EN_LABEL_KEY_B")));
        p.drawImage(14, 93, LoadSkinBitmap(skin, QStringLiteral("EN_KEY_BACK_B")));
        p.end();
        FreeSkinLibrary(skin);
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_SkinPaintingCallWithCopy);

} // namespace
