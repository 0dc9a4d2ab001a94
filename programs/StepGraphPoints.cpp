/*
 * Turns gStepSet into 400-point level previews for phases U, V and W, and places a running
 * program's progress, read from gPowerState, on them. A table of member pointers reaches each
 * phase's fields, so one loop serves all three. In separate mode StepGraphRebuild first stores
 * each phase's step time, its total time and the longest total, which is the shared time axis.
 * StepGraphComputeProgress then reads those stored times, so after any change of gStepSet a
 * rebuild has to come before progress is asked for. In the other modes each phase's steps are
 * spread evenly over the points.
 */
#include "programs/StepGraphPoints.h"

#include <algorithm>
#include <iterator>

double gStepGraphU[STEP_GRAPH_POINTS];
double gStepGraphV[STEP_GRAPH_POINTS];
double gStepGraphW[STEP_GRAPH_POINTS];
int64_t gStepGraphLastProgress;
int64_t gStepGraphStepTime[MEASURE_PHASES];
int64_t gStepGraphTotal[MEASURE_PHASES];
int64_t gStepGraphTotalMax;

namespace {

// Levels above 300 V are drawn at 300, and negative ones at 0.
constexpr int64_t STEP_GRAPH_VOLT_MAX = 300;

struct StepGraphPhase {
    double* buffer;
    int32_t StepSet::*volStart;
    int32_t StepSet::*volStep;
    int32_t StepSet::*stepCnt;
    int32_t StepSet::*timeH;
    int32_t StepSet::*timeM;
    int32_t StepSet::*timeS2P;
    int32_t PowerState::*stepNo;
    int32_t PowerState::*stepElapsed;
};

// Rows are in U, V, W order, which is the index p of every loop below.
const StepGraphPhase kGraphPhases[MEASURE_PHASES] = {
    {gStepGraphU, &StepSet::VolStartU, &StepSet::VolStepU, &StepSet::StepCntU, &StepSet::StepTimeHU,
     &StepSet::StepTimeMU, &StepSet::StepTimeS2PU, &PowerState::stepNoU, &PowerState::stepElapsedU},
    {gStepGraphV, &StepSet::VolStartV, &StepSet::VolStepV, &StepSet::StepCntV, &StepSet::StepTimeHV,
     &StepSet::StepTimeMV, &StepSet::StepTimeS2PV, &PowerState::stepNoV, &PowerState::stepElapsedV},
    {gStepGraphW, &StepSet::VolStartW, &StepSet::VolStepW, &StepSet::StepCntW, &StepSet::StepTimeHW,
     &StepSet::StepTimeMW, &StepSet::StepTimeS2PW, &PowerState::stepNoW, &PowerState::stepElapsedW},
};

// Step time in 0.01 s: 0 h, 1 min and 2.50 s give 6000 + 250 = 6250.
int64_t StepDuration(const StepGraphPhase& ph)
{
    // Widened before the sum: a record read from a file is range-checked, one from the instrument not.
    return static_cast<int64_t>(gStepSet.*ph.timeH) * 360000 +
        static_cast<int64_t>(gStepSet.*ph.timeM) * 6000 + gStepSet.*ph.timeS2P;
}

// The record holds 0.1 V and the division truncates toward zero: start 2200, step 50 and k 3 give
// (150 + 2200) / 10 = 235 V.
double Level(const StepGraphPhase& ph, int64_t k)
{
    const int64_t v = (k * gStepSet.*ph.volStep + gStepSet.*ph.volStart) / 10;
    return static_cast<double>(std::clamp<int64_t>(v, 0, STEP_GRAPH_VOLT_MAX));
}

// A phase runs its start level plus stepCnt steps, hence the + 1; the longest total is the axis
// every phase is drawn against.
void ComputeSeparateTimes()
{
    gStepGraphTotalMax = 0;
    for (int32_t p = 0; p < MEASURE_PHASES; p++) {
        gStepGraphStepTime[p] = StepDuration(kGraphPhases[p]);
        gStepGraphTotal[p] =
            (static_cast<int64_t>(gStepSet.*kGraphPhases[p].stepCnt) + 1) * gStepGraphStepTime[p];
        gStepGraphTotalMax = std::max(gStepGraphTotalMax, gStepGraphTotal[p]);
    }
}

// Spread evenly, stepCnt 3 and i 200 give 4 * 200 / 400 = step 2. In separate mode point i lies at
// time TotalMax * i / 400, so TotalMax 8000, step time 1000 and i 100 give step 2. The cap at
// stepCnt holds a shorter phase at its last level.
int64_t StepIndex(int32_t p, int32_t i, bool separate)
{
    const int64_t cnt = gStepSet.*kGraphPhases[p].stepCnt;
    if (!separate)
        return (cnt + 1) * i / STEP_GRAPH_POINTS;
    // A phase without a step duration has no steps to take: it holds its start level.
    if (gStepGraphStepTime[p] <= 0)
        return 0;
    return std::min(cnt, gStepGraphTotalMax * i / (STEP_GRAPH_POINTS * gStepGraphStepTime[p]));
}

// How far phase p has run: where it is past its total, the whole axis is covered anyway.
int64_t ProgressOf(int64_t stepTime, int64_t total, int32_t p)
{
    // Finished steps times the step time, plus the time into the current step: stepTime 1000, step
    // 2, 500 elapsed and total 4000 give 400 * 2500 / 4000 = 250.
    const int64_t t =
        stepTime * gPowerState.*kGraphPhases[p].stepNo + gPowerState.*kGraphPhases[p].stepElapsed;
    if (total <= 0)
        return 0;
    if (t >= total)
        return STEP_GRAPH_POINTS;
    return STEP_GRAPH_POINTS * t / total;
}

}  // namespace

void StepGraphRebuild()
{
    // StepIndex reads the phase times in separate mode, so they are computed first.
    const bool separate = gStepSet.OutMode == OUT_MODE_SEPARATE;
    if (separate)
        ComputeSeparateTimes();
    for (int32_t p = 0; p < MEASURE_PHASES; p++)
        for (int32_t i = 0; i < STEP_GRAPH_POINTS; i++)
            kGraphPhases[p].buffer[i] = Level(kGraphPhases[p], StepIndex(p, i, separate));
}

StepGraphProgress StepGraphComputeProgress()
{
    if (gStepSet.OutMode == OUT_MODE_SEPARATE) {
        if (gStepGraphTotalMax < 1)
            return {.points = 0, .overlay = false};
        int64_t progress = 0;
        // The overlay follows whichever phase has run furthest along the shared axis.
        for (int32_t p = 0; p < MEASURE_PHASES; p++)
            progress = std::max(progress, ProgressOf(gStepGraphStepTime[p], gStepGraphTotalMax, p));
        return {.points = progress, .overlay = true};
    }
    // The preview spreads phase U's levels evenly, so U's share of its own program is the progress.
    const int64_t stepTime = StepDuration(kGraphPhases[0]);
    // A zero step time gives progress 0 while still showing the overlay.
    if (stepTime <= 0)
        return {.points = 0, .overlay = true};
    const int64_t total = (static_cast<int64_t>(gStepSet.StepCntU) + 1) * stepTime;
    return {.points = ProgressOf(stepTime, total, 0), .overlay = true};
}

void StepGraphReset()
{
    std::fill(std::begin(gStepGraphU), std::end(gStepGraphU), 0.0);
    std::fill(std::begin(gStepGraphV), std::end(gStepGraphV), 0.0);
    std::fill(std::begin(gStepGraphW), std::end(gStepGraphW), 0.0);
    gStepGraphLastProgress = 0;
    std::fill(std::begin(gStepGraphStepTime), std::end(gStepGraphStepTime), 0);
    std::fill(std::begin(gStepGraphTotal), std::end(gStepGraphTotal), 0);
    gStepGraphTotalMax = 0;
}
