/*
 * Defines the one display table, gDisplay, and lists its entries by name, all in the order of
 * QORX_DISPLAY_ENTRIES, so a new line in that list shows up here with no change to this file.
 */
#include "common/Display.h"

DisplayOps gDisplay;

namespace {

// Compares whether each entry is filled with the installed flag, so one walk serves both the
// filled list (true) and the empty list (false).
std::vector<std::string> EntriesWhere(bool installed)
{
    std::vector<std::string> names;
#define QORX_DISPLAY_SELECT(name, signature)                                                                 \
    if ((gDisplay.name != nullptr) == installed)                                                             \
        names.emplace_back(#name);
    QORX_DISPLAY_ENTRIES(QORX_DISPLAY_SELECT)
#undef QORX_DISPLAY_SELECT
    return names;
}

}  // namespace

std::vector<std::string> DisplayEntryNames()
{
    return {
#define QORX_DISPLAY_NAME(name, signature) #name,
        QORX_DISPLAY_ENTRIES(QORX_DISPLAY_NAME)
#undef QORX_DISPLAY_NAME
    };
}

std::vector<std::string> DisplayInstalledEntries()
{
    return EntriesWhere(true);
}

std::vector<std::string> DisplayMissingEntries()
{
    return EntriesWhere(false);
}
