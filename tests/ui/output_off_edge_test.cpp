// The output going off, against the simulated ZJW on its fake GPIB device and the real tick: however
// it goes off (the operator's switch, a state reply, an alarm), the readouts and the strip charts of
// all five measuring panels end at zero and stay there, also after the alarm is cleared; and only
// measured values are stored and shown: between the operator's click and the instrument's reply, and
// across a link lost and opened again while the output runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "CrossPanelIds.h"
#include "ListPanelIds.h"
#include "ProgramPanelsFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "RampPanelIds.h"
#include "StepPanelIds.h"
#include "link/CommConnect.h"
#include "platform/Odbc.h"
#include "settings/MeasurePoints.h"
#include "storage/MeasureDatabase.h"
#include "storage/MeasureRecordLog.h"
#include "support/SimulatedLink.h"
#include "tests/core/OdbcTestFolder.h"
#include "tests/core/TempWorkFolder.h"
#include "tests/sim/SimInstrument.h"
#include "ui/CommCallbacks.h"
#include "ui/DisplayInstall.h"
#include "ui/MeasureDisplay.h"
#include "ui/OutputCallbacks.h"
#include "ui/Tick.h"

namespace {

using namespace std::chrono_literals;

const auto* const gOdbcFolder = ::testing::AddGlobalTestEnvironment(new OdbcTestFolder);

using simulatedlink::LinkIdle;

constexpr int kStatePollTicks = 3 * STATUS_POLL_TICKS;

// What the instrument measures while its output runs, in its units, and as R1..R4 (voltage,
// current, frequency, power) show it.
constexpr int32_t kVolts = 2200, kAmps = 100, kHertz = 5000, kWatts = 2100;
const double kShown[MEASURE_GROUPS] = {220.0, 10.0, 50.0, 2.1};

const int kVoltReadouts[][2] = {{0, MAIN_PANEL_NUM_MEA_R1_U},
                                {1, STEP_PANEL_NUM_MEA_R1_U},
                                {2, LIST_PANEL_NUM_MEA_R1_U},
                                {3, RAMP_PANEL_NUM_MEA_R1_U},
                                {4, CROSS_PANEL_NUM_MEA_R1_U}};

void Tick()
{
    TIMER_50MS_CALLBACK(gMainPanel, MAIN_PANEL_TIMER, EVENT_TIMER_TICK, nullptr, 0, 0);
}

// The rows stored, and of them those that hold what the instrument measures; -1 each when the database
// cannot be read.
struct StoredRows {
    int64_t all = -1;
    int64_t measured = -1;
};

StoredRows RowsStored()
{
    std::string error;
    auto db = odbc::Connection::Open(std::string("DSN=") + MEASURE_DSN, &error);
    EXPECT_TRUE(db) << error;
    auto rows = db ? db->Prepare("SELECT COUNT(*), SUM(CASE WHEN Ua = 220.0 AND Ia = 10.0 AND Fa = 50.0 "
                                 "AND kPowera = 2.1 THEN 1 ELSE 0 END) FROM MeasureRecord")
                   : nullptr;
    if (!rows || !rows->Run() || !rows->Fetch())
        return {};
    return {.all = rows->ColumnInt(1), .measured = rows->ColumnInt(2)};
}

bool TickUntil(const std::function<bool()>& done, int maxTicks)
{
    return simulatedlink::TickUntil(done, maxTicks, Tick);
}

// Every trace of chart group r on measuring panel p.
std::vector<std::vector<double>> Traces(int32_t p, int32_t r)
{
    return GetStripChartTraces(MeasuringPanel(p), MeasureStripChart(p, r));
}

size_t ChartPoints()
{
    size_t points = 0;
    for (int32_t p = 0; p < MEASURING_PANELS; p++)
        for (int32_t r = 0; r < MEASURE_GROUPS; r++)
            for (const auto& trace : Traces(p, r))
                points += trace.size();
    return points;
}

double VoltsShown(int32_t p)
{
    double value = -1;
    GetCtrlVal(MeasuringPanel(kVoltReadouts[p][0]), kVoltReadouts[p][1], &value);
    return value;
}

class OutputOffEdge : public ProgramPanels {
protected:
    void SetUp() override
    {
        ProgramPanels::SetUp();
        InstallDisplayOps();
        ClearMeasureGraphAll();
        instrument_.Update([](sim::SimState& s) {
            for (int32_t p = 0; p < MEASURE_PHASES; p++) {
                s.status.measure[MEASURE_ITEM_VOL][p] = kVolts;
                s.status.measure[MEASURE_ITEM_CURR][p] = kAmps;
                s.status.measure[MEASURE_ITEM_FREQ][p] = kHertz;
                s.status.measure[MEASURE_ITEM_POWER][p] = kWatts;
            }
        });
        ASSERT_NO_FATAL_FAILURE(simulatedlink::ConnectAndAwaitInitialRead(instrument_, Tick));

        SwitchOutput();
        ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 1; }, kStatePollTicks));
        ASSERT_TRUE(
            TickUntil([] { return gArrMeasureOutput[MEASURE_ITEM_VOL][0] == kVolts; }, kStatePollTicks));
        // The charts run with the live values.
        Tick();
        Tick();
        EXPECT_EQ(ChartsNotEndingAt(kShown), "") << "while the output runs";
    }
    void TearDown() override
    {
        MeasureLogStop();
        CommConnectDeal(0);
        instrument_.Stop();
        ProgramPanels::TearDown();
    }

    static void SwitchOutput()
    {
        LED_OUTPUT_CALLBACK(gMainPanel, MAIN_PANEL_LED_OUTPUT, EVENT_LEFT_CLICK, nullptr, 0, 0);
    }

    // After a case that left the output off: on again, with the live values read back.
    static void SwitchOnAgain()
    {
        SwitchOutput();
        ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 1 && LinkIdle(); }, kStatePollTicks));
        ASSERT_TRUE(
            TickUntil([] { return gArrMeasureOutput[MEASURE_ITEM_VOL][0] == kVolts; }, kStatePollTicks));
    }

    // Each case starts with the output on and logging into a database of its own.
    static void LoggingAfresh()
    {
        if (gPowerInfo.outputOn != 1) {
            ASSERT_NO_FATAL_FAILURE(SwitchOnAgain());
        }
        std::remove(MEASURE_DB_FILE);
        MeasureLogStart(MEASURE_DB_FILE);
    }

    // The charts of the five panels whose traces do not all end at what group R1..R4 should end at.
    static std::string ChartsNotEndingAt(const double (&values)[MEASURE_GROUPS])
    {
        std::string wrong;
        for (int32_t p = 0; p < MEASURING_PANELS; p++)
            for (int32_t r = 0; r < MEASURE_GROUPS; r++)
                for (const auto& trace : Traces(p, r))
                    if (trace.empty() || trace.back() != values[r]) {
                        wrong += " panel " + std::to_string(p) + " R" + std::to_string(r + 1) + ": " +
                            (trace.empty() ? "empty" : std::to_string(trace.back()));
                        break;
                    }
        return wrong;
    }

    // Ticks until done() holds, at most maxTicks times, each tick at a new wall-clock second, so that
    // every store tick stores what it may; the records stored.
    static int StoringTicksUntil(const std::function<bool()>& done, int maxTicks)
    {
        int stores = 0;
        for (int i = 0; i < maxTicks && !done(); ++i) {
            gDateTimeLast.second = -1;
            pacedticks::TickOnce(Tick);
            stores += gDateTimeLast.second != -1 ? 1 : 0;
        }
        EXPECT_TRUE(done()) << "not within " << maxTicks << " ticks";
        return stores;
    }

    // One store tick's worth of ticks, each at a new second.
    static int StoringTicks()
    {
        const int64_t end = gTimerTick + 10;
        return StoringTicksUntil([end] { return gTimerTick == end; }, 10);
    }

    static void ExpectSwitchedOffShown(const std::string& when)
    {
        const double zero[MEASURE_GROUPS] = {};
        EXPECT_EQ(ChartsNotEndingAt(zero), "") << when;
        for (int32_t p = 0; p < MEASURING_PANELS; p++)
            EXPECT_EQ(VoltsShown(p), 0.0) << when << ": panel " << p;
        // A switched-off output adds no point: the charts stand where the output went off.
        const size_t points = ChartPoints();
        for (int i = 0; i < kStatePollTicks; ++i)
            Tick();
        EXPECT_EQ(ChartPoints(), points) << when;
        EXPECT_EQ(ChartsNotEndingAt(zero), "") << when << ", polls later";
    }

    TempWorkFolder folder_;
    sim::SimInstrument instrument_{POWER_MODEL_ZJW};
    PopupRecorder popups_;
};

// The operator's switch-off shows what a switched-off output shows; a trip, told by a state reply
// with or without an alarm, shows the same.
TEST_F(OutputOffEdge, EveryWayTheOutputGoesOffEndsTheChartsAtZero)
{
    struct Case {
        const char* name;
        std::function<void(sim::SimInstrument&)> goOff;
        int32_t alarm;
    };
    const Case cases[] = {
        {"switched off by the operator", [](sim::SimInstrument&) { SwitchOutput(); }, 0},
        {"off in a state reply",
         [](sim::SimInstrument& sim) { sim.Update([](sim::SimState& s) { s.status.outputOn = 0; }); }, 0},
        {"tripped by an alarm",
         [](sim::SimInstrument& sim) {
             sim.Update([](sim::SimState& s) {
                 s.status.outputOn = 0;
                 s.status.alarmCode = 14;
             });
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (gPowerInfo.outputOn != 1) {
            ASSERT_NO_FATAL_FAILURE(SwitchOnAgain());
            Tick();
            Tick();
            ASSERT_EQ(ChartsNotEndingAt(kShown), "") << "switched on again";
        }
        c.goOff(instrument_);
        ASSERT_TRUE(TickUntil([] { return gPowerInfo.outputOn == 0; }, kStatePollTicks));
        EXPECT_EQ(gPowerInfo.alarmOn, c.alarm);
        ExpectSwitchedOffShown(c.name);
        if (c.alarm == 1) {
            BT_CLEAR_ALARM_CALLBACK(gMainPanel, MAIN_PANEL_BT_CLEAR_ALARM, EVENT_COMMIT, nullptr, 0, 0);
            ASSERT_TRUE(TickUntil([] { return gPowerInfo.alarmOn == 0 && LinkIdle(); }, kStatePollTicks));
            ExpectSwitchedOffShown("after the alarm was cleared");
        }
    }
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_TRUE(popups_.seen.empty());
}

// Between the click that switches the output off and the instrument's reply the output still runs:
// the readouts and charts go on showing what was measured, and a record stored at a new second holds
// what was measured, never zeros; also when the reply is slow.
TEST_F(OutputOffEdge, NoRowOfZerosIsStoredBetweenTheClickAndTheReply)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds lateBy;
    };
    // The slow reply still comes within the wait for it (7 ticks over GPIB), so it is read as the
    // acknowledgement.
    const Case cases[] = {{"prompt reply", 0ms}, {"slow reply", 250ms}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoggingAfresh());
        // The tick stores at a tick count of 3 modulo 10: the click comes just before one.
        ASSERT_TRUE(TickUntil([] { return gTimerTick % 10 == 2; }, kStatePollTicks));
        if (c.lateBy > 0ms)
            instrument_.SetFault(sim::Fault::LateReply, 1, c.lateBy);
        SwitchOutput();
        int stores = 0;
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (gPowerInfo.outputOn == 1 && std::chrono::steady_clock::now() < end) {
            // Every store tick until the reply falls in a new wall-clock second.
            gDateTimeLast.second = -1;
            Tick();
            stores += gDateTimeLast.second != -1 ? 1 : 0;
            if (gPowerInfo.outputOn == 1) {
                for (int32_t p = 0; p < MEASURING_PANELS; p++)
                    ASSERT_EQ(VoltsShown(p), 220.0) << "panel " << p << ", before the reply";
                ASSERT_EQ(ChartsNotEndingAt(kShown), "") << "before the reply";
            }
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_EQ(gPowerInfo.outputOn, 0);
        EXPECT_GE(stores, 1) << "no second boundary fell between the click and the reply";
        ExpectSwitchedOffShown("after the reply");
        MeasureLogStop();

        const StoredRows rows = RowsStored();
        // Records of the seconds before the click are there as well.
        EXPECT_GE(rows.all, stores);
        EXPECT_EQ(rows.measured, rows.all) << "a record that holds no measurement";
    }
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_TRUE(popups_.seen.empty());
}

// The link goes while the output runs, and the operator connects again: until the new link has
// brought a measurement, the measurements are the zeros its close left, and none is stored. Records
// go on with the first measurement of the new link, which here comes once the operator has switched
// the output on again (the program switches off an output it finds running at connect).
TEST_F(OutputOffEdge, NoRowOfZerosIsStoredAcrossALinkLostAndOpenedAgain)
{
    struct Case {
        const char* name;
        std::function<void(sim::SimInstrument&)> lose;
        std::function<void(sim::SimInstrument&)> restore;
    };
    const Case cases[] = {
        {"the line dropped under the program",
         [](sim::SimInstrument& sim) { sim.SetFault(sim::Fault::Disconnect, 1); },
         [](sim::SimInstrument& sim) { sim.StartGpib(simulatedlink::kGpibAddress); }},
        {"disconnected by the operator",
         [](sim::SimInstrument&) {
             BT_COMM_CONNECT_CALLBACK(gMainPanel, MAIN_PANEL_BT_DISCONNECT, EVENT_COMMIT, nullptr, 0, 0);
         },
         [](sim::SimInstrument&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoggingAfresh());
        int before = StoringTicks();
        ASSERT_EQ(before, 1) << "the records before the loss";

        // Until the program finds the line gone, the records hold what was last measured.
        c.lose(instrument_);
        before +=
            StoringTicksUntil([] { return gPowerInfo.connected == 0; }, simulatedlink::kInitialReadTicks);
        ASSERT_EQ(gPowerInfo.outputOn, 1) << "the output flag outlives the link";
        c.restore(instrument_);
        BT_COMM_CONNECT_CALLBACK(gMainPanel, MAIN_PANEL_BT_CONNECT, EVENT_COMMIT, nullptr, 0, 0);
        ASSERT_EQ(gPowerInfo.connected, 1);
        EXPECT_EQ(StoringTicksUntil(
                      [] { return gCommInfo.normalDone == 1 && gPowerInfo.outputOn == 0 && LinkIdle(); },
                      simulatedlink::kInitialReadTicks),
                  0)
            << "records stored before the new link brought a measurement";

        SwitchOutput();
        const int after = StoringTicksUntil([] { return gArrMeasureOutput[MEASURE_ITEM_VOL][0] == kVolts; },
                                            kStatePollTicks) +
            StoringTicks();
        EXPECT_GE(after, 1) << "records did not go on with the new link's measurements";
        MeasureLogStop();

        const StoredRows rows = RowsStored();
        EXPECT_EQ(rows.all, before + after);
        EXPECT_EQ(rows.measured, rows.all) << "a record that holds no measurement";
    }
    EXPECT_EQ(gPowerInfo.connected, 1);
    EXPECT_TRUE(popups_.seen.empty());
}

}  // namespace
