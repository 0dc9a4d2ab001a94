#include "ui/Startup.h"

#include <string>

#include "common/InLanguage.h"
#include "common/Records.h"
#include "platform/IniFile.h"
#include "platform/SingleInstance.h"
#include "platform/WholeFile.h"
#include "platform/ui/ExitSignals.h"
#include "platform/ui/UiDeferredPanels.h"
#include "platform/ui/UserInterface.h"
#include "settings/ModelChoice.h"
#include "storage/AutoSave.h"
#include "storage/DateTime.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordLog.h"
#include "storage/SoftSet.h"
#include "storage/panel/PanelLanguage.h"
#include "ui/CallbackTable.h"
#include "ui/CheckScreen.h"
#include "ui/DisplayInstall.h"
#include "ui/MainExit.h"
#include "ui/MeasureGraph.h"
#include "ui/PanelHandles.h"
#include "ui/StartupConnect.h"

namespace {

constexpr const char* SINGLE_INSTANCE_NAME = "TulmSoftOnlyOneInstance";

void ShowAlreadyRunning()
{
    MessagePopup(InLanguage("Warning", "警告"),
                 InLanguage("Application has already opened, please don't open again!",
                            "程序已打开，请不要重复启动!"));
}

// Said once, at start: the operator may want the file before the settings of this run replace it.
void ReportUnreadableSoftSet()
{
    const int32_t why = SoftSetUnreadable();
    if (why == 0)
        return;
    const bool tooLarge = why == INI_ERR_TOO_LARGE;
    // A file the operator write-protected, or a folder in its place, is never replaced: the operator
    // is told that this run's settings are not kept rather than promised that they are.
    const bool replaced = WholeFileReplaceable(SOFT_SET_FILE);
    const std::string english = std::string("Set.Dat is not used: ") +
        (tooLarge ? "it is larger than 1 MiB." : "it cannot be opened or read.") +
        "\nThe program starts with its default settings; " +
        (replaced ? "at exit Set.Dat is replaced by the settings then in force."
                  : "Set.Dat is write-protected, so the settings of this run are not saved.");
    const std::string chinese = std::string("Set.Dat 未被使用：") +
        (tooLarge ? "文件大于 1 MiB。" : "文件无法打开或读取。") + "\n程序以默认设置启动，" +
        (replaced ? "退出时 Set.Dat 将被替换为当时的设置。" : "Set.Dat 受写保护，本次运行的设置不会保存。");
    MessagePopup(InLanguage("Warning", "警告"), InLanguage(english.c_str(), chinese.c_str()));
}

void SetStartState()
{
    gPowerInfo.logoAnimation = 1;
    gPowerInfo.outputOn = 0;
    gPowerInfo.connected = 0;
    gPowerInfo.gpibDevice = 0;
    gCurrentNormalGroup = 0;
}

void SetMeasureAndGraphModes()
{
    gPowerInfo.measureItemR1 = MEASURE_ITEM_VOL;
    gPowerInfo.measureItemR2 = MEASURE_ITEM_CURR;
    gPowerInfo.measureItemR3 = MEASURE_ITEM_FREQ;
    gPowerInfo.measureItemR4 = MEASURE_ITEM_POWER;
    gStepSetDisMode = DIS_MODE_ALL;
    gListSetDisMode = DIS_MODE_ALL;
    gRampSetDisMode = DIS_MODE_ALL;
    gCrossSetDisMode = DIS_MODE_ALL;
}

// The texts are applied in either language, so the interface never shows the panel files' own
// captions.
void ApplyStartupLanguage()
{
    if (gPowerInfo.Language == LANGUAGE_ENGLISH)
        SetLanguageEnglish();
    else
        SetLanguageChinese();
    PanelMainLanguageSet();
}

void LoadPagesAfterFirstPaint()
{
    if (!FinishLoadingPages())
        QuitUserInterface(-1);
}

}  // namespace

int QorxPowerControlSoftMain(int& argc, char** argv)
{
    // A logout or Ctrl+C from here on saves and exits once the loop runs, never half-way through
    // start-up; the application object alone takes long enough to be caught in.
    UiCatchExitSignals();
    if (UiInit(argc, argv) < 0)
        return -1;
    FileReadSoftSet(SOFT_SET_FILE);
    PopupLanguageSet();
    gSingleInstanceHandle = SingleInstanceAcquire(SINGLE_INSTANCE_NAME);
    if (gSingleInstanceHandle < 0) {
        // A logout or Ctrl+C closes the warning as if it were answered: nothing has been set up
        // that would need saving.
        UiHandleExitSignals(nullptr);
        ShowAlreadyRunning();
        return -1;
    }
    // What start-up has to say (the screen question, a database that cannot be opened) comes once the
    // main window is painted, and holds up neither the window nor the start-up connect.
    HoldPopupsUntilPainted();
    CheckScreen();
    ReportUnreadableSoftSet();
    // Left by a save killed half-way, possibly of a model no longer in force.
    AutoSaveRemoveLeftovers();
    RegisterProgramCallbacks();
    InstallDisplayOps();
    if (!LoadMainPanelFirst())
        return -1;
    SetStartState();
    ExitPathReset();
    // From the first thread on, a lost display must stop it before the process ends.
    ExitOnDisplayLossFromNow();
    // Opened by the logging worker: a database that is slow or cannot be opened never holds up
    // the start, and its failure shows in the main window once it is up.
    MeasureLogStart(MEASURE_DB_FILE);
    DateTimeGetNow(&gDateTimeLast);
    DateTimeGetNow(&gDateTimeNow);
    SetPanelPos(gMainPanel, PANEL_POS_TOP, PANEL_POS_LEFT);
    DisplayPanel(gMainPanel);
    SetMeasureAndGraphModes();
    ApplyStartupLanguage();
    SetMeasureGraphSpeed(MEASURE_POINTS_PER_SCREEN);
    ModelTypeChoose(1);
    // The model's own settings are in the records now: a lost display saves them, never the defaults.
    ExitSavesFromNow();
    // The pages are built once the operator sees the window, before a page can be opened.
    CallAfterFirstPaint(LoadPagesAfterFirstPaint);
    gStartupConnectDue = 1;
    UiHandleExitSignals(ExitMainPanel);
    const int result = RunUserInterface();
    DiscardPanel(gMainPanel);
    return result;
}
