#include <gtest/gtest.h>

#include <string>

#include "common/Codes.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "link/CommQueue.h"
#include "link/CommScheduler.h"
#include "link/LinkPort.h"
#include "tests/core/SchedulerFake.h"

namespace {

using schedtest::FakeInstrument;
using schedtest::Logged;

FakeInstrument& Fake()
{
    return FakeInstrument::Get();
}

int Messages()
{
    int n = 0;
    for (const std::string& e : linktest::DisplayLog())
        n += e.rfind("Message", 0) == 0;
    return n;
}

class CommConnect : public ::testing::Test {
protected:
    void SetUp() override { schedtest::ResetLinkState(); }
    void TearDown() override
    {
        gDisplay = DisplayOps{};
        gLinkPort = LinkPortDefaultOps();
    }
};

TEST_F(CommConnect, ConnectStartsTheInitialReadFromAClearLink)
{
    gCommInfo.failCount = 2;
    gCommInfo.thdNeedDownload[4] = 1;
    gCommInfo.listDone = 1;
    gPowerInfo.riseCountdown = 9;
    CommConnectDeal(1);
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_EQ(gPowerInfo.riseCountdown, 0);
    EXPECT_EQ(gCommInfo.failCount, 0);
    EXPECT_EQ(gCommInfo.thdNeedDownload[4], 0);
    EXPECT_EQ(gCommInfo.listDone, 0);
    ASSERT_EQ(gCommNewCmd.count, 1);
    EXPECT_EQ(gCommNewCmd.group[gCommNewCmd.head], CMD_GROUP_READ_INITIAL);
    EXPECT_EQ(gCommNewCmd.selector[gCommNewCmd.head], QUERY_MODEL);
    EXPECT_TRUE(Logged("ModelMenuDimmed(1)"));
    EXPECT_FALSE(Logged("LinkState(1)")) << "the panels wait for the initial read";
    EXPECT_TRUE(Fake().writes.empty()) << "the first tick sends, not the connect";
}

TEST_F(CommConnect, ConnectingTwiceOrDisconnectingTwiceDoesNothingTheSecondTime)
{
    CommConnectDeal(1);
    CommTimerDeal();
    CommConnectDeal(1);
    EXPECT_EQ(Fake().opens, 1);
    EXPECT_EQ(gCommInfo.presentActive, 1) << "the running read was not reset";
    CommConnectDeal(0);
    CommConnectDeal(0);
    EXPECT_EQ(Fake().closes, 1);
    EXPECT_EQ(gPowerInfo.connected, 0);
}

struct OpenErrorCase {
    int32_t language;
    int32_t firstConnect;
    const char* message;  // nullptr: no message
};

class OpenPortError : public CommConnect, public ::testing::WithParamInterface<OpenErrorCase> { };

TEST_P(OpenPortError, IsReportedInTheInterfaceLanguageExceptAtStartUp)
{
    const OpenErrorCase c = GetParam();
    Fake().openResult = 0;
    gPowerInfo.Language = c.language;
    gFirstConnect = c.firstConnect;
    CommConnectDeal(1);
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_EQ(gCommNewCmd.count, 0);
    if (c.message) {
        EXPECT_EQ(Messages(), 1);
        EXPECT_TRUE(Logged(c.message)) << linktest::DisplayLog().front();
    } else {
        EXPECT_EQ(Messages(), 0);
    }
    EXPECT_FALSE(Logged("ModelMenuDimmed(1)"));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, OpenPortError,
    ::testing::Values(OpenErrorCase{LANGUAGE_ENGLISH, 0, "Message(Error|Open port error. Please reset.)"},
                      OpenErrorCase{LANGUAGE_CHINESE, 0, "Message(出错|通讯端口打开错误，请重新选择端口！)"},
                      OpenErrorCase{7, 0, "Message(出错|通讯端口打开错误，请重新选择端口！)"},
                      OpenErrorCase{LANGUAGE_ENGLISH, 1, nullptr},
                      OpenErrorCase{LANGUAGE_CHINESE, 1, nullptr}));

TEST_F(CommConnect, UnknownPortTypeOpensNothingAndReportsThePortError)
{
    gLinkPort = LinkPortDefaultOps();
    gPowerInfo.CommType = 0;
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    CommConnectDeal(1);
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_TRUE(Logged("Message(Error|Open port error. Please reset.)"));
}

TEST_F(CommConnect, DisconnectClearsTheLinkAndReadoutsButSendsNothing)
{
    CommConnectDeal(1);
    schedtest::Tick(3);
    gPowerInfo.waitPopupShown = 1;
    gPowerInfo.outputOn = 1;
    gPowerInfo.alarmOn = 1;
    gPowerInfo.riseCountdown = 4;
    gPowerState.dcMeasure = 123;
    gArrMeasureOutput[MEASURE_ITEM_VOL][2] = 2200;
    CommSetNewCmdSingleGroup(CMD_OUTPUT, OUTPUT_OFF, 0);
    const size_t writes = Fake().writes.size();
    linktest::DisplayLog().clear();

    CommConnectDeal(0);
    EXPECT_EQ(gPowerInfo.connected, 0);
    EXPECT_EQ(Fake().writes.size(), writes) << "no command on disconnect";
    EXPECT_EQ(Fake().closes, 1);
    EXPECT_EQ(gCommNewCmd.count, 0);
    EXPECT_EQ(gCommInfo.presentActive, 0);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][2], 0);
    EXPECT_EQ(gPowerState.dcMeasure, 0);
    EXPECT_EQ(gPowerInfo.outputOn, 1);
    EXPECT_EQ(gPowerInfo.alarmOn, 1);
    EXPECT_EQ(gPowerInfo.riseCountdown, 4);
    EXPECT_EQ(gPowerInfo.waitPopupShown, 0);
    const std::vector<std::string> want = {"LinkState(0)", "RefreshDCOutputStateAndMeasure",
                                           "DataZJFromMeasureToPanel", "Wait(0)", "ModelMenuDimmed(1)"};
    EXPECT_EQ(linktest::DisplayLog(), want);
}

TEST_F(CommConnect, DisconnectWithOutputOffFreesTheModelMenuAndShowsQZReadouts)
{
    gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
    CommConnectDeal(1);
    linktest::DisplayLog().clear();
    CommConnectDeal(0);
    EXPECT_TRUE(Logged("DataQZFromMeasureToPanel"));
    EXPECT_FALSE(Logged("DataZJFromMeasureToPanel"));
    EXPECT_TRUE(Logged("ModelMenuDimmed(0)"));
}

TEST_F(CommConnect, ClearMemoryBuffEmptiesOnlyTheSerialInput)
{
    const int32_t types[] = {COMM_TYPE_RS232, COMM_TYPE_LAN, COMM_TYPE_GPIB};
    for (int32_t type : types) {
        Fake().events.clear();
        gPowerInfo.CommType = type;
        CommClearMemoryBuff();
        EXPECT_EQ(Fake().events.size(), type == COMM_TYPE_RS232 ? 1u : 0u) << type;
    }
}

}  // namespace
