// The output flags that every family's replies set: an output that goes off, whichever reply says so,
// takes its live values off the readouts, as the output-off acknowledgement does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Records.h"
#include "link/CodecReplies.h"
#include "tests/core/LinkTestSupport.h"

namespace {

using Log = std::vector<std::string>;

void FillMeasurements()
{
    for (auto& item : gArrMeasureOutput)
        for (int32_t& value : item)
            value = 2200;
}

bool MeasurementsZero()
{
    for (const auto& item : gArrMeasureOutput)
        for (int32_t value : item)
            if (value != 0)
                return false;
    return true;
}

TEST(CodecReplies, AnOutputGoingOffClearsTheReadoutsOfItsFamily)
{
    struct Case {
        int32_t model;
        int32_t wasOn, outputOn, alarmOn;
        bool cleared;
        Log shown;
    };
    const Log qz = {"DataQZFromMeasureToPanel", "CalQZPowerUpDown(0)"};
    const Log zj = {"DataZJFromMeasureToPanel"};
    const Case cases[] = {
        // An alarm trips the output, or a state reply finds it off.
        {POWER_MODEL_ZJW, 1, 0, 1, true, zj},
        {POWER_MODEL_ZJW, 1, 0, 0, true, zj},
        {POWER_MODEL_YQ, 1, 0, 1, true, zj},
        {POWER_MODEL_XVW, 1, 0, 1, true, zj},
        {POWER_MODEL_JX, 1, 0, 0, true, zj},
        {POWER_MODEL_QZK, 1, 0, 1, true, qz},
        {POWER_MODEL_QZY, 1, 0, 0, true, qz},
        // No change of the output: the readouts keep what they show.
        {POWER_MODEL_ZJW, 1, 1, 0, false, {}},
        {POWER_MODEL_ZJW, 0, 0, 1, false, {}},
        {POWER_MODEL_QZK, 0, 1, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << " from " << c.wasOn << " to " << c.outputOn
                                        << "/" << c.alarmOn);
        ResetGlobalRecords();
        linktest::InstallDisplayRecorder();
        gPowerInfo.LastPowerModel = c.model;
        gPowerInfo.outputOn = c.wasOn;
        FillMeasurements();
        CodecSetOutputFlags(c.outputOn, c.alarmOn);
        EXPECT_EQ(gPowerInfo.outputOn, c.outputOn);
        EXPECT_EQ(gPowerInfo.alarmOn, c.alarmOn);
        EXPECT_EQ(MeasurementsZero(), c.cleared);
        EXPECT_EQ(linktest::DisplayLog(), c.shown);
    }
}

}  // namespace
