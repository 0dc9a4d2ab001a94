// The user interface fills every entry of the display seam at start-up: an empty entry would make the
// link and the checks skip a panel update without a word.
#include <gtest/gtest.h>

#include "common/Display.h"
#include "ui/DisplayInstall.h"

namespace {

TEST(DisplayInstall, TheUserInterfaceFillsEveryEntry)
{
    gDisplay = {};
    InstallDisplayOps();
    EXPECT_EQ(DisplayMissingEntries(), std::vector<std::string>{});
    gDisplay = {};
}

}  // namespace
