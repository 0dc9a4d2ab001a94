#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <set>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "MeasureDisplayIds.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "THDPanelIds.h"
#include "common/Display.h"
#include "common/Records.h"
#include "link/LinkPort.h"
#include "platform/ui/ExitSignals.h"
#include "platform/ui/UiTestAccess.h"
#include "tests/core/BusyMachine.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/core/TempWorkFolder.h"
#include "tests/ui/support/LoopbackSoftSet.h"
#include "ui/MainExit.h"
#include "platform/SingleInstance.h"
#include "platform/ui/UserInterface.h"
#include "storage/SoftSet.h"
#include "ui/LogoAnimation.h"
#include "ui/PanelHandles.h"
#include "ui/Startup.h"
#include "ui/Tick.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using busymachine::Slack;

namespace {

// A program that got stuck in its start-up has not got this far by then, however starved it is.
constexpr auto kStartsWithin = Slack(20s);
// The exit's 3 s for the database, and the time a starved program takes to see its signal and save:
// one that lost the signal or hangs on the way out is still running then.
constexpr auto kLeavesWithin = 3s + Slack(3s);

// Waits for the child's end; false when it is still running after the time given (it is then killed).
bool Ended(pid_t child, int* status, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (waitpid(child, status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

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
        ResetGlobalRecords();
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
void CountStepGraphRedraw(int32_t page, int32_t, int32_t, int32_t)
{
    if (page == PAGE_STEP)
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
        ResetGlobalRecords();
        ExitPathReset();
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

// Whether the process holds its lock on the file, as the kernel's lock table says: the file is opened
// a moment before it is locked, so an open file alone would let a second copy in between.
bool HoldsLock(pid_t pid, const std::string& path)
{
    struct stat file { };
    if (stat(path.c_str(), &file) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string slot, kind, mode, access, owner, where;
        fields >> slot >> kind >> mode >> access >> owner >> where;
        const auto lastColon = where.rfind(':');
        if (kind == "FLOCK" && owner == std::to_string(pid) && lastColon != std::string::npos &&
            where.substr(lastColon + 1) == std::to_string(file.st_ino))
            return true;
    }
    return false;
}

// The program runs as its own process on a screen of the given size; on a small one its start-up
// question is up, and the signal still ends it cleanly.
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
    const std::string lock = SingleInstanceLockPath("TulmSoftOnlyOneInstance");
    const auto deadline = std::chrono::steady_clock::now() + kStartsWithin;
    int status = 0;
    while (!HoldsLock(child, lock) && waitpid(child, &status, WNOHANG) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the program ended on its own";
    ASSERT_TRUE(HoldsLock(child, lock)) << "the program never took its lock";
    // A second copy started now is refused and the first keeps running.
    EXPECT_LT(SingleInstanceAcquire("TulmSoftOnlyOneInstance"), 0);
    kill(child, SIGTERM);
    ASSERT_TRUE(Ended(child, &status, kLeavesWithin)) << "the program did not leave on SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists("Set.Dat")) << "the settings were not saved on the way out";
    EXPECT_TRUE(fs::exists("AutoSaveXVW.ZJNorAll")) << "the model in force was not auto-saved";
    const int next = SingleInstanceAcquire("TulmSoftOnlyOneInstance");
    EXPECT_GE(next, 0);
    SingleInstanceRelease(next);
}

// The program on its own screen, its saved link pointed at an address that never answers, so its
// start-up connect stays under way for the 3 s bound.
class UnansweredProgram : public ProgramFolder, public ::testing::WithParamInterface<bool> {
protected:
    // platform: the Qt platform of the program, empty for the test's own.
    pid_t Start(uint16_t port, const std::string& platform = {})
    {
        EXPECT_TRUE(WriteLoopbackSoftSet(port));
        const pid_t child = fork();
        if (child == 0) {
            if (!platform.empty())
                setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
            execl(QORX_EXECUTABLE, QORX_EXECUTABLE, static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }
};

// false: the signal comes early in start-up, as soon as the program holds its lock (taken just
// after it starts catching the signal, long before its panels are loaded); true: it comes while
// the start-up connect waits for its answer.
TEST_P(UnansweredProgram, SigtermDuringStartUpSavesAndLeaves)
{
    linktest::UnansweredListener listener;
    ASSERT_TRUE(listener.Full());
    const pid_t child = Start(listener.Port());
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + kStartsWithin;
    const std::string lock = SingleInstanceLockPath("TulmSoftOnlyOneInstance");
    // The program's own connect, never the listener's fillers nor another test's: the moment comes only
    // once the program runs its loop, however late a busy machine lets it get there.
    auto ready = [&] {
        return GetParam() ? linktest::ConnectingTo(child, listener.Port()) : HoldsLock(child, lock);
    };
    // Kept once seen: /proc/net/tcp, read while other sockets come and go, can miss a line.
    bool reached = ready();
    while (!reached && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        reached = ready();
    }
    if (!reached) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(reached) << "the program never got that far";
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_TRUE(Ended(child, &status, kLeavesWithin)) << "the program did not leave on SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists("AutoSaveXVW.ZJNorAll")) << "the model in force was not auto-saved";
    gPowerInfo = {};
    FileReadSoftSet("Set.Dat");
    EXPECT_EQ(gPowerInfo.CommTypeLAN_Port, listener.Port()) << "Set.Dat was not written back whole";
}

INSTANTIATE_TEST_SUITE_P(Moments, UnansweredProgram, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "WhileConnecting" : "EarlyInStartUp");
                         });

// A signal that is already waiting when the program begins, as at a logout in its first moments,
// ends it as soon as its loop runs, with the settings saved and status 0.
TEST_F(ProgramFolder, SigtermBeforeTheProgramIsReadyEndsItCleanly)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Held back across exec, so it is waiting at the program's very first instruction.
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        sigprocmask(SIG_BLOCK, &term, nullptr);
        raise(SIGTERM);
        execl(QORX_EXECUTABLE, QORX_EXECUTABLE, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_TRUE(Ended(child, &status, kStartsWithin + kLeavesWithin))
        << "the program did not leave on SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists("Set.Dat")) << "the settings were not saved on the way out";
}

// On a 1280x720 screen the start-up question comes up after the window; the start-up connect goes
// ahead while it is up, and a SIGTERM then closes it and ends the program cleanly.
TEST_F(UnansweredProgram, TheScreenQuestionHoldsUpNoConnectAndYieldsToSigterm)
{
    std::ofstream(dir_ + "/screen.json")
        << "{\"screens\":[{\"name\":\"s\",\"x\":0,\"y\":0,\"width\":1280,"
           "\"height\":720,\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}";
    linktest::UnansweredListener listener;
    ASSERT_TRUE(listener.Full());
    const pid_t child = Start(listener.Port(), "offscreen:configfile=" + dir_ + "/screen.json");
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + kStartsWithin;
    // Kept once seen: a second reading of /proc/net/tcp can miss the line the first one saw.
    bool began = false;
    while (!began && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        began = linktest::ConnectingTo(child, listener.Port());
    }
    if (!began) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(began) << "the start-up connect never began";
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_TRUE(Ended(child, &status, kLeavesWithin)) << "the program did not leave on SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    gPowerInfo = {};
    FileReadSoftSet("Set.Dat");
    EXPECT_EQ(gPowerInfo.CommTypeLAN_Port, listener.Port()) << "Set.Dat was not written back whole";
}

int gExits = 0;
bool gPopUpReturned = false;
bool gExitAfterPopUp = false;

// A signal while a blocking pop-up waits for its answer: the pop-up closes as if cancelled, a
// further one answers no at once, and the exit runs once, after the code that asked has returned.
TEST_F(TickTest, ASignalClosesTheOpenPopUpAndExitsAfterTheCodeThatAsked)
{
    UiSetUnansweredPopupHandler({});
    gExits = 0;
    gPopUpReturned = false;
    UiHandleExitSignals([] {
        gExits++;
        gExitAfterPopUp = gPopUpReturned;
    });
    QTimer signalWhenUp;
    QObject::connect(&signalWhenUp, &QTimer::timeout, [&signalWhenUp] {
        if (!QApplication::activeModalWidget())
            return;
        signalWhenUp.stop();
        raise(SIGTERM);
    });
    signalWhenUp.start(5);
    EXPECT_EQ(ConfirmPopup("Tip", "Go on?"), 0);
    EXPECT_EQ(ConfirmPopup("Tip", "And now?"), 0);
    gPopUpReturned = true;
    EXPECT_EQ(gExits, 0) << "the exit ran inside the code waiting on the pop-up";
    const auto deadline = std::chrono::steady_clock::now() + Slack(5s);
    while (gExits == 0 && std::chrono::steady_clock::now() < deadline)
        UiProcessEvents();
    EXPECT_EQ(gExits, 1);
    EXPECT_TRUE(gExitAfterPopUp);
    UiHandleExitSignals(nullptr);
    UiSetUnansweredPopupHandler([](const UiPopupRequest& request) {
        ADD_FAILURE() << "pop-up with no responder: " << request.title;
    });
}

int gAnswer = -1;

// Start-up's pop-ups wait until a window has been painted, then come in the order they were raised,
// and the question's answer arrives as an operator event.
TEST_F(TickTest, HeldPopUpsComeAfterTheFirstPaintInOrder)
{
    HidePanel(gMainPanel);
    UiProcessEvents();
    PopupRecorder popups;
    popups.Answer(1);
    gAnswer = -1;
    HoldPopupsUntilPainted();
    EXPECT_EQ(MessagePopup("Error", "held message"), 0);
    PostConfirmPopup("Tip", "held question", [](int yes) { gAnswer = yes; });
    UiProcessEvents();
    EXPECT_TRUE(popups.seen.empty()) << "a pop-up came before any window was painted";
    DisplayPanel(gMainPanel);
    const auto deadline = std::chrono::steady_clock::now() + Slack(5s);
    while (popups.seen.size() < 2 && std::chrono::steady_clock::now() < deadline)
        UiProcessEvents();
    ASSERT_EQ(popups.seen.size(), 2u);
    EXPECT_EQ(popups.seen[0].text, "held message");
    EXPECT_EQ(popups.seen[1].text, "held question");
    EXPECT_EQ(gAnswer, 1);
    HidePanel(gMainPanel);
    // Once let go, a message blocks again as it always did.
    EXPECT_EQ(MessagePopup("Error", "at once"), 0);
    EXPECT_EQ(popups.seen.size(), 3u);
}

// Records every window that has been painted.
class PaintWatch : public QObject {
public:
    std::set<QWidget*> painted;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto* widget = qobject_cast<QWidget*>(watched))
                painted.insert(widget->window());
        return false;
    }
};

PaintWatch* gPaintWatch = nullptr;
int gStartupOpens = 0;
bool gMainPaintedAtOpen = false;

TEST_F(ProgramFolder, MainWindowIsPaintedBeforeTheStartUpConnectBegins)
{
    static int argc = 1;
    static char name[] = "QorxPowerControlSoft";
    static char* argv[] = {name, nullptr};
    ASSERT_GE(UiInit(argc, argv), 0);
    PaintWatch watch;
    gPaintWatch = &watch;
    qApp->installEventFilter(&watch);
    gStartupOpens = 0;
    gMainPaintedAtOpen = false;
    LinkPortOps probe;
    probe.open = [] {
        gStartupOpens++;
        QWidget* main = UiPanelWidget(gMainPanel);
        gMainPaintedAtOpen = main && main->isVisible() && gPaintWatch->painted.count(main->window()) == 1;
        QTimer::singleShot(0, [] { ExitMainPanel(); });
        return LINK_OPEN_FAILED;
    };
    for (LinkPortOps& table : gLinkPortTables)
        table = probe;
    PopupRecorder popups;
    EXPECT_EQ(QorxPowerControlSoftMain(argc, argv), 0);
    qApp->removeEventFilter(&watch);
    gPaintWatch = nullptr;
    LinkPortUseDefaultTables();
    EXPECT_EQ(gStartupOpens, 1);
    EXPECT_TRUE(gMainPaintedAtOpen);
    EXPECT_TRUE(popups.seen.empty()) << "the start-up connect reports nothing";
    gDisplay = {};
}

PopupRecorder* gStartPopups = nullptr;
bool gLeftoversAtFirstTick = true;

void ExitOnceTheFirstPopUpIsSeen()
{
    if (gStartPopups->seen.empty()) {
        QTimer::singleShot(10, ExitOnceTheFirstPopUpIsSeen);
        return;
    }
    // The operator's choice in this run, which the exit must keep.
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    ExitMainPanel();
}

// A "Set.Dat" too large to read is said to be so once, and at exit holds the settings then in force;
// the temporary files that a killed save left are gone by the first tick, and no other file.
// Runs the program until its first pop-up has been seen, the link kept closed; the pop-ups into popups.
void RunToTheFirstPopUp(PopupRecorder& popups)
{
    static int argc = 1;
    static char name[] = "QorxPowerControlSoft";
    static char* argv[] = {name, nullptr};
    ASSERT_GE(UiInit(argc, argv), 0);
    LinkPortOps probe;
    probe.open = [] {
        gLeftoversAtFirstTick =
            fs::exists("AutoSaveYQ.ListAll.QorxSave-Ab12Cd.tmp") || fs::exists("Set.Dat.QorxSave-Ab12Cd.tmp");
        QTimer::singleShot(0, ExitOnceTheFirstPopUpIsSeen);
        return LINK_OPEN_FAILED;
    };
    for (LinkPortOps& table : gLinkPortTables)
        table = probe;
    gStartPopups = &popups;
    EXPECT_EQ(QorxPowerControlSoftMain(argc, argv), 0);
    gStartPopups = nullptr;
    LinkPortUseDefaultTables();
    gDisplay = {};
}

void WriteLargeSetDat()
{
    std::ofstream("Set.Dat") << "[FileInfo]\r\nType = 128\r\n[Value]\r\nLanguage = 1\r\n"
                             << std::string(2 << 20, ' ');
}

TEST_F(ProgramFolder, AnUnreadableSetDatIsReportedOnceAndRewrittenAtExit)
{
    WriteLargeSetDat();
    const std::set<std::string> foreign = {"AutoSaveYQ.ListAll", "Notes.tmp", "AutoSaveYQ.ListOne.tmp",
                                           "AutoSaveYQ.ListAll.tmp", "Set.Dat.tmp"};
    for (const std::string& name : foreign)
        std::ofstream(name) << "kept";
    std::ofstream("AutoSaveYQ.ListAll.QorxSave-Ab12Cd.tmp") << "[FileInfo]\r\nTy";
    std::ofstream("Set.Dat.QorxSave-Ab12Cd.tmp") << "[File";
    PopupRecorder popups;
    RunToTheFirstPopUp(popups);

    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_EQ(popups.seen[0].title, "警告");
    EXPECT_NE(popups.seen[0].text.find("Set.Dat 未被使用：文件大于 1 MiB。"), std::string::npos)
        << popups.seen[0].text;
    EXPECT_NE(popups.seen[0].text.find("退出时 Set.Dat 将被替换为当时的设置"), std::string::npos);
    EXPECT_FALSE(gLeftoversAtFirstTick);
    for (const std::string& kept : foreign)
        EXPECT_EQ(ReadBytes(kept), "kept") << kept;
    EXPECT_LT(fs::file_size("Set.Dat"), 1000u);
    gPowerInfo = {};
    EXPECT_EQ(FileReadSoftSet("Set.Dat"), 1);
    EXPECT_EQ(gPowerInfo.Language, LANGUAGE_ENGLISH);
    EXPECT_EQ(SoftSetUnreadable(), 0);
}

// A Set.Dat the operator write-protected stays as it is, and the warning says the run's settings are
// not kept instead of promising that they are.
TEST_F(ProgramFolder, AWriteProtectedUnreadableSetDatIsKeptAndTheWarningSaysSo)
{
    WriteLargeSetDat();
    fs::permissions("Set.Dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto size = fs::file_size("Set.Dat");
    PopupRecorder popups;
    RunToTheFirstPopUp(popups);

    ASSERT_EQ(popups.seen.size(), 1u);
    EXPECT_NE(popups.seen[0].text.find("Set.Dat 受写保护，本次运行的设置不会保存。"), std::string::npos)
        << popups.seen[0].text;
    EXPECT_EQ(fs::file_size("Set.Dat"), size);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgramProcess,
                         ::testing::Values(std::make_pair(1280, 1024), std::make_pair(800, 600),
                                           std::make_pair(1280, 720)));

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
    gDisplay.RefreshProgramSetGraph = CountStepGraphRedraw;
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

// The logo's box fills itself with the header's colour, so a step of the animation repaints the box
// alone instead of the header's styled background beneath it: the header shows the same either way.
TEST_F(TickTest, TheLogoBoxShowsTheHeaderBehindIt)
{
    const struct {
        int* panel;
        int control;
    } logos[] = {
        {&gMainPanel, MAIN_PANEL_PIC_TAVEX_LOGO},
        {&gStepPanel, STEP_PANEL_PIC_TAVEX_LOGO},
        {&gListPanel, LIST_PANEL_PIC_TAVEX_LOGO},
        {&gRampPanel, RAMP_PANEL_PIC_TAVEX_LOGO},
        {&gCrossPanel, CROSS_PANEL_PIC_TAVEX_LOGO},
        {&gTHDPanel, THD_PANEL_PIC_TAVEX_LOGO},
        {&gMeasureDisplayPanel, MEASURE_PANEL_PIC_TAVEX_LOGO},
    };
    for (const auto& logo : logos) {
        SCOPED_TRACE(logo.control);
        QWidget* panel = UiPanelWidget(*logo.panel);
        panel->show();  // the style sheets come with the first show
        QWidget* box = UiControlWidget(*logo.panel, logo.control)->parentWidget();
        ASSERT_TRUE(box->autoFillBackground());
        QWidget* header = box->parentWidget();
        const QImage filled = header->grab().toImage();
        box->setAutoFillBackground(false);
        const QImage bare = header->grab().toImage();
        box->setAutoFillBackground(true);
        panel->hide();
        EXPECT_EQ(filled, bare);
    }
}

// The logo is painted from a frame kept for its width: the same pixels as it paints itself, and a new
// text is never hidden behind an old frame. A logo on the screen keeps the frame of a new width as it
// is resized; one that has none paints itself and keeps it after the paint.
TEST_F(TickTest, ALogoFromItsKeptFrameLooksAsItPaintsItself)
{
    QWidget* panel = UiPanelWidget(gMainPanel);
    panel->show();
    auto* logo = qobject_cast<QLabel*>(UiControlWidget(gMainPanel, MAIN_PANEL_PIC_TAVEX_LOGO));
    ASSERT_NE(logo, nullptr);
    const QString text = logo->text();
    ASSERT_EQ(SetCtrlAttribute(gMainPanel, MAIN_PANEL_PIC_TAVEX_LOGO, ATTR_WIDTH, 77), 0);
    const QImage kept = logo->grab().toImage();
    logo->setText(QStringLiteral("Q"));
    EXPECT_NE(logo->grab().toImage(), kept);
    logo->setText(text);
    const QImage itself = logo->grab().toImage();  // a new text: no frame yet
    EXPECT_EQ(itself, kept);
    UiProcessEvents();
    EXPECT_EQ(logo->grab().toImage(), itself);
    panel->hide();
}

// What the screen shows of the logo's box through a cycle of the animation, its widest step and the
// narrowest after it included: what the box paints anew at each step.
TEST_F(TickTest, TheScreenShowsEachStepOfTheLogo)
{
    QWidget* panel = UiPanelWidget(gMainPanel);
    panel->show();
    QWidget* box = UiControlWidget(gMainPanel, MAIN_PANEL_PIC_TAVEX_LOGO)->parentWidget();
    const auto onScreen = [box] {
        const QPoint at = box->mapTo(box->window(), QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(box->window()->winId(), at.x(), at.y(), box->width(), box->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    gPowerInfo.logoAnimation = 1;
    gLogoFrame = 147;
    for (int step = 0; step < 6; step++) {
        SCOPED_TRACE(gLogoFrame + 1);
        TavexLogoOrvinate();
        UiProcessEvents();
        EXPECT_EQ(onScreen(), box->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    panel->hide();
}

int BuiltPanelsNamed(const char* name)
{
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == QLatin1String(name) ? 1 : 0;
    return count;
}

// Start-up builds the main panel first; code can set up a page before it is built, and the tick finishes
// loading the pages when the first paint has not done so yet. Last in this file: it loads the panels anew.
TEST(MainPanelFirst, PagesTakeTheirStartStateBeforeTheyAreBuiltAndTheTickFinishesLoading)
{
    static int argc = 1;
    static char name[] = "startup_test";
    static char* argv[] = {name, nullptr};
    ASSERT_GE(UiInit(argc, argv), 0);
    ResetGlobalRecords();
    gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
    UiClearFailedCalls();
    const int stepPages = BuiltPanelsNamed("STEP_PANEL");
    ASSERT_EQ(LoadMainPanelFirst(), 1);
    EXPECT_GT(gTabSeparateESet, 0);
    EXPECT_GT(gMainMenu, 0);
    EXPECT_EQ(SetCtrlAttribute(gStepPanel, STEP_PANEL_SCHART_MEA_R1, ATTR_POINTS_PER_SCREEN, 600), 0);
    EXPECT_EQ(ClearStripChart(gStepPanel, STEP_PANEL_SCHART_MEA_R1), 0);
    EXPECT_EQ(BuiltPanelsNamed("STEP_PANEL"), stepPages);
    Tick();
    EXPECT_EQ(BuiltPanelsNamed("STEP_PANEL"), stepPages + 1);
    for (const int handle : {gStepMenu, gMeasureDisplayMenu, gTabStepSet, gTabCrossESet, gQZGroupPanel})
        EXPECT_GT(handle, 0);
    int points = 0;
    GetCtrlAttribute(gStepPanel, STEP_PANEL_SCHART_MEA_R1, ATTR_POINTS_PER_SCREEN, &points);
    EXPECT_EQ(points, 600);
    EXPECT_TRUE(UiFailedCalls().empty()) << UiFailedCallsText();
}
