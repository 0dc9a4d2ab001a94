// What the List and Ramp pages share: the header page, the step shown one at a time with its covers
// and dimming, the step chooser, the display menu with its step-window indicators, the file menu,
// the guards and the queued writes. Each page describes its controls, records, requests and files
// in one ListRampPage table; the List steps hold one level pair, the Ramp steps two.
#pragma once

#include <cstdint>
#include <string>

#include "common/Display.h"
#include "common/Records.h"
#include "programs/ListRampRules.h"
#include "settings/panel/SettingsTabPages.h"

constexpr int LIST_RAMP_MODE_RINGS = 3;  // models 20, 21 and 22, in this order
constexpr int LIST_RAMP_WINDOW_INDICATORS = 10;
constexpr int LIST_RAMP_DISPLAY_ITEMS = 7;

struct ListRampPhaseControls {
    int vol[PROGRAM_LEVEL_PAIRS_MAX];  // List: the level; Ramp: start and stop
    int freq[PROGRAM_LEVEL_PAIRS_MAX];
    int timeH, timeM, timeS;
    int wave, waveE;  // the Chinese and the English copy of the waveform ring
    int heading;
    int cover;  // phases V and W: shown when the column does not apply
};

struct ListRampFiles {
    const char* allFilter;
    const char* oneFilter;
    int32_t (*writeAll)(const std::string& path);
    int32_t (*readAll)(const std::string& path);
    int32_t (*writeOne)(const std::string& path, int32_t step);
    int32_t (*readOne)(const std::string& path, int32_t step);
};

struct ListRampPage {
    // The program and how it travels.
    int32_t number;  // PAGE_LIST or PAGE_RAMP
    int32_t pairs;
    ListSet* head;
    int32_t* disMode;
    int32_t CommInfo::*readDone;
    ProgramStepValues (*readStep)(int32_t n);
    void (*writeStep)(int32_t n, const ProgramStepValues& values);
    int32_t selHead, selItem, groupWrite;
    int32_t (*checkZJ)(int32_t variantA);
    int32_t (*checkYQ)();
    ListRampFiles files;
    // The panel.
    int* panel;
    int* menu;
    LanguagePages headPages, anglePages;
    int tabControls[2];
    int modeRings[LIST_RAMP_MODE_RINGS];
    int modeLabel;
    int startNo, stopNo, circle, angleUV, angleUW, angleVW, angleStandard;
    int stepNo;
    int volLine[PROGRAM_LEVEL_PAIRS_MAX];
    int volLineLabels[PROGRAM_LEVEL_PAIRS_MAX];
    int volLabels[PROGRAM_LEVEL_PAIRS_MAX];
    ListRampPhaseControls phases[MEASURE_PHASES];
    int dcSwitch, dcMeasure;
    int graphControl;
    int window[LIST_RAMP_WINDOW_INDICATORS];
    int saveAll, loadAll, saveOne, loadOne;
    int display[LIST_RAMP_DISPLAY_ITEMS];
    int help, exit;
    void (*leave)();
};

// The header into the record; 0 when the change was refused behind the output-line notice.
int32_t ListRampHeadFromPanel(const ListRampPage& page);
void ListRampStepFromPanel(const ListRampPage& page);
void ListRampVarToPanel(const ListRampPage& page);
void ListRampPanelInit(const ListRampPage& page);
void ListRampSaveLoadDimmed(const ListRampPage& page, int32_t dim);
void ListRampSetWaveMode(const ListRampPage& page, int32_t singlePhase, int32_t running, int32_t mode);

// The callbacks' work, by event.
void ListRampMenuItem(const ListRampPage& page, int menuItem);
void ListRampHeadChanged(const ListRampPage& page, int event);
void ListRampModeChanged(const ListRampPage& page, int event);
void ListRampStepChanged(const ListRampPage& page, int event);
void ListRampStepChosen(const ListRampPage& page, int event);
void ListRampAngleStandard(const ListRampPage& page, int event);

// The shared work bound to one page, as the plain functions that the display seam and the panel
// file's callbacks take: each page names these under its own names (ListPage.h, RampPage.h).
template <const ListRampPage& page>
struct ListRampBound {
    static void PanelInit() { ListRampPanelInit(page); }
    static void VarToPanel() { ListRampVarToPanel(page); }
    static void SaveLoadDimmed(int32_t dim) { ListRampSaveLoadDimmed(page, dim); }
    static void SetWaveMode(int32_t singlePhase, int32_t running, int32_t mode)
    {
        ListRampSetWaveMode(page, singlePhase, running, mode);
    }
    static void MenuItem(int, int menuItem, void*, int) { ListRampMenuItem(page, menuItem); }
    static int HeadChanged(int, int, int event, void*, int, int)
    {
        ListRampHeadChanged(page, event);
        return 0;
    }
    static int ModeChanged(int, int, int event, void*, int, int)
    {
        ListRampModeChanged(page, event);
        return 0;
    }
    static int StepChanged(int, int, int event, void*, int, int)
    {
        ListRampStepChanged(page, event);
        return 0;
    }
    static int StepChosen(int, int, int event, void*, int, int)
    {
        ListRampStepChosen(page, event);
        return 0;
    }
    static int AngleStandard(int, int, int event, void*, int, int)
    {
        ListRampAngleStandard(page, event);
        return 0;
    }
};
