// The display going away under the running program: the X server ends, as at a logout, or crashes.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

#include "tests/core/OdbcTestFolder.h"
#include "tests/ui/support/SessionProgram.h"

namespace {

using namespace sessiontest;

const auto* const gOdbcFolder = ::testing::AddGlobalTestEnvironment(new OdbcTestFolder);

struct ServerEndCase {
    const char* name;
    int signal;
};

void PrintTo(const ServerEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class DisplayGoesAway : public SessionProgram, public ::testing::WithParamInterface<ServerEndCase> { };

// The X server ends (a logout: it closes its clients) or is gone (a crash) under the running program.
TEST_P(DisplayGoesAway, TheProgramSavesSaysWhyAndEndsWithAFailure)
{
    Start();
    const int64_t stored = LoggingPast(1);
    server_.Stop(GetParam().signal);
    ExpectLeftForTheLostDisplay(stored);
}

// What the program says of its save is what is on the disk: a Set.Dat the operator write-protected stays
// as it was, and the program says that the settings were not saved, which file and why.
TEST_F(SessionProgram, ASetDatThatCannotBeWrittenIsNotCalledSaved)
{
    ASSERT_EQ(chmod("Set.Dat", 0444), 0);
    const std::string before = ReadBytes("Set.Dat");
    Start();
    LoggingPast(1);
    server_.Stop(SIGTERM);
    int status = 0;
    ASSERT_TRUE(Ended(&status)) << "the program did not leave";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << "\n"
                                   << ReadBytes(kStandardError);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = ReadBytes(kStandardError);
    EXPECT_NE(said.find("the display went away; the settings were not saved: Set.Dat: The file is "
                        "write-protected or is not a regular file."),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("were saved"), std::string::npos) << said;
    EXPECT_EQ(ReadBytes("Set.Dat"), before);
}

// A logout as it comes: the session's SIGTERM and SIGHUP, and its X server ending, all at once. Whichever
// the program meets first, it saves once, keeps every stored record and ends without an abort.
TEST_F(SessionProgram, TheSessionsSignalsAndItsServerEndingAtOnce)
{
    Start();
    const int64_t stored = LoggingPast(1);
    kill(child_, SIGTERM);
    kill(child_, SIGHUP);
    server_.Stop(SIGTERM);
    int status = 0;
    ASSERT_TRUE(Ended(&status)) << "the program did not leave";
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << "\n"
                                   << ReadBytes(kStandardError);
    EXPECT_LE(WEXITSTATUS(status), 1);
    ExpectSavedAndKept(stored);
}

INSTANTIATE_TEST_SUITE_P(Server, DisplayGoesAway,
                         ::testing::Values(ServerEndCase{"Ends", SIGTERM}, ServerEndCase{"Crashes", SIGKILL}),
                         [](const ::testing::TestParamInfo<ServerEndCase>& test) {
                             return std::string(test.param.name);
                         });

}  // namespace
