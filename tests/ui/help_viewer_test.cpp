// Help on a machine where nothing opens the help file: the operator is told so, in the interface
// language, instead of the failure going to standard error alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/Records.h"
#include "platform/ui/UiTestAccess.h"
#include "platform/ui/UserInterface.h"
#include "ui/Help.h"

namespace fs = std::filesystem;

namespace {

// The desktop's opener is looked up on PATH: the test's PATH holds only a folder of its own.
class HelpViewer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "help_viewer_test";
        static char* argv[] = {name, nullptr};
        ASSERT_GE(UiInit(argc, argv), 0);
    }
    void SetUp() override
    {
        char pattern[] = "/tmp/qorx-viewer-XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", dir_.c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", path_.c_str(), 1);
        fs::remove_all(dir_);
    }
    void InstallViewer(const char* script)
    {
        const std::string viewer = dir_ + "/xdg-open";
        std::ofstream(viewer) << "#!/bin/sh\n" << script << "\n";
        fs::permissions(viewer, fs::perms::owner_all);
    }
    std::string dir_;
    std::string path_;
};

bool ProcessEventsUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        UiProcessEvents();
    return done();
}

TEST_F(HelpViewer, AViewerThatCannotOpenTheHelpIsReported)
{
    struct Case {
        const char* name;
        const char* viewer;  // nullptr: no opener on the machine at all
        int32_t language;
        const char* title;
        const char* file;
    };
    const Case cases[] = {
        {"the opener finds no program", "exit 3", LANGUAGE_ENGLISH, "Help", "Qorx_PC_Software_EN.html"},
        {"the opener fails", "exit 4", LANGUAGE_CHINESE, "帮助", "Qorx_PC_Software_CN.html"},
        {"no opener", nullptr, LANGUAGE_ENGLISH, "Help", "Qorx_PC_Software_EN.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ + "/xdg-open");
        if (c.viewer)
            InstallViewer(c.viewer);
        gPowerInfo.Language = c.language;
        PopupRecorder popups;
        ASSERT_EQ(CallHelpFile(), 0) << "the help files lie beside the executable";
        ASSERT_TRUE(ProcessEventsUntil([&] { return !popups.seen.empty(); }));
        EXPECT_EQ(popups.seen[0].kind, UiPopupKind::Message);
        EXPECT_EQ(popups.seen[0].title, c.title);
        EXPECT_NE(popups.seen[0].text.find(c.file), std::string::npos) << popups.seen[0].text;
    }
}

TEST_F(HelpViewer, AViewerThatOpensTheHelpIsNotReported)
{
    const std::string opened = dir_ + "/opened";
    InstallViewer(("echo \"$1\" > " + opened).c_str());
    gPowerInfo.Language = LANGUAGE_ENGLISH;
    PopupRecorder popups;
    ASSERT_EQ(CallHelpFile(), 0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return fs::exists(opened) && fs::file_size(opened) > 0; }));
    std::string shown;
    std::getline(std::ifstream(opened), shown);
    EXPECT_EQ(fs::path(shown).filename(), "Qorx_PC_Software_EN.html");
    // The opener ends just after writing: a report would follow its end within moments.
    EXPECT_FALSE(ProcessEventsUntil([&] { return !popups.seen.empty(); }, std::chrono::seconds(1)));
}

}  // namespace
