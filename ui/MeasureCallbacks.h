// The quantity rings of the main panel's readout groups and the strip charts of all five measuring
// panels.
#pragma once

#include <cstdint>

int NOR_RING_MEA_R1_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
int NOR_RING_MEA_R2_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
int NOR_RING_MEA_R3_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
int NOR_RING_MEA_R4_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                             int eventData2);
// A double click empties the group's chart on all five panels.
int SCHART_MEA_R1_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int SCHART_MEA_R2_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int SCHART_MEA_R3_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int SCHART_MEA_R4_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);

// A quantity ring of group 0..3 changed on a panel: the group shows the new quantity everywhere and
// its charts start empty. Shared with the program pages' rings.
int MeasureRingChanged(int32_t group, int panel, int control, int event);

// The callback of the quantity ring of group 0..3 on a program page.
template <int32_t group>
int MeasureRingCallback(int panel, int control, int event, void*, int, int)
{
    return MeasureRingChanged(group, panel, control, event);
}
