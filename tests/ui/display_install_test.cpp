// Which entries of the display seam the user interface installs at start-up. The entries it leaves
// empty, those of the features still to be built, are listed in display_entries_not_installed.txt; the
// list only shrinks as the panels that fill them land.
#include <gtest/gtest.h>

#include "common/Display.h"
#include "support/NameList.h"
#include "ui/DisplayInstall.h"

namespace {

TEST(DisplayInstall, TheUserInterfaceFillsEveryEntryButTheListedOnes)
{
    gDisplay = {};
    InstallDisplayOps();
    const std::vector<std::string> notInstalled =
        ReadNameList(TestSourceFile("display_entries_not_installed.txt"));
    EXPECT_EQ(DisplayMissingEntries(), notInstalled)
        << "entries the user interface installs now: " << ::testing::PrintToString(DisplayInstalledEntries());
    gDisplay = {};
}

}  // namespace
