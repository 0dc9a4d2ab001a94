// The program as a desktop session runs it, for the tests of how the session ends it: as the operator
// starts it, on a real X server of the test's own with a GNOME session's settings (Qt then loads the
// desktop's GTK theme, whose toolkit holds an X connection of its own), connected to the simulated
// instrument over TCP with the output on, its measurements being logged.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/Codes.h"
#include "common/Records.h"
#include "storage/MeasureDatabase.h"
#include "storage/SoftSet.h"
#include "tests/core/BusyMachine.h"
#include "tests/core/OdbcTestFolder.h"
#include "tests/core/TempWorkFolder.h"
#include "tests/sim/SimInstrument.h"
#include "tests/ui/support/LoopbackSoftSet.h"
#include "tests/ui/support/MeasureFile.h"
#include "tests/ui/support/PrivateXServer.h"
#include "tests/ui/support/ProgramProcess.h"

namespace sessiontest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using busymachine::Slack;

// The exit's 3 s for the database, and the time a starved program takes to see its end and save.
constexpr auto kLeavesWithin = 3s + Slack(3s);
constexpr const char* kStandardError = "stderr.txt";

template <typename Condition>
inline bool WaitFor(Condition condition, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

class SessionProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(server_.Display().empty()) << "Xvfb did not start";
        fs::create_directory(folder_.path() + "/run");
        fs::permissions(folder_.path() + "/run", fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (folder_.path() + "/run").c_str(), 1);
        port_ = instrument_.StartTcp();
        ASSERT_NE(port_, 0);
        // Another model than the instrument's: Set.Dat names the identified one once written at the end.
        ASSERT_TRUE(WriteLoopbackSoftSet(port_, POWER_MODEL_XVW, LANGUAGE_ENGLISH));
    }
    void TearDown() override
    {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }

    // Starts the program as a GNOME session starts it; hangUpIgnored as nohup starts it.
    void Start(bool hangUpIgnored = false)
    {
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            EnterSession();
            const int err = open(kStandardError, O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(err, STDERR_FILENO);
            signal(SIGHUP, hangUpIgnored ? SIG_IGN : SIG_DFL);
            execl(QORX_EXECUTABLE, QORX_EXECUTABLE, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // In the child about to exec the program: the settings of the session it starts in.
    virtual void EnterSession() const { server_.EnterGnomeSession(); }

    // Once the program has read the instrument and polls it, the output is switched on at the
    // instrument (one found on at the connect the program would switch off); then, with at least
    // `records` stored: its records so far.
    int64_t LoggingPast(int64_t records)
    {
        const auto polled = [this] {
            const auto requests = instrument_.Requests();
            return std::any_of(requests.begin(), requests.end(), [](const sim::SimRequest& r) {
                return r.kind == CMD_QUERY && r.selector == QUERY_STATE;
            });
        };
        EXPECT_TRUE(WaitFor([&] { return polled() || !StillRunning(child_); }, Slack(30s)) &&
                    StillRunning(child_))
            << "the program never polled the instrument\n"
            << ReadBytes(kStandardError);
        instrument_.Update([](sim::SimState& s) { s.status.outputOn = 1; });
        int64_t stored = -1;
        EXPECT_TRUE(WaitFor([&] { return (stored = StoredRecords()) >= records || !StillRunning(child_); },
                            Slack(30s)) &&
                    StillRunning(child_))
            << "the program logged " << stored << " records\n"
            << ReadBytes(kStandardError);
        return stored;
    }

    bool Ended(int* status)
    {
        const bool ended = WaitFor([&] { return waitpid(child_, status, WNOHANG) == child_; }, kLeavesWithin);
        if (ended)
            child_ = 0;
        return ended;
    }

    // The program met the display going away as its own exit: no abort, the settings saved and every
    // stored record kept, the reason on standard error, and a status that says the program did not end
    // of its own accord.
    void ExpectLeftForTheLostDisplay(int64_t storedBefore)
    {
        int status = 0;
        ASSERT_TRUE(Ended(&status)) << "the program did not leave";
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << "\n"
                                       << ReadBytes(kStandardError);
        EXPECT_NE(WEXITSTATUS(status), 0);
        EXPECT_NE(ReadBytes(kStandardError).find("the display went away; the settings were saved."),
                  std::string::npos)
            << ReadBytes(kStandardError);
        ExpectSavedAndKept(storedBefore);
    }

    // The settings of the run written back whole, the model's own auto-saved, every record stored
    // before the end still there, and nothing else of the program's left in the folder: no save's
    // temporary file, no database journal.
    void ExpectSavedAndKept(int64_t storedBefore)
    {
        const std::set<std::string> expected = {"AutoSaveQZK.QZNorAll", MEASURE_DB_FILE, "Set.Dat", "run",
                                                kStandardError};
        EXPECT_EQ(folder_.Names(), expected);
        gPowerInfo = {};
        FileReadSoftSet("Set.Dat");
        EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_QZK) << "Set.Dat was not written at the end";
        EXPECT_EQ(gPowerInfo.CommTypeLAN_Port, port_) << "Set.Dat was not written back whole";
        EXPECT_TRUE(fs::exists("AutoSaveQZK.QZNorAll")) << "the identified model was not auto-saved";
        EXPECT_GE(StoredRecords(), storedBefore);
        EXPECT_TRUE(DatabaseWhole());
    }

    TempWorkFolder folder_;
    PrivateXServer server_;
    sim::SimInstrument instrument_{POWER_MODEL_QZK};
    uint16_t port_ = 0;
    pid_t child_ = 0;
};

}  // namespace sessiontest
