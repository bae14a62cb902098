// A picture of the senior key drill mid-lesson, as a learner sees it. Set QUILLORA_SHOTS to a
// folder to keep it as a PNG file.
#include "drills/keys/frmEn_KeyTrain_Advanced.h"

#include "drill_test_keys.h"
#include "standin_windows.h"

#include "platform/formregistry.h"

#include <QDir>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>


// Types one wrong key, the x of "lxd" where the lesson has "lad", and stops inside "jaded;". That
// leaves right, wrong and untyped characters on screen together, which the colour checks need.
TEST(SeniorDrillScreen, MidLessonLinesShowRightWrongAndTheMarker)
{
    DrillWindowEnvironment env;
    // The lesson is written before the window is created, so the window finds it when it loads.
    env.Install().Write(QStringLiteral("Data/English/T_Character/Standard/00.txt"),
                        "Home row words\r\nfad lad sad jaded; flask salad falls all dad had a glad lass\r\n");
    auto* w = FormInstance<frmEn_KeyTrain_Advanced>();
    Settle();
    for (const char c : QByteArray("fad lxd sad j")) {
        QTest::keyClick(w, c);
        QCoreApplication::processEvents();
    }
    Settle();
    // The wrong key stays in the input line and typing goes on after it; without this text the
    // colours below would prove nothing.
    ASSERT_EQ(w->InputRTB.Text(), QStringLiteral("fad lxd sad j"));
    const QImage input = w->InputRTB.grab().toImage();
    EXPECT_TRUE(HasColour(input, frmEn_KeyTrain_Advanced::WrongColor()));
    EXPECT_TRUE(HasColour(input, frmEn_KeyTrain_Advanced::RightColor()));
    const QImage prompt = w->PromptRTB.grab().toImage();
    EXPECT_TRUE(HasColour(prompt, frmEn_KeyTrain_Advanced::WrongColor()));
    EXPECT_TRUE(HasColour(prompt, frmEn_KeyTrain_Advanced::UntypedColor()));

    const QImage shot = w->grab().toImage();
    const QString folder = qEnvironmentVariable("QUILLORA_SHOTS");
    // The picture is only written on request; the checks above do not depend on it.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        shot.save(folder + QStringLiteral("/seniordrill.png"));
    }
    Unload(w);
    Settle();
}
