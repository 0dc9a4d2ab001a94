#include "ui/MainMenu.h"

#include <string>

#include "PanelIds.h"
#include "common/Records.h"
#include "platform/ui/UserInterface.h"
#include "storage/SettingFiles.h"
#include "ui/LogoAnimation.h"
#include "ui/MainExit.h"
#include "ui/MeasureDisplay.h"
#include "ui/Popups.h"

namespace {

bool IsQZModel()
{
    return gPowerInfo.LastPowerModel == POWER_MODEL_QZK || gPowerInfo.LastPowerModel == POWER_MODEL_QZY;
}

// The save dialog of the normal settings; the path, or empty when nothing was chosen.
std::string ChooseSaveFile(const char* pattern)
{
    char path[1024] = "";
    const int result = FileSelectPopup("", pattern, pattern, "", VAL_SAVE_BUTTON, 0, 1, 1, 0, path);
    return (result == VAL_EXISTING_FILE_SELECTED || result == VAL_NEW_FILE_SELECTED) ? std::string(path)
                                                                                     : std::string();
}

void SaveAllNormalGroups()
{
    const std::string path = ChooseSaveFile(IsQZModel() ? "*.QZNorAll" : "*.ZJNorAll");
    if (path.empty())
        return;
    if (IsQZModel())
        FileWriteNormalQZAll(path);
    else
        FileWriteNormalZJAll(path);
}

void SaveCurrentNormalGroup()
{
    const std::string path = ChooseSaveFile(IsQZModel() ? "*.QZNorOne" : "*.ZJNorOne");
    if (path.empty())
        return;
    if (IsQZModel())
        FileWriteNormalQZOne(path, gCurrentNormalGroup);
    else
        FileWriteNormalZJOne(path, gCurrentNormalGroup);
}

struct MenuAction {
    int item;
    void (*action)();
};

const MenuAction kMenuActions[] = {
    {MAIN_MENU_FILE_SAVE_ALL, SaveAllNormalGroups},
    {MAIN_MENU_FILE_SAVE_ONE, SaveCurrentNormalGroup},
    {MAIN_MENU_FILE_EXIT, ExitMainPanel},
    {MAIN_MENU_SET_COMM, [] { DisplayPanelCommSet(1); }},
    {MAIN_MENU_HELP_FILE, [] { CallHelpFile(); }},
    {MAIN_MENU_HELP_ABOUT, [] { DisplayPanelAbout(1); }},
    {MAIN_MENU_SET_MEASURE_GRAPH, SetNormalMeasureDisplayGraph},
    {MAIN_MENU_SET_MEASURE_TEXT, SetNormalMeasureDisplayText},
};

}  // namespace

void MAIN_MENU_ITEM_CALLBACK(int, int menuItem, void*, int)
{
    for (const MenuAction& a : kMenuActions)
        if (a.item == menuItem)
            a.action();
}

int BT_ABOUT_OK_CALLBACK(int, int, int event, void*, int, int)
{
    if (event == EVENT_COMMIT)
        DisplayPanelAbout(0);
    return 0;
}

int ABOUTPANEL_CALLBACK(int, int event, void*, int, int)
{
    if (event == EVENT_CLOSE)
        DisplayPanelAbout(0);
    return 0;
}
