#include "ui/FileChoice.h"

#include "platform/ui/UserInterface.h"
#include "ui/BehindPopup.h"

std::string ChooseFile(const char* pattern, int button, bool newNameLoads)
{
    std::string path;
    const int result = FileSelectPopup("", pattern, pattern, "", button, 0, 1, 1, 0, &path);
    const bool accepted = result == VAL_EXISTING_FILE_SELECTED ||
        (result == VAL_NEW_FILE_SELECTED && (newNameLoads || button == VAL_SAVE_BUTTON));
    return accepted ? path : std::string();
}

std::string ChooseSettingFile(const char* pattern, int button, bool newNameLoads)
{
    const PopupWatch watch = WatchBehindPopup();
    std::string path = ChooseFile(pattern, button, newNameLoads);
    if (path.empty())
        return path;
    const bool load = button == VAL_LOAD_BUTTON;
    const uint32_t checks =
        load ? RECHECK_ALARM | RECHECK_OUTPUT | RECHECK_LINK | RECHECK_READ : RECHECK_READ;
    if (RefusedBehindPopup(watch, checks, load ? OUTCOME_FILE_NOT_LOADED : OUTCOME_FILE_NOT_SAVED))
        return {};
    return path;
}
