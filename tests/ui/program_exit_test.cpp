// The program's way out when a signal comes at a bad moment: during a long CSV export, while another
// process holds the measurement database locked, in a second copy whose warning is open, and while a
// file dialog asks whether to replace the file picked. Each program runs in a process of its own: this
// test program started again with one of the DISABLED_ tests below, which runs the program's main as
// the executable would and tells the test through a pipe when it has got to the moment wanted. The
// test then sends the signal from outside.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "MeasureDisplayIds.h"
#include "QorxPowerControlSoftIds.h"
#include "common/Records.h"
#include "link/LinkPort.h"
#include "platform/Odbc.h"
#include "platform/SingleInstance.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "storage/DateTime.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordCsv.h"
#include "storage/MeasureRecordLog.h"
#include "storage/panel/MeasureRecordPage.h"
#include "tests/core/BusyMachine.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/core/TempWorkFolder.h"
#include "tests/ui/support/LoopbackSoftSet.h"
#include "tests/ui/support/MeasureFile.h"
#include "tests/ui/support/PrivateXServer.h"
#include "tests/ui/support/ProgramProcess.h"
#include "ui/MainExit.h"
#include "ui/PanelHandles.h"
#include "ui/Startup.h"
#include "ui/StartupConnect.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using busymachine::Slack;

namespace {

constexpr const char* kReadyFd = "QORX_EXIT_TEST_READY_FD";

// The exit's own bound on its wait for the database.
constexpr auto kDatabaseExitTime = 3s;
// By then a starved program has seen its signal late, saved, waited for the database and gone; one that
// lost the signal or hangs on the way out is still there.
constexpr auto kLeavesWithin = kDatabaseExitTime + Slack(3s);

// The data sources in a folder of the test's own (never the user's ~/.odbc.ini), which the
// program's processes share by inheriting the environment, as they share the working folder.
class OdbcFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (std::getenv(kReadyFd))
            return;
        char pattern[] = "/tmp/qorx-odbc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        WriteBytes(folder_ + "/odbcinst.ini",
                   "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\n");
        setenv("ODBCSYSINI", folder_.c_str(), 1);
        setenv("ODBCINI", (folder_ + "/odbc.ini").c_str(), 1);
    }
    void TearDown() override
    {
        if (!folder_.empty())
            fs::remove_all(folder_);
    }

private:
    std::string folder_;
};
const auto* const gOdbcFolder = ::testing::AddGlobalTestEnvironment(new OdbcFolder);

constexpr const char* kLockName = "TulmSoftOnlyOneInstance";
constexpr int kLibraryExitStatus = 3;
constexpr int32_t kRecordedSeconds = 2 * 86400;

DateTime RecordsStart()
{
    DateTime t{.year = 2024, .month = 3, .day = 1, .hour = 0, .minute = 0, .second = 0, .TimeVar = 0};
    CalDateTimeFromTimeToVar(&t);
    return t;
}

// The program's main in this process, as the executable runs it.
int RunProgram()
{
    static int argc = 1;
    static char name[] = "QorxPowerControlSoft";
    static char* argv[] = {name, nullptr};
    return QorxPowerControlSoftMain(argc, argv);
}

// In the program's process: tells the test that the moment has come.
void TellReady()
{
    const char* fd = std::getenv(kReadyFd);
    ASSERT_NE(fd, nullptr) << "run by the test only";
    const char byte = 1;
    ASSERT_EQ(write(std::atoi(fd), &byte, 1), 1);
}

// In the program's process: calls act once, when ready() first holds, checked on a timer of the
// program's event loops (also of a pop-up's).
void WhenReady(bool (*ready)(), void (*act)())
{
    static int argc = 1;
    static char name[] = "program_exit_test";
    static char* argv[] = {name, nullptr};
    ASSERT_GE(UiInit(argc, argv), 0);
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, ready, act] {
        if (!ready())
            return;
        timer->stop();
        act();
        TellReady();
    });
    timer->start(5);
}

// The file dialog's own question whether to replace the file picked, when it is up.
QMessageBox* ReplaceQuestion()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && qobject_cast<QFileDialog*>(box->parentWidget()) ? box : nullptr;
}

// Whether Qt loaded the desktop's GTK theme into this process, as it does in a GNOME session.
bool DesktopThemeLoaded()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libqgtk3.so") != std::string::npos)
            return true;
    return false;
}

// In the program's process: once the tick runs, open() raises one of the program's Save file pop-ups,
// and the operator types the name of the existing file into it and presses Enter, so the dialog asks
// whether to replace it. In a desktop session the desktop's theme is in force, and the dialog is still
// the one the exit can close.
void PickExistingFile(void (*open)(), const char* existing)
{
    WhenReady([] { return ReplaceQuestion() != nullptr; },
              [] {
                  if (std::getenv("XDG_CURRENT_DESKTOP")) {
                      EXPECT_TRUE(DesktopThemeLoaded()) << "the test did not get the desktop's theme";
                  }
              });
    // The dialogs really wait for the operator, as in the executable.
    UiSetUnansweredPopupHandler({});
    auto* operatorActs = new QTimer(qApp);
    QObject::connect(operatorActs, &QTimer::timeout, [operatorActs, open, existing] {
        static bool opened = false;
        // Each act from an event of its own: a dialog opened in this timer's call would hold the timer
        // until it closed.
        if (!opened && gTimerTick > 0) {
            opened = true;
            QTimer::singleShot(0, qApp, open);
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        operatorActs->stop();
        QTimer::singleShot(0, dialog, [dialog, existing] {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromUtf8(existing));
            QTest::keyClick(name, Qt::Key_Return);
        });
    });
    operatorActs->start(5);
}

void ChooseTheExportFile()
{
    DisplayMeasureDisplayPanel();
    auto* button =
        qobject_cast<QAbstractButton*>(UiControlWidget(gMeasureDisplayPanel, MEASURE_PANEL_BT_FILE));
    ASSERT_NE(button, nullptr);
    button->click();
}

void SaveAllGroups()
{
    UiMenuItemAction(gMainMenu, MAIN_MENU_FILE_SAVE_ALL)->trigger();
}

constexpr const char* kExportFile = "out.csv";
// The groups file of the model the program starts with, having no Set.Dat.
constexpr const char* kGroupsFile = "groups.ZJNorAll";
constexpr const char* kOldBytes = "the operator's own file\r\n";

// A working folder and a runtime folder of the test's own, with no instrument to connect to.
class ProgramExit : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(folder.path() + "/run");
        fs::permissions(folder.path() + "/run", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (folder.path() + "/run").c_str(), 1);
        setenv("QORX_COM1", (folder.path() + "/no-such-port").c_str(), 1);
    }
    void TearDown() override
    {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        if (ready >= 0)
            close(ready);
    }

    // Starts the program's process with the DISABLED_ test named, in the desktop session given or
    // offscreen; false when it never got to its moment.
    bool StartAndWaitUntilReady(const std::string& test, const PrivateXServer* desktop = nullptr)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        child = fork();
        if (child == 0) {
            close(fds[0]);
            setenv(kReadyFd, std::to_string(fds[1]).c_str(), 1);
            if (desktop)
                desktop->EnterGnomeSession();
            const std::string filter = "--gtest_filter=ProgramExitChild.DISABLED_" + test;
            execl("/proc/self/exe", "program_exit_test", filter.c_str(), "--gtest_also_run_disabled_tests",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        ready = fds[0];
        pollfd wait{.fd = ready, .events = POLLIN, .revents = 0};
        char byte = 0;
        const auto startUp = static_cast<int>(Slack(30s).count());
        return child > 0 && poll(&wait, 1, startUp) == 1 && read(ready, &byte, 1) == 1;
    }

    // Waits for the program's end; false when it is still running after limit (it is then killed).
    bool Ended(int* status, std::chrono::milliseconds limit)
    {
        const auto deadline = Clock::now() + limit;
        while (waitpid(child, status, WNOHANG) == 0) {
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(5ms);
        }
        child = 0;
        return true;
    }

    TempWorkFolder folder;
    pid_t child = 0;
    int ready = -1;
};

// The measurement database made in the working folder, as the program makes it, and a connection of
// the test's own to it; nullptr when either fails.
std::unique_ptr<odbc::Connection> ConnectToMadeDatabase()
{
    DatabaseInfo db{.connection = 0, .isOpen = 0};
    if (DatabaseOpenMeasureRecordByName(MEASURE_DB_FILE, &db) != 0)
        return nullptr;
    DatabaseClose(&db);
    std::string error;
    auto c = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    EXPECT_TRUE(c) << error;
    return c;
}

// Another process's write lock on the database, held until the connection commits.
bool HoldWriteLock(odbc::Connection& c)
{
    return c.SetAutoCommit(false) && c.Execute("DELETE FROM MeasureRecord WHERE TimeVar < 0");
}

// Two days of records, one a second, written in one transaction.
void StoreTwoDaysOfRecords()
{
    auto c = ConnectToMadeDatabase();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->SetAutoCommit(false));
    auto insert = c->Prepare("INSERT INTO MeasureRecord(PowerModelStr,TimeVar,TimeStr,Ua,Ub,Uc) "
                             "VALUES('ZJW-30KVA  ',?,'2024-03-01',220.0,221.0,222.0)");
    ASSERT_TRUE(insert);
    const int32_t start = RecordsStart().TimeVar;
    for (int32_t s = 1; s <= kRecordedSeconds; ++s) {
        insert->BindInt(1, start + s);
        ASSERT_TRUE(insert->Run());
    }
    ASSERT_TRUE(c->Commit());
}

int64_t SizeOr0(const std::string& file)
{
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return ec ? 0 : static_cast<int64_t>(size);
}

// A file beside the chosen one that only its name ties to the export.
constexpr const char* kSomebodysPart = "out.csv.part";
constexpr const char* kSomebodysBytes = "not the program's\n";

// The export's own part files in the working folder: every part but somebody else's.
std::vector<std::string> ExportParts()
{
    std::vector<std::string> parts;
    for (const auto& entry : fs::directory_iterator("."))
        if (entry.path().extension() == ".part" && entry.path().filename() != kSomebodysPart)
            parts.push_back(entry.path().filename().string());
    return parts;
}

}  // namespace

// In the program's process: the record page exports the two days into out.csv.
TEST(ProgramExitChild, DISABLED_ExportsUntilTheSignal)
{
    WhenReady([] { return gTimerTick > 0; },
              [] {
                  DisplayMeasureDisplayPanel();
                  const DateTime start = RecordsStart();
                  UpdataChooseDataTime(&start);
                  SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_EXPORT_HOUR, 48);
                  SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_EXPORT_MINUTE, 0);
                  SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_EXPORT_SECOND, 0);
                  SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_NUM_EXPORT_STEP, 1);
                  SetCtrlVal(gMeasureDisplayPanel, MEASURE_PANEL_CHK_VOL, 1);
                  gExportItemGet = GetCheckItemCnt(gExportItem);
                  gExportFileName = fs::absolute("out.csv").string();
                  gExportFileNameGet = 1;
                  BT_MEA_TO_FILE_CALLBACK(gMeasureDisplayPanel, MEASURE_PANEL_BT_EXPORT, EVENT_COMMIT,
                                          nullptr, 0, 0);
              });
    EXPECT_EQ(RunProgram(), 0);
}

// In the program's process: the tick has a record for the logging worker, which another process
// keeps from storing it.
TEST(ProgramExitChild, DISABLED_LogsUntilTheSignal)
{
    WhenReady([] { return gTimerTick > 0; },
              [] {
                  MeasureLogRecord record{};
                  record.time = RecordsStart();
                  MeasureLogPost(record);
              });
    EXPECT_EQ(RunProgram(), 0);
}

// In the program's process: the logging worker has a record to store when a library ends the process
// with exit(), past the program's own exit.
TEST(ProgramExitChild, DISABLED_EndedByALibrarysExit)
{
    WhenReady([] { return gTimerTick > 0; },
              [] {
                  MeasureLogRecord record{};
                  record.time = RecordsStart();
                  MeasureLogPost(record);
                  QTimer::singleShot(0, [] { std::exit(kLibraryExitStatus); });
              });
    RunProgram();
}

// In the program's process: the link to the instrument, watched for a connect begun or a frame sent
// once the exit has begun.
LinkPortOps gLanPort;

int32_t OpenUnlessLeaving()
{
    EXPECT_FALSE(ExitBegun()) << "the link was opened after the exit began";
    return gLanPort.open();
}

int32_t WriteUnlessLeaving(const uint8_t* buffer, int32_t count)
{
    EXPECT_FALSE(ExitBegun()) << "a frame was sent after the exit began";
    return gLanPort.write(buffer, count);
}

// In the program's process: a logout's signal comes just as the loop starts, on a machine so slow that
// the first tick, with the start-up connect due, is due by the time the program notices the signal.
TEST(ProgramExitChild, DISABLED_SignalledWithTheFirstTickDue)
{
    LinkPortOps& lan = gLinkPortTables[COMM_TYPE_LAN - COMM_TYPE_RS232];
    gLanPort = lan;
    lan.open = OpenUnlessLeaving;
    lan.write = WriteUnlessLeaving;
    WhenReady([] { return gStartupConnectDue == 1 && gTimerTick == 0; },
              [] {
                  std::this_thread::sleep_for(200ms);
                  raise(SIGTERM);
              });
    EXPECT_EQ(RunProgram(), 0);
}

// In the program's process: started while another copy runs, its warning is open.
TEST(ProgramExitChild, DISABLED_WarnsOfTheFirstCopy)
{
    WhenReady([] { return QApplication::activeModalWidget() != nullptr; }, [] {});
    // The warning really waits for an answer, as in the executable.
    UiSetUnansweredPopupHandler({});
    EXPECT_EQ(RunProgram(), -1);
}

// In the program's process: the record page's export file is being chosen.
TEST(ProgramExitChild, DISABLED_AsksToReplaceTheExportFile)
{
    PickExistingFile(ChooseTheExportFile, kExportFile);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(gExportFileName, "") << "the file picked was taken for the export";
    EXPECT_EQ(gExportFileNameGet, 0);
}

// In the program's process: the main menu saves all groups into a file being chosen.
TEST(ProgramExitChild, DISABLED_AsksToReplaceTheGroupsFile)
{
    PickExistingFile(SaveAllGroups, kGroupsFile);
    EXPECT_EQ(RunProgram(), 0);
}

// The export stops at the exit, before the database layer goes, and the part it wrote goes with it:
// neither the file chosen nor its part is left, and a file of somebody else's beside it stays.
TEST_F(ProgramExit, ASignalDuringAnExportEndsTheProgramCleanlyWithoutAHalfFile)
{
    StoreTwoDaysOfRecords();
    WriteBytes(kSomebodysPart, kSomebodysBytes);
    ASSERT_TRUE(StartAndWaitUntilReady("ExportsUntilTheSignal"));
    // Under way: the first rows of its some 7 MB are written.
    const auto written = [] {
        int64_t bytes = SizeOr0("out.csv");
        for (const std::string& part : ExportParts())
            bytes += SizeOr0(part);
        return bytes;
    };
    const auto deadline = Clock::now() + Slack(10s);
    while (written() < 10000 && Clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_LT(written(), 1000000) << "the export was nearly over before the signal";
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_TRUE(Ended(&status, kLeavesWithin)) << "the program did not leave on SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists("Set.Dat"));
    EXPECT_FALSE(fs::exists("out.csv"));
    EXPECT_EQ(ExportParts(), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(kSomebodysPart), kSomebodysBytes);
}

// Another process holds a write lock on the database for longer than the exit may wait: the
// settings are saved first, the wait for the database that follows keeps to its 3 s, and the program
// ends with status 0, leaving the record it could not store. How late a starved program sees its
// signal is no promise; that the save comes before the wait, and the wait ends in time, are.
TEST_F(ProgramExit, UnderALockHeldElsewhereTheSettingsAreSavedFirstAndTheExitEndsInTime)
{
    auto blocker = ConnectToMadeDatabase();
    ASSERT_TRUE(blocker && HoldWriteLock(*blocker));

    ASSERT_TRUE(StartAndWaitUntilReady("LogsUntilTheSignal"));
    ASSERT_FALSE(fs::exists("Set.Dat")) << "saved before the signal: the save could not be timed";
    const auto signalled = Clock::now();
    kill(child, SIGTERM);
    while (!fs::exists("Set.Dat") && Clock::now() - signalled < kLeavesWithin && StillRunning(child))
        std::this_thread::sleep_for(1ms);
    const auto saved = Clock::now();
    int status = 0;
    ASSERT_TRUE(Ended(&status, kLeavesWithin)) << "the program did not leave on SIGTERM";
    const auto ended = Clock::now();
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(fs::exists("Set.Dat"));
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    // Saved after the wait, Set.Dat would come a moment before the end, not seconds.
    EXPECT_GT(ended - saved, kDatabaseExitTime - 1s) << "Set.Dat was saved only " << ms(ended - saved)
                                                     << " ms before the end, after the wait for the database";
    EXPECT_LT(ended - saved, kDatabaseExitTime + Slack(500ms))
        << "the exit waited " << ms(ended - saved) << " ms for the database";
    EXPECT_LT(ended - signalled, kLeavesWithin)
        << "the program ended " << ms(ended - signalled) << " ms after the signal";
    ASSERT_TRUE(blocker->Commit());
}

// A loopback port that takes connections without answering: the kernel completes a connect to it, and
// the program's frames go out.
class Listener {
public:
    Listener()
    {
        sockaddr_in address{};
        fd_ = linktest::ListenOnLoopback(4, &port_, &address);
    }
    ~Listener() { close(fd_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    uint16_t Port() const { return port_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

// Once the exit has begun, the tick starts nothing: the start-up connect that was due when the signal
// came is not made, and no frame reaches the instrument from a program that has saved, closed its link
// and given up its lock; the program ends at once. (On a loaded machine the tick may come first, and
// then the connect is made before the exit, as it should be.)
TEST_F(ProgramExit, ASignalBeforeTheFirstTickLeavesTheStartUpConnectUnmade)
{
    Listener instrument;
    ASSERT_NE(instrument.Port(), 0);
    ASSERT_TRUE(WriteLoopbackSoftSet(instrument.Port()));
    ASSERT_TRUE(StartAndWaitUntilReady("SignalledWithTheFirstTickDue"));
    int status = 0;
    ASSERT_TRUE(Ended(&status, kLeavesWithin)) << "the program did not leave on SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the program's own checks failed: the link was used after the exit";
    gPowerInfo = {};
    ASSERT_EQ(FileReadSoftSet("Set.Dat"), 1);
    EXPECT_EQ(gPowerInfo.CommTypeLAN_Port, instrument.Port()) << "Set.Dat was not written back at the exit";
}

class LibraryExit : public ProgramExit, public ::testing::WithParamInterface<bool> { };

// An exit() the program does not take itself (a library giving up) finds the logging worker stopped,
// never joinable, which would abort the process: it ends with the library's status, the record held
// stored within the last stores' time, or left to another process's lock without a crash.
TEST_P(LibraryExit, EndsWithTheLibrarysStatusAndNoAbort)
{
    const bool lockedElsewhere = GetParam();
    auto blocker = ConnectToMadeDatabase();
    ASSERT_TRUE(blocker);
    if (lockedElsewhere) {
        ASSERT_TRUE(HoldWriteLock(*blocker));
    }
    ASSERT_TRUE(StartAndWaitUntilReady("EndedByALibrarysExit"));
    int status = 0;
    ASSERT_TRUE(Ended(&status, kLeavesWithin)) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kLibraryExitStatus);
    if (lockedElsewhere) {
        ASSERT_TRUE(blocker->Commit());
    }
    blocker.reset();
    EXPECT_EQ(StoredRecords(), lockedElsewhere ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Database, LibraryExit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "LockedElsewhere" : "Free");
                         });

class SecondCopy : public ProgramExit, public ::testing::WithParamInterface<int> { };

// The second copy leaves on a logout, Ctrl+C or a closed terminal as if its warning had been answered.
TEST_P(SecondCopy, LeavesOnASignalWhileItsWarningIsOpen)
{
    const int first = SingleInstanceAcquire(kLockName);
    ASSERT_GE(first, 0);
    ASSERT_TRUE(StartAndWaitUntilReady("WarnsOfTheFirstCopy"));
    kill(child, GetParam());
    int status = 0;
    const bool ended = Ended(&status, Slack(5s));
    SingleInstanceRelease(first);
    ASSERT_TRUE(ended) << "the second copy did not leave on the signal";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second copy's own checks failed";
}

INSTANTIATE_TEST_SUITE_P(Signals, SecondCopy, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& test) {
                             return std::string(sigabbrev_np(test.param));
                         });

struct ReplaceCase {
    const char* name;
    const char* child;
    const char* file;
    int signal;
    // On a real X server in a GNOME session, where Qt loads the desktop's theme.
    bool desktop = false;
};

void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReplaceQuestionOpen : public ProgramExit, public ::testing::WithParamInterface<ReplaceCase> { };

// The question runs a loop of its own inside the file dialog's: a logout or Ctrl+C still ends the
// program as closing its window does, with the settings saved, and the file picked stays as it was.
TEST_P(ReplaceQuestionOpen, ASignalEndsTheProgramAndLeavesTheFilePickedAlone)
{
    const ReplaceCase& c = GetParam();
    WriteBytes(c.file, kOldBytes);
    std::unique_ptr<PrivateXServer> server;
    if (c.desktop) {
        server = std::make_unique<PrivateXServer>();
        ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start";
    }
    ASSERT_TRUE(StartAndWaitUntilReady(c.child, server.get())) << "the replace question never came up";
    kill(child, c.signal);
    int status = 0;
    ASSERT_TRUE(Ended(&status, kLeavesWithin)) << "the program did not leave on the signal";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the program's own checks failed";
    EXPECT_TRUE(fs::exists("Set.Dat")) << "the settings were not saved on the way out";
    EXPECT_EQ(ReadBytes(c.file), kOldBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, ReplaceQuestionOpen,
    ::testing::Values(
        ReplaceCase{"ExportFileSigterm", "AsksToReplaceTheExportFile", kExportFile, SIGTERM},
        ReplaceCase{"ExportFileSigint", "AsksToReplaceTheExportFile", kExportFile, SIGINT},
        ReplaceCase{"GroupsFileSigterm", "AsksToReplaceTheGroupsFile", kGroupsFile, SIGTERM},
        ReplaceCase{"DesktopGroupsFileSigterm", "AsksToReplaceTheGroupsFile", kGroupsFile, SIGTERM, true},
        ReplaceCase{"DesktopGroupsFileSighup", "AsksToReplaceTheGroupsFile", kGroupsFile, SIGHUP, true},
        ReplaceCase{"DesktopExportFileSigterm", "AsksToReplaceTheExportFile", kExportFile, SIGTERM, true}),
    [](const ::testing::TestParamInfo<ReplaceCase>& test) { return std::string(test.param.name); });

// The export's file as the exit leaves it: a stop before the export began or between rows keeps the
// file the operator chose to replace as it was, and leaves no part written.
TEST(ExportStop, LeavesTheFileChosenAsItWas)
{
    TempWorkFolder folder;
    const int32_t select[MEASURE_EXPORT_ITEMS] = {1, 0, 0, 0, 0, 0, 0, 0};
    const DateTime start = RecordsStart();
    for (const int rowsBeforeStop : {0, 3}) {
        SCOPED_TRACE(rowsBeforeStop);
        WriteBytes("out.csv", "an earlier export\r\n");
        std::atomic<bool> stop{rowsBeforeStop == 0};
        int rows = 0;
        const auto nextRow = [&](MeasureCsvRow& row) {
            row.model = "ZJW-30KVA  ";
            row.timeText = "2024-03-01 00:00:01";
            if (++rows == rowsBeforeStop)
                stop = true;
            return true;
        };
        EXPECT_EQ(MeasureRecordCsvWrite("out.csv", select, &start, 60, 0, nextRow, &stop), -1);
        EXPECT_EQ(ReadBytes("out.csv"), "an earlier export\r\n");
        EXPECT_EQ(ExportParts(), std::vector<std::string>{});
    }
}
