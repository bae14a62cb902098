// waveplay FILE [FREQUENCY [POSITION]] [--loop SECONDS]
//
// Plays FILE through the listening mode's wave player: at FREQUENCY Hz (taken only within the
// player's band around the file's own rate), from POSITION in the player's unit (byte cursor
// x 100 / sample rate), once to its end or, with --loop, round and round for SECONDS. It prints
// the file's rate, the band and the position as it plays.
#include "platform/modules.h"
#include "speedtest/IDSClass.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <cstdio>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: waveplay FILE [FREQUENCY [POSITION]] [--loop SECONDS]\n");
    return 2;
}

bool ToNumber(const QString& text, long long& value)
{
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    long long loopSeconds = 0;
    const qsizetype loopAt = args.indexOf(QStringLiteral("--loop"));
    if (loopAt >= 0) {
        if (loopAt + 1 >= args.size() || !ToNumber(args.at(loopAt + 1), loopSeconds) || loopSeconds <= 0)
            return Usage();
        args.remove(loopAt, 2);
    }
    if (args.isEmpty() || args.size() > 3)
        return Usage();
    long long frequency = 0;
    long long position = 0;
    if ((args.size() > 1 && !ToNumber(args.at(1), frequency)) || (args.size() > 2 && !ToNumber(args.at(2), position)))
        return Usage();

    // The tool runs from the build tree; the sound module is in the installation folder built beside it.
    SetModuleFolder(QStringLiteral(QUILLORA_BUILT_INSTALLATION));
    IDSClass player;
    if (!player.InitDSound(nullptr))
        std::fprintf(stderr, "waveplay: no sound device; nothing will be heard\n");
    if (!player.LoadWaveFile(args.at(0))) {
        std::fprintf(stderr, "waveplay: %s is no readable wave file\n", qPrintable(args.at(0)));
        return 1;
    }
    std::printf("rate %d Hz, band %d..%d Hz\n", player.GetDefaultFrequency(), player.GetLFrequency(),
                player.GetUFrequency());
    if (frequency != 0) {
        player.SetPlayFrequency(static_cast<std::int32_t>(frequency));
        if (player.GetPlayfrequency() != frequency)
            std::fprintf(stderr, "waveplay: %lld Hz lies outside the band; playing at %d Hz\n", frequency,
                         player.GetPlayfrequency());
    }
    if (position != 0) {
        player.SetCurrentPosition(position);
        if (player.GetCurrentPosition() > position || position < 0)
            std::fprintf(stderr, "waveplay: position %lld lies outside the file; playing from the start\n", position);
    }
    std::printf("playing at %d Hz from position %lld\n", player.GetPlayfrequency(),
                static_cast<long long>(player.GetCurrentPosition()));
    if (loopSeconds > 0)
        player.PlayLoop();
    else
        player.PlayDefault();

    QElapsedTimer elapsed;
    elapsed.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        std::printf("position %lld\n", static_cast<long long>(player.GetCurrentPosition()));
        std::fflush(stdout);
        const bool done = loopSeconds > 0 ? elapsed.elapsed() >= loopSeconds * 1000 : !player.Buffer()->IsPlaying();
        if (done) {
            player.StopPlaying();
            app.quit();
        }
    });
    tick.start(250);
    return app.exec();
}
