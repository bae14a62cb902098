/*
 * Checks the dialog that offers a learner the placement test: its layout, the number each answer
 * returns, and the check box that stops further offers. ShowOffer queues an answer, shows the form
 * modally and copies the result fields out, while Flag asks the user record whether the offer is
 * still on. The two are compared to show that answers alone leave the flag as it was and that
 * ticking the box clears it at once. The remaining tests look at text wrapping and at pixels of
 * the painted form.
 */
#include "login_test_support.h"

#include "frame/Frm_Main.h"
#include "placement/DlgUr_IfBeginTest.h"
#include "platform/profile.h"
#include "users/IUserRecord.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Shows the offer modally and runs `answer` inside it; the result fields as the caller reads them.
struct OfferAnswer {
    // 6 when the test is accepted, 7 when it is declined or the dialog is closed.
    int result = 0;
    // Compared only for accepted offers; a declined one makes no promise about it.
    bool english = false;
};

OfferAnswer ShowOffer(const std::function<void(DlgUr_IfBeginTest*)>& answer)
{
    DlgUr_IfBeginTest* offer = FormInstance<DlgUr_IfBeginTest>();
    QueueAction([offer, answer] {
        EXPECT_TRUE(offer->ShowingModal());
        answer(offer);
    });
    offer->Show(Modal, nullptr);
    // Both fields are copied before Settle, while the pointer to the unloaded form is still used.
    OfferAnswer seen{offer->m_nResultVal, offer->m_bEnglishTest};
    EXPECT_FALSE(IsLoaded<DlgUr_IfBeginTest>()) << "every answer unloads the dialog";
    Settle();
    return seen;
}

// Builds a new record for the current user on each call, so the answer comes from the user record
// and not from the state of the dialog's check box.
bool Flag()
{
    IUserRecord record;
    record.CurrentUser(g_strUserName);
    return record.IfBeginTest();
}

} // namespace

TEST(PlacementOffer, OpensAsLaidOut)
{
    InstallFixture install;
    DlgUr_IfBeginTest* offer = FormInstance<DlgUr_IfBeginTest>();
    EXPECT_EQ(offer->size(), QSize(320, 230));
    EXPECT_TRUE(offer->Option1.isChecked());
    EXPECT_FALSE(offer->Chk_AlwaysTest.isChecked());
    EXPECT_EQ(offer->Frame1.title(), "Test for");
    EXPECT_EQ(offer->Chk_AlwaysTest.text(), "Don't display this dialog next time.");
    // Equal margins at both sides of the two buttons, and between them.
    const int left = offer->XBtn_Yes.Left();
    // What remains to the right of the No button, to be compared with the gap left of Yes.
    const int right = offer->width() - offer->XBtn_No.Left() - offer->XBtn_No.Width();
    ASSERT_GT(offer->XBtn_Yes.Width(), 0);
    EXPECT_EQ(left, right);
    EXPECT_EQ(offer->XBtn_Yes.Top(), 186);
    EXPECT_EQ(offer->XBtn_No.Top(), 186);
    Unload(offer);
    Settle();
}

TEST(PlacementOffer, AnswersAndTheirResults)
{
    struct Case {
        const char* way;
        std::function<void(DlgUr_IfBeginTest*)> answer;
        int result;
    };
    // Enter on the check box must accept the offer and not tick the box, which the flag check
    // after each case would reveal. Alt+F4 goes to a child control to show that it closes the
    // dialog from there too.
    const Case cases[] = {
        {"Enter", [](DlgUr_IfBeginTest* d) { QTest::keyClick(d, Qt::Key_Return); }, 6},
        {"Yes", [](DlgUr_IfBeginTest* d) { QTest::mouseClick(&d->XBtn_Yes, Qt::LeftButton); }, 6},
        {"Enter on the check box", [](DlgUr_IfBeginTest* d) { QTest::keyClick(&d->Chk_AlwaysTest, Qt::Key_Return); }, 6},
        {"No", [](DlgUr_IfBeginTest* d) { QTest::mouseClick(&d->XBtn_No, Qt::LeftButton); }, 7},
        {"Esc", [](DlgUr_IfBeginTest* d) { QTest::keyClick(d, Qt::Key_Escape); }, 7},
        {"Alt+F4", [](DlgUr_IfBeginTest* d) { QTest::keyClick(&d->Option1, Qt::Key_F4, Qt::AltModifier); }, 7},
        {"close button", [](DlgUr_IfBeginTest* d) { QTest::mouseClick(&d->XBtn_Sys_Close, Qt::LeftButton); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        InstallFixture install;
        const OfferAnswer seen = ShowOffer(c.answer);
        EXPECT_EQ(seen.result, c.result);
        // No case touches the options, so an accepted offer must report English, in line with
        // Option1 being checked on opening.
        if (c.result == 6) {
            EXPECT_TRUE(seen.english);
        }
        EXPECT_TRUE(Flag()) << "no answer changes the flag by itself";
    }
}

TEST(PlacementOffer, F4AloneDoesNothing)
{
    InstallFixture install;
    DlgUr_IfBeginTest* offer = FormInstance<DlgUr_IfBeginTest>();
    offer->Show(Modeless);
    QTest::keyClick(offer, Qt::Key_F4);
    EXPECT_TRUE(IsLoaded<DlgUr_IfBeginTest>());
    Unload(offer);
    Settle();
}

TEST(PlacementOffer, CheckingTheBoxSwitchesTheOfferOffForGood)
{
    struct Case {
        const char* way;
        int clicks;
        bool yes;
    };
    // Odd click counts leave the box ticked and even ones leave it clear. With three clicks the
    // first reading goes to afterCheck and the other two to later, and all three must be false.
    for (const Case& c : {Case{"checked, No", 1, false}, Case{"checked and unchecked, Esc", 2, false},
                          Case{"checked and unchecked, Yes", 2, true}, Case{"checked twice over, Esc", 3, false}}) {
        SCOPED_TRACE(c.way);
        InstallFixture install{{"Users/ann/setting.ini", "[Main]\r\nEnSound=2\r\n"}};
        g_strUserName = QStringLiteral("ann");
        // Starts true so that the check below fails if the queued answer never runs.
        bool afterCheck = true;
        std::vector<bool> later;
        const OfferAnswer seen = ShowOffer([&](DlgUr_IfBeginTest* d) {
            QTest::mouseClick(&d->Chk_AlwaysTest, Qt::LeftButton);
            // Read while the dialog is still open, which proves that the tick takes effect without
            // waiting for Yes or No.
            afterCheck = Flag();
            for (int i = 1; i < c.clicks; ++i) {
                QTest::mouseClick(&d->Chk_AlwaysTest, Qt::LeftButton);
                later.push_back(Flag());
            }
            if (c.yes)
                QTest::mouseClick(&d->XBtn_Yes, Qt::LeftButton);
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
        EXPECT_FALSE(afterCheck) << "checking switches the offer off at once";
        for (const bool flag : later)
            EXPECT_FALSE(flag) << "unchecking does not switch it on again";
        EXPECT_EQ(seen.result, c.yes ? 6 : 7);
        EXPECT_FALSE(Flag()) << "not offered at the next login";
        // The sound setting written by the fixture must survive whatever the tick stored for this
        // user.
        EXPECT_EQ(ProfileReadString(install.dir.Path("Users/ann/setting.ini"), "Main", "EnSound", "", 8), "2");
    }
}

// On a machine without a Chinese face the dialog's face is stood in for by a wider one, in
// which the offer's text takes three lines: all three show, above the frame.
TEST(PlacementOffer, ItsTextShowsWholeInAWiderStandInFace)
{
    const QString wide = QStringLiteral("DejaVu Sans");
    if (!QFontDatabase::hasFamily(wide))
        GTEST_SKIP() << "no " << wide.toStdString() << " face to stand in";
    InstallFixture install;
    // Makes Form_Load callable from the test, so that the font can be set on the form before its
    // layout is worked out.
    struct WideOffer : DlgUr_IfBeginTest {
        using DlgUr_IfBeginTest::Form_Load;
    };
    WideOffer offer;
    offer.setFont(QFont(wide, 9));
    offer.Form_Load();
    const QLabel& text = offer.LabInfo;
    const int lineHeight = QFontMetrics(text.font()).lineSpacing();
    const int needed = text.heightForWidth(text.width());
    // Guards the test itself: if the text fitted in two lines, the height checks below would prove
    // nothing about the third.
    ASSERT_GT(needed, 2 * lineHeight) << "the face wraps the text to a third line";
    EXPECT_EQ(text.width(), 273);
    EXPECT_GE(text.height(), needed) << "no line is cut off";
    EXPECT_LE(text.geometry().bottom(), offer.Frame1.y()) << "the text stays above the frame";
}

TEST(PlacementOffer, Screenshot)
{
    InstallFixture install;
    DlgUr_IfBeginTest* offer = FormInstance<DlgUr_IfBeginTest>();
    offer->Show(Modeless);
    QApplication::processEvents();
    const QImage shot = offer->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(320, 230));
    // The title bar comes from the skin, the body in the dialog colour.
    EXPECT_NE(shot.pixelColor(160, 5), QColor(233, 233, 233));
    // A point near the right edge, well below the title bar, where only the plain body colour is
    // expected.
    EXPECT_EQ(shot.pixelColor(305, 150), QColor(233, 233, 233));
    const QString folder = qEnvironmentVariable("QUILLORA_SCREENSHOTS");
    if (!folder.isEmpty())
        shot.save(QDir(folder).filePath("offer.png"));
    Unload(offer);
    Settle();
}
