/*
 * Edits the harmonic groups gTHDSet on the THD panel, one group at a time: the group chosen by
 * gTHDCurrentGroup, shown as a Chinese and an English table of orders 2 to 40 and a graph of its
 * wave. An edit reads the current language's table into the group, writes it back to both tables,
 * and marks the group changed by clearing waveValid and setting thdNeedDownload. DrawTHDPanelGraph
 * recomputes the wave through DataTHDCalWaveOne whenever waveValid is 0 and then plots it. The
 * Download button is dimmed unless CheckTHDNeedToDownload returns 1, and pressing it queues a
 * pending THD write.
 */
#include "programs/panel/THDPage.h"

#include <cmath>
#include <string>

#include "THDPanelIds.h"
#include "common/Records.h"
#include "link/THDPending.h"
#include "platform/ui/UserInterface.h"
#include "programs/panel/ProgramPageGuards.h"
#include "settings/Defaults.h"
#include "settings/HarmonicGroupChecks.h"
#include "storage/SettingFiles.h"
#include "ui/FileChoice.h"
#include "ui/Help.h"
#include "ui/NotSavedMessage.h"
#include "ui/PageExits.h"
#include "ui/PanelHandles.h"

namespace {

// The amplitude and phase cells of one harmonic order in the Chinese and the English table.
struct HarmonicCells {
    // Control ids: percent and angle are in the Chinese table, percentE and angleE in the English
    // one.
    int percent, angle, percentE, angleE;
};

// nn is the two-digit order in the control names, so QORX_THD_CELLS(07) names
// THD_PANEL_NUM_PERCENT_07 and THD_PANEL_NUM_PERCENT_07_E.
#define QORX_THD_CELLS(nn)                                                                                   \
    HarmonicCells                                                                                            \
    {                                                                                                        \
        .percent = THD_PANEL_NUM_PERCENT_##nn, .angle = THD_PANEL_NUM_ANGLE_##nn,                            \
        .percentE = THD_PANEL_NUM_PERCENT_##nn##_E, .angleE = THD_PANEL_NUM_ANGLE_##nn##_E                   \
    }

// Orders 2 to 40; the order n is entry n - 1 of a group's Percent and Angle.
constexpr int32_t FIRST_SHOWN_ORDER = 2;
// Entry k holds the cells of order k + 2. Index 0 of Percent and Angle, the fundamental, has no
// cells and is never edited here.
const HarmonicCells kHarmonicCells[THD_HARMONICS - 1] = {
    QORX_THD_CELLS(02), QORX_THD_CELLS(03), QORX_THD_CELLS(04), QORX_THD_CELLS(05), QORX_THD_CELLS(06),
    QORX_THD_CELLS(07), QORX_THD_CELLS(08), QORX_THD_CELLS(09), QORX_THD_CELLS(10), QORX_THD_CELLS(11),
    QORX_THD_CELLS(12), QORX_THD_CELLS(13), QORX_THD_CELLS(14), QORX_THD_CELLS(15), QORX_THD_CELLS(16),
    QORX_THD_CELLS(17), QORX_THD_CELLS(18), QORX_THD_CELLS(19), QORX_THD_CELLS(20), QORX_THD_CELLS(21),
    QORX_THD_CELLS(22), QORX_THD_CELLS(23), QORX_THD_CELLS(24), QORX_THD_CELLS(25), QORX_THD_CELLS(26),
    QORX_THD_CELLS(27), QORX_THD_CELLS(28), QORX_THD_CELLS(29), QORX_THD_CELLS(30), QORX_THD_CELLS(31),
    QORX_THD_CELLS(32), QORX_THD_CELLS(33), QORX_THD_CELLS(34), QORX_THD_CELLS(35), QORX_THD_CELLS(36),
    QORX_THD_CELLS(37), QORX_THD_CELLS(38), QORX_THD_CELLS(39), QORX_THD_CELLS(40),
};
#undef QORX_THD_CELLS

// The four file items, dimmed and undimmed together by MenuTHDSaveLoadDimmed.
const int kFileItems[] = {THD_MENU_FILE_SAVE_ALL, THD_MENU_FILE_LOAD_ALL, THD_MENU_FILE_SAVE_ONE,
                          THD_MENU_FILE_LOAD_ONE};

THDSet& CurrentGroup()
{
    return gTHDSet[gTHDCurrentGroup];
}

// A cell holds one decimal, the typed ones beyond it cut (its panel file says so): what it holds is a
// whole number of tenths, which rounding takes whichever side of it the binary value x 10 falls.
int32_t CellTenths(int control)
{
    double value = 0.0;
    GetCtrlVal(gTHDPanel, control, &value);
    // For example, a typed 12.3 may be held as 12.29999…; times 10 that is 122.9999…, which lround
    // makes 123 where a cast would give 122.
    return static_cast<int32_t>(std::lround(value * 10.0));
}

// Clearing waveValid makes the next DrawTHDPanelGraph recompute the wave, and the flag feeds the
// Download button check.
void MarkChanged(int32_t g)
{
    gTHDSet[g].waveValid = 0;
    gCommInfo.thdNeedDownload[g] = 1;
}

// What follows every change of the groups on the page: the graph and the Download button.
void ShowChange()
{
    DrawTHDPanelGraph();
    CheckAndSetTHDDownloadButton();
}

void SaveAllGroups()
{
    const std::string path = ChooseSettingFile("*.THDAll", VAL_SAVE_BUTTON);
    if (!path.empty())
        TellIfNotSaved(FileWriteTHDAll(path), path);
}

// A file loaded with all groups marks every group changed, since any of them may differ from the
// instrument.
void LoadAllGroups()
{
    const std::string path = ChooseSettingFile("*.THDAll", VAL_LOAD_BUTTON);
    if (path.empty())
        return;
    FileReadTHDAll(path);
    DataZJFromTHDVarToPanel();
    for (int32_t g = 0; g < THD_GROUPS; g++)
        MarkChanged(g);
    ShowChange();
}

void SaveCurrentGroup()
{
    const std::string path = ChooseSettingFile("*.THDOne", VAL_SAVE_BUTTON);
    if (!path.empty())
        TellIfNotSaved(FileWriteTHDOne(path, gTHDCurrentGroup), path);
}

// Replaces only the current group; the others stay as they were.
void LoadCurrentGroup()
{
    const std::string path = ChooseSettingFile("*.THDOne", VAL_LOAD_BUTTON);
    if (path.empty())
        return;
    FileReadTHDOne(path, gTHDCurrentGroup);
    DataZJFromTHDVarToPanel();
    MarkChanged(gTHDCurrentGroup);
    ShowChange();
}

}  // namespace

// Every group for which DataTHDCheckOne returns 1 gets its wave recomputed on its next draw.
void THDPanelInit()
{
    for (int32_t g = 0; g < THD_GROUPS; g++)
        if (DataTHDCheckOne(g) == 1)
            gTHDSet[g].waveValid = 0;
    DrawTHDPanelGraph();
    CheckAndSetTHDDownloadButton();
}

// A group replaced from outside the page (a read from the instrument) is drawn anew here too, so the
// graph never shows a wave the table no longer holds.
void DataZJFromTHDVarToPanel()
{
    SetCtrlVal(gTHDPanel, THD_PANEL_NUM_GROUP, gTHDCurrentGroup);
    const THDSet& set = CurrentGroup();
    for (int32_t k = 0; k < THD_HARMONICS - 1; k++) {
        const HarmonicCells& cells = kHarmonicCells[k];
        // i = k + 1, so for k = 0 the cells show order 2 from index 1.
        const int32_t i = k + FIRST_SHOWN_ORDER - 1;
        // Both tables are written, so a change of language shows the same values.
        for (int control : {cells.percent, cells.percentE})
            SetCtrlVal(gTHDPanel, control, set.Percent[i] / 10.0);
        for (int control : {cells.angle, cells.angleE})
            SetCtrlVal(gTHDPanel, control, set.Angle[i] / 10.0);
    }
    // A group whose wave is still valid is not redrawn here.
    if (set.waveValid == 0)
        DrawTHDPanelGraph();
}

void DataZJFromPanelToTHDVar()
{
    const bool english = gPowerInfo.Language == LANGUAGE_ENGLISH;
    THDSet& set = CurrentGroup();
    for (int32_t k = 0; k < THD_HARMONICS - 1; k++) {
        const HarmonicCells& cells = kHarmonicCells[k];
        const int32_t i = k + FIRST_SHOWN_ORDER - 1;
        // Only the table of the current language is read; the other is brought in line by the
        // redisplay that follows.
        set.Percent[i] = CellTenths(english ? cells.percentE : cells.percent);
        set.Angle[i] = CellTenths(english ? cells.angleE : cells.angle);
    }
}

void DrawTHDPanelGraph()
{
    THDSet& set = CurrentGroup();
    if (set.waveValid == 0)
        DataTHDCalWaveOne(gTHDCurrentGroup);
    // The fundamental alone gives an RMS of 2828; a zero could only come from a broken record.
    const double rms = set.waveRms > 0 ? set.waveRms : 1.0;
    double points[THD_WAVE_POINTS];
    for (int32_t k = 0; k < THD_WAVE_POINTS; k++)
        points[k] = set.wave[k] / rms;
    // The old plot is removed first, so only the current group's wave is left on the graph.
    DeleteGraphPlot(gTHDPanel, THD_PANEL_GRAPH_THD, VAL_ALL_PLOTS, VAL_DELAYED_DRAW);
    PlotY(gTHDPanel, THD_PANEL_GRAPH_THD, points, THD_WAVE_POINTS, VAL_YELLOW, VAL_FAT_LINE);
}

void CheckAndSetTHDDownloadButton()
{
    SetCtrlAttribute(gTHDPanel, THD_PANEL_BT_DOWNLOAD, ATTR_DIMMED, CheckTHDNeedToDownload() == 1 ? 0 : 1);
}

void MenuTHDSaveLoadDimmed(int32_t dim)
{
    for (int item : kFileItems)
        SetMenuBarAttribute(gTHDMenu, item, ATTR_DIMMED, dim);
}

void THD_MENU_ITEM_CALLBACK(int, int menuItem, void*, int)
{
    if (menuItem == THD_MENU_FILE_SAVE_ALL)
        SaveAllGroups();
    else if (menuItem == THD_MENU_FILE_LOAD_ALL)
        LoadAllGroups();
    else if (menuItem == THD_MENU_FILE_SAVE_ONE)
        SaveCurrentGroup();
    else if (menuItem == THD_MENU_FILE_LOAD_ONE)
        LoadCurrentGroup();
    else if (menuItem == THD_MENU_HELP)
        CallHelpFile();
    else if (menuItem == THD_MENU_EXIT)
        LeaveTHDPageSaving();
}

int NUM_THD_GROUP_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED)
        return 0;
    // A refused change is undone by writing the current group number back to the control.
    if (ProgramPageAlarmRefused()) {
        DataZJFromTHDVarToPanel();
        return 0;
    }
    int group = 0;
    GetCtrlVal(gTHDPanel, THD_PANEL_NUM_GROUP, &group);
    // A number outside 0 to THD_GROUPS - 1 leaves the current group as it was, and the redisplay
    // shows the old number.
    if (group >= 0 && group < THD_GROUPS)
        gTHDCurrentGroup = group;
    DataZJFromTHDVarToPanel();
    // The graph is drawn even when the new group's wave is valid, because the redisplay draws only
    // invalid waves.
    DrawTHDPanelGraph();
    return 0;
}

int THD_SETCHANGE_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_VAL_CHANGED)
        return 0;
    if (ProgramPageAlarmRefused()) {
        DataZJFromTHDVarToPanel();
        return 0;
    }
    DataZJFromPanelToTHDVar();
    // The redisplay shows the values as they were rounded into tenths, in both tables.
    DataZJFromTHDVarToPanel();
    MarkChanged(gTHDCurrentGroup);
    ShowChange();
    return 0;
}

int BT_THD_CLEAR_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT || ProgramPageAlarmRefused())
        return 0;
    // Zeroes the whole group, and waveValid with it, so ShowChange draws the zeroed group's wave.
    DataZJInitTHDOne(gTHDCurrentGroup);
    DataZJFromTHDVarToPanel();
    MarkChanged(gTHDCurrentGroup);
    ShowChange();
    return 0;
}

int BT_THD_DOWNLOAD_CALLBACK(int, int, int event, void*, int, int)
{
    if (event != EVENT_COMMIT || ProgramPageAlarmRefused())
        return 0;
    // Only queues the pending write group.
    ProgramPageQueueGroup(CMD_GROUP_WRITE_THD_PENDING);
    return 0;
}
