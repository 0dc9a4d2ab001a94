/*
 * Clamps each harmonic group's amplitudes and phases to limits that tighten with harmonic order,
 * and turns a group's amplitude and phase tables into one synthesised period with its RMS and
 * peak. The checks report a reset but leave waveValid alone.
 */
#include "settings/HarmonicGroupChecks.h"

#include <algorithm>

#include "common/Records.h"
#include "numeric/HarmonicSynthesis.h"
#include "numeric/RangeReset.h"

namespace {

// The instrument limits each harmonic's amplitude (0.1 % of the fundamental) by its order.
struct HarmonicBand {
    int32_t firstOrder, lastOrder, percentMax;
};

// Orders 2 to THD_HARMONICS are covered, so index 0 of Percent and Angle (order 1) is never
// checked here.
constexpr HarmonicBand THDAmplitudeLimits[] = {
    {2, 9, 120},
    {10, 29, 70},
    {30, THD_HARMONICS, 30},
};

}  // namespace

int32_t DataTHDCheckOne(int32_t g)
{
    if (NumOutBound(g, THD_GROUPS - 1, 0))
        return 0;
    THDSet& set = gTHDSet[g];
    int32_t reset = 0;
    for (const HarmonicBand& band : THDAmplitudeLimits) {
        for (int32_t order = band.firstOrder; order <= band.lastOrder; order++) {
            // Order n sits at index n-1, and a value out of its band is reset to 0. For example,
            // order 12 set to 85 exceeds its limit of 70.
            reset |= ResetOutside(set.Percent[order - 1], band.percentMax, 0, 0);
            reset |= ResetOutside(set.Angle[order - 1], ANGLE_MAX, 0, 0);
        }
    }
    return reset;
}

int32_t DataTHDCheckAll()
{
    int32_t reset = 0;
    for (int32_t g = 0; g < THD_GROUPS; g++)
        reset |= DataTHDCheckOne(g);
    return reset;
}

int32_t DataTHDCalWaveOne(int32_t g)
{
    if (NumOutBound(g, THD_GROUPS - 1, 0))
        return 0;
    THDSet& set = gTHDSet[g];
    set.waveRms = Waver360MakeSinTHD(0, set.Percent, set.Angle, THD_HARMONICS, set.wave);
    // A peak below 0 is taken as 0, so a period that never rises above zero gives wavePeak 0.
    set.wavePeak = std::max(0, *std::max_element(std::begin(set.wave), std::end(set.wave)));
    set.waveValid = 1;
    return 1;
}
