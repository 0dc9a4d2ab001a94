#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "PanelIds.h"
#include "common/Display.h"
#include "common/Records.h"
#include "platform/SingleInstance.h"
#include "platform/ui/UserInterface.h"
#include "storage/SoftSet.h"
#include "ui/LogoAnimation.h"
#include "ui/PanelHandles.h"
#include "ui/Startup.h"
#include "ui/Tick.h"

namespace fs = std::filesystem;

namespace {

// A working folder and a runtime folder of the test's own, so no real settings or lock are touched.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/qorx-start-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directory(dir_ + "/run");
        setenv("XDG_RUNTIME_DIR", (dir_ + "/run").c_str(), 1);
        setenv("QORX_COM1", (dir_ + "/no-such-port").c_str(), 1);
        old_ = fs::current_path();
        fs::current_path(dir_);
        gPowerInfo = {};
    }
    void TearDown() override
    {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    std::string dir_;
    fs::path old_;
};

int Tick()
{
    return TIMER_50MS_CALLBACK(gMainPanel, 0, EVENT_TIMER_TICK, nullptr, 0, 0);
}

int gStepGraphRedraws;
void CountStepGraphRedraw(int32_t, int32_t, int32_t)
{
    gStepGraphRedraws++;
}

class TickTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "startup_test";
        static char* argv[] = {name, nullptr};
        ASSERT_GE(UiInit(argc, argv), 0);
        ASSERT_EQ(LoadStartupPanels(), 1);
        ASSERT_EQ(TakeTabPageHandles(), 1);
    }
    void SetUp() override
    {
        gPowerInfo = {};
        gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
        gTimerTick = 0;
        gRefreshProWaveDelay = 0;
        gDisplay = {};
    }
};

}  // namespace

TEST_F(ProgramFolder, SecondCopyIsRefusedInTheSavedLanguage)
{
    struct Case {
        int32_t language;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {LANGUAGE_CHINESE, "警告", "程序已打开，请不要重复启动!"},
        {LANGUAGE_ENGLISH, "Warning", "Application has already opened, please don't open again!"},
    };
    const int first = SingleInstanceAcquire("TulmSoftOnlyOneInstance");
    ASSERT_GE(first, 0);
    for (const Case& c : cases) {
        gPowerInfo.Language = c.language;
        ASSERT_EQ(FileWriteSoftSet("Set.Dat"), 1);
        gPowerInfo = {};
        PopupRecorder popups;
        static int argc = 1;
        static char name[] = "QorxPowerControlSoft";
        static char* argv[] = {name, nullptr};
        EXPECT_EQ(QorxPowerControlSoftMain(argc, argv), -1);
        ASSERT_EQ(popups.seen.size(), 1u);
        EXPECT_EQ(popups.seen[0].title, c.title);
        EXPECT_EQ(popups.seen[0].text, c.text);
    }
    SingleInstanceRelease(first);
}

// Whether the process has its own handler for SIGTERM (the SigCgt mask of /proc/<pid>/status).
bool CatchesSigterm(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

// The program runs as its own process on a screen of the given size; a question at start-up would
// block it, so a small screen that cannot be switched must not be asked about.
class ProgramProcess : public ProgramFolder, public ::testing::WithParamInterface<std::pair<int, int>> { };

TEST_P(ProgramProcess, RunsAndLeavesCleanlyOnSigterm)
{
    const auto [width, height] = GetParam();
    std::ofstream(dir_ + "/screen.json")
        << "{\"screens\":[{\"name\":\"s\",\"x\":0,\"y\":0,\"width\":" << width << ",\"height\":" << height
        << ",\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}";
    const std::string platform = "offscreen:configfile=" + dir_ + "/screen.json";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        execl(QORX_EXECUTABLE, QORX_EXECUTABLE, static_cast<char*>(nullptr));
        _exit(127);
    }
    // Up once it catches SIGTERM; a slow start (the sanitizer build, a busy machine) is waited for.
    int status = 0;
    for (int i = 0; i < 400 && !CatchesSigterm(child) && waitpid(child, &status, WNOHANG) == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program ended on its own";
    ASSERT_TRUE(CatchesSigterm(child)) << "the program did not come up";
    // A second copy started now is refused and the first keeps running.
    EXPECT_LT(SingleInstanceAcquire("TulmSoftOnlyOneInstance"), 0);
    kill(child, SIGTERM);
    for (int i = 0; i < 100 && waitpid(child, &status, WNOHANG) == 0; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!WIFEXITED(status)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the program did not leave on SIGTERM";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists("Set.Dat")) << "the settings were not saved on the way out";
    EXPECT_TRUE(fs::exists("AutoSaveXVW.ZJNorAll")) << "the model in force was not auto-saved";
    const int next = SingleInstanceAcquire("TulmSoftOnlyOneInstance");
    EXPECT_GE(next, 0);
    SingleInstanceRelease(next);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramProcess,
                         ::testing::Values(std::make_pair(1280, 1024), std::make_pair(800, 600)));

TEST_F(TickTest, ChartsRunAtZeroWhileDisconnectedWithTheOutputFlagSet)
{
    gPowerInfo.outputOn = 1;
    ClearStripChart(gMainPanel, MAIN_PANEL_SCHART_MEA_R1);
    gArrMeasureOutput[MEASURE_ITEM_VOL][0] = 2200;
    Tick();
    EXPECT_TRUE(GetStripChartTraces(gMainPanel, MAIN_PANEL_SCHART_MEA_R1).at(0).empty())
        << "odd tick appends nothing";
    Tick();
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][0], 0);
    const auto traces = GetStripChartTraces(gMainPanel, MAIN_PANEL_SCHART_MEA_R1);
    ASSERT_EQ(traces.size(), 3u);
    ASSERT_EQ(traces[0].size(), 1u);
    EXPECT_EQ(traces[0][0], 0.0);
}

TEST_F(TickTest, RiseCountdownOnlyWhileTheOutputIsOn)
{
    gPowerInfo.riseCountdown = 3;
    for (int i = 0; i < 20; i++)
        Tick();
    EXPECT_EQ(gPowerInfo.riseCountdown, 3);
    gPowerInfo.outputOn = 1;
    for (int i = 0; i < 40; i++)
        Tick();
    EXPECT_EQ(gPowerInfo.riseCountdown, 1);
}

TEST_F(TickTest, ProgramGraphRedrawsOnceASecondAfterTheLastEdit)
{
    gDisplay.RefreshStepSetGraph = CountStepGraphRedraw;
    gStepGraphRedraws = 0;
    gCurrentPage = PAGE_STEP;
    for (int edit = 0; edit < 3; edit++) {
        gRefreshProWaveDelay = PRO_WAVE_DELAY_TICKS;
        for (int i = 0; i < 10; i++)
            Tick();
    }
    EXPECT_EQ(gStepGraphRedraws, 0);
    for (int i = 0; i < 10; i++)
        Tick();
    EXPECT_EQ(gStepGraphRedraws, 1);
    gRefreshProWaveDelay = PRO_WAVE_DELAY_TICKS;
    gCurrentPage = PAGE_NORMAL;
    for (int i = 0; i < 25; i++)
        Tick();
    EXPECT_EQ(gStepGraphRedraws, 1);
    gCurrentPage = PAGE_NORMAL;
}

TEST_F(TickTest, LogoKeepsSteppingPastTwoToTheThirtyOneTicks)
{
    gPowerInfo.logoAnimation = 1;
    gTimerTick = 4294967295LL;  // the next tick is even, beyond any 32-bit count
    gLogoFrame = 10;
    Tick();
    EXPECT_EQ(gLogoFrame, 11);
    Tick();
    EXPECT_EQ(gLogoFrame, 11);
    int width = 0;
    GetCtrlAttribute(gStepPanel, STEP_PANEL_PIC_TAVEX_LOGO, ATTR_WIDTH, &width);
    EXPECT_EQ(width, 11);
}

TEST_F(TickTest, StoppingTheLogoRestsEveryLogoAt150)
{
    gPowerInfo.logoAnimation = 1;
    gLogoFrame = 42;
    TavexLogoOrvinateChange();
    EXPECT_EQ(gPowerInfo.logoAnimation, 0);
    int width = 0;
    GetCtrlAttribute(gMeasureDisplayPanel, MEASURE_PANEL_PIC_TAVEX_LOGO, ATTR_WIDTH, &width);
    EXPECT_EQ(width, 150);
    TavexLogoOrvinateChange();
    EXPECT_EQ(gLogoFrame, 5);
}
