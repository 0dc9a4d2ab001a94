/*
 * Dispatches main-menu picks through a table that maps each item id to an action. The actions save
 * and load the normal setting groups in the QZ or ZJ format of the model in use, switch the
 * language, choose the model, open the program, THD and record pages, and show help, About and
 * exit. Loads refresh the panels from the records first and queue instrument writes only while
 * connected. All program pages open through one routine driven by a per-page descriptor.
 */
#include "ui/MainMenu.h"

#include <string>

#include "QorxPowerControlSoftIds.h"
#include "common/Display.h"
#include "common/Records.h"
#include "link/CommQueue.h"
#include "platform/ui/UserInterface.h"
#include "settings/ModelChoice.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "storage/SettingFiles.h"
#include "storage/panel/MeasureRecordPage.h"
#include "storage/panel/PanelLanguage.h"
#include "ui/CallbackRules.h"
#include "ui/FileChoice.h"
#include "ui/Help.h"
#include "ui/MainExit.h"
#include "ui/MeasureDisplay.h"
#include "ui/NotSavedMessage.h"
#include "ui/Pages.h"
#include "ui/Popups.h"

namespace {

// A load takes only a file that exists: a mistyped name would load the defaults and, while
// connected, write them over every group in the instrument.
std::string ChooseGroupFile(const char* pattern, int button)
{
    return ChooseSettingFile(pattern, button, false);
}

const char* AllGroupsPattern()
{
    // The file pattern follows the model family: QZ models use *.QZNorAll and all others use
    // *.ZJNorAll.
    return IsQZModel() ? "*.QZNorAll" : "*.ZJNorAll";
}

const char* OneGroupPattern()
{
    return IsQZModel() ? "*.QZNorOne" : "*.ZJNorOne";
}

void RefreshNormalSettings()
{
    // QZ panels are refreshed through the display dispatch, and ZJ panels by a direct call.
    if (IsQZModel())
        DisplayCall(&DisplayOps::DataQZFromNormalVarToPanel);
    else
        DataZJFromNormalVarToPanel();
}

void RefreshSystemSettings()
{
    if (IsQZModel())
        DisplayCall(&DisplayOps::DataQZFromSystemVarToPanel);
    else
        DataZJFromSystemVarToPanel();
}

void SaveAllNormalGroups()
{
    const std::string path = ChooseGroupFile(AllGroupsPattern(), VAL_SAVE_BUTTON);
    // An empty path ends the save here with nothing written.
    if (path.empty())
        return;
    // The write's result and the path are handed to TellIfNotSaved.
    TellIfNotSaved(IsQZModel() ? FileWriteNormalQZAll(path) : FileWriteNormalZJAll(path), path);
}

void LoadAllNormalGroups()
{
    const std::string path = ChooseGroupFile(AllGroupsPattern(), VAL_LOAD_BUTTON);
    if (path.empty())
        return;
    if (IsQZModel())
        FileReadNormalQZAll(path);
    else
        FileReadNormalZJAll(path);
    // Both the normal and the system panels are redrawn from the records before any write is
    // queued.
    RefreshNormalSettings();
    RefreshSystemSettings();
    // Only while connected is the whole normal write group queued; offline, the load changes only
    // the records and panels.
    if (gPowerInfo.connected == 1)
        CommSetNewCmdGroup(CMD_GROUP_WRITE_NORMAL);
}

void SaveCurrentNormalGroup()
{
    const std::string path = ChooseGroupFile(OneGroupPattern(), VAL_SAVE_BUTTON);
    if (path.empty())
        return;
    TellIfNotSaved(IsQZModel() ? FileWriteNormalQZOne(path, gCurrentNormalGroup)
                               : FileWriteNormalZJOne(path, gCurrentNormalGroup),
                   path);
}

void LoadCurrentNormalGroup()
{
    const std::string path = ChooseGroupFile(OneGroupPattern(), VAL_LOAD_BUTTON);
    if (path.empty())
        return;
    if (IsQZModel())
        FileReadNormalQZOne(path, gCurrentNormalGroup);
    else
        FileReadNormalZJOne(path, gCurrentNormalGroup);
    RefreshNormalSettings();
    // Only the current group is queued, unlike the all-groups load, which queues the whole write
    // group.
    QueueWhenConnected(CMD_WRITE, SEL_NORMAL, gCurrentNormalGroup);
}

// The instrument's own display follows the interface language, except on the QZ models and while
// the output runs.
void SwitchLanguage(int32_t language)
{
    // Picking the language already in use does nothing: no panel is relabelled and no write is
    // queued.
    if (gPowerInfo.Language == language)
        return;
    if (language == LANGUAGE_ENGLISH)
        SetLanguageEnglish();
    else
        SetLanguageChinese();
    PanelMainLanguageSet();
    // Offline, with the output on, or on a QZ model, only the interface language changes.
    if (gPowerInfo.connected != 1 || gPowerInfo.outputOn != 0 || IsQZModel())
        return;
    // The record is set first, then system group 0 is queued for writing.
    gSystemSet.instrumentLanguage = language;
    CommSetNewCmdSingleGroup(CMD_WRITE, SEL_SYSTEM, 0);
}

// Marks a page, THD here, that writes no mode selector when it opens.
constexpr int32_t NO_MODE_SWITCH = -1;

// A program or THD page: how it opens, is set up and filled, and what the link reads and switches
// when it opens while connected.
struct ProgramPageItem {
    int32_t page;
    int32_t (*display)();
    // A member of CommInfo reached through gCommInfo.*; while it is 0, opening the page queues its
    // read.
    int32_t CommInfo::*readDone;
    void (*queueRead)();
    // The selector written when the page opens, or NO_MODE_SWITCH.
    int32_t modeSelector;
};

const ProgramPageItem kStepItem{PAGE_STEP, DisplayStepPanel, &CommInfo::stepDone,
                                [] { CommSetNewCmdSingleGroup(CMD_READ, SEL_STEP, 0); }, SEL_MODE_STEP};
const ProgramPageItem kListItem{PAGE_LIST, DisplayListPanel, &CommInfo::listDone,
                                [] { CommSetNewCmdGroup(CMD_GROUP_READ_LIST); }, SEL_MODE_LIST};
const ProgramPageItem kRampItem{PAGE_RAMP, DisplayRampPanel, &CommInfo::rampDone,
                                [] { CommSetNewCmdGroup(CMD_GROUP_READ_RAMP); }, SEL_MODE_RAMP};
const ProgramPageItem kCrossItem{PAGE_CROSS, DisplayCrossPanel, &CommInfo::crossDone,
                                 [] { CommSetNewCmdGroup(CMD_GROUP_READ_CROSS); }, SEL_MODE_CROSS};
const ProgramPageItem kTHDItem{PAGE_THD, DisplayTHDPanel, &CommInfo::thdDone,
                               [] { CommSetNewCmdGroup(CMD_GROUP_READ_THD); }, NO_MODE_SWITCH};

// The page is shown and filled from the records at once; the reads queued after it refresh it
// when their replies arrive. A page that refused to open gets nothing set up, read or switched.
void OpenProgramPage(const ProgramPageItem& p)
{
    // A nonzero AlarmGuard stops the page before its labels are even set.
    if (AlarmGuard(nullptr))
        return;
    PanelAllLanguageSet(p.page);
    if (!p.display())
        return;
    DisplayCall(&DisplayOps::ProgramPanelInit, p.page);
    DisplayCall(&DisplayOps::DataZJFromProgramVarToPanel, p.page);
    if (gPowerInfo.connected != 1)
        return;
    // The read is queued only while the done flag is 0, so reopening a page already read sends no
    // read again.
    if (gCommInfo.*p.readDone == 0)
        p.queueRead();
    // The mode write is queued after the read; for example, Step queues a read of step group 0,
    // then writes SEL_MODE_STEP.
    if (p.modeSelector != NO_MODE_SWITCH)
        CommSetNewCmdSingleGroup(CMD_WRITE, p.modeSelector, 0);
}

// The record page only gets its labels set and is shown; it queues no link traffic.
void OpenRecordPage()
{
    PanelAllLanguageSet(PAGE_MEASURE_DISPLAY);
    DisplayMeasureDisplayPanel();
}

struct MenuAction {
    int item;
    void (*action)();
};

// Captureless lambdas convert to plain function pointers, which lets entries pass fixed arguments
// such as the page descriptor or 0 to the model choices.
const MenuAction kMenuActions[] = {
    {MAIN_MENU_FILE_SAVE_ALL, SaveAllNormalGroups},
    {MAIN_MENU_FILE_LOAD_ALL, LoadAllNormalGroups},
    {MAIN_MENU_FILE_SAVE_ONE, SaveCurrentNormalGroup},
    {MAIN_MENU_FILE_LOAD_ONE, LoadCurrentNormalGroup},
    {MAIN_MENU_FILE_EXIT, ExitMainPanel},
    {MAIN_MENU_SET_COMM, [] { DisplayPanelCommSet(1); }},
    {MAIN_MENU_SET_CHINESE, [] { SwitchLanguage(LANGUAGE_CHINESE); }},
    {MAIN_MENU_SET_ENGLISH, [] { SwitchLanguage(LANGUAGE_ENGLISH); }},
    {MAIN_MENU_SET_MEASURE_GRAPH, SetNormalMeasureDisplayGraph},
    {MAIN_MENU_SET_MEASURE_TEXT, SetNormalMeasureDisplayText},
    {MAIN_MENU_MODEL_QZK, [] { ModelQZKChoose(0); }},
    {MAIN_MENU_MODEL_QZY, [] { ModelQZYChoose(0); }},
    {MAIN_MENU_MODEL_XVW, [] { ModelXVWChoose(0); }},
    {MAIN_MENU_MODEL_XVH, [] { ModelXVHChoose(0); }},
    {MAIN_MENU_MODEL_ZJW, [] { ModelZJWChoose(0); }},
    {MAIN_MENU_MODEL_ZJH, [] { ModelZJHChoose(0); }},
    {MAIN_MENU_MODEL_YQ, [] { ModelYQChoose(0); }},
    {MAIN_MENU_MODEL_JX, [] { ModelJXChoose(0); }},
    {MAIN_MENU_PROGRAM_STEP, [] { OpenProgramPage(kStepItem); }},
    {MAIN_MENU_PROGRAM_LIST, [] { OpenProgramPage(kListItem); }},
    {MAIN_MENU_PROGRAM_RAMP, [] { OpenProgramPage(kRampItem); }},
    {MAIN_MENU_PROGRAM_CROSS, [] { OpenProgramPage(kCrossItem); }},
    {MAIN_MENU_THD_SET, [] { OpenProgramPage(kTHDItem); }},
    {MAIN_MENU_RECORD_DISPLAY, OpenRecordPage},
    {MAIN_MENU_HELP_FILE, [] { CallHelpFile(); }},
    {MAIN_MENU_HELP_ABOUT, [] { DisplayPanelAbout(1); }},
};

}  // namespace

void MAIN_MENU_ITEM_CALLBACK(int, int menuItem, void*, int)
{
    // Every entry with a matching id runs, in table order; an id absent from the table does
    // nothing.
    for (const MenuAction& a : kMenuActions)
        if (a.item == menuItem)
            a.action();
}

// The OK button and the panel's close box both hide the About panel with DisplayPanelAbout(0).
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
