// The sound and printing modules are loaded at their first use. Where one is missing or broken
// (a damaged installation) sound falls silent and printing says why: nothing crashes, the
// reason is logged once, and later uses touch no file.
#include "platform/WaveBuffer.h"
#include "platform/modules.h"
#include "platform/printing.h"
#include "platform/printmodule.h"
#include "platform/sound.h"
#include "platform/soundmodule.h"
#include "syscall_counter.h"
#include "test_support.h"
#include "wave_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList& Logged()
{
    static QStringList lines;
    return lines;
}

void Keep(QtMsgType, const QMessageLogContext&, const QString& message) { Logged().append(message); }

int LoggedWith(const QString& part)
{
    int n = 0;
    for (const QString& line : Logged())
        n += line.contains(part) ? 1 : 0;
    return n;
}

// Puts the module folder back to the built one whatever the test did.
struct BuiltModulesAfterwards {
    ~BuiltModulesAfterwards()
    {
        qInstallMessageHandler(nullptr);
        SetModuleFolder(BuiltInstallation());
    }
};

QByteArray HalfSecondWave()
{
    QByteArray data;
    for (int i = 0; i < 4000; ++i)
        data.append(static_cast<char>(i & 0x7F)).append(static_cast<char>(0));
    return PcmWaveFile(data, 8000, 1, 16);
}

QByteArray Built(const char* file)
{
    QFile module(BuiltInstallation() + QLatin1Char('/') + QLatin1String(file));
    return module.open(QIODevice::ReadOnly) ? module.readAll() : QByteArray();
}

} // namespace

TEST(Modules, TheBuiltModulesLoadAndStayLoaded)
{
    QString error;
    const void* sound = LoadModule(kSoundModule, &error);
    EXPECT_NE(sound, nullptr) << error.toStdString();
    EXPECT_NE(LoadModule(kPrintModule, &error), nullptr) << error.toStdString();
    const std::optional<FileSystemCalls> calls = CountFileSystemCalls([&] {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(LoadModule(kSoundModule), sound);
    });
    if (calls) {
        EXPECT_EQ(calls->Total(), 0) << "a module once loaded is not looked for again";
    }
}

TEST(Modules, WithoutThemSoundIsSilentAndPrintingSaysWhy)
{
    const QByteArray soundModule = Built(kSoundModule.file);
    const QByteArray printModule = Built(kPrintModule.file);
    ASSERT_FALSE(soundModule.isEmpty());
    ASSERT_FALSE(printModule.isEmpty());
    struct Case {
        const char* name;
        QByteArray sound;  // what lies where each module should be; empty = nothing
        QByteArray print;
    };
    const Case cases[] = {
        {"missing", {}, {}},
        {"not libraries", "\x7f" "ELF but no more", "not a library"},
        {"each module in the other's place", printModule, soundModule},
    };
    BuiltModulesAfterwards restore;
    TempInstall sounds{{"Sound/a.wav", HalfSecondWave()}};
    const QString wave = sounds.Root() + QStringLiteral("Sound\\a.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempInstall folder;
        if (!c.sound.isEmpty())
            folder.Write(QLatin1String(kSoundModule.file), c.sound);
        if (!c.print.isEmpty())
            folder.Write(QLatin1String(kPrintModule.file), c.print);
        Logged().clear();
        qInstallMessageHandler(Keep);
        SetModuleFolder(folder.Root());

        PlayWave(wave);
        EXPECT_FALSE(IsWavePlaying());
        EXPECT_FALSE(SoundDeviceAvailable());
        PlayWave(wave, true);  // waiting on a sound that cannot play returns at once
        WaveBuffer buffer;
        EXPECT_FALSE(buffer.OpenDevice());
        ASSERT_TRUE(buffer.Load(wave));
        buffer.Play(true);
        EXPECT_FALSE(buffer.IsPlaying());
        // The failed load is kept: a key's sound does not look for the module again.
        const std::optional<FileSystemCalls> calls = CountFileSystemCalls([&] {
            for (int i = 0; i < 10; ++i)
                PlayWave(wave);
            EXPECT_FALSE(SoundDeviceAvailable());
        });
        if (calls) {
            EXPECT_EQ(calls->Total(), 0);
        }

        const QString pdf = folder.Path(QStringLiteral("out.pdf"));
        PrintResult printed = PrintTextToPdf(QStringLiteral("doc"), QStringLiteral("text"), pdf);
        EXPECT_EQ(printed.kind, PrintResult::Failed);
        EXPECT_TRUE(printed.strError.startsWith(QStringLiteral("printing is not available ("))) << printed.strError.toStdString();
        SetTestPrinterFile(pdf);
        printed = PrintText(QStringLiteral("doc"), QStringLiteral("text"));
        SetTestPrinterFile({});
        EXPECT_EQ(printed.kind, PrintResult::Failed);
        EXPECT_FALSE(QFileInfo::exists(pdf));
        EXPECT_FALSE(QFileInfo::exists(pdf + QStringLiteral(".tmp")));

        qInstallMessageHandler(nullptr);
        EXPECT_EQ(LoggedWith(QStringLiteral("sound is off")), 1) << Logged().join('\n').toStdString();
        EXPECT_EQ(LoggedWith(QStringLiteral("printing is off")), 1) << Logged().join('\n').toStdString();
    }

    // With the built modules back, printing works again.
    SetModuleFolder(BuiltInstallation());
    TempInstall out;
    EXPECT_EQ(PrintTextToPdf(QStringLiteral("doc"), QStringLiteral("text"), out.Path(QStringLiteral("out.pdf"))).kind,
              PrintResult::SavedAsPdf);
}
