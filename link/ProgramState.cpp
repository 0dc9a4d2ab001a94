/*
 * Decodes the state reply of the program-capable families into gPowerState and drives the output
 * flags and displays from it. The state byte at 6 picks the case: normal run, program run with
 * per-phase progress, alarm, or any other value, which counts as stopped. Per-phase progress is
 * written through the member-pointer table kProgress. The output indicator refreshes in every
 * case. A running program also redraws its graph, and a change from on to stopped redraws the
 * current page's graph.
 */
#include "link/ProgramState.h"

#include "common/Display.h"
#include "common/Records.h"
#include "link/CodecReplies.h"
#include "link/WireCodec.h"

namespace {

// Member pointers let one loop fill the U, V and W fields by phase index.
struct ProgressFields {
    int32_t PowerState::*stepNo;
    int32_t PowerState::*elapsed;
    int32_t PowerState::*time;
};
constexpr ProgressFields kProgress[MEASURE_PHASES] = {
    {&PowerState::stepNoU, &PowerState::stepElapsedU, &PowerState::stepTimeU},
    {&PowerState::stepNoV, &PowerState::stepElapsedV, &PowerState::stepTimeV},
    {&PowerState::stepNoW, &PowerState::stepElapsedW, &PowerState::stepTimeW},
};
// Each phase block is 8 bytes: the step number at +0, elapsed time at +2 and step time at +5. Step
// progress starts at byte 8. List and Ramp progress starts at 11, after their 24-bit cycle count
// at 8.
constexpr int32_t PROGRESS_SIZE = 8;
constexpr int32_t STEP_PROGRESS_POS = 8;
constexpr int32_t PROGRAM_PROGRESS_POS = 11;
void CopyProgressOfU()
{
    // Index 0 is phase U, so the loop starts at 1 and copies U over V and W.
    for (int32_t p = 1; p < MEASURE_PHASES; ++p) {
        gPowerState.*kProgress[p].stepNo = gPowerState.stepNoU;
        gPowerState.*kProgress[p].elapsed = gPowerState.stepElapsedU;
        gPowerState.*kProgress[p].time = gPowerState.stepTimeU;
    }
}

// The graph of each program page, redrawn without the progress overlay once the output stops.
struct PageGraph {
    int32_t page;
    int32_t* disMode;
};
const PageGraph kPageGraphs[] = {
    {PAGE_STEP, &gStepSetDisMode},
    {PAGE_LIST, &gListSetDisMode},
    {PAGE_RAMP, &gRampSetDisMode},
    {PAGE_CROSS, &gCrossSetDisMode},
};

void ClearProgressOverlay()
{
    // Only the page now on screen is redrawn; on any other page nothing happens.
    for (const PageGraph& g : kPageGraphs)
        if (g.page == gCurrentPage)
            DisplayCall(&DisplayOps::RefreshProgramSetGraph, g.page, 0, 1, *g.disMode);
}

void RunningOutput()
{
    CodecSetOutputFlags(1, 0);
    DisplayCall(&DisplayOps::RefreshOutputState);
}

}  // namespace

void ProgramProgressGet(const uint8_t* rx, int32_t pos, int32_t phases)
{
    // phases must not exceed MEASURE_PHASES, the size of kProgress. For example, phase 1 at pos 11
    // starts at byte 19: step 19..20, elapsed 21..23, time 24..26.
    for (int32_t p = 0; p < phases; ++p) {
        const uint8_t* at = rx + pos + p * PROGRESS_SIZE;
        gPowerState.*kProgress[p].stepNo = WireGetBE16(at);
        gPowerState.*kProgress[p].elapsed = WireGetBE24(at + 2);
        gPowerState.*kProgress[p].time = WireGetBE24(at + 5);
    }
}

void ProgramStateGet(const uint8_t* rx, const ProgramStateLayout& layout)
{
    const int32_t state = rx[6];
    // This is read before the flags below change, so the default case can tell a stop from a reply
    // that was already stopped.
    const int32_t wasOn = gPowerInfo.outputOn;
    gPowerState.runState = state;
    switch (state) {
    case STATE_NORMAL_RUN:
        gPowerState.runDetail = rx[7];
        // Normal run carries only phase U's times, as 16-bit values at 8 and 10, unlike the 24-bit
        // program progress.
        gPowerState.stepElapsedU = WireGetBE16(rx + 8);
        gPowerState.stepTimeU = WireGetBE16(rx + 10);
        RunningOutput();
        break;
    case STATE_NORMAL_RUN_2:
        gPowerState.runDetail = rx[7];
        RunningOutput();
        break;
    case STATE_STEP_RUN:
        gPowerState.runDetail = rx[7];
        ProgramProgressGet(rx, STEP_PROGRESS_POS, layout.phases);
        if (layout.stepCopiesU)
            CopyProgressOfU();
        RunningOutput();
        DisplayCall(&DisplayOps::RefreshProgramSetGraph, PAGE_STEP, 0, 0, gStepSetDisMode);
        break;
    case STATE_LIST_RUN:
    case STATE_RAMP_RUN:
        gPowerState.runDetail = rx[7];
        gPowerState.runCycle = WireGetBE24(rx + 8);
        ProgramProgressGet(rx, PROGRAM_PROGRESS_POS, layout.phases);
        RunningOutput();
        if (state == STATE_LIST_RUN)
            DisplayCall(&DisplayOps::RefreshProgramSetGraph, PAGE_LIST, 0, 0, gListSetDisMode);
        else
            DisplayCall(&DisplayOps::RefreshProgramSetGraph, PAGE_RAMP, 0, 0, gRampSetDisMode);
        break;
    case STATE_ZJ_ALARM:
        // The alarm code takes bytes 7..8, where the other states carry the run detail.
        gPowerState.alarmCode = WireGetBE16(rx + 7);
        CodecSetOutputFlags(0, 1);
        DisplayCall(&DisplayOps::RefreshOutputState);
        break;
    default:
        // Any state not listed above, unknown values included, is treated as output off.
        CodecSetOutputFlags(0, 0);
        if (wasOn == 1)
            ClearProgressOverlay();
        DisplayCall(&DisplayOps::RefreshOutputState);
        break;
    }
}
