#include "ui/FileChoice.h"

#include "platform/ui/UserInterface.h"

std::string ChooseFile(const char* pattern, int button, bool newNameLoads)
{
    std::string path;
    const int result = FileSelectPopup("", pattern, pattern, "", button, 0, 1, 1, 0, &path);
    const bool accepted = result == VAL_EXISTING_FILE_SELECTED ||
        (result == VAL_NEW_FILE_SELECTED && (newNameLoads || button == VAL_SAVE_BUTTON));
    return accepted ? path : std::string();
}
