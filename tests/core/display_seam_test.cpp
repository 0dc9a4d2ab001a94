// The display seam's one list makes the table, the check of what was installed and the recorder.
#include <gtest/gtest.h>

#include "common/Codes.h"
#include "common/DisplayRecorder.h"

namespace {

// With an empty table, calling an unset entry does nothing. Every entry is reported missing, in
// the same order as DisplayEntryNames.
TEST(DisplaySeam, AnEmptyTableDoesNothingAndListsEveryEntryAsMissing)
{
    gDisplay = {};
    DisplayCall(&DisplayOps::RefreshProgramSetGraph, PAGE_STEP, 1, 1, 1);
    EXPECT_TRUE(DisplayInstalledEntries().empty());
    EXPECT_EQ(DisplayMissingEntries(), DisplayEntryNames());
}

// Only the two entries set here are reported as installed, and every other name is reported
// missing.
TEST(DisplaySeam, TheCheckNamesWhatWasInstalled)
{
    gDisplay = {};
    gDisplay.MessagePopup = [](const char*, const char*) {};
    gDisplay.ExitProgramToNormalPanel = [](int32_t) {};
    EXPECT_EQ(DisplayInstalledEntries(),
              (std::vector<std::string>{"MessagePopup", "ExitProgramToNormalPanel"}));
    EXPECT_EQ(DisplayMissingEntries().size(), DisplayEntryNames().size() - 2);
    // The table is emptied again so later tests do not inherit these entries.
    gDisplay = {};
}

// The recorder sets every entry and turns each argument into a string. PAGE_LIST appears as "2", a
// null text pointer as "(null)", and a call with no arguments records an empty list.
TEST(DisplaySeam, TheRecorderFillsEveryEntryAndRecordsCallsWithTheirArguments)
{
    InstallDisplayRecorder();
    EXPECT_TRUE(DisplayMissingEntries().empty());
    DisplayCall(&DisplayOps::RefreshProgramSetGraph, PAGE_LIST, 1, 0, 2);
    DisplayCall(&DisplayOps::MessagePopup, "Warning", "Port error");
    DisplayCall(&DisplayOps::MessagePopup, nullptr, "x");
    DisplayCall(&DisplayOps::RefreshOutputState);
    EXPECT_EQ(DisplayRecordedCalls(),
              (std::vector<DisplayCallRecord>{{"RefreshProgramSetGraph", {"2", "1", "0", "2"}},
                                              {"MessagePopup", {"Warning", "Port error"}},
                                              {"MessagePopup", {"(null)", "x"}},
                                              {"RefreshOutputState", {}}}));
    gDisplay = {};
}

}  // namespace
