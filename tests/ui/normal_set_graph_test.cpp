// The normal-settings preview as plotted, checked against the waves the settings describe.
#include <cmath>
#include <cstring>

#include "MainWindowFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "ui/NormalSetGraph.h"

namespace {

constexpr double PI = 3.14159265358979323846;
// Plot colours as 0xRRGGBB values.
constexpr int YELLOW = 0xFFFF00, GREEN = 0x00FF00, RED = 0xFF0000;

// Point i of a sine of the given peak, frequency and start phase over the 1/45 s window.
double Expected(double peak, double hz, double degrees, int i)
{
    const double t = i * (1.0 / 45.0) / 180.0;
    return peak * std::sin(2 * PI * hz * t + degrees * PI / 180.0);
}

class NormalSetGraph : public MainWindowTest {
protected:
    // Each test starts with the ZJW model and normal group 1; Group() returns that group for
    // editing.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        gPowerInfo.LastPowerModel = POWER_MODEL_ZJW;
        gCurrentNormalGroup = 1;
    }
    NormalZJSet& Group() { return gNormalZJSet[1]; }
    static std::vector<UiPlotRecord> Plots() { return GetGraphPlots(gMainPanel, MAIN_PANEL_GRAPH_NORMAL); }
    // Requires a manual y-axis that is symmetric about zero, and returns its upper bound.
    static double YRange()
    {
        int mode = -1;
        double min = 0, max = 0;
        GetAxisScalingMode(gMainPanel, MAIN_PANEL_GRAPH_NORMAL, VAL_LEFT_YAXIS, &mode, &min, &max);
        EXPECT_EQ(mode, VAL_MANUAL);
        EXPECT_DOUBLE_EQ(min, -max);
        return max;
    }
    // Point x values must equal their index, and y values must be within 0.01 of the sine.
    static void ExpectSine(const UiPlotRecord& plot, double peak, double hz, double degrees)
    {
        ASSERT_EQ(plot.y.size(), 180u);
        for (int i = 0; i < 180; i++) {
            const size_t at = static_cast<size_t>(i);
            EXPECT_NEAR(plot.x[at], i, 1e-12);
            EXPECT_NEAR(plot.y[at], Expected(peak, hz, degrees, i), 0.01) << "point " << i;
        }
    }
};

TEST_F(NormalSetGraph, CommonModeDrawsThreeSinesWUnderVUnderU)
{
    RefreshNormalSetGraph();
    const auto plots = Plots();
    ASSERT_EQ(plots.size(), 3u);
    EXPECT_EQ(plots[0].color, RED);
    EXPECT_EQ(plots[1].color, GREEN);
    EXPECT_EQ(plots[2].color, YELLOW);
    for (const UiPlotRecord& p : plots)
        EXPECT_EQ(p.style, VAL_FAT_LINE);
    ExpectSine(plots[2], 311.08, 50.0, 0.0);
    ExpectSine(plots[1], 311.08, 50.0, -120.0);
    ExpectSine(plots[0], 311.08, 50.0, -240.0);
    EXPECT_DOUBLE_EQ(YRange(), 450.0);
}

TEST_F(NormalSetGraph, At45HzOneCycleFillsTheWindow)
{
    // 4500 gives a 45 Hz plot, so exactly one cycle spans the 180 points: the peak falls at 45,
    // the zero at 90 and the trough at 135.
    Group().FreqU = 4500;
    RefreshNormalSetGraph();
    const UiPlotRecord u = Plots().at(2);
    EXPECT_NEAR(u.y[0], 0.0, 1e-9);
    EXPECT_NEAR(u.y[45], 311.08, 1e-3);
    EXPECT_NEAR(u.y[90], 0.0, 1e-3);
    EXPECT_NEAR(u.y[135], -311.08, 1e-3);
    EXPECT_LT(u.y[179], 0.0) << "the 181st point would close the cycle";
}

TEST_F(NormalSetGraph, SeparateModeRunsEachPhaseAtItsOwnFrequencyAndFixedAngles)
{
    // In separate mode, V runs at its own 60 Hz and W's volume of 1000 gives a 141.4 peak, while
    // the phases stay at -120 and -240 and AngleUV and AngleUW are ignored.
    Group().OutMode = OUT_MODE_SEPARATE;
    Group().FreqV = 6000;
    Group().VolW = 1000;
    Group().AngleUV = 450;  // used only in free-angle mode
    Group().AngleUW = 900;
    RefreshNormalSetGraph();
    const auto plots = Plots();
    ASSERT_EQ(plots.size(), 3u);
    ExpectSine(plots[1], 311.08, 60.0, -120.0);
    ExpectSine(plots[0], 141.4, 50.0, -240.0);
    ExpectSine(plots[2], 311.08, 50.0, 0.0);
}

TEST_F(NormalSetGraph, FreeAngleUsesTheAnglesAndUsFrequency)
{
    // Angles are held in tenths of a degree, so 900 and 1800 become -90 and -180; V takes U's 50
    // Hz rather than its own FreqV.
    Group().OutMode = OUT_MODE_FREE_ANGLE;
    Group().AngleUV = 900;
    Group().AngleUW = 1800;
    Group().FreqV = 6000;
    RefreshNormalSetGraph();
    const auto plots = Plots();
    ASSERT_EQ(plots.size(), 3u);
    ExpectSine(plots[1], 311.08, 50.0, -90.0);
    ExpectSine(plots[0], 311.08, 50.0, -180.0);
}

TEST_F(NormalSetGraph, SinglePhaseDrawsUAlone)
{
    Group().OutMode = OUT_MODE_SINGLE_PHASE;
    RefreshNormalSetGraph();
    const auto plots = Plots();
    ASSERT_EQ(plots.size(), 1u);
    EXPECT_EQ(plots[0].color, YELLOW);
}

TEST_F(NormalSetGraph, HarmonicPeakWidensTheYAxis)
{
    struct Case {
        int32_t peak;  // of the synthesised period, with an RMS of 1000
        double range;
    };
    // At 240.0 V: 2000 peaks at 480 V, 1250 at 300 V.
    const Case cases[] = {{2000, 600.0}, {1250, 450.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.peak);
        THDSet& g = gTHDSet[6];
        for (int i = 0; i < THD_WAVE_POINTS; i++)
            g.wave[i] = static_cast<int32_t>(std::lround(c.peak * std::sin(i * PI / 180.0)));
        g.waveRms = 1000;
        g.wavePeak = c.peak;
        g.waveValid = 1;
        Group().VolU = 2400;
        Group().FreqU = 4500;  // two degrees a point
        Group().WaveU = 7;
        RefreshNormalSetGraph();
        EXPECT_DOUBLE_EQ(YRange(), c.range);
        // Sampled from the group's period and scaled to the set voltage: its sample at 90 degrees.
        const UiPlotRecord u = Plots().at(2);
        EXPECT_NEAR(u.y[0], 0.0, 1e-9);
        EXPECT_NEAR(u.y[45], c.peak * 240.0 / 1000.0, 1e-9) << "point 45 sits at 90 degrees";
    }
}

TEST_F(NormalSetGraph, WaveformBeyondTheHarmonicGroupsIsDrawnAsASine)
{
    // Waveform 11 selects no harmonic group, so U falls back to the plain sine and the default
    // axis.
    Group().WaveU = 11;
    RefreshNormalSetGraph();
    ExpectSine(Plots().at(2), 311.08, 50.0, 0.0);
    EXPECT_DOUBLE_EQ(YRange(), 450.0);
}

TEST_F(NormalSetGraph, QZKSinglePhaseModeKeepsTheYAxis)
{
    // On QZK, V and W lead U by 120 and 240 degrees. In the single-V mode only the green V trace
    // is drawn, and the 600 axis set by hand is kept. On QZY the same mode draws a single yellow
    // trace and the axis returns to 450.
    gPowerInfo.LastPowerModel = POWER_MODEL_QZK;
    gNormalQZSet[1].OutMode = OUT_MODE_COMMON;
    RefreshNormalSetGraph();
    const auto three = Plots();
    ASSERT_EQ(three.size(), 3u);
    ExpectSine(three[1], 311.08, 50.0, 120.0);  // the QZ family's V leads
    ExpectSine(three[0], 311.08, 50.0, 240.0);
    EXPECT_DOUBLE_EQ(YRange(), 450.0);

    SetAxisScalingMode(gMainPanel, MAIN_PANEL_GRAPH_NORMAL, VAL_LEFT_YAXIS, VAL_MANUAL, -600.0, 600.0);
    gNormalQZSet[1].OutMode = OUT_MODE_QZ_V;
    RefreshNormalSetGraph();
    const auto plots = Plots();
    ASSERT_EQ(plots.size(), 1u);
    EXPECT_EQ(plots[0].color, GREEN);
    ExpectSine(plots[0], 311.08, 50.0, 120.0);
    EXPECT_DOUBLE_EQ(YRange(), 600.0);

    gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
    RefreshNormalSetGraph();
    ASSERT_EQ(Plots().size(), 1u);
    EXPECT_EQ(Plots()[0].color, YELLOW);
    EXPECT_DOUBLE_EQ(YRange(), 450.0);
}

TEST_F(NormalSetGraph, NoZJModeLeavesTheGraphAlone)
{
    // QZ_U is not a ZJ output mode, so the refresh leaves the earlier three traces in place, and
    // the new VolU never appears.
    RefreshNormalSetGraph();
    Group().OutMode = OUT_MODE_QZ_U;
    Group().VolU = 1000;
    RefreshNormalSetGraph();
    const auto plots = Plots();
    ASSERT_EQ(plots.size(), 3u);
    ExpectSine(plots[2], 311.08, 50.0, 0.0);
}

TEST_F(NormalSetGraph, ShowingTheSettingsRedrawsIt)
{
    RefreshNormalSetGraph();
    Group().OutMode = OUT_MODE_SINGLE_PHASE;
    // Moving the settings onto the panel redraws the preview, which now shows single-phase output.
    DataZJFromNormalVarToPanel();
    EXPECT_EQ(Plots().size(), 1u);
}

}  // namespace
