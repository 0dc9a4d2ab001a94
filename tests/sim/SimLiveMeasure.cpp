/*
 * Fills the measurement table of the simulated status from its settings. The table is cleared
 * first. Only while the output is on does each phase get the current normal group's set voltage
 * less a load drop, a slowly rippling current, and the power, factor and peak values derived from
 * them.
 */
#include "tests/sim/SimLiveMeasure.h"

#include <cmath>
#include <cstring>

namespace sim {

void SimLiveMeasure(SimState& state, bool qzFamily, int32_t second)
{
    SimStatus& st = state.status;
    std::memset(st.measure, 0, sizeof st.measure);
    if (st.outputOn != 1)
        return;
    const SimSettings& s = state.settings;
    int32_t volts[MEASURE_PHASES];
    int32_t freq;
    if (qzFamily) {
        // An out-of-range current group falls back to group 0 instead of indexing past the array.
        const NormalQZSet& g =
            s.qzNormal[s.currentGroup >= 0 && s.currentGroup < QZ_NORMAL_GROUPS ? s.currentGroup : 0];
        volts[0] = volts[1] = volts[2] = g.Vol;
        freq = g.Freq;
    } else {
        const NormalZJSet& g =
            s.normal[s.currentGroup >= 0 && s.currentGroup < ZJ_NORMAL_GROUPS ? s.currentGroup : 0];
        volts[0] = g.VolU;
        volts[1] = g.VolV;
        volts[2] = g.VolW;
        freq = g.FreqU;
    }
    for (int p = 0; p < MEASURE_PHASES; ++p) {
        const double ripple = std::sin(second / 7.0 + p * 2.1);
        // With the default 2200, second 0 and phase 0 give ripple 0, current 100, voltage 2200 -
        // 100/20 = 2195, VA 2195, power 2195*95/100 = 2085 and peak 141.
        const int32_t current = static_cast<int32_t>(100 + 8 * p + 6 * ripple);  // 0.1 A
        const int32_t volt = volts[p] - static_cast<int32_t>(current / 20);      // drop under load, 0.1 V
        st.measure[MEASURE_ITEM_VOL][p] = volt;
        st.measure[MEASURE_ITEM_CURR][p] = current;
        st.measure[MEASURE_ITEM_FREQ][p] = freq;
        st.measure[MEASURE_ITEM_VA][p] = volt * current / 100;                          // W
        st.measure[MEASURE_ITEM_POWER][p] = st.measure[MEASURE_ITEM_VA][p] * 95 / 100;  // W
        st.measure[MEASURE_ITEM_PF][p] = 950;
        st.measure[MEASURE_ITEM_CF][p] = 1414;
        st.measure[MEASURE_ITEM_IPK][p] = current * 1414 / 1000;
    }
}

}  // namespace sim
