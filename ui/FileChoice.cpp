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
    // The file items are offered only with the output off and no alarm, and a save's kind was chosen
    // for the model of the link the operator saw: a save is judged as a load is.
    const uint32_t checks = RECHECK_ALARM | RECHECK_OUTPUT | RECHECK_LINK | RECHECK_READ;
    const PopupOutcome outcome = button == VAL_LOAD_BUTTON ? OUTCOME_FILE_NOT_LOADED : OUTCOME_FILE_NOT_SAVED;
    if (RefusedBehindPopup(watch, checks, outcome))
        return {};
    return path;
}
