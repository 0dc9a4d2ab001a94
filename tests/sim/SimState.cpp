#include "tests/sim/SimState.h"

namespace sim {

SimState SimDefaultState()
{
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
    s.settings.system.OCP_Define = 100;
    s.settings.system.IfKeySound = 1;
    return s;
}

}  // namespace sim
