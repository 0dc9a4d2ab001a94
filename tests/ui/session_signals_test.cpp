// The signals a desktop session sends the program it ends: a logout's SIGTERM with SIGHUP, a closed
// terminal's SIGHUP; and the hang-up a program started under nohup outlives.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>

#include "tests/core/OdbcTestFolder.h"
#include "tests/ui/support/SessionProgram.h"

namespace {

using namespace sessiontest;

const auto* const gOdbcFolder = ::testing::AddGlobalTestEnvironment(new OdbcTestFolder);

struct SignalCase {
    const char* name;
    std::vector<int> signals;
};

void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.name;
}

class SessionSignals : public SessionProgram, public ::testing::WithParamInterface<SignalCase> { };

// A closed terminal's hang-up, and a logout's SIGTERM with the hang-up right behind it, end the program
// as closing its window does: settings saved, status 0. The second signal changes nothing.
TEST_P(SessionSignals, EndTheProgramAsItsWindowDoes)
{
    Start();
    const int64_t stored = LoggingPast(1);
    for (const int signal : GetParam().signals)
        kill(child_, signal);
    int status = 0;
    ASSERT_TRUE(Ended(&status)) << "the program did not leave";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectSavedAndKept(stored);
}

INSTANTIATE_TEST_SUITE_P(Session, SessionSignals,
                         ::testing::Values(SignalCase{"Hangup", {SIGHUP}},
                                           SignalCase{"TermThenHangup", {SIGTERM, SIGHUP}},
                                           SignalCase{"HangupThenTerm", {SIGHUP, SIGTERM}}),
                         [](const ::testing::TestParamInfo<SignalCase>& test) {
                             return std::string(test.param.name);
                         });

// Started under nohup, the program outlives its terminal: a hang-up leaves it logging, and a logout
// still ends it.
TEST_F(SessionProgram, AHangUpIgnoredAtTheStartLeavesTheProgramRunning)
{
    Start(true);
    const int64_t stored = LoggingPast(1);
    kill(child_, SIGHUP);
    EXPECT_TRUE(WaitFor([&] { return StoredRecords() >= stored + 2; }, Slack(30s)))
        << "the program stopped logging after the hang-up";
    kill(child_, SIGTERM);
    int status = 0;
    ASSERT_TRUE(Ended(&status)) << "the program did not leave on SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectSavedAndKept(stored);
}

}  // namespace
