// The 50 ms tick goes on while a pop-up waits on the operator: it may open, lose or reopen the link,
// read the instrument's settings over the records, see the output come on or an alarm come. A
// callback that goes on after its pop-up notes the world before it and judges it again after.
#pragma once

#include <cstdint>

struct PopupWatch {
    int32_t linkChanges;
    int32_t readsLanded;
};

// What a callback checks again once its pop-up has closed.
constexpr uint32_t RECHECK_ALARM = 1;
constexpr uint32_t RECHECK_OUTPUT = 2;  // the output on
constexpr uint32_t RECHECK_LINK = 4;    // the link opened, lost or reopened, or opening
// the instrument's settings being read into the records, or read into them while the pop-up was open
constexpr uint32_t RECHECK_READ = 8;

// What was not done, as the operator is told it.
enum PopupOutcome : int32_t {
    OUTCOME_FILE_NOT_LOADED,
    OUTCOME_FILE_NOT_SAVED,
    OUTCOME_GROUP_NOT_CHANGED,
    OUTCOME_CHANGE_NOT_MADE,
    OUTCOME_THD_NOT_WRITTEN,
};

PopupWatch WatchBehindPopup();
// The first of the checks that no longer holds (one RECHECK_ bit), or 0 when every one holds.
uint32_t ChangedBehindPopup(const PopupWatch& watch, uint32_t checks);
// Tells the operator, in the interface language, why nothing was done (the alarm by its own message).
void TellNotDoneBehindPopup(uint32_t changed, PopupOutcome outcome);
// Both at once: 1 when something changed and the operator has been told, else 0.
int32_t RefusedBehindPopup(const PopupWatch& watch, uint32_t checks, PopupOutcome outcome);
