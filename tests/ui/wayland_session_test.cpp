// The program started in a Wayland desktop session, whose compositor Qt would put it on: it stays on X
// (on a desktop, through the compositor's XWayland), so the compositor ending takes nothing with it, and
// the X display going away is met as the program's own exit.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/core/OdbcTestFolder.h"
#include "tests/ui/support/PrivateWaylandCompositor.h"
#include "tests/ui/support/SessionProgram.h"

namespace {

using namespace sessiontest;

const auto* const gOdbcFolder = ::testing::AddGlobalTestEnvironment(new OdbcTestFolder);

struct WaylandSessionCase {
    const char* name;
    const char* desktop;
    // What the session asks of Qt in QT_QPA_PLATFORM; none: Qt picks by the session's type.
    const char* platform;
};

void PrintTo(const WaylandSessionCase& c, std::ostream* os)
{
    *os << c.name;
}

class WaylandSession : public SessionProgram, public ::testing::WithParamInterface<WaylandSessionCase> {
protected:
    void SetUp() override
    {
        SessionProgram::SetUp();
        if (HasFatalFailure())
            return;
        compositor_.emplace(folder_.path() + "/run");
        ASSERT_TRUE(compositor_->Up()) << "weston did not start";
    }

    void EnterSession() const override
    {
        setenv("DISPLAY", server_.Display().c_str(), 1);
        setenv("WAYLAND_DISPLAY", PrivateWaylandCompositor::kSocket, 1);
        setenv("XDG_SESSION_TYPE", "wayland", 1);
        setenv("XDG_CURRENT_DESKTOP", GetParam().desktop, 1);
        unsetenv("QT_QPA_PLATFORMTHEME");
        if (GetParam().platform)
            setenv("QT_QPA_PLATFORM", GetParam().platform, 1);
        else
            unsetenv("QT_QPA_PLATFORM");
    }

    // The requests the instrument has had from the program: each one sent from a turn of its event loop.
    size_t Asked() const { return instrument_.Requests().size(); }

    // Waits until the program has sent more than `requests`; false when it ended or never got there.
    bool AskedPast(size_t requests)
    {
        return WaitFor([&] { return Asked() > requests || !StillRunning(child_); }, Slack(30s)) &&
            StillRunning(child_);
    }

    std::optional<PrivateWaylandCompositor> compositor_;
};

// The compositor ends under the running program, which goes on talking to the instrument; then its X
// display goes.
TEST_P(WaylandSession, TheCompositorEndingLeavesTheProgramOnItsXDisplay)
{
    Start();
    ASSERT_TRUE(AskedPast(0)) << "the program never talked to the instrument\n" << ReadBytes(kStandardError);
    const size_t asked = Asked();
    compositor_->Stop(SIGTERM);
    // Two more: the request under way may have gone out before the program heard of the compositor's end.
    ASSERT_TRUE(AskedPast(asked + 1)) << "the program ended with the compositor\n"
                                      << ReadBytes(kStandardError);
    server_.Stop(SIGTERM);
    ExpectLeftForTheLostDisplay(StoredRecords());
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, WaylandSession,
    ::testing::Values(WaylandSessionCase{"Plasma", "KDE", nullptr},
                      WaylandSessionCase{"PlasmaAskingForWayland", "KDE", "wayland"},
                      // The desktop's GTK theme holds a display connection of its own.
                      WaylandSessionCase{"GnomeAskingForWaylandFirst", "GNOME", "wayland;xcb"}),
    [](const ::testing::TestParamInfo<WaylandSessionCase>& test) { return std::string(test.param.name); });

}  // namespace
