/*
 * Drives the message box through real key presses and clicks and checks the number ShowMessage
 * returns, the focus order, the layout and the text drawn. ShowMessage returns only with an
 * answer, so tests that call it first queue that answer with AnswerBox. The layout and text tests
 * instead fill a box through CreateMessage, which does not wait, and unload it themselves. The
 * last test feeds the shared list of failed saves and reads the message that ReportFailedSaves
 * builds from it.
 */
#include "frame_support.h"
#include "test_support.h"

#include "frame/Dlg_MessageBox.h"
#include "frame/savefailures.h"

#include "platform/form.h"
#include "platform/formregistry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Answers the message box that is about to open by a key or a click.
void AnswerBox(std::function<void(Dlg_MessageBox&)> answer)
{
    // Must be called before the box opens, since the caller is then held inside ShowMessage.
    // FormInstance hands out a box even when none was opened, as the layout tests rely on, so the
    // IsLoaded check comes first; without it the answer could go to a box nobody is waiting on.
    QueueAction(
        [answer = std::move(answer)] {
            ASSERT_TRUE(IsLoaded<Dlg_MessageBox>());
            answer(*FormInstance<Dlg_MessageBox>());
        },
        50);
}

// Sends the key to the box itself, whichever control has the focus. The Tab test sends to the
// focus widget instead, because there the focused button decides the answer.
void Key(Dlg_MessageBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&box, key, modifiers);
}

} // namespace

TEST(MessageBox, AnswersSixForOkOrYesAndSevenOtherwise)
{
    UseBuiltInstallation();
    struct Case {
        const char* what;
        std::int16_t buttons;
        std::function<void(Dlg_MessageBox&)> answer;
        std::int16_t expected;
    };
    // Every way of leaving without agreeing gives 7, even in a box that has only OK: Esc, Alt+F4
    // and the close box there count the same as No in a Yes/No box.
    const Case cases[] = {
        {"Enter in OK box", ButtonsOk, [](Dlg_MessageBox& b) { Key(b, Qt::Key_Return); }, 6},
        {"Esc in OK box", ButtonsOk, [](Dlg_MessageBox& b) { Key(b, Qt::Key_Escape); }, 7},
        {"Alt+F4 in OK box", ButtonsOk, [](Dlg_MessageBox& b) { Key(b, Qt::Key_F4, Qt::AltModifier); }, 7},
        {"close box", ButtonsOk, [](Dlg_MessageBox& b) { b.XBtn_Sys_Close.Click(); }, 7},
        {"OK clicked", ButtonsOk, [](Dlg_MessageBox& b) { b.XBtnOK.Click(); }, 6},
        {"Enter in Yes/No", ButtonsYesNo, [](Dlg_MessageBox& b) { Key(b, Qt::Key_Return); }, 6},
        {"No clicked", ButtonsYesNo, [](Dlg_MessageBox& b) { b.XBtnCancel.Click(); }, 7},
        {"Esc in Yes/No", ButtonsYesNo, [](Dlg_MessageBox& b) { Key(b, Qt::Key_Escape); }, 7},
    };
    for (const Case& c : cases) {
        AnswerBox(c.answer);
        EXPECT_EQ(ShowMessage("Are you sure?", "Confirm", IconQuestion, c.buttons), c.expected) << c.what;
        // The answer has to unload the box as well as hide it. A box left over from one case would
        // satisfy the IsLoaded check in AnswerBox for the next.
        EXPECT_FALSE(IsLoaded<Dlg_MessageBox>()) << c.what;
    }
}

TEST(MessageBox, F4AloneDoesNothing)
{
    UseBuiltInstallation();
    // Return is needed after F4 because the box is still open and ShowMessage would not come back.
    // The result 6 also shows that F4 had not answered already, since Alt+F4 gives 7.
    AnswerBox([](Dlg_MessageBox& b) {
        Key(b, Qt::Key_F4);
        EXPECT_TRUE(b.isVisible());
        Key(b, Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessage("text", "Quillora", IconInformation, ButtonsOk), 6);
}

// Space, and Enter too, answer with the button the keyboard is on: Enter on No is no Yes.
TEST(MessageBox, TheKeysStartOnOkOrYesAndTabGoesRoundTheButtonsOnly)
{
    UseBuiltInstallation();
    struct Case {
        const char* what;
        std::int16_t buttons;
        int tabs;  // Tabs before the key
        Qt::Key key;
        std::int16_t expected;
    };
    // With Yes/No, one Tab moves from Yes to No and a second moves back to Yes, so two Tabs and
    // Space give 6. In an OK box the other button is hidden, so two Tabs end where they began and
    // the answer is again 6.
    const Case cases[] = {
        {"Space on OK", ButtonsOk, 0, Qt::Key_Space, 6},
        {"Tab stays on OK", ButtonsOk, 2, Qt::Key_Space, 6},
        {"Space on Yes", ButtonsYesNo, 0, Qt::Key_Space, 6},
        {"Tab to No", ButtonsYesNo, 1, Qt::Key_Space, 7},
        {"Tab round to Yes", ButtonsYesNo, 2, Qt::Key_Space, 6},
        {"Enter on OK after Tab", ButtonsOk, 1, Qt::Key_Return, 6},
        {"Tab to No, Enter", ButtonsYesNo, 1, Qt::Key_Return, 7},
        {"Tab round to Yes, Enter", ButtonsYesNo, 2, Qt::Key_Return, 6},
    };
    for (const Case& c : cases) {
        // Capturing c by reference is enough: ShowMessage, further down in the same round of the
        // loop, returns only after this answer has run.
        AnswerBox([&c](Dlg_MessageBox& b) {
            // QApplication::focusWidget() is null while no window of the program is active, and
            // the key clicks below need a widget to go to.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&b, 2000));
            // A window before it can still be giving up its activation on this platform.
            for (int i = 0; i < 20 && QApplication::activeWindow() != &b; ++i) {
                // Asks again at most 20 times with 10 ms between, so about 200 ms in all, and
                // stops as soon as the box is the active window.
                b.activateWindow();
                QTest::qWait(10);
            }
            // XBtnOK is the first button in both kinds of box, standing for OK or Yes; XBtnCancel
            // stands for No.
            EXPECT_EQ(QApplication::focusWidget(), &b.XBtnOK) << c.what;
            for (int i = 0; i < c.tabs; ++i) {
                // The focus widget is read anew for each Tab because the Tab before it may have
                // moved the focus.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_TRUE(QApplication::focusWidget() == &b.XBtnOK || QApplication::focusWidget() == &b.XBtnCancel)
                    << c.what << ": Tab left the buttons";
            }
            QTest::keyClick(QApplication::focusWidget(), c.key);
        });
        EXPECT_EQ(ShowMessage("Are you sure?", "Confirm", IconQuestion, c.buttons), c.expected) << c.what;
    }
}

TEST(MessageBox, LayoutFollowsTheText)
{
    UseBuiltInstallation();
    // One box takes all three messages in turn, so each CreateMessage must also undo what the last
    // one set: the icon goes away and the hidden second button comes back.
    Dlg_MessageBox* box = FormInstance<Dlg_MessageBox>();

    box->CreateMessage("One line.", "Quillora", IconInformation, ButtonsOk);
    EXPECT_EQ(box->size(), QSize(300, 160));
    EXPECT_FALSE(box->ImgMessageInfo.pixmap().isNull());
    EXPECT_TRUE(box->XBtnCancel.isHidden());
    EXPECT_EQ(box->LabMessageInfo.x(), 75);
    EXPECT_EQ(box->LabMessageInfo.width(), 200);
    // Centred on a 1024 x 768 screen.
    EXPECT_EQ(box->pos(), QPoint(362, 304));

    box->CreateMessage("Two\r\nlines", "Quillora", 0, ButtonsYesNo);
    EXPECT_TRUE(box->ImgMessageInfo.pixmap().isNull()) << "icon kind 0 shows no icon";
    EXPECT_FALSE(box->XBtnCancel.isHidden());
    EXPECT_EQ(box->LabMessageInfo.text(), "Two\nlines");
    // No's right margin equals Yes's left margin.
    EXPECT_NEAR(300 - box->CancelLeft() - box->XBtnCancel.width(), box->OkLeft(), 1e-9);

    QString longText;
    for (int i = 0; i < 30; ++i)
        longText += "a rather long sentence ";
    box->CreateMessage(longText, "Quillora", IconError, ButtonsOk);
    EXPECT_EQ(box->height(), box->LabMessageInfo.height() + 80);
    // Makes sure the text is long enough for the height rule above to apply. Up to a label height
    // of 50 the box stays 160 high; beyond that it is the label plus 80, so a label of 100 gives
    // 180.
    EXPECT_GT(box->LabMessageInfo.height(), 50);
    // A box made by FormInstance stays loaded until it is unloaded here, and would otherwise be
    // carried into the next test.
    Unload(box);
}

// A path holding a folder name wider than the label was cut off at its edge, the rest of the
// name lost; every line now fits the 200 pixels, and the box grows with the lines.
TEST(MessageBox, AWordWiderThanTheLabelIsBrokenNotCutOff)
{
    UseBuiltInstallation();
    const QString longFolder = QStringLiteral("learner_home_directory_with_a_rather_long_name_indeed");
    // Three ways to wrap: a folder name with no blank to break at, ideographs that can break
    // between any two, and ordinary words. Only the first may gain break points.
    const QString texts[] = {
        QStringLiteral("This file could not be saved:\r\n/tmp/") + longFolder + QStringLiteral("/Users/bob/RecordEN.Dat: Is a directory."),
        QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六"),
        QStringLiteral("Short words only, wrapped at their blanks as before."),
    };
    for (const QString& text : texts) {
        Dlg_MessageBox* box = FormInstance<Dlg_MessageBox>();
        box->CreateMessage(text, "Quillora", IconError, ButtonsOk);
        const QLabel& label = box->LabMessageInfo;
        // Measures the label's text afresh at 200 pixels wide with practically unlimited height,
        // so the check does not lean on the box's own sums. A word that cannot be broken makes
        // this rectangle wider than 200.
        const QRect needed = QFontMetrics(label.font()).boundingRect(QRect(0, 0, 200, 100000), Qt::TextWordWrap, label.text());
        EXPECT_LE(needed.width(), 200) << text.toStdString();
        EXPECT_LE(needed.height(), label.height()) << text.toStdString();
        // What the learner reads is the text itself: only invisible break points are added.
        QString shown = label.text();
        // U+200B is the zero-width space: it permits a line break but draws nothing. With it
        // removed, the label must match the text, its CR LF pairs turned into LF.
        shown.remove(QChar(0x200B));
        QString written = text;
        written.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(shown, written);
        // MessageText gives the text without the break points, even where the label holds some.
        EXPECT_EQ(box->MessageText(), written);
        if (!text.contains(longFolder)) {
            EXPECT_EQ(label.text(), written) << "a text that fits is left as it is";
        }
        Unload(box);
    }
}

TEST(MessageBox, ShowsTheTextAsWrittenEvenWhereItLooksLikeMarkup)
{
    // File names the learner chose end up in messages; on this system they may hold any of these.
    UseBuiltInstallation();
    const QString texts[] = {
        QStringLiteral("<b>notes</b>.txt could not be saved."),
        QStringLiteral("The typed text could not be saved to a&lt;b.txt"),
        QStringLiteral("<p>draft.txt"),
        QStringLiteral("Plain words, drawn the same either way."),
    };
    for (const QString& text : texts) {
        Dlg_MessageBox* box = FormInstance<Dlg_MessageBox>();
        box->CreateMessage(text, "Quillora", IconError, ButtonsOk);
        // A plain-text label with the same font, wrapping and size serves as the reference, and
        // the two are compared pixel by pixel. If the box read "<b>notes</b>" as markup, it would
        // draw a bold word without the tags and the pictures would differ.
        QLabel written;
        written.setFont(box->LabMessageInfo.font());
        written.setWordWrap(true);
        written.setTextFormat(Qt::PlainText);
        written.setAttribute(Qt::WA_TranslucentBackground);
        written.setText(text);
        written.resize(box->LabMessageInfo.size());
        EXPECT_EQ(box->LabMessageInfo.grab().toImage(), written.grab().toImage()) << text.toStdString();
        Unload(box);
    }
}

TEST(MessageBox, FailedSavesAreToldOnceInOneMessage)
{
    UseBuiltInstallation();
    // The list of failures outlives a single test, so whatever earlier tests left in it is taken
    // out first.
    TakeSaveFailures();
    EXPECT_FALSE(ReportFailedSaves()) << "nothing failed, nothing is shown";
    NoteSaveFailure(QStringLiteral("/home/ann/Users/ann/MistakeEN.Dat"), ENOSPC);
    NoteSaveFailure(QStringLiteral("/home/ann/Users/ann/setting.ini"), EACCES);
    QString text;
    QString title;
    // The text is copied while the box is open, because the answer closes it before
    // ReportFailedSaves returns.
    AnswerBox([&](Dlg_MessageBox& box) {
        text = box.LabMessageInfo.text();
        title = box.windowTitle();
        Key(box, Qt::Key_Return);
    });
    EXPECT_TRUE(ReportFailedSaves());
    EXPECT_EQ(text, "These files could not be saved and keep what they held before:\n"
                    "/home/ann/Users/ann/MistakeEN.Dat: the disk is full.\n"
                    "/home/ann/Users/ann/setting.ini: there is no permission to write there.");
    // No answer is queued for this call, so it must return without opening a box: the report
    // before it emptied the list.
    EXPECT_FALSE(ReportFailedSaves()) << "told once";
}
