// Pictures of the text drill mid-text in each comparison style, as a learner sees them. Set
// QUILLORA_SHOTS to a folder to keep them as PNG files.
#include "drills/text/frmEn_ArticleTrain.h"

#include "drills/text/DlgEn_ArticleLesson.h"
#include "drills/text/DlgEn_ArticleTrainSetting.h"

#include "drill_test_keys.h"
#include "standin_windows.h"

#include "platform/formregistry.h"
#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>


// Each pass writes one comparison style, opens the drill, types the opening of the lesson with one
// slip and searches the rendered boxes for the three character colours. The colour checks run with
// or without a folder for pictures.
TEST(TextDrillScreen, EachStyleMidTextShowsRightWrongAndUntypedCharacters)
{
    DrillWindowEnvironment env;
    QFile article(qEnvironmentVariable("QUILLORA_SOURCE_DIR") + QStringLiteral("/install/Data/English/T_Article/Stories/1.txt"));
    // With QUILLORA_SOURCE_DIR unset the path starts at /install; a failed open stops the test
    // here instead of letting it type against an empty lesson.
    ASSERT_TRUE(article.open(QIODevice::ReadOnly));
    env.Install().Write(QStringLiteral("Data/English/T_Article/Adage/1.txt"), article.readAll());
    const struct {
        int style;
        const char* name;
        int input;  // the box typed into
    } styles[] = {{3, "textdrill-line", 1}, {4, "textdrill-text", 1}, {5, "textdrill-coverage", 0}};
    for (const auto& s : styles) {
        SCOPED_TRACE(s.name);
        // The style is stored before the form is asked for, and Unload closes each pass, so the
        // next pass opens its own window under the next style.
        ProfileWriteString(env.SettingsFile(), QStringLiteral("English"), QStringLiteral("ArticleTrain_FormType"),
                           QString::number(s.style));
        auto* w = FormInstance<frmEn_ArticleTrain>();
        Settle();
        // The x in "smxll" is the deliberate mistake that puts the wrong colour on screen. The
        // rest must match the story's opening, and typing stops early so that untyped text
        // remains.
        for (const char c : QByteArray("On the edge of a smxll harbour town there lived")) {
            QTest::keyClick(w, c);
            QCoreApplication::processEvents();
        }
        Settle();
        const QImage typed = w->RTB[static_cast<size_t>(s.input)]->grab().toImage();
        EXPECT_TRUE(HasColour(typed, frmEn_ArticleTrain::WrongColor()));
        EXPECT_TRUE(HasColour(typed, frmEn_ArticleTrain::RightColor()));
        // Untyped text is looked for in box 0. Styles 3 and 4 are typed into box 1, but style 5
        // types into box 0 itself, so there one box must show all three colours.
        EXPECT_TRUE(HasColour(w->RTB[0]->grab().toImage(), frmEn_ArticleTrain::UntypedColor()));
        const QString folder = qEnvironmentVariable("QUILLORA_SHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            w->grab().toImage().save(folder + QStringLiteral("/%1.png").arg(QString::fromLatin1(s.name)));
        }
        Unload(w);
        Settle();
    }
}

TEST(TextDrillScreen, DialogsShowTheirOptionsAndLists)
{
    DrillWindowEnvironment env;
    env.Install().Write(QStringLiteral("Data/English/T_Article/Adage/1.txt"), "a\r\n");
    env.Install().Write(QStringLiteral("Data/English/T_Article/Adage/2.txt"), "a\r\n");
    env.Install().Write(QStringLiteral("Data/English/Professional/Health/1.txt"), "a\r\n");
    auto* chooser = FormInstance<DlgEn_ArticleLesson>();
    auto* settings = FormInstance<DlgEn_ArticleTrainSetting>();
    settings->SetTrainMode(4);
    settings->SetSoundEffect(1);
    EXPECT_EQ(chooser->size(), QSize(300, 213));
    EXPECT_EQ(settings->size(), QSize(300, 213));
    // Two files were written under Adage and one under Professional/Health, so a count of 2 means
    // the list holds the Adage files alone.
    EXPECT_EQ(chooser->lstFile.count(), 2);
    const QString folder = qEnvironmentVariable("QUILLORA_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        chooser->grab().toImage().save(folder + QStringLiteral("/textdrill-chooser.png"));
        settings->grab().toImage().save(folder + QStringLiteral("/textdrill-settings.png"));
    }
    Unload(chooser);
    Unload(settings);
    Settle();
}
