// The harmonic groups changed on the THD page and not yet written to the instrument, and each group
// as the instrument last held it, which is what discarded changes give way to.
#pragma once

#include <cstdint>

// 1 when any harmonic group is marked pending; the lowest pending index (THD_GROUPS when none).
int32_t CheckTHDNeedToDownload();
int32_t CheckTHDNeedToDownloadFirst();
// How many harmonic groups are marked pending.
int32_t CheckTHDNeedToDownloadCount();

// Orders first..last of a group went over the wire, read into gTHDSet or written from it: what they
// carried is kept in gCommInfo until the whole group is through, so a half carried on a link since
// closed never completes a group. Over GPIB a group goes in two halves.
void THDNoteCarried(int32_t group, int32_t first, int32_t last);
// A group was read, or its write acknowledged: once all its orders went through, the instrument holds
// what they carried, and gTHDReported keeps it.
void THDNoteReported(int32_t group);

// Leaving the THD page with its changes discarded: the model's settings are saved only once the
// instrument's groups have been read back over the changes, which never reach the auto-save file.
void THDSaveAfterReadBack();
// A read of all ten groups has ended: the save owed since the changes were discarded is made.
void THDReadBackEnded();
// The read-back cannot end (the link closed, or was gone when the changes were discarded): the groups
// go back to what the instrument last reported, shown and saved as a read-back would leave them.
// Returns 1, with the text that tells the operator in either language, when a read-back was owed.
int32_t THDReadBackGiveUp(const char** english, const char** chinese);
// The same, told to the operator in a message of its own that does not wait for an answer.
void THDReadBackAbandoned();
