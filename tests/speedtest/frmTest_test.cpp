#include "test_support.h"

#include "frame/Globals.h"
#include "speedtest/frmTest.h"

#include "platform/formregistry.h"

#include <gtest/gtest.h>

namespace {

class OwnerForm : public Form {};

} // namespace

TEST(SpeedTestWindow, OpensOnTheDefaultTextAndReturnsToItsOwner)
{
    TempInstall dir{{"Data/English/E_General/lunch.txt", "Lunch is served.\r\nSoup first.\r\n"}};
    g_strAppPath = dir.Root();
    g_rcScreen = {0, 0, 1023, 768};
    OwnerForm* owner = FormInstance<OwnerForm>();
    owner->Show();

    frmTest* test = FormInstance<frmTest>();
    test->Show(Modeless, owner);
    EXPECT_EQ(test->m_strFileName, dir.Root() + "Data\\English\\E_General\\lunch.txt");
    EXPECT_EQ(test->RTxtOriginal.toPlainText(), "Lunch is served.\nSoup first.\n");
    EXPECT_EQ(test->geometry(), QRect(0, 0, 1023, 768));

    test->XBtn_Sys_Min.Click();
    EXPECT_TRUE(owner->Minimized());
    owner->Restore();

    test->XBtn_Sys_Close.Click();
    EXPECT_FALSE(IsLoaded<frmTest>());
    EXPECT_TRUE(owner->isVisible());
    Unload(owner);
}

TEST(SpeedTestWindow, MissingTextLeavesTheWindowIdle)
{
    TempInstall dir;
    g_strAppPath = dir.Root();
    g_rcScreen = {0, 0, 1023, 768};
    frmTest* test = FormInstance<frmTest>();
    EXPECT_TRUE(test->RTxtOriginal.toPlainText().isEmpty());
    Unload(test);
}
