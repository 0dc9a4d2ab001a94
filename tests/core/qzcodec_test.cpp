/*
 * Checks the QZ link codec for both QZ models: which requests it builds and at what frame lengths,
 * which it refuses, how settings blocks are encoded and decoded, and how measurement, state and
 * output replies change the shared records and the display log. Most cases are tables passed to
 * helpers from CodecTestSupport (ExpectEncodes, ExpectRefuses, ExpectBlock, ExpectRejected, Rx).
 * Each fixture puts back a default-constructed DisplayOps after every test, because gDisplay is
 * global and would otherwise carry into the next test.
 */
#include <gtest/gtest.h>

#include "common/Records.h"
#include "link/CodecByModel.h"
#include "link/QZCodec.h"
#include "tests/core/CodecTestSupport.h"

using namespace codectest;

namespace {

class QZCodecTest : public ::testing::Test {
protected:
    // Every QZCodecTest starts as a QZK instrument; a test that needs QZY sets
    // gPowerInfo.LastPowerModel itself, as the encode test does.
    void SetUp() override { UseModel(POWER_MODEL_QZK); }
    void TearDown() override { gDisplay = DisplayOps{}; }
};

TEST_F(QZCodecTest, ServesBothQZModels)
{
    // Both QZ models must resolve to the very same transmit and receive functions, compared by
    // address.
    for (int32_t m : {POWER_MODEL_QZK, POWER_MODEL_QZY}) {
        EXPECT_EQ(CodecByModel(m).tx, &QZCommTx);
        EXPECT_EQ(CodecByModel(m).rx, &QZCommRx);
    }
}

// Every length in this table is 8 more than the data it carries. For example, a normal group read
// sends the one group byte (9) and gets back the 9-byte block that NormalRead builds (17), and the
// state reply of 11 holds the 3 bytes that StateReplies sends.
const EncodeCase kEncodeCases[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 0, 8, 9},
    {CMD_READ, SEL_NORMAL, 6, 9, 17},
    {CMD_READ, SEL_SYSTEM, 0, 8, 16},
    {CMD_WRITE, SEL_CURRENT_GROUP, 6, 9, 9},
    {CMD_WRITE, SEL_NORMAL, 6, 17, 9},
    {CMD_WRITE, SEL_SYSTEM, 0, 16, 9},
    {CMD_WRITE, SEL_ONLINE, 6, 12, 9},
    {CMD_OUTPUT, OUTPUT_OFF, 0, 8, 9},
    {CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 0, 8, 9},
    {CMD_OUTPUT, OUTPUT_ON, 0, 8, 9},
    {CMD_QUERY, QUERY_MEASURE_PHASE_A, 0, 8, 18},
    {CMD_QUERY, QUERY_MEASURE_BASIC, 0, 8, 38},
    {CMD_QUERY, QUERY_STATE, 0, 8, 11},
};

TEST_F(QZCodecTest, BuildsEveryRequestOfTheFamilyForBothModels)
{
    ExpectEncodes(kEncodeCases);
    // The same table runs again under QZY, so every row must build identically for both models.
    gPowerInfo.LastPowerModel = POWER_MODEL_QZY;
    ExpectEncodes(kEncodeCases);
}

// Groups run from 0 to 6, so group 7 is refused by read, write, current group and on-line alike,
// and 0xFFFFFFFF checks a value far past the range.
const Refused kRefused[] = {
    {CMD_READ, SEL_STEP, 0},
    {CMD_WRITE, SEL_LIST_ITEM, 0},
    {CMD_READ, SEL_THD, 0},
    {CMD_WRITE, SEL_THD_LOW, 0},
    {CMD_WRITE, SEL_MODE_STEP, 0},
    {CMD_WRITE, SEL_MODE_CROSS, 0},
    {CMD_READ, SEL_CROSS_HEAD, 0},
    {CMD_OUTPUT, OUTPUT_DC_ON, 0},
    {CMD_QUERY, QUERY_DC_STATE, 0},
    {CMD_QUERY, QUERY_DC_MEASURE, 0},
    {CMD_QUERY, QUERY_MEASURE_ALL, 0},
    {CMD_QUERY, QUERY_RESERVED, 0},
    {CMD_QUERY, QUERY_MODEL, 0},
    {CMD_READ, SEL_ONLINE, 0},
    // Seven groups only.
    {CMD_READ, SEL_NORMAL, 7},
    {CMD_WRITE, SEL_NORMAL, 7},
    {CMD_WRITE, SEL_CURRENT_GROUP, 7},
    {CMD_WRITE, SEL_ONLINE, 7},
    {CMD_WRITE, SEL_NORMAL, 0xFFFFFFFFu},
};

TEST_F(QZCodecTest, RefusesWhatTheFamilyDoesNotBuild)
{
    ExpectRefuses(kRefused);
}

// ---- Blocks both ways, by hand ----

const BlockCase kBlocks[] = {
    {"QZK normal group",
     POWER_MODEL_QZK,
     SEL_NORMAL,
     3,
     [] {
         // Vol 2200 goes out high byte first as 0x08,0x98 and Freq 600 as 0x02,0x58. VolLine is 0
         // here, but the decode check expects 3810, so the block read back fills it in rather than
         // carrying it.
         gNormalQZSet[3] = {.Freq = 600,
                            .Vol = 2200,
                            .VolLine = 0,
                            .VolLevel = 1,
                            .OutMode = OUT_MODE_QZ_V,
                            .UpUPer = 5,
                            .DownUPer = 10,
                            .volAdjRef = 0,
                            .volAdjHigh = 0,
                            .volAdjLow = 0};
     },
     {3, OUT_MODE_QZ_V, 0x08, 0x98, 0x02, 0x58, 5, 10, 1},
     [] {
         const NormalQZSet& g = gNormalQZSet[3];
         EXPECT_EQ(g.OutMode, OUT_MODE_QZ_V);
         EXPECT_EQ(g.Vol, 2200);
         EXPECT_EQ(g.VolLine, 3810);
         EXPECT_EQ(g.Freq, 600);
         EXPECT_EQ(g.UpUPer, 5);
         EXPECT_EQ(g.DownUPer, 10);
         EXPECT_EQ(g.VolLevel, 1);
         // Decoding a normal group block calls no display hook.
         EXPECT_TRUE(DisplayLog().empty());
     }},
    {"QZY normal group sends its single-phase mode",
     POWER_MODEL_QZY,
     SEL_NORMAL,
     0,
     [] {
         // The QZY block carries OUT_MODE_SINGLE_PHASE whatever OutMode holds. Here
         // OUT_MODE_COMMON is replaced on the way out, and the decode check expects the replaced
         // mode stored.
         gNormalQZSet[0] = {.Freq = 500,
                            .Vol = 1100,
                            .VolLine = 0,
                            .VolLevel = 0,
                            .OutMode = OUT_MODE_COMMON,
                            .UpUPer = 0,
                            .DownUPer = 0,
                            .volAdjRef = 0,
                            .volAdjHigh = 0,
                            .volAdjLow = 0};
     },
     {0, OUT_MODE_SINGLE_PHASE, 0x04, 0x4C, 0x01, 0xF4, 0, 0, 0},
     [] {
         EXPECT_EQ(gNormalQZSet[0].OutMode, OUT_MODE_SINGLE_PHASE);
         EXPECT_EQ(gNormalQZSet[0].Vol, 1100);
     }},
    {"system",
     POWER_MODEL_QZK,
     SEL_SYSTEM,
     0,
     [] {
         // OCP_Define 1234 travels as 0x04,0xD2 and UCompensation as 0x12,0x34, both high byte
         // first. instrumentLanguage is set to 1 but its place in the block is 0, so the decode
         // leaves it at 0.
         gSystemSet = {.UDisMode = U_DIS_MODE_LINE,
                       .UCompensation = 0x1234,
                       .instrumentLanguage = 1,
                       .StartRise = 25,
                       .IfKeySound = 1,
                       .OCP_Define = 1234};
     },
     {1, 0x04, 0xD2, 0, 25, 0x12, 0x34, 1},
     [] {
         EXPECT_EQ(gSystemSet.UDisMode, U_DIS_MODE_LINE);
         EXPECT_EQ(gSystemSet.OCP_Define, 1234);
         EXPECT_EQ(gSystemSet.StartRise, 25);
         EXPECT_EQ(gSystemSet.UCompensation, 0x1234);
         EXPECT_EQ(gSystemSet.IfKeySound, 1);
         EXPECT_EQ(gSystemSet.instrumentLanguage, 0) << "does not travel for this family";
     }},
    {"on-line values",
     POWER_MODEL_QZK,
     SEL_ONLINE,
     6,
     [] {
         // Only Vol and Freq travel, 3000 as 0x0B,0xB8 and 4500 as 0x11,0x94; this case passes
         // nullptr in place of a decode check.
         gNormalQZSet[6] = {.Freq = 4500,
                            .Vol = 3000,
                            .VolLine = 0,
                            .VolLevel = 0,
                            .OutMode = 0,
                            .UpUPer = 0,
                            .DownUPer = 0,
                            .volAdjRef = 0,
                            .volAdjHigh = 0,
                            .volAdjLow = 0};
     },
     {0x0B, 0xB8, 0x11, 0x94},
     nullptr},
    {"current group",
     POWER_MODEL_QZK,
     SEL_CURRENT_GROUP,
     6,
     [] {},
     {6},
     [] { EXPECT_EQ(gCurrentNormalGroup, 6); }},
};

// No SetUp picks a model here, since each BlockCase carries its own.
class QZBlockTest : public ::testing::TestWithParam<BlockCase> {
    void TearDown() override { gDisplay = DisplayOps{}; }
};

TEST_P(QZBlockTest, BothWays)
{
    ExpectBlock(GetParam());
}

// Each instance is named from its case's name through TestName.
INSTANTIATE_TEST_SUITE_P(Blocks, QZBlockTest, ::testing::ValuesIn(kBlocks),
                         [](const auto& test) { return TestName(test.param.name); });

// ---- Measurements, state and output ----

TEST_F(QZCodecTest, PhaseAMeasurementFillsPhaseUOnlyAndReadsThePowerUnsigned)
{
    // Phase B's voltage is set beforehand, so the check below shows that a phase A reply leaves
    // the other phases alone.
    gArrMeasureOutput[MEASURE_ITEM_VOL][1] = 77;
    // The 10 data bytes are an ignored first byte (0x99), voltage 0x0898 = 2200, current 0x000F =
    // 15, frequency 0x01F4 = 500 and three power bytes.
    const Bytes reply = linktest::MakeFrame(CMD_QUERY, QUERY_MEASURE_PHASE_A,
                                            {0x99, 0x08, 0x98, 0x00, 0x0F, 0x01, 0xF4, 0x80, 0x00, 0x00});
    ASSERT_EQ(Rx(CMD_QUERY, QUERY_MEASURE_PHASE_A, 0, reply), 1);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][0], 2200);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_CURR][0], 15);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_FREQ][0], 500);
    // Power bytes 0x80,0x00,0x00 give 8388608; read as a signed 24-bit value they would be
    // negative.
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_POWER][0], 8388608);
    EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][1], 77);
    EXPECT_TRUE(DisplayLog().empty()) << "shown only while the output is on";
}

TEST_F(QZCodecTest, BasicMeasurementIgnoresTheFirstByteOfEachPhase)
{
    // Three phases of 10 bytes each. Phase p gets voltage 0x0898 + p (2200 + p), so the phases can
    // be told apart, along with current 20, frequency 500 and power 0x010203.
    Bytes data(30, 0);
    for (int p = 0; p < 3; ++p) {
        uint8_t* b = data.data() + 10 * p;
        b[1] = 0x08, b[2] = static_cast<uint8_t>(0x98 + p);
        b[4] = 20;
        b[5] = 0x01, b[6] = 0xF4;
        b[7] = 0x01, b[8] = 0x02, b[9] = 0x03;
    }
    // The output is on, so the measurement refresh is expected in the display log.
    gPowerInfo.outputOn = 1;
    for (uint8_t noise : {uint8_t{0x00}, uint8_t{0xFF}}) {
        // Byte 0 of each phase is set to 0x00 and then 0xFF; the stored values must come out the
        // same both times.
        data[0] = data[10] = data[20] = noise;
        DisplayLog().clear();
        ASSERT_EQ(
            Rx(CMD_QUERY, QUERY_MEASURE_BASIC, 0, linktest::MakeFrame(CMD_QUERY, QUERY_MEASURE_BASIC, data)),
            1);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_VOL][p], 2200 + p);
            EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_CURR][p], 20);
            EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_FREQ][p], 500);
            EXPECT_EQ(gArrMeasureOutput[MEASURE_ITEM_POWER][p], 0x010203);
        }
        EXPECT_EQ(DisplayLog(), (Log{"DataQZFromMeasureToPanel"}));
    }
}

struct StateCase {
    uint8_t state;
    int32_t wasOn, outputOn, alarmOn;
    Log shown;
};

TEST_F(QZCodecTest, StateReplies)
{
    const StateCase cases[] = {
        {STATE_QZ_RUN_1, 0, 1, 0, {"RefreshOutputState"}},
        {STATE_QZ_RUN_2, 1, 1, 0, {"RefreshOutputState"}},
        // An output going off takes its live values off the readouts.
        {STATE_ALARM, 1, 0, 1, {"DataQZFromMeasureToPanel", "CalQZPowerUpDown(0)", "RefreshOutputState"}},
        // The XV family's running code means off here.
        {STATE_XV_RUN, 1, 0, 0, {"DataQZFromMeasureToPanel", "CalQZPowerUpDown(0)", "RefreshOutputState"}},
        {0x00, 0, 0, 0, {"RefreshOutputState"}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        gPowerInfo.outputOn = c.wasOn;
        // alarmOn starts opposite to the output, so each case shows whether the reply set or
        // cleared it.
        gPowerInfo.alarmOn = 1 - c.wasOn;
        DisplayLog().clear();
        // Every case sends the same two trailing bytes, 0x01 and 0x2C. The checks after the loop
        // expect alarmCode 300 (0x012C) and runDetail 1 from them.
        const Bytes reply = linktest::MakeFrame(CMD_QUERY, QUERY_STATE, {c.state, 0x01, 0x2C});
        ASSERT_EQ(Rx(CMD_QUERY, QUERY_STATE, 0, reply), 1);
        EXPECT_EQ(gPowerState.runState, c.state);
        EXPECT_EQ(gPowerInfo.outputOn, c.outputOn);
        EXPECT_EQ(gPowerInfo.alarmOn, c.alarmOn);
        EXPECT_EQ(DisplayLog(), c.shown);
    }
    EXPECT_EQ(gPowerState.alarmCode, 300);
    EXPECT_EQ(gPowerState.runDetail, 1);
}

TEST_F(QZCodecTest, OutputOnCountsTheSoftStartInWholeSeconds)
{
    const struct {
        int32_t startRise, seconds;
    } cases[] = {{0, 0}, {1, 1}, {10, 1}, {25, 3}};
    for (const auto& c : cases) {
        gSystemSet.StartRise = c.startRise;
        gPowerInfo.outputOn = 0;
        DisplayLog().clear();
        ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_ON, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_ON)), 1);
        EXPECT_EQ(gPowerInfo.riseCountdown, c.seconds) << c.startRise;
        EXPECT_EQ(gPowerInfo.outputOn, 1);
        EXPECT_EQ(DisplayLog(),
                  (Log{"DataQZFromNormalVarToPanel", "DataQZFromSystemVarToPanel", "RefreshOutputState"}));
    }
}

TEST_F(QZCodecTest, OutputOffZeroesTheMeasurementsAndClearsTheVoltageSteps)
{
    gPowerInfo.outputOn = 1;
    gPowerInfo.riseCountdown = 2;
    // Every measurement starts at 5, so the check below can see the off acknowledgement zero them
    // all.
    for (auto& item : gArrMeasureOutput)
        for (int32_t& v : item)
            v = 5;
    ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_OFF, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_OFF)), 1);
    EXPECT_EQ(gPowerInfo.outputOn, 0);
    EXPECT_EQ(gPowerInfo.riseCountdown, 0);
    for (auto& item : gArrMeasureOutput)
        for (int32_t v : item)
            EXPECT_EQ(v, 0);
    EXPECT_EQ(DisplayLog(),
              (Log{"DataQZFromNormalVarToPanel", "DataQZFromSystemVarToPanel", "DataQZFromMeasureToPanel",
                   "CalQZPowerUpDown(0)", "RefreshOutputState"}));

    DisplayLog().clear();
    // The output is already off here, so clearing the alarm only refreshes the output state.
    gPowerInfo.alarmOn = 1;
    ASSERT_EQ(Rx(CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_CLEAR_ALARM)), 1);
    EXPECT_EQ(gPowerInfo.alarmOn, 0);
    EXPECT_EQ(DisplayLog(), (Log{"RefreshOutputState"})) << "the output was already off";
}

TEST_F(QZCodecTest, WriteAcknowledgementsStoreNothing)
{
    for (int32_t sel : {SEL_CURRENT_GROUP, SEL_NORMAL, SEL_SYSTEM, SEL_ONLINE}) {
        // Each acknowledgement is checked against a snapshot of all records taken just before it.
        const auto before = linktest::RecordSnapshot::Take();
        ASSERT_EQ(Rx(CMD_WRITE, sel, 1, linktest::MakeAck(CMD_WRITE, sel)), 1);
        EXPECT_TRUE(before == linktest::RecordSnapshot::Take());
    }
    EXPECT_TRUE(DisplayLog().empty());
}

// ---- Rejections ----

Bytes NormalRead(uint8_t group)
{
    // The group byte, then 8 bytes of settings with voltage 0x0898 and frequency 0x01F4; the frame
    // is 17 bytes.
    return linktest::MakeFrame(CMD_READ, SEL_NORMAL, {group, 0, 0x08, 0x98, 0x01, 0xF4, 0, 0, 0});
}

// Each case gives the request that was sent, its parameter and a reply that must be refused. The
// mismatches include a group other than the one asked, a length belonging to the ZJ family, too
// short a reply, a failing status byte, and an acknowledgement to something the family never
// sends.
const RejectCase kRejects[] = {
    {"other group", CMD_READ, SEL_NORMAL, 3, NormalRead(4)},
    {"group past the seven", CMD_READ, SEL_NORMAL, 7, NormalRead(7)},
    {"ZJ-sized group", CMD_READ, SEL_NORMAL, 3, linktest::MakeFrame(CMD_READ, SEL_NORMAL, Bytes(27, 3))},
    {"nine bytes for a group", CMD_READ, SEL_NORMAL, 0, linktest::MakeFrame(CMD_READ, SEL_NORMAL, {0})},
    {"current group past the seven", CMD_READ, SEL_CURRENT_GROUP, 0,
     linktest::MakeFrame(CMD_READ, SEL_CURRENT_GROUP, {7})},
    {"ZJ-sized system", CMD_READ, SEL_SYSTEM, 0, linktest::MakeFrame(CMD_READ, SEL_SYSTEM, Bytes(7, 0))},
    {"bad checksum", CMD_READ, SEL_NORMAL, 3,
     [] {
         Bytes f = NormalRead(3);
         // In the 17-byte frame, index 15 is the second-to-last byte, the same checksum position
         // the scheduler tests corrupt with size() - 2.
         f[15] ^= 1;
         return f;
     }()},
    {"ZJ-sized state", CMD_QUERY, QUERY_STATE, 0,
     linktest::MakeFrame(CMD_QUERY, QUERY_STATE, Bytes(29, 0x85))},
    {"basic measurement short", CMD_QUERY, QUERY_MEASURE_BASIC, 0,
     linktest::MakeFrame(CMD_QUERY, QUERY_MEASURE_BASIC, Bytes(10, 0))},
    {"full measurement the family lacks", CMD_QUERY, QUERY_MEASURE_ALL, 0,
     linktest::MakeFrame(CMD_QUERY, QUERY_MEASURE_ALL, Bytes(55, 0))},
    {"ack not OK", CMD_WRITE, SEL_NORMAL, 0, linktest::MakeAck(CMD_WRITE, SEL_NORMAL, 1)},
    {"output ack not OK", CMD_OUTPUT, OUTPUT_OFF, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_OFF, 2)},
    {"ack to a mode the family lacks", CMD_WRITE, SEL_MODE_STEP, 0,
     linktest::MakeAck(CMD_WRITE, SEL_MODE_STEP)},
    {"ack to a DC output", CMD_OUTPUT, OUTPUT_DC_ON, 0, linktest::MakeAck(CMD_OUTPUT, OUTPUT_DC_ON)},
};

// Rejection cases all run as QZK, set in SetUp.
class QZRejectTest : public ::testing::TestWithParam<RejectCase> {
protected:
    void SetUp() override { UseModel(POWER_MODEL_QZK); }
    void TearDown() override { gDisplay = DisplayOps{}; }
};

TEST_P(QZRejectTest, BadReplyChangesNothing)
{
    ExpectRejected(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Replies, QZRejectTest, ::testing::ValuesIn(kRejects),
                         [](const auto& test) { return TestName(test.param.name); });

}  // namespace
