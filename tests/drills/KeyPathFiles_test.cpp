// A key press does no file-system work: once a drill window has handled its first keys, the
// skin, the sounds, the fonts and the settings come from memory. The calls are counted as the
// kernel sees them, and the installation folder is then renamed away to show the keys go on
// working without it.
#include "standin_windows.h"
#include "syscall_counter.h"

#include "drills/keys/frmEn_KeyTrain_Advanced.h"
#include "drills/keys/frmEn_KeyTrain_Basic.h"
#include "drills/keys/frmEn_NumPad.h"
#include "frame/Globals.h"
#include "platform/formregistry.h"
#include "platform/keys.h"
#include "platform/PictureBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every wave file of the assembled installation, so the sounds are real ones.
void CopySounds(const TempInstall& install)
{
    const QString built = qEnvironmentVariable("QUILLORA_INSTALL_DIR") + QLatin1Char('/');
    for (const QString& folder : {QStringLiteral("Sound/SoundEffect"), QStringLiteral("Sound/MusicKeyboard")})
        for (const QString& name : QDir(built + folder).entryList(QDir::Files)) {
            QFile file(built + folder + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly))
                install.Write(folder + QLatin1Char('/') + name, file.readAll());
        }
}

// One key as a learner types it; every fourth key is wrong, so the error sound plays too.
template <class Window>
void TypeKey(Window* w, int n)
{
    if constexpr (std::is_same_v<Window, frmEn_KeyTrain_Advanced>) {
        const QChar expected = w->Engine.CurrentKey.isEmpty() ? QLatin1Char(' ') : w->Engine.CurrentKey[0];
        QTest::keyClick(w, n % 4 == 3 ? (expected == u'q' ? 'p' : 'q') : expected.toLatin1());
    } else if constexpr (std::is_same_v<Window, frmEn_NumPad>) {
        const QChar expected = w->Engine().CurrentKey.at(0);
        const QChar c = n % 4 == 3 ? QChar(expected == u'1' ? u'2' : u'1') : expected;
        QTest::keyClick(w, static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier);
    } else {
        const QChar expected = w->Engine().CurrentKey.at(0);
        QTest::keyClick(w, n % 4 == 3 ? (expected == u'q' ? 'p' : 'q') : expected.toLatin1());
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

template <class Window>
int KeysJudged(Window* w)
{
    if constexpr (std::is_same_v<Window, frmEn_KeyTrain_Advanced>)
        return w->Engine.KeyCount;
    else
        return w->Engine().KeyCount;
}

template <class Window>
void ExpectNoFileWorkPerKey(int soundMode, bool withSounds = true, bool withSkin = true)
{
    SCOPED_TRACE(withSounds ? "sound files installed" : "no sound files");
    SCOPED_TRACE(withSkin ? "skin library installed" : "no skin library");
    DrillWindowEnvironment env;
    const TempInstall& install = env.Install();
    if (withSounds)
        CopySounds(install);
    if (!withSkin) {
        ASSERT_TRUE(QFile::remove(install.Path(QStringLiteral("Bitmap/1024_CH.dll"))));
    }
    QByteArray lesson = "Key path\r\n";
    for (int line = 0; line < 40; ++line)
        lesson += "fjdk slgh 4561 2378 90\r\n";
    install.Write(QStringLiteral("Data/English/T_Character/Standard/00.txt"), lesson);
    install.Write(QStringLiteral("Data/English/T_Character/Numpad/00.txt"), lesson);
    install.Write(QStringLiteral("Users/setting.ini"), "[Main]\r\nEnSound=" + QByteArray::number(soundMode) + "\r\n");
    ResetKeyState();

    Window* w = FormInstance<Window>();
    w->Show(Modeless, nullptr);
    Settle();
    // The first pass over the lesson's keys loads what each of them needs once.
    int n = 0;
    for (; n < 60; ++n)
        TypeKey(w, n);

    const std::optional<FileSystemCalls> calls = CountFileSystemCalls([&] {
        for (int i = 0; i < 40; ++i, ++n)
            TypeKey(w, n);
    });
    if (!calls)
        GTEST_SKIP() << "this system does not let a test trace its own thread";
    EXPECT_EQ(calls->opens, 0) << "sound " << soundMode;
    EXPECT_EQ(calls->listings, 0) << "sound " << soundMode;
    EXPECT_EQ(calls->stats, 0) << "sound " << soundMode;
    // The skin's pages go back once look-ups have been quiet for a second, never once a key.
    // One hand-back advises every version of a library mapped so far (this test program maps
    // several), and a slow machine takes more than a second for the keys, so the count is held
    // below one a key rather than to one.
    // Held only with every file installed: the cases with files missing are about file calls,
    // and run last, so the skins they map add to no hand-back counted here.
    if (withSounds && withSkin) {
        EXPECT_LT(calls->pageAdvice, 40) << "sound " << soundMode;
    }

    // With the installation folder gone, keys are still judged and drawn from memory.
    const QString root = QDir::cleanPath(install.Root());
    ASSERT_TRUE(QDir().rename(root, root + QStringLiteral(".away")));
    const int before = KeysJudged(w);
    for (int i = 0; i < 20; ++i, ++n)
        TypeKey(w, n);
    EXPECT_EQ(KeysJudged(w), before + 20);
    if constexpr (!std::is_same_v<Window, frmEn_KeyTrain_Advanced>) {
        ASSERT_FALSE(w->PromptKeys().empty());
        EXPECT_FALSE(w->PromptKeys().front()->Image().Image().isNull());
    }
    Unload(w);
    Settle();
    ASSERT_TRUE(QDir().rename(root + QStringLiteral(".away"), root));
}

TEST(KeyPathFiles, JuniorDrillKeysTouchNoFileInEverySoundMode)
{
    for (int sound : {0, 1, 2})
        ExpectNoFileWorkPerKey<frmEn_KeyTrain_Basic>(sound);
}

TEST(KeyPathFiles, NumberPadKeysTouchNoFile) { ExpectNoFileWorkPerKey<frmEn_NumPad>(2); }

TEST(KeyPathFiles, SeniorDrillKeysTouchNoFileWithSoundOffAndOn)
{
    for (int sound : {0, 1})
        ExpectNoFileWorkPerKey<frmEn_KeyTrain_Advanced>(sound);
}

TEST(KeyPathFiles, KeysTouchNoFileWhenTheSoundFilesAreMissing)
{
    ExpectNoFileWorkPerKey<frmEn_KeyTrain_Basic>(2, false);
    ExpectNoFileWorkPerKey<frmEn_KeyTrain_Advanced>(1, false);
}

TEST(KeyPathFiles, KeysTouchNoFileWhenTheSkinLibraryIsMissing)
{
    ExpectNoFileWorkPerKey<frmEn_KeyTrain_Basic>(1, true, false);
    ExpectNoFileWorkPerKey<frmEn_KeyTrain_Advanced>(1, true, false);
    ExpectNoFileWorkPerKey<frmEn_NumPad>(1, true, false);
}

} // namespace
