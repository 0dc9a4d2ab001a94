// How the values of the ZJ-family normal controls become the current group.
#include <gtest/gtest.h>

#include "common/Records.h"
#include "settings/ZJNormalRead.h"

namespace {

// Builds a group in tenths of volts and hundredths of hertz: 220.0 V and 50.00 Hz on every phase,
// angles of 120.0 and 240.0 degrees, and VolLine 3810, which is 2200 * 1.732.
NormalZJSet Standard(int32_t mode)
{
    return NormalZJSet{.OutMode = mode,
                       .OutChannel = OUT_CHANNEL_ALL,
                       .VolU = 2200,
                       .VolV = 2200,
                       .VolW = 2200,
                       .VolLine = 3810,
                       .VolLevel = 2,
                       .FreqU = 5000,
                       .FreqV = 5000,
                       .FreqW = 5000,
                       .RiseTime = 0,
                       .AngleUV = 1200,
                       .AngleVW = 1200,
                       .AngleUW = 2400,
                       .WaveU = 0,
                       .WaveV = 0,
                       .WaveW = 0};
}

// The controls as a refresh of the group leaves them.
ZJNormalPanelValues Shown(const NormalZJSet& s)
{
    // Scales the record back to panel units, dividing tenths by 10 and hundredths by 100. All
    // three output switches are on, and levelLowHigh is fixed at 2 whatever the group holds.
    return ZJNormalPanelValues{.mode = s.OutMode,
                               .levelLowHigh = 2,
                               .levelHigh = s.VolLevel,
                               .riseTime = s.RiseTime / 10.0,
                               .waveU = s.WaveU,
                               .waveV = s.WaveV,
                               .waveW = s.WaveW,
                               .angleUV = s.AngleUV / 10.0,
                               .angleUW = s.AngleUW / 10.0,
                               .volU = s.VolU / 10.0,
                               .volV = s.VolV / 10.0,
                               .volW = s.VolW / 10.0,
                               .freqU = s.FreqU / 100.0,
                               .freqV = s.FreqV / 100.0,
                               .freqW = s.FreqW / 100.0,
                               .outU = 1,
                               .outV = 1,
                               .outW = 1};
}

// In mode 0 with line display the knob shows the line voltage. After switching to mode 1, 380.0 is
// read as line voltage 3800, and VolU becomes 3800 / 1.732 = 2193.99 with the fraction dropped,
// giving 2193. V's knob is read as the phase value 219.0, giving 2190.
TEST(ZJNormalRead, ModeSwitchInLineDisplayReadsTheKnobAsLineVoltage)
{
    NormalZJSet s = Standard(OUT_MODE_COMMON);
    ZJNormalPanelValues in = Shown(s);
    in.mode = OUT_MODE_SEPARATE;
    in.volU = 380.0;  // the knob still shows the line voltage of mode 0
    in.volV = 219.0;
    EXPECT_EQ(ZJNormalFromPanelValues(in, POWER_MODEL_ZJW, U_DIS_MODE_LINE, &s), 0);
    EXPECT_EQ(s.OutMode, OUT_MODE_SEPARATE);
    EXPECT_EQ(s.VolLine, 3800);
    EXPECT_EQ(s.VolU, 2193);
    EXPECT_EQ(s.VolV, 2190);
    EXPECT_EQ(s.VolLevel, 2) << "mode 1 reads the low/high ring";

    // Once in mode 1 the knob holds the phase voltage whatever the display.
    in = Shown(s);
    // 219.3 is taken as phase voltage 2193. VolLine is derived from it: 2193 * 1.732 = 3798.3,
    // stored as 3798.
    in.volU = 219.3;
    ZJNormalFromPanelValues(in, POWER_MODEL_ZJW, U_DIS_MODE_LINE, &s);
    EXPECT_EQ(s.VolU, 2193);
    EXPECT_EQ(s.VolLine, 3798);
}

TEST(ZJNormalRead, LowRangeCapsEveryPhase)
{
    NormalZJSet s = Standard(OUT_MODE_COMMON);
    ZJNormalPanelValues in = Shown(s);
    in.levelLowHigh = 1;  // the ZJH reads its range from the low/high ring
    in.volU = 200.0;
    ZJNormalFromPanelValues(in, POWER_MODEL_ZJH, U_DIS_MODE_PHASE, &s);
    EXPECT_EQ(s.VolLevel, 1);
    EXPECT_EQ(s.VolU, 1500);
    EXPECT_EQ(s.VolV, 1500);
    EXPECT_EQ(s.VolW, 1500);
    EXPECT_EQ(s.VolLine, 2598);

    s = Standard(OUT_MODE_SEPARATE);
    in = Shown(s);
    in.levelLowHigh = 1;
    in.volU = 120.0;
    in.volW = 180.0;
    ZJNormalFromPanelValues(in, POWER_MODEL_ZJH, U_DIS_MODE_PHASE, &s);
    EXPECT_EQ(s.VolU, 1200);
    EXPECT_EQ(s.VolLine, 2078);
    EXPECT_EQ(s.VolV, 1500);
    EXPECT_EQ(s.VolW, 1500);
}

// Each model and mode picks one ring: XVW switches ring with the mode, and the YQ's 2 matches
// neither ring, so the YQ takes its level from neither.
TEST(ZJNormalRead, RangeRingByModelAndMode)
{
    struct Case {
        int32_t model;
        int32_t mode;
        int32_t expected;
    };
    // The low/high ring holds 1, the high ring 3: the value read tells which ring was read.
    const Case cases[] = {
        {POWER_MODEL_XVW, OUT_MODE_COMMON, 3},     {POWER_MODEL_XVW, OUT_MODE_SEPARATE, 1},
        {POWER_MODEL_XVH, OUT_MODE_COMMON, 1},     {POWER_MODEL_ZJW, OUT_MODE_FREE_ANGLE, 3},
        {POWER_MODEL_ZJH, OUT_MODE_FREE_ANGLE, 1}, {POWER_MODEL_YQ, OUT_MODE_COMMON, 2},
        {POWER_MODEL_YQ, OUT_MODE_FREE_ANGLE, 2},  {POWER_MODEL_JX, OUT_MODE_COMMON, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "model " << c.model << " mode " << c.mode);
        NormalZJSet s = Standard(c.mode);
        ZJNormalPanelValues in = Shown(s);
        in.levelLowHigh = 1;
        in.levelHigh = 3;
        ZJNormalFromPanelValues(in, c.model, U_DIS_MODE_PHASE, &s);
        EXPECT_EQ(s.VolLevel, c.expected);
    }
}

TEST(ZJNormalRead, ValuesRoundToTheNearestUnit)
{
    NormalZJSet s = Standard(OUT_MODE_COMMON);
    ZJNormalPanelValues in = Shown(s);
    in.freqU = 49.9999999;
    in.volU = 219.96;
    in.riseTime = 2.35;
    ZJNormalFromPanelValues(in, POWER_MODEL_ZJW, U_DIS_MODE_PHASE, &s);
    EXPECT_EQ(s.FreqU, 5000);
    EXPECT_EQ(s.FreqW, 5000);
    EXPECT_EQ(s.VolU, 2200);
    EXPECT_EQ(s.RiseTime, 24);
}

// In mode 1 the channel mask comes from the switches, so V off leaves U|W. In mode 0 it is
// OUT_CHANNEL_ALL even with V's switch still off.
TEST(ZJNormalRead, OutChannelFromTheSwitchesOnlyInMode1)
{
    NormalZJSet s = Standard(OUT_MODE_SEPARATE);
    ZJNormalPanelValues in = Shown(s);
    in.outV = 0;
    ZJNormalFromPanelValues(in, POWER_MODEL_ZJH, U_DIS_MODE_PHASE, &s);
    EXPECT_EQ(s.OutChannel, OUT_CHANNEL_U | OUT_CHANNEL_W);

    in.mode = OUT_MODE_COMMON;
    ZJNormalFromPanelValues(in, POWER_MODEL_ZJH, U_DIS_MODE_PHASE, &s);
    EXPECT_EQ(s.OutChannel, OUT_CHANNEL_ALL);
}

// Free angle takes UV and UW from the panel and derives VW as UW - UV, so 1800 - 900 = 900. Mode 0
// stores the standard angles and mode 1 stores zeros, whatever the panel shows. VW starts at 777,
// so a value left over from before would show.
TEST(ZJNormalRead, AnglesByModeWithTheThirdAngleDerived)
{
    struct Case {
        int32_t mode;
        int32_t uv, vw, uw;
    };
    const Case cases[] = {
        {OUT_MODE_FREE_ANGLE, 900, 900, 1800},
        {OUT_MODE_COMMON, 1200, 1200, 2400},
        {OUT_MODE_SEPARATE, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        NormalZJSet s = Standard(OUT_MODE_FREE_ANGLE);
        s.AngleVW = 777;
        ZJNormalPanelValues in = Shown(s);
        in.mode = c.mode;
        in.angleUV = 90.0;
        in.angleUW = 180.0;
        ZJNormalFromPanelValues(in, POWER_MODEL_ZJW, U_DIS_MODE_PHASE, &s);
        EXPECT_EQ(s.AngleUV, c.uv);
        EXPECT_EQ(s.AngleVW, c.vw);
        EXPECT_EQ(s.AngleUW, c.uw);
    }
    // Here UW - UV is 600 - 3000 = -2400, and adding a full turn of 3600 gives 1200.
    NormalZJSet s = Standard(OUT_MODE_FREE_ANGLE);
    ZJNormalPanelValues in = Shown(s);
    in.angleUV = 300.0;
    in.angleUW = 60.0;
    ZJNormalFromPanelValues(in, POWER_MODEL_ZJW, U_DIS_MODE_PHASE, &s);
    EXPECT_EQ(s.AngleVW, 1200) << "W 120 degrees behind V across the full turn";
}

// With group 4 current, UV and UW take the standard constants, and VW is derived from them as
// 1200, replacing the 2700 planted before.
TEST(ZJNormalRead, AngleStandardDerivesTheThirdAngle)
{
    gCurrentNormalGroup = 4;
    gNormalZJSet[4] = Standard(OUT_MODE_FREE_ANGLE);
    gNormalZJSet[4].AngleUV = 900;
    gNormalZJSet[4].AngleVW = 2700;
    gNormalZJSet[4].AngleUW = 3600 - 100;
    DataZJSetAngleStandard();
    EXPECT_EQ(gNormalZJSet[4].AngleUV, ANGLE_STANDARD_UV);
    EXPECT_EQ(gNormalZJSet[4].AngleUW, ANGLE_STANDARD_UW);
    EXPECT_EQ(gNormalZJSet[4].AngleVW, 1200);

    // The group number is put past the last group and then restored to 0, because
    // gCurrentNormalGroup is global and other tests read it.
    gCurrentNormalGroup = ZJ_NORMAL_GROUPS;  // from a bad reply: nothing is written
    EXPECT_EQ(CurrentZJGroup(), nullptr);
    DataZJSetAngleStandard();
    gCurrentNormalGroup = 0;
}

// Out-of-band waves drop to 0, the value the sine rows expect. Mode 0 judges all phases by U's
// frequency and copies U's wave to V and W. Mode 1 judges each phase by its own frequency, and
// mode 16 judges V and W by U's. 65.0 Hz keeps the wave and 44.99 Hz drops it. The YQ keeps waves
// at 70 Hz, while the XVW and JX read 0 on every phase.
TEST(ZJNormalRead, WavesOutsideTheBand)
{
    struct Case {
        const char* name;
        int32_t model;
        int32_t mode;
        int32_t waveU, waveV, waveW;
        double freqU, freqV;
        int32_t expectU, expectV, expectW;
    };
    const Case cases[] = {
        {"mode 0 at 70 Hz drops all", POWER_MODEL_ZJW, OUT_MODE_COMMON, 3, 0, 0, 70.0, 50.0, 0, 0, 0},
        {"mode 0 back at 50 Hz keeps", POWER_MODEL_ZJW, OUT_MODE_COMMON, 3, 0, 0, 50.0, 50.0, 3, 3, 3},
        {"band edges are inside", POWER_MODEL_ZJH, OUT_MODE_COMMON, 3, 0, 0, 65.0, 50.0, 3, 3, 3},
        {"mode 1 only V out of band", POWER_MODEL_ZJW, OUT_MODE_SEPARATE, 3, 4, 5, 50.0, 70.0, 3, 0, 5},
        {"mode 16 V and W go with U's frequency", POWER_MODEL_ZJW, OUT_MODE_FREE_ANGLE, 0, 4, 5, 70.0, 50.0,
         0, 0, 0},
        {"mode 16 on the ZJH too", POWER_MODEL_ZJH, OUT_MODE_FREE_ANGLE, 2, 0, 5, 44.99, 50.0, 0, 0, 0},
        {"the YQ has no band", POWER_MODEL_YQ, OUT_MODE_FREE_ANGLE, 0, 4, 5, 70.0, 50.0, 0, 4, 5},
        {"models without waveforms read sines", POWER_MODEL_XVW, OUT_MODE_SEPARATE, 3, 4, 5, 50.0, 50.0, 0, 0,
         0},
        {"the JX too", POWER_MODEL_JX, OUT_MODE_COMMON, 3, 4, 5, 50.0, 50.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NormalZJSet s = Standard(c.mode);
        ZJNormalPanelValues in = Shown(s);
        in.waveU = c.waveU;
        in.waveV = c.waveV;
        in.waveW = c.waveW;
        in.freqU = c.freqU;
        in.freqV = c.freqV;
        ZJNormalFromPanelValues(in, c.model, U_DIS_MODE_PHASE, &s);
        EXPECT_EQ(s.WaveU, c.expectU);
        EXPECT_EQ(s.WaveV, c.expectV);
        EXPECT_EQ(s.WaveW, c.expectW);
    }
}

// The return is 1 only when the mode changes into or out of single-phase. Other changes, and
// staying in single-phase, return 0.
TEST(ZJNormalRead, RewiringNoticeOnlyToOrFromSinglePhase)
{
    struct Case {
        int32_t from, to, notice;
    };
    const Case cases[] = {{OUT_MODE_COMMON, OUT_MODE_SINGLE_PHASE, 1},
                          {OUT_MODE_SINGLE_PHASE, OUT_MODE_SEPARATE, 1},
                          {OUT_MODE_COMMON, OUT_MODE_FREE_ANGLE, 0},
                          {OUT_MODE_SINGLE_PHASE, OUT_MODE_SINGLE_PHASE, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        NormalZJSet s = Standard(c.from);
        ZJNormalPanelValues in = Shown(s);
        in.mode = c.to;
        EXPECT_EQ(ZJNormalFromPanelValues(in, POWER_MODEL_ZJW, U_DIS_MODE_PHASE, &s), c.notice);
    }
}

// The JX ignores the panel's mode, angles, waves and V voltage. It stores mode 0, 1200 and 2400
// degrees, sine waves, V equal to U, and all channels on.
TEST(ZJNormalRead, JXAlwaysReadsCommonModeWithStandardAnglesAndSines)
{
    NormalZJSet s = Standard(OUT_MODE_SEPARATE);
    ZJNormalPanelValues in = Shown(s);
    in.mode = OUT_MODE_FREE_ANGLE;
    in.waveU = 2;
    in.volV = 100.0;
    ZJNormalFromPanelValues(in, POWER_MODEL_JX, U_DIS_MODE_PHASE, &s);
    EXPECT_EQ(s.OutMode, OUT_MODE_COMMON);
    EXPECT_EQ(s.AngleUV, 1200);
    EXPECT_EQ(s.AngleUW, 2400);
    EXPECT_EQ(s.WaveU, WAVE_SINE);
    EXPECT_EQ(s.VolV, s.VolU);
    EXPECT_EQ(s.OutChannel, OUT_CHANNEL_ALL);
}

}  // namespace
