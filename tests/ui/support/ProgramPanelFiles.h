/*
 * Pairs each panel id with the .uir file that holds it and with its menu bar id, one entry a
 * panel; QorxPowerControlSoft.uir holds four of the panels and each other file holds one.
 */
#pragma once
// Every panel of the program's panel files, with its menu bar.
#include "PanelIds.h"

struct ProgramPanelFile {
    const char* file;
    int panel;
    int menuBar;  // 0: none
};

inline constexpr ProgramPanelFile kProgramPanelFiles[] = {
    {"QorxPowerControlSoft.uir", ABOUT_PANEL, 0},
    {"QorxPowerControlSoft.uir", COMM_PANEL, 0},
    {"QorxPowerControlSoft.uir", MAIN_PANEL, MAIN_MENU},
    {"QorxPowerControlSoft.uir", WAIT_PANEL, 0},
    {"StepPanel.uir", STEP_PANEL, STEP_MENU},
    {"ListPanel.uir", LIST_PANEL, LIST_MENU},
    {"RampPanel.uir", RAMP_PANEL, RAMP_MENU},
    {"CrossPanel.uir", CROSS_PANEL, CROSS_MENU},
    {"THDPanel.uir", THD_PANEL, THD_MENU},
    {"QZGroupPanel.uir", QZ_G_PANEL, 0},
    {"ZJGroupPanel.uir", ZJ_G_PANEL, 0},
    {"MeasureDisplay.uir", MEASURE_PANEL, MEASURE_MENU},
};
