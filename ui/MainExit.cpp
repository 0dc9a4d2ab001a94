#include "ui/MainExit.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "common/Records.h"
#include "link/CommConnect.h"
#include "platform/SingleInstance.h"
#include "platform/ui/ScreenMode.h"
#include "platform/ui/UserInterface.h"
#include "storage/AutoSave.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordLog.h"
#include "storage/MeasureRecordRead.h"
#include "storage/panel/MeasureRecordPage.h"

int gSingleInstanceHandle = -1;

namespace {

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
[[noreturn]] void EndLeavingTheDatabaseBehind()
{
    std::fflush(nullptr);
    std::_Exit(0);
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
    // The settings first: a session manager that kills the program a few seconds after its signal
    // must still find them saved.
    AutoSaveSetting();
    // No output-off command: an output that is on stays on at the instrument. A connect still
    // under way is abandoned.
    CommConnectDeal(0);
    const bool databaseStopped = StopDatabaseWork();
    SingleInstanceRelease(gSingleInstanceHandle);
    gSingleInstanceHandle = -1;
    ScreenModeRestore();
    if (!databaseStopped)
        EndLeavingTheDatabaseBehind();
    QuitUserInterface(0);
}
