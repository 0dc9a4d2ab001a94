// The measurement area of the program pages (Step, List, Ramp, Cross): the text table or the four
// readout groups with their strip charts, and the quantity rings of the groups.
#pragma once

#include <cstdint>

#include "ui/MeasureCallbacks.h"

// page is PAGE_STEP, PAGE_LIST, PAGE_RAMP or PAGE_CROSS; textView 1 shows the text table, 0 the groups.
void SetProgramMeasureDisplay(int32_t page, int32_t textView);

// The quantity rings of the Step and Cross pages (the List and Ramp pages name theirs with the rest of
// their callbacks).
inline constexpr auto STEP_RING_MEA_R1_CALLBACK = MeasureRingCallback<0>;
inline constexpr auto STEP_RING_MEA_R2_CALLBACK = MeasureRingCallback<1>;
inline constexpr auto STEP_RING_MEA_R3_CALLBACK = MeasureRingCallback<2>;
inline constexpr auto STEP_RING_MEA_R4_CALLBACK = MeasureRingCallback<3>;
inline constexpr auto CROSS_RING_MEA_R1_CALLBACK = MeasureRingCallback<0>;
inline constexpr auto CROSS_RING_MEA_R2_CALLBACK = MeasureRingCallback<1>;
inline constexpr auto CROSS_RING_MEA_R3_CALLBACK = MeasureRingCallback<2>;
inline constexpr auto CROSS_RING_MEA_R4_CALLBACK = MeasureRingCallback<3>;
