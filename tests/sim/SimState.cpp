/*
 * Builds the starting state. Everything is value-initialised to zero, then every normal group of
 * both families, every cross step and two system fields get fixed values.
 */
#include "tests/sim/SimState.h"

namespace sim {

SimState SimDefaultState()
{
    // The braces zero every field not set below, the status included, so the output starts off
    // with no alarm and in normal mode.
    SimState s{};
    for (NormalZJSet& g : s.settings.normal) {
        g.OutChannel = OUT_CHANNEL_ALL;
        g.VolU = g.VolV = g.VolW = 2200;
        g.FreqU = g.FreqV = g.FreqW = 5000;
        g.AngleUV = ANGLE_STANDARD_UV;
        g.AngleVW = ANGLE_STANDARD_UV;
        g.AngleUW = ANGLE_STANDARD_UW;
    }
    for (NormalQZSet& g : s.settings.qzNormal) {
        g.Vol = 2200;
        g.Freq = 500;
    }
    // The YQ's factory Cross program: eight dips of all phases to 10 % of 220 V, resuming at 90 %.
    s.settings.crossHead =
        CrossListSet{.StartNo = 0, .StopNo = CROSS_STEPS - 1, .CircleDegree = 1, .curNo = 0};
    for (CrossStep& c : s.settings.cross)
        c = CrossStep{.reserved = 0,
                      .OutChannel = OUT_CHANNEL_ALL,
                      .WaveU = WAVE_SINE,
                      .WaveV = WAVE_SINE,
                      .WaveW = WAVE_SINE,
                      .RatingVol = 2200,
                      .RatingFreq = 5000,
                      .RatingTime = 1000,
                      .CrossAngle = 0,
                      .DropVol = 220,
                      .KeepTime = 600,
                      .RiseTime = 1000,
                      .ResumeVol = 1980,
                      .EndTime = 1000};
    s.settings.system.OCP_Define = 100;
    s.settings.system.IfKeySound = 1;
    return s;
}

}  // namespace sim
