// What the List and Ramp pages store from the operator's values: the start/stop order, the angles by
// output mode, phase and line voltages, the fields tied to phase U, the time grain, the
// harmonic-waveform band, and the display-mode rules of their graphs.
#include <gtest/gtest.h>

#include "programs/ListRampRules.h"

namespace {

// Every phase at 220.0 V (Ramp: up to 230.0 V), 50.00 Hz, 1.00 s, waveform 0.
ProgramStepInputs Inputs()
{
    // Value-initialised, so every field the loop leaves unset (hours, minutes, waveforms, line
    // voltages, angles) starts at zero.
    ProgramStepInputs in{};
    for (int p = 0; p < MEASURE_PHASES; p++) {
        in.vol[p][0] = 220.0;
        in.vol[p][1] = 230.0;
        in.freq[p][0] = 50.0;
        in.freq[p][1] = 50.0;
        in.timeS[p] = 1.0;
    }
    return in;
}

TEST(ListRampRules, AStartPastTheStopKeepsTheControlTheOperatorDidNotMove)
{
    // Each case starts from a head of 10..20, so the control whose value differs from the head is
    // the one the operator moved.
    const struct {
        const char* name;
        int32_t start, stop, storedStart, storedStop;
    } cases[] = {
        {"stop moved below the start", 10, 5, 10, 10},
        {"start moved above the stop", 30, 20, 20, 20},
        {"in order", 5, 15, 5, 15},
        {"equal", 20, 20, 20, 20},
    };
    // When the pair ends up out of order, both take the unmoved control's value: stop 5 under an
    // unchanged start 10 stores 10..10, and start 30 over an unchanged stop 20 stores 20..20.
    for (const auto& c : cases) {
        ListSet head{.StartNo = 10, .StopNo = 20};
        ListRampHeadFromInputs(head,
                               ProgramHeadInputs{.startNo = c.start, .stopNo = c.stop, .circleDegree = 1});
        EXPECT_EQ(head.StartNo, c.storedStart) << c.name;
        EXPECT_EQ(head.StopNo, c.storedStop) << c.name;
    }
}

TEST(ListRampRules, AHeadFromTheInstrumentWithTheStopFirstIsShownStoppingAtTheStart)
{
    // A head read back with the stop before the start.
    ListSet head{.StartNo = 50, .StopNo = 40};
    // The call returns 1 when it had to change the head, here raising StopNo to the start's 50. A
    // second call finds the pair in order and returns 0.
    EXPECT_EQ(ListRampOrderStartStop(head), 1);
    EXPECT_EQ(head.StopNo, 50);
    EXPECT_EQ(ListRampOrderStartStop(head), 0);
}

TEST(ListRampRules, AnglesFollowTheOutputModeAndTheThirdIsDerived)
{
    const struct {
        int32_t mode, uv, uw, vw;
    } cases[] = {
        {OUT_MODE_FREE_ANGLE, 2000, 1000, 2600},
        {OUT_MODE_COMMON, ANGLE_STANDARD_UV, ANGLE_STANDARD_UW, 1200},
        {OUT_MODE_SEPARATE, 0, 0, 0},
        {OUT_MODE_SINGLE_PHASE, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // AngleVW starts at 7 to show that every mode overwrites it, even the ones that store
        // zeros.
        ListSet head{.AngleVW = 7};
        // Angles are stored in tenths of a degree, so 200.0 becomes 2000. In free-angle mode VW is
        // derived from the two entered: 2600 here, which equals 1000 − 2000 + 3600.
        ListRampHeadFromInputs(head,
                               ProgramHeadInputs{.outMode = c.mode, .angleUV = 200.0, .angleUW = 100.0});
        EXPECT_EQ(head.AngleUV, c.uv) << c.mode;
        EXPECT_EQ(head.AngleUW, c.uw) << c.mode;
        EXPECT_EQ(head.AngleVW, c.vw) << c.mode;
    }
}

TEST(ListRampRules, OnlyEnteringOrLeavingSinglePhaseAsksToRewire)
{
    const struct {
        int32_t from, to, rewire;
    } cases[] = {{OUT_MODE_COMMON, OUT_MODE_SINGLE_PHASE, 1},
                 {OUT_MODE_SINGLE_PHASE, OUT_MODE_SEPARATE, 1},
                 {OUT_MODE_COMMON, OUT_MODE_SEPARATE, 0},
                 {OUT_MODE_SINGLE_PHASE, OUT_MODE_SINGLE_PHASE, 0}};
    for (const auto& c : cases) {
        // The return value is 1 only when exactly one side of the change is single phase.
        ListSet head{.OutMode = c.from};
        EXPECT_EQ(ListRampHeadFromInputs(head, ProgramHeadInputs{.outMode = c.to}), c.rewire)
            << c.from << " to " << c.to;
    }
}

TEST(ListRampRules, SecondsKeepAnEvenGrainAndAZeroTimeBecomesTheShortest)
{
    const struct {
        int32_t h, m;
        double s;
        int32_t stored;
    } cases[] = {{0, 0, 1.23, 122}, {0, 0, 59.99, 5998}, {0, 0, 0.01, 2}, {0, 1, 0.01, 0}, {1, 0, 0.0, 0}};
    for (const auto& c : cases) {
        ListStep step{};
        ProgramStepInputs in = Inputs();
        in.timeH[0] = c.h;
        in.timeM[0] = c.m;
        in.timeS[0] = c.s;
        ListStepFromInputs(step, in, OUT_MODE_COMMON, U_DIS_MODE_PHASE, POWER_MODEL_ZJW);
        // Only phase U's time is set, yet every phase checks it, because common mode copies U's
        // time to all.
        for (const ListPhase& phase : step.phase)
            EXPECT_EQ(phase.TimeS2P, c.stored) << c.s;
    }
}

TEST(ListRampRules, AZeroTimeOnPhaseVIsItsOwnInSeparateModeAndUsInCommonMode)
{
    ProgramStepInputs in = Inputs();
    in.timeS[1] = 0.0;
    in.timeS[0] = 3.0;
    RampStep step{};
    RampStepFromInputs(step, in, OUT_MODE_SEPARATE, U_DIS_MODE_PHASE, POWER_MODEL_ZJW);
    // In separate mode, V's own zero time becomes the shortest, 2.
    EXPECT_EQ(step.phase[1].TimeS2P, 2);
    RampStepFromInputs(step, in, OUT_MODE_COMMON, U_DIS_MODE_PHASE, POWER_MODEL_ZJW);
    // In common mode, V takes U's 3.0 s, stored as 300.
    EXPECT_EQ(step.phase[1].TimeS2P, 300);
}

TEST(ListRampRules, PhaseVoltagesCarryTheirLineVoltageOnPhaseU)
{
    ListStep step{};
    step.phase[1].VolLine = 11;
    ProgramStepInputs in = Inputs();
    in.vol[0][0] = 230.0;
    ListStepFromInputs(step, in, OUT_MODE_SEPARATE, U_DIS_MODE_LINE, POWER_MODEL_YQ);
    EXPECT_EQ(step.phase[0].Vol, 2300);
    // 230.0 V times √3 is 398.37 V, stored as 3983 tenths. The frequency is kept in hundredths, so
    // 50.00 Hz becomes 5000.
    EXPECT_EQ(step.phase[0].VolLine, 3983);
    EXPECT_EQ(step.phase[0].Freq, 5000);
    EXPECT_EQ(step.phase[1].Vol, 2200);
    EXPECT_EQ(step.phase[1].VolLine, 11);  // phases V and W keep theirs
}

TEST(ListRampRules, CommonModeWithLineDisplayTakesLineVoltagesForEveryPhase)
{
    ListStep list{};
    ProgramStepInputs in = Inputs();
    // volLine[0] and volLine[1] are the start and stop line voltages; the List step uses only the
    // first.
    in.volLine[0] = 400.0;
    in.volLine[1] = 400.0;
    ListStepFromInputs(list, in, OUT_MODE_COMMON, U_DIS_MODE_LINE, POWER_MODEL_ZJW);
    EXPECT_EQ(list.phase[0].VolLine, 4000);
    for (const ListPhase& phase : list.phase)
        EXPECT_EQ(phase.Vol, 2309);

    RampStep ramp{};
    in.volLine[0] = 380.0;
    RampStepFromInputs(ramp, in, OUT_MODE_COMMON, U_DIS_MODE_LINE, POWER_MODEL_ZJW);
    EXPECT_EQ(ramp.phase[0].VolLineStart, 3800);
    EXPECT_EQ(ramp.phase[0].VolLineStop, 4000);
    for (const RampPhase& phase : ramp.phase) {
        EXPECT_EQ(phase.VolStart, 2193);
        EXPECT_EQ(phase.VolStop, 2309);
    }
}

TEST(ListRampRules, SeparateModeTakesEachPhasesTimingAndFreeAnglePhaseUs)
{
    ProgramStepInputs in = Inputs();
    in.vol[2][0] = 100.0;
    in.vol[2][1] = 110.0;
    in.freq[2][0] = 55.0;
    in.freq[2][1] = 60.0;
    in.timeH[2] = 2;
    in.timeM[2] = 3;
    in.timeS[2] = 4.5;
    in.wave[2] = 5;
    RampStep step{};
    RampStepFromInputs(step, in, OUT_MODE_SEPARATE, U_DIS_MODE_PHASE, POWER_MODEL_YQ);
    // A reference into step, so each later call's result is read through it.
    const RampPhase& w = step.phase[2];
    EXPECT_EQ(w.FreqStart, 5500);
    EXPECT_EQ(w.FreqStop, 6000);
    EXPECT_EQ(w.TimeH, 2);
    EXPECT_EQ(w.TimeM, 3);
    EXPECT_EQ(w.TimeS2P, 450);

    // Free-angle mode takes U's frequency and time for W, but keeps W's own voltage and waveform.
    RampStepFromInputs(step, in, OUT_MODE_FREE_ANGLE, U_DIS_MODE_PHASE, POWER_MODEL_YQ);
    EXPECT_EQ(w.FreqStart, 5000);
    EXPECT_EQ(w.FreqStop, 5000);
    EXPECT_EQ(w.TimeH, 0);
    EXPECT_EQ(w.TimeS2P, 100);
    EXPECT_EQ(w.VolStart, 1000);
    EXPECT_EQ(w.VolStop, 1100);
    EXPECT_EQ(w.Wave, 5);

    // Common mode takes U's voltage and waveform for every phase.
    RampStepFromInputs(step, in, OUT_MODE_COMMON, U_DIS_MODE_PHASE, POWER_MODEL_YQ);
    EXPECT_EQ(w.VolStart, 2200);
    EXPECT_EQ(w.Wave, 0);
}

TEST(ListRampRules, HarmonicWaveformsStayOnlyWhereThePhaseRunsInTheBand)
{
    const struct {
        const char* name;
        int32_t model, mode, phase;
        double freq[2];
        int32_t wave, stored;
    } cases[] = {
        {"List model 20, separate, V at 70.00 Hz", POWER_MODEL_ZJW, OUT_MODE_SEPARATE, 1, {70.0, 70.0}, 3, 0},
        {"List model 20, separate, V at 65.00 Hz", POWER_MODEL_ZJW, OUT_MODE_SEPARATE, 1, {65.0, 65.0}, 3, 3},
        {"model 21, at 44.99 Hz", POWER_MODEL_ZJH, OUT_MODE_SEPARATE, 2, {44.99, 50.0}, 4, 0},
        {"model 22 has no band rule", POWER_MODEL_YQ, OUT_MODE_SEPARATE, 1, {70.0, 70.0}, 3, 3},
        // V's own input is out of the band, but in common mode V runs at U's 50.00 Hz.
        {"common mode, V's unused input", POWER_MODEL_ZJW, OUT_MODE_COMMON, 1, {70.0, 70.0}, 3, 3},
    };
    for (const auto& c : cases) {
        ProgramStepInputs in = Inputs();
        for (int32_t p = 0; p < MEASURE_PHASES; p++)
            in.wave[p] = c.wave;
        in.freq[c.phase][0] = c.freq[0];
        in.freq[c.phase][1] = c.freq[1];
        ListStep step{};
        ListStepFromInputs(step, in, c.mode, U_DIS_MODE_PHASE, c.model);
        EXPECT_EQ(step.phase[c.phase].Wave, c.stored) << c.name;
    }
}

TEST(ListRampRules, ARampKeepsAHarmonicWaveformOnlyWhenBothEndsAreInTheBand)
{
    // Start stays at 50.00 Hz. Only a stop that is also in the band keeps waveform 2.
    for (const auto& [stop, stored] : {std::pair{70.0, 0}, std::pair{65.0, 2}}) {
        ProgramStepInputs in = Inputs();
        in.wave[0] = 2;
        in.freq[0][1] = stop;
        RampStep step{};
        RampStepFromInputs(step, in, OUT_MODE_SEPARATE, U_DIS_MODE_PHASE, POWER_MODEL_ZJH);
        EXPECT_EQ(step.phase[0].Wave, stored) << stop;
    }
}

TEST(ListRampRules, TheStepNumberIsBroughtIntoTheProgram)
{
    // Step numbers are clamped into 0..99: negative numbers become 0, and anything over 99 becomes
    // 99.
    for (const auto& [curNo, index] : {std::pair{-1, 0}, {0, 0}, {42, 42}, {99, 99}, {100, 99}, {150, 99}})
        EXPECT_EQ(ProgramStepNo(curNo), index) << curNo;
}

TEST(ListRampRules, ASinglePhaseProgramShowsPhaseUOnly)
{
    const int32_t shown[] = {0,          DIS_MODE_U,        DIS_MODE_U,        DIS_MODE_U,
                             DIS_MODE_U, DIS_MODE_WINDOW_U, DIS_MODE_WINDOW_U, DIS_MODE_WINDOW_U};
    // The mode indexes the table directly, so its first entry belongs to DIS_MODE_ALL, which maps
    // to 0. The next four modes map to DIS_MODE_U and the last three to DIS_MODE_WINDOW_U.
    for (int32_t mode = DIS_MODE_ALL; mode <= DIS_MODE_WINDOW_W; mode++)
        EXPECT_EQ(ListRampSinglePhaseDisMode(mode), shown[mode]) << mode;
}

TEST(ListRampRules, DisplayItemsAreDimmedForASinglePhaseAndWhileRunning)
{
    // Per item mode 1..7: dimmed for a single phase, dimmed while running.
    const int32_t single[] = {1, 0, 1, 1, 0, 1, 1};
    const int32_t running[] = {0, 0, 0, 0, 1, 1, 1};
    // Each item is dimmed only by the flag its table marks; with neither flag set, no item is
    // dimmed.
    for (int32_t k = 0; k < 7; k++) {
        EXPECT_EQ(ListRampDisplayItemDimmed(DIS_MODE_ALL + k, 1, 0), single[k]) << k + 1;
        EXPECT_EQ(ListRampDisplayItemDimmed(DIS_MODE_ALL + k, 0, 1), running[k]) << k + 1;
        EXPECT_EQ(ListRampDisplayItemDimmed(DIS_MODE_ALL + k, 0, 0), 0) << k + 1;
    }
}

TEST(ListRampRules, OnlyAChangeToOwnPhasesSendsTheWholeProgram)
{
    const struct {
        int32_t from, to, all;
    } cases[] = {{OUT_MODE_COMMON, OUT_MODE_SEPARATE, 1},
                 {OUT_MODE_COMMON, OUT_MODE_FREE_ANGLE, 1},
                 {OUT_MODE_FREE_ANGLE, OUT_MODE_COMMON, 0},
                 {OUT_MODE_SEPARATE, OUT_MODE_SEPARATE, 0},
                 {OUT_MODE_SEPARATE, OUT_MODE_SINGLE_PHASE, 0}};
    // Of these changes, only leaving common mode for separate or free-angle mode returns 1. A mode
    // that does not change returns 0.
    for (const auto& c : cases)
        EXPECT_EQ(ListRampModeChangeWritesAll(c.from, c.to), c.all) << c.from << " to " << c.to;
}

}  // namespace
