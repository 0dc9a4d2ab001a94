// Connected to a simulated ZJW, the main window takes the instrument's model, shows its group in
// force and draws that group's preview.
#include <algorithm>

#include "MainWindowFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "link/CommConnect.h"
#include "support/SimulatedLink.h"
#include "tests/sim/SimInstrument.h"
#include "ui/DisplayInstall.h"

namespace {

// Uses MainWindowTest as it stands, under its own name.
class MainWindowLink : public MainWindowTest { };

TEST_F(MainWindowLink, ShowsTheInstrumentsGroupAndItsPreview)
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    instrument.Update([](sim::SimState& s) {
        // Group 2 with distinct voltage and frequency, so the window must show the instrument's
        // group rather than its own.
        s.settings.currentGroup = 2;
        s.settings.normal[2].VolU = 1234;
        s.settings.normal[2].FreqU = 6000;
    });
    InstallDisplayOps();
    gPowerInfo.LastPowerModel = POWER_MODEL_QZK;  // the operator's last choice, replaced on identification
    simulatedlink::ConnectOverGpib(instrument);
    // The link LED lights once the initial read has ended.
    ASSERT_TRUE(simulatedlink::TickUntil([] { return IntVal(gMainPanel, MAIN_PANEL_LED_COMM) == 1; },
                                         simulatedlink::kInitialReadTicks))
        << "the initial read did not end";

    EXPECT_EQ(gPowerInfo.LastPowerModel, POWER_MODEL_ZJW);
    EXPECT_EQ(Attr(gMainPanel, MAIN_PANEL_GROUP_ZJ, ATTR_VISIBLE), 1);
    EXPECT_EQ(TabShown(MAIN_PANEL_TAB_SET, SET_TAB_NORMAL_WAVE), 1);
    EXPECT_EQ(IntVal(gTabNormalSet, TAB_NORMAL_RING_GROUP), 2);
    // Raw tenths shown as units: 1234 gives 123.4 and 6000 gives 60.0.
    EXPECT_DOUBLE_EQ(DoubleVal(gMainPanel, MAIN_PANEL_NUM_VOL_U), 123.4);
    EXPECT_DOUBLE_EQ(DoubleVal(gMainPanel, MAIN_PANEL_NUM_FREQ_U), 60.0);
    const auto plots = GetGraphPlots(gMainPanel, MAIN_PANEL_GRAPH_NORMAL);
    ASSERT_EQ(plots.size(), 3u);
    // The third plot's peak is 123.4 × 1.414 ≈ 174.5, allowed to differ by 0.5.
    const double peak = *std::max_element(plots[2].y.begin(), plots[2].y.end());
    EXPECT_NEAR(peak, 0.1414 * 1234, 0.5);

    // Closes the link before the simulated instrument stops.
    CommConnectDeal(0);
    instrument.Stop();
}

}  // namespace
