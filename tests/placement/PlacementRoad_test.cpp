// The road a new learner takes: the first login, the placement offer, Yes, a text typed past a
// page turn with mistakes on the test clock, Finish, the result, and each answer's way on.
#include "placement_window_support.h"

#include "drills/keys/frmEn_KeyTrain_Basic.h"
#include "frame/mainroutes.h"
#include "placement/DlgUr_IfBeginTest.h"
#include "placement/placementoffer.h"
#include "users/DlgUr_UserLogin.h"
#include "users/IUserRecord.h"
#include "users/LoginRoad.h"

namespace {

// Seven short paragraphs: five lines on the first page, two on the second.
const QByteArray kSevenLines = "Ab cd.\r\nef gh\r\nij\r\nkl\r\nmn\r\nop qr\r\nst\r\n";

class PlacementRoadTest : public PlacementWindowTest {
protected:
    void SetUp() override
    {
        PlacementWindowTest::SetUp();
        Write("Data/English/T_Article/Adage/1.txt", kSevenLines);
        Write("Data/English/T_Character/Standard/00.txt", "Home keys\r\nfj dk\r\n");
        Routes().OfferPlacementTest = [](Form& main) { OfferPlacementTest(main); };
        EnglishModuleWindows()[ModuleKeyJunior] = [] { return static_cast<Form*>(FormInstance<frmEn_KeyTrain_Basic>()); };
    }
    void TearDown() override
    {
        if (IsLoaded<frmEn_KeyTrain_Basic>())
            Unload(FormInstance<frmEn_KeyTrain_Basic>());
        Routes().OfferPlacementTest = nullptr;
        PlacementWindowTest::TearDown();
    }

    // Logs a new user in, answers the offer with Yes, types the first page and the start of
    // the second with three mistakes over 36 seconds: 9 tokens, 15 WPM, 27 of 30 right.
    Frm_BeginTest* TypeAsANewLearner()
    {
        QueueAction([] {
            DlgUr_UserLogin* login = FormInstance<DlgUr_UserLogin>();
            login->TxtUserName.setText(QStringLiteral("newbie"));
            // The offer follows the login, inside the same road.
            WhenModal<DlgUr_IfBeginTest>([](DlgUr_IfBeginTest* offer) { QTest::keyClick(offer, Qt::Key_Return); });
            QTest::keyClick(&login->TxtUserName, Qt::Key_Return);
        });
        LoginUser(*FormInstance<Frm_Main>());
        Settle();
        EXPECT_EQ(g_strUserName, "newbie");
        if (!IsLoaded<Frm_BeginTest>())
            return nullptr;
        Frm_BeginTest* w = FormInstance<Frm_BeginTest>();
        EXPECT_EQ(w->Owner(), FormInstance<Frm_Main>());
        Keys(w, "Ab cd.\rxf gh\rix\rkx\rmn\r");
        EXPECT_EQ(w->PromptRTB.Text(), "op qr\r\nst\r\n") << "the page turned";
        Keys(w, "op ");
        m_now += 36;
        return w;
    }
};

} // namespace

TEST_F(PlacementRoadTest, AcceptOpensTheJuniorKeyDrill)
{
    Frm_BeginTest* w = TypeAsANewLearner();
    ASSERT_NE(w, nullptr);
    std::shared_ptr<QString> result = std::make_shared<QString>();
    WhenModal<DlgUr_BeginTestResult>([result](DlgUr_BeginTestResult* d) {
        *result = d->LabInfo1.text() + "|" + d->LabInfo2.text();
        QTest::keyClick(d, Qt::Key_Return);
    });
    w->XBtn_Finish.Click();
    Settle();
    EXPECT_EQ(*result, "Result:\n\n    Speed15   Correct Rate90%|Suggestion:English Key Drill");
    EXPECT_FALSE(IsLoaded<Frm_BeginTest>());
    ASSERT_TRUE(IsLoaded<frmEn_KeyTrain_Basic>());
    EXPECT_EQ(FormInstance<frmEn_KeyTrain_Basic>()->Owner(), FormInstance<Frm_Main>());
    EXPECT_TRUE(FormInstance<frmEn_KeyTrain_Basic>()->isVisible());
}

TEST_F(PlacementRoadTest, AgainAndHome)
{
    Frm_BeginTest* w = TypeAsANewLearner();
    ASSERT_NE(w, nullptr);
    WhenModal<DlgUr_BeginTestResult>([](DlgUr_BeginTestResult* d) { QTest::mouseClick(&d->XBtn_Again, Qt::LeftButton); });
    w->XBtn_Finish.Click();
    Settle();
    ASSERT_TRUE(IsLoaded<Frm_BeginTest>());
    EXPECT_EQ(w->PromptRTB.Text(), "Ab cd.\r\nef gh\r\nij\r\nkl\r\nmn\r\n") << "a new run from the first page";
    EXPECT_EQ(w->labSpeed.text(), "0WPM");
    EXPECT_EQ(w->m_nTypedCount, 0);
    EXPECT_FALSE(IsLoaded<frmEn_KeyTrain_Basic>());

    FormInstance<Frm_Main>()->Hide();
    WhenModal<DlgUr_BeginTestResult>([](DlgUr_BeginTestResult* d) { QTest::mouseClick(&d->XBtn_Home, Qt::LeftButton); });
    w->XBtn_Finish.Click();
    Settle();
    EXPECT_FALSE(IsLoaded<Frm_BeginTest>());
    EXPECT_TRUE(FormInstance<Frm_Main>()->isVisible());
    EXPECT_FALSE(IsLoaded<frmEn_KeyTrain_Basic>());
}

// A fresh installation has no "Users" folder yet. Closing the login dialog leaves nobody logged
// in, whose settings live directly in "Users": "Don't display this dialog next time." there must
// hold, without a message about a file that could not be saved.
TEST(FirstStart, NobodyLoggedInCanSwitchTheOfferOff)
{
    InstallFixture install;
    ASSERT_FALSE(install.dir.Exists("Users"));
    Routes().OfferPlacementTest = [](Form& main) { OfferPlacementTest(main); };
    auto message = std::make_shared<QString>();
    WhenModal<Dlg_MessageBox>([message](Dlg_MessageBox* box) {
        *message = box->LabMessageInfo.text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    int offers = 0;
    const auto answerOffer = [&offers](DlgUr_IfBeginTest* offer) {
        ++offers;
        QTest::mouseClick(&offer->Chk_AlwaysTest, Qt::LeftButton);
        QTest::keyClick(offer, Qt::Key_Escape);
    };
    const auto closeLogin = [](DlgUr_UserLogin* login) { QTest::keyClick(&login->TxtUserName, Qt::Key_Escape); };
    Frm_Main main;
    WhenModal<DlgUr_UserLogin>(closeLogin);
    WhenModal<DlgUr_IfBeginTest>(answerOffer);
    LoginUser(main);
    Settle();
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(message->isEmpty()) << message->toStdString();

    EXPECT_EQ(g_strUserName, QString());
    IUserRecord nobody;
    nobody.CurrentUser(QString());
    EXPECT_FALSE(nobody.IfBeginTest()) << "the next login without a user offers it again";
    Routes().OfferPlacementTest = nullptr;
}
