#include "ui/FileChoice.h"

#include "common/InLanguage.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "ui/CallbackRules.h"

namespace {

// The tick runs while the file pop-up is open, so the output may have come on, or an alarm come, by
// the time the operator has chosen: a load is then refused, as its menu item, dimmed meanwhile, would
// have been.
bool LoadRefusedAfterChoice()
{
    if (AlarmGuard(nullptr))
        return true;
    if (gPowerInfo.outputOn != 1)
        return false;
    MessagePopup(InLanguage("Warning", "警告"),
                 InLanguage("The output is on: the file was not loaded.", "电源正在输出，文件未加载！"));
    return true;
}

}  // namespace

std::string ChooseFile(const char* pattern, int button, bool newNameLoads)
{
    std::string path;
    const int result = FileSelectPopup("", pattern, pattern, "", button, 0, 1, 1, 0, &path);
    const bool accepted = result == VAL_EXISTING_FILE_SELECTED ||
        (result == VAL_NEW_FILE_SELECTED && (newNameLoads || button == VAL_SAVE_BUTTON));
    if (!accepted || (button == VAL_LOAD_BUTTON && LoadRefusedAfterChoice()))
        return {};
    return path;
}
