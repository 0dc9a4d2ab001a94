#include "ui/MainExit.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/InLanguage.h"
#include "common/Records.h"
#include "link/CommConnect.h"
#include "platform/SingleInstance.h"
#include "platform/ui/DisplayLoss.h"
#include "platform/ui/ScreenMode.h"
#include "platform/ui/UserInterface.h"
#include "storage/AutoSave.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordLog.h"
#include "storage/MeasureRecordRead.h"
#include "storage/panel/MeasureRecordPage.h"
#include "ui/NotSavedMessage.h"

int gSingleInstanceHandle = -1;

namespace {

// How far the program has come, as an end it does not take itself finds it.
enum class ExitStage { Starting, SettingsInForce, Left };
ExitStage gExitStage = ExitStage::Starting;

// All the exit waits on the database, the record page's read, the export's end and the logging
// worker's last stores together: a database locked by another process must not keep the program from
// ending.
constexpr auto kDatabaseExitTime = std::chrono::seconds(3);

// true when no thread is left inside a database call.
bool StopDatabaseWork()
{
    const auto deadline = std::chrono::steady_clock::now() + kDatabaseExitTime;
    MeasureRecordReadStop();  // a statement's short busy time at most
    const bool exportEnded = StopMeasureExport(deadline);
    const bool loggingEnded = MeasureLogStopBy(deadline);
    DatabaseClose(&gDatabaseInfo);
    return exportEnded && loggingEnded;
}

// A thread still blocked in the database driver would wake up to the database layer's statics
// destroyed under it; everything is saved by now, so the process ends without destroying them.
// The kernel releases the files and the lock, and SQLite rolls back a write cut short from its
// journal at the next open.
[[noreturn]] void EndLeavingTheDatabaseBehind(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

// The settings first: a session manager that kills the program a few seconds after its signal must
// still find them saved. No output-off command: an output that is on stays on at the instrument. A
// connect still under way is abandoned.
void SaveAndDisconnect()
{
    AutoSaveSetting();
    CommConnectDeal(0);
}

// Stops the database work and gives up the lock; ends the process with status at once when a thread is
// still inside the database.
void StopAndRelease(int status)
{
    const bool databaseStopped = StopDatabaseWork();
    SingleInstanceRelease(gSingleInstanceHandle);
    gSingleInstanceHandle = -1;
    if (!databaseStopped)
        EndLeavingTheDatabaseBehind(status);
}

// What the lost display's exit says it did, true to what is on disk: a file not written is named, with
// why.
std::string DisplayLostNote(bool saving)
{
    if (!saving)
        return InLanguage("the display went away during start-up.", "启动时显示已断开。");
    const AutoSaveMiss miss = AutoSaveFirstMiss();
    if (miss.file.empty())
        return InLanguage("the display went away; the settings were saved.", "显示已断开，设置已保存。");
    return InLanguage("the display went away; the settings were not saved: ", "显示已断开，设置未保存：") +
        miss.file + InLanguage(": ", "：") + NotSavedReason(miss.failure);
}

// The display, and with it the window and any mode switched on it, is gone: the rest of the exit is
// done before the platform ends the process with status 1. Nothing when the program's own exit has run.
void ExitOnDisplayLost()
{
    if (gExitStage == ExitStage::Left)
        return;
    const bool saving = gExitStage == ExitStage::SettingsInForce;
    gExitStage = ExitStage::Left;
    if (saving)
        SaveAndDisconnect();
    std::fprintf(stderr, "QorxPowerControlSoft: %s\n", DisplayLostNote(saving).c_str());
    StopAndRelease(1);
}

}  // namespace

int MAIN_PANEL_CALLBACK(int, int event, void*, int, int)
{
    if (event == EVENT_CLOSE)
        ExitMainPanel();
    return 0;
}

void ExitMainPanel()
{
    gExitStage = ExitStage::Left;
    SaveAndDisconnect();
    ScreenModeRestore();
    StopAndRelease(0);
    QuitUserInterface(0);
}

void ExitPathReset()
{
    gExitStage = ExitStage::Starting;
}

void ExitOnDisplayLossFromNow()
{
    UiOnDisplayLost(ExitOnDisplayLost);
}

void ExitSavesFromNow()
{
    if (gExitStage == ExitStage::Starting)
        gExitStage = ExitStage::SettingsInForce;
}

bool ExitBegun()
{
    return gExitStage == ExitStage::Left;
}
