// The measurement area of the program pages (Step, List, Ramp, Cross): the text table or the four
// readout groups with their strip charts, and the quantity rings of the groups.
#pragma once

#include <cstdint>

// page is PAGE_STEP, PAGE_LIST, PAGE_RAMP or PAGE_CROSS; textView 1 shows the text table, 0 the groups.
void SetProgramMeasureDisplay(int32_t page, int32_t textView);

void SetStepMeasureDisplayGraph();
void SetStepMeasureDisplayText();

int STEP_RING_MEA_R1_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
int STEP_RING_MEA_R2_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
int STEP_RING_MEA_R3_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);
int STEP_RING_MEA_R4_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                              int eventData2);

void SetCrossMeasureDisplayGraph();
void SetCrossMeasureDisplayText();

int CROSS_RING_MEA_R1_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                               int eventData2);
int CROSS_RING_MEA_R2_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                               int eventData2);
int CROSS_RING_MEA_R3_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                               int eventData2);
int CROSS_RING_MEA_R4_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                               int eventData2);
