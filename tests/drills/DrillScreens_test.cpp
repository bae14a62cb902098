// Pictures of the drill windows as a learner sees them. Set QUILLORA_SHOTS to a folder to keep
// them as PNG files.
#include "standin_windows.h"

#include "platform/formregistry.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// The picture is grabbed and returned even when no folder is set, so the window has to paint
// itself in each run; only the PNG depends on the variable. An empty value counts as unset.
QImage Shot(QWidget* w, const QString& name)
{
    const QImage image = w->grab().toImage();
    const QString folder = qEnvironmentVariable("QUILLORA_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(folder + QLatin1Char('/') + name);
    }
    return image;
}

}  // namespace

TEST(DrillScreens, KeyboardAndNumberPadShowTheExpectedKey)
{
    DrillWindowEnvironment env;
    auto* keys = FormInstance<StandInKeyDrill>();
    Settle();
    keys->labLessonMsg.setText(QStringLiteral("Home row"));
    // Only the keyboard control is compared, so a change elsewhere in the window, such as the
    // lesson label, cannot make the two images differ.
    const QImage before = keys->CXKeyBoard1->grab().toImage();
    keys->CXKeyBoard1->SetExpectedKey(QStringLiteral("F"));
    const QImage lit = keys->CXKeyBoard1->grab().toImage();
    EXPECT_NE(before, lit) << "lighting a key changes the keyboard";
    Shot(keys, QStringLiteral("keydrill.png"));
    // The key drill is gone before the number pad opens, so the two windows never stand over each
    // other.
    Unload(keys);
    Settle();

    auto* pad = FormInstance<StandInNumPad>();
    Settle();
    pad->XNumBoard1->SetExpectedKey(QStringLiteral("5"));
    Shot(pad, QStringLiteral("numpad.png"));
    Unload(pad);
    Settle();
}
