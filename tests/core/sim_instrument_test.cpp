// The simulated instrument is the oracle of the link tests: these check it against frames written
// out by hand, independently of the program's codec.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/Codes.h"
#include "link/Port.h"
#include "tests/core/LinkTestSupport.h"
#include "tests/sim/SimInstrument.h"
#include "tests/sim/SimLink.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// Frame checksum: the low byte of the sum of every byte after the start byte and before the sum
// byte, which sits just before the final 0x7D. For the model query, 00+08+01+F0+ED = 0x1E6, which
// keeps 0xE6.
uint8_t Sum(const Bytes& f)
{
    unsigned s = 0;
    for (size_t i = 1; i + 2 < f.size(); ++i)
        s += f[i];
    return static_cast<uint8_t>(s);
}

// Builds a frame of the given total length. The start byte goes at 0, a zero at 1, the length at
// 2, address 1 at 3, kind at 4 and selector at 5. The listed bytes go at their indices and every
// other byte is zero. The last two bytes are always rewritten with the sum and the end byte.
Bytes WithData(int kind, int selector, int length, const std::vector<std::pair<int, uint8_t>>& bytes)
{
    Bytes f(static_cast<size_t>(length), 0);
    f[0] = 0x7B;
    f[2] = static_cast<uint8_t>(length);
    f[3] = 1;
    f[4] = static_cast<uint8_t>(kind);
    f[5] = static_cast<uint8_t>(selector);
    for (const auto& [at, value] : bytes)
        f[static_cast<size_t>(at)] = value;
    f[f.size() - 2] = Sum(f);
    f.back() = 0x7D;
    return f;
}

// A request with the given data bytes and nothing else.
Bytes Request(int kind, int selector, std::initializer_list<uint8_t> data = {}, int address = 1)
{
    std::vector<std::pair<int, uint8_t>> bytes;
    int at = 6;
    for (uint8_t value : data)
        bytes.emplace_back(at++, value);
    // Request frames are 8 bytes plus their data: six header bytes, the data from index 6, then
    // the sum and the end byte.
    Bytes f = WithData(kind, selector, 8 + static_cast<int>(data.size()), bytes);
    f[3] = static_cast<uint8_t>(address);
    // WithData summed with address 1, so the sum must be taken again after the address is replaced
    // or the frame would count as broken.
    f[f.size() - 2] = Sum(f);
    return f;
}

// Accepts a frame only when it has the 8 framing bytes, its length byte equals its size, its sum
// matches and it ends with 0x7D.
bool SumValid(const Bytes& f)
{
    return f.size() >= 8 && f[2] == f.size() && f[f.size() - 2] == Sum(f) && f.back() == 0x7D;
}

// Each test gets its own simulated instrument on the TCP port returned by StartTcp. The client
// connects to it through the program's own LAN port functions.
class SimTcp : public ::testing::Test {
protected:
    // Tests for other models call TearDown and then Start again. Assigning instrument_ destroys
    // the old instrument after the new one exists. A failed ASSERT here returns only from Start,
    // but gtest has already marked the test failed.
    void Start(int32_t model = POWER_MODEL_ZJW)
    {
        instrument_ = std::make_unique<sim::SimInstrument>(model);
        port_ = instrument_->StartTcp();
        ASSERT_NE(port_, 0);
        ASSERT_EQ(linktest::PortLanOpenSettled("127.0.0.1", port_, &socket_), 0);
    }
    void SetUp() override { Start(); }
    // gtest calls this again after a test that called it itself, and that second call closes the
    // second connection.
    void TearDown() override
    {
        if (socket_ >= 0)
            PortLanClose(socket_);
    }
    // Writes the whole request, then hands reads of the same socket to sim::CollectReply with want
    // and timeout. Tests that expect silence ask for one byte with a short timeout and check that
    // the result is empty.
    Bytes Exchange(const Bytes& request, size_t want, std::chrono::milliseconds timeout = 1s)
    {
        PortLanWriteBuff(socket_, static_cast<int32_t>(request.size()), request.data());
        return sim::CollectReply(
            [this](int32_t* length, uint8_t* buffer) { return PortLanReadBuff(socket_, length, buffer); },
            want, timeout);
    }

    // The instrument under test; Update changes its state and State reads it back.
    std::unique_ptr<sim::SimInstrument> instrument_;
    // Stays 0 until StartTcp returns the listening port.
    uint16_t port_ = 0;
    // -1 while no client is open, which TearDown checks before closing.
    int32_t socket_ = -1;
};

TEST_F(SimTcp, AnswersTheModelQueryOfTheHandWrittenExample)
{
    // Comparing with Request checks the helper against the hand-written frame as well.
    const Bytes query{0x7B, 0x00, 0x08, 0x01, 0xF0, 0xED, 0xE6, 0x7D};
    ASSERT_EQ(query, Request(CMD_QUERY, QUERY_MODEL));
    const Bytes reply = Exchange(query, 24);
    ASSERT_EQ(reply.size(), 24u);
    // The reply echoes the kind and selector with length 0x18 = 24, and the model string fills
    // bytes 6 to 16.
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 6), (Bytes{0x7B, 0x00, 0x18, 0x01, 0xF0, 0xED}));
    EXPECT_EQ(std::string(reply.begin() + 6, reply.begin() + 17), "WZZJ100A-AC");
    EXPECT_TRUE(SumValid(reply));
}

TEST_F(SimTcp, AcknowledgesOutputOnWithTheHandWrittenFrame)
{
    // Status 0 sits at index 6, and the sum 0x09+0x01+0x0F+0xFF+0x00 = 0x118 keeps 0x18.
    EXPECT_EQ(Exchange(Request(CMD_OUTPUT, OUTPUT_ON), 9),
              (Bytes{0x7B, 0x00, 0x09, 0x01, 0x0F, 0xFF, 0x00, 0x18, 0x7D}));
    EXPECT_EQ(instrument_->State().status.outputOn, 1);
}

TEST_F(SimTcp, StateReplyFollowsOutputAndAlarm)
{
    const Bytes stateQuery = Request(CMD_QUERY, QUERY_STATE);
    Bytes reply = Exchange(stateQuery, 37);
    ASSERT_EQ(reply.size(), 37u);
    EXPECT_TRUE(SumValid(reply));
    // A fresh instrument reports the simulator's own stopped state.
    EXPECT_EQ(reply[6], sim::SIM_STATE_STOPPED);

    Exchange(Request(CMD_OUTPUT, OUTPUT_ON), 9);
    EXPECT_EQ(Exchange(stateQuery, 37).at(6), STATE_NORMAL_RUN);

    // With an alarm code set, the state byte becomes the ZJ alarm state and the code follows
    // big-endian, 0x0135 as 0x01 0x35.
    instrument_->Update([](sim::SimState& s) { s.status.alarmCode = 0x0135; });
    reply = Exchange(stateQuery, 37);
    EXPECT_EQ(reply.at(6), STATE_ZJ_ALARM);
    EXPECT_EQ(reply.at(7), 0x01);
    EXPECT_EQ(reply.at(8), 0x35);

    // In alarm the output does not come on; clearing the alarm leaves it off.
    EXPECT_EQ(Exchange(Request(CMD_OUTPUT, OUTPUT_ON), 9).at(6), 1);
    EXPECT_EQ(Exchange(Request(CMD_OUTPUT, OUTPUT_CLEAR_ALARM), 9).at(6), 0);
    EXPECT_EQ(Exchange(stateQuery, 37).at(6), sim::SIM_STATE_STOPPED);
}

TEST_F(SimTcp, StateReplyOfARunningListCarriesItsProgress)
{
    instrument_->Update([](sim::SimState& s) {
        // Each field is given distinct bytes so that its position and byte order show in the
        // reply. runCycle lands at 8 to 10, step number 42 of index 1 at 19 to 20, and the elapsed
        // time of index 2 at 29 to 31.
        s.status.runCycle = 0x010203;
        s.status.stepNo[1] = 42;
        s.status.stepElapsed[2] = 0x0A0B0C;
    });
    // Selecting the list mode before switching output on makes the state read as a running list.
    Exchange(Request(CMD_WRITE, SEL_MODE_LIST), 9);
    Exchange(Request(CMD_OUTPUT, OUTPUT_ON), 9);
    const Bytes reply = Exchange(Request(CMD_QUERY, QUERY_STATE), 37);
    ASSERT_EQ(reply.size(), 37u);
    EXPECT_EQ(reply[6], STATE_LIST_RUN);
    EXPECT_EQ(Bytes(reply.begin() + 8, reply.begin() + 11), (Bytes{1, 2, 3}));
    EXPECT_EQ(Bytes(reply.begin() + 19, reply.begin() + 21), (Bytes{0, 42}));
    EXPECT_EQ(Bytes(reply.begin() + 29, reply.begin() + 32), (Bytes{0x0A, 0x0B, 0x0C}));
}

TEST_F(SimTcp, MeasurementsTravelInTheirWireEncodings)
{
    instrument_->Update([](sim::SimState& s) {
        // 2201 travels as 0x08 0x99. -1000 travels as a sign bit plus magnitude, 0x80 0x03 0xE8
        // with 1000 = 0x3E8, and the third phase's VA and Ipk land at 52 to 54 and 59 to 60.
        s.status.measure[MEASURE_ITEM_VOL][0] = 2201;
        s.status.measure[MEASURE_ITEM_POWER][0] = -1000;
        s.status.measure[MEASURE_ITEM_VA][2] = 0x123456;
        s.status.measure[MEASURE_ITEM_IPK][2] = 77;
    });
    const Bytes reply = Exchange(Request(CMD_QUERY, QUERY_MEASURE_ALL), 63);
    ASSERT_EQ(reply.size(), 63u);
    EXPECT_TRUE(SumValid(reply));
    EXPECT_EQ(Bytes(reply.begin() + 7, reply.begin() + 9), (Bytes{0x08, 0x99}));
    EXPECT_EQ(Bytes(reply.begin() + 13, reply.begin() + 16), (Bytes{0x80, 0x03, 0xE8}));
    EXPECT_EQ(Bytes(reply.begin() + 52, reply.begin() + 55), (Bytes{0x12, 0x34, 0x56}));
    EXPECT_EQ(Bytes(reply.begin() + 59, reply.begin() + 61), (Bytes{0x00, 77}));
}

TEST_F(SimTcp, NormalGroupWrittenIsReadBackAndHeld)
{
    // Data bytes: group 3 at 6, separate mode at 7, channel mask 5 at 8, rise time 0x000B = 11 at
    // 9 to 10. VolU 0x0898 = 2200 is at 18 to 19, FreqU 0x1770 = 6000 at 20 to 21, WaveU 2 at 22
    // and VolW 0x044C = 1100 at 28 to 29.
    const Bytes write = WithData(CMD_WRITE, SEL_NORMAL, 35,
                                 {{6, 3},
                                  {7, OUT_MODE_SEPARATE},
                                  {8, 5},
                                  {9, 0x00},
                                  {10, 0x0B},
                                  {18, 0x08},
                                  {19, 0x98},
                                  {20, 0x17},
                                  {21, 0x70},
                                  {22, 2},
                                  {28, 0x04},
                                  {29, 0x4C}});
    EXPECT_EQ(Exchange(write, 9).at(6), 0);
    const sim::SimState state = instrument_->State();
    EXPECT_EQ(state.settings.normal[3].VolU, 2200);
    EXPECT_EQ(state.settings.normal[3].FreqU, 6000);
    EXPECT_EQ(state.settings.normal[3].WaveU, 2);
    EXPECT_EQ(state.settings.normal[3].VolW, 1100);
    EXPECT_EQ(state.settings.normal[3].RiseTime, 11);
    EXPECT_EQ(state.settings.normal[3].OutChannel, 5);

    const Bytes read = Exchange(Request(CMD_READ, SEL_NORMAL, {3}), 35);
    ASSERT_EQ(read.size(), 35u);
    // Reading group 3 back must return the same data bytes, 6 through 32, that were written.
    EXPECT_EQ(Bytes(read.begin() + 6, read.begin() + 33), Bytes(write.begin() + 6, write.begin() + 33));
    EXPECT_TRUE(SumValid(read));
}

TEST_F(SimTcp, NegativeStepValuesTravelAsSignAndMagnitude)
{
    instrument_->Update([](sim::SimState& s) {
        // The top bit marks the sign and the rest holds the magnitude: -100 as 0x80 0x64, and -300
        // as 0x81 0x2C since 300 = 0x12C.
        s.settings.step.VolStepU = -100;
        s.settings.step.FreqStepW = -300;
    });
    const Bytes reply = Exchange(Request(CMD_READ, SEL_STEP), 60);
    ASSERT_EQ(reply.size(), 60u);
    EXPECT_EQ(Bytes(reply.begin() + 15, reply.begin() + 17), (Bytes{0x80, 0x64}));
    EXPECT_EQ(Bytes(reply.begin() + 49, reply.begin() + 51), (Bytes{0x81, 0x2C}));

    // The read reply becomes a write by changing the kind byte and recomputing the sum at index
    // 58, size 60 minus 2. The step block is cleared first, so the checks prove the write restored
    // the negatives.
    Bytes write = reply;
    write[4] = CMD_WRITE;
    write[58] = Sum(write);
    instrument_->Update([](sim::SimState& s) { s.settings.step = {}; });
    EXPECT_EQ(Exchange(write, 9).at(6), 0);
    EXPECT_EQ(instrument_->State().settings.step.VolStepU, -100);
    EXPECT_EQ(instrument_->State().settings.step.FreqStepW, -300);
}

TEST_F(SimTcp, HarmonicHalvesMakeUpTheWholeGroup)
{
    // Both halves address group 4. In the 89-byte low half, byte 8 is Percent[1] and bytes 85 to
    // 86 are Angle[20] (0x012C = 300). In the 85-byte high half, byte 8 is Percent[21] and 81 to
    // 82 are Angle[39].
    Bytes low = WithData(CMD_WRITE, SEL_THD_LOW, 89, {{6, 4}, {7, 0}, {8, 50}, {85, 0x01}, {86, 0x2C}});
    Bytes high = WithData(CMD_WRITE, SEL_THD_HIGH, 85, {{6, 4}, {7, 0}, {8, 9}, {81, 0}, {82, 7}});
    EXPECT_EQ(Exchange(low, 9).at(6), 0);
    EXPECT_EQ(Exchange(high, 9).at(6), 0);
    const THDSet thd = instrument_->State().settings.thd[4];
    EXPECT_EQ(thd.Percent[1], 50);
    EXPECT_EQ(thd.Angle[20], 300);
    EXPECT_EQ(thd.Percent[21], 9);
    EXPECT_EQ(thd.Angle[39], 7);

    // The 165-byte whole read puts Percent[1] at 8, Percent[21] at 4 × 21 + 4 = 88 and Angle[39]'s
    // low byte at 162.
    const Bytes whole = Exchange(Request(CMD_READ, SEL_THD, {4}), 165);
    ASSERT_EQ(whole.size(), 165u);
    EXPECT_EQ(whole[8], 50);
    EXPECT_EQ(whole[4 * 21 + 4], 9);
    EXPECT_EQ(whole[162], 7);
}

TEST_F(SimTcp, ListAndRampStepsAreHeldPerIndex)
{
    instrument_->Update([](sim::SimState& s) {
        // List item 99 and ramp item 0 are both held. The list Wave of phase 2 shows at byte 33,
        // and ramp FreqStop 6000 of phase 1 shows as 0x17 0x70 at 26 to 27.
        s.settings.list[99].phase[2].Wave = 3;
        s.settings.ramp[0].phase[1].FreqStop = 6000;
    });
    const Bytes list = Exchange(Request(CMD_READ, SEL_LIST_ITEM, {99}), 36);
    ASSERT_EQ(list.size(), 36u);
    EXPECT_EQ(list[6], 99);
    EXPECT_EQ(list[33], 3);
    const Bytes ramp = Exchange(Request(CMD_READ, SEL_RAMP_ITEM, {0}), 48);
    ASSERT_EQ(ramp.size(), 48u);
    EXPECT_EQ(Bytes(ramp.begin() + 26, ramp.begin() + 28), (Bytes{0x17, 0x70}));
}

TEST_F(SimTcp, SystemBlockOfTheZJWCarriesCompensation)
{
    instrument_->Update([](sim::SimState& s) { s.settings.system.UCompensation = 0x0102; });
    const Bytes reply = Exchange(Request(CMD_READ, SEL_SYSTEM), 15);
    ASSERT_EQ(reply.size(), 15u);
    // 0x0102 appears big-endian at 9 to 10 of the 15-byte system block.
    EXPECT_EQ(Bytes(reply.begin() + 9, reply.begin() + 11), (Bytes{0x01, 0x02}));
}

TEST_F(SimTcp, SystemBlockOfTheZJHSendsNoCompensation)
{
    // Closes the ZJW connection before a ZJH instrument takes its place.
    TearDown();
    Start(POWER_MODEL_ZJH);
    instrument_->Update([](sim::SimState& s) { s.settings.system.UCompensation = 0x0102; });
    const Bytes reply = Exchange(Request(CMD_READ, SEL_SYSTEM), 15);
    ASSERT_EQ(reply.size(), 15u);
    // The same field set on the ZJH leaves those two bytes zero.
    EXPECT_EQ(Bytes(reply.begin() + 9, reply.begin() + 11), (Bytes{0, 0}));
}

TEST_F(SimTcp, ReplyAndSilenceForRequestsItCannotServe)
{
    // A group index the instrument lacks: a read gets no answer, a write is refused.
    EXPECT_TRUE(Exchange(Request(CMD_READ, SEL_NORMAL, {10}), 1, 150ms).empty());
    EXPECT_EQ(Exchange(WithData(CMD_WRITE, SEL_NORMAL, 35, {{6, 10}}), 9).at(6), 1);
    // Another address, a wrong sum: nothing.
    EXPECT_TRUE(Exchange(Request(CMD_QUERY, QUERY_STATE, {}, 2), 1, 150ms).empty());
    Bytes broken = Request(CMD_QUERY, QUERY_STATE);
    // Flipping one data bit leaves the sum stale.
    broken[6] ^= 1;
    EXPECT_TRUE(Exchange(broken, 1, 150ms).empty());
    // Only the broken-sum frame counts as bad; the address-2 frame and the group-10 requests do
    // not.
    EXPECT_EQ(instrument_->BadFrames(), 1);
}

TEST_F(SimTcp, FindsAFrameSplitAndBehindNoise)
{
    const Bytes query = Request(CMD_QUERY, QUERY_MODEL);
    // The noise holds an end byte and then a start byte, so a false frame start comes before the
    // real one.
    const Bytes noise{0x00, 0x7D, 0x7B, 0x01};
    PortLanWriteBuff(socket_, static_cast<int32_t>(noise.size()), noise.data());
    PortLanWriteBuff(socket_, 3, query.data());
    // Waiting until the noise and the first three query bytes have arrived makes the rest come in
    // a later write, so the instrument must join a split frame.
    ASSERT_TRUE(instrument_->WaitForBytes(noise.size() + 3, 1s)) << "the first part never arrived";
    EXPECT_EQ(Exchange(Bytes(query.begin() + 3, query.end()), 24).size(), 24u);
}

TEST_F(SimTcp, QZKAnswersStateAndBasicMeasurementsInItsOwnLayout)
{
    TearDown();
    Start(POWER_MODEL_QZK);
    // Output on with run detail 3 should read as STATE_QZ_RUN_1 followed by 3, in an 11-byte
    // reply.
    instrument_->Update([](sim::SimState& s) {
        s.status.outputOn = 1;
        s.status.runDetail = 3;
        s.status.measure[MEASURE_ITEM_VOL][1] = 2201;
        s.status.measure[MEASURE_ITEM_FREQ][2] = 500;
        s.status.measure[MEASURE_ITEM_POWER][2] = 0x800000;
    });
    EXPECT_EQ(Exchange(Request(CMD_QUERY, QUERY_STATE), 11),
              WithData(CMD_QUERY, QUERY_STATE, 11, {{6, STATE_QZ_RUN_1}, {7, 3}}));
    const Bytes basic = Exchange(Request(CMD_QUERY, QUERY_MEASURE_BASIC), 38);
    ASSERT_EQ(basic.size(), 38u);
    // In the 38-byte basic reply, phase 1's voltage 2201 sits at 17 to 18, phase 2's frequency 500
    // = 0x01F4 at 31 to 32, and the sign-only power 0x800000 at 33 to 35.
    EXPECT_EQ(Bytes(basic.begin() + 17, basic.begin() + 19), (Bytes{0x08, 0x99}));
    EXPECT_EQ(Bytes(basic.begin() + 31, basic.begin() + 33), (Bytes{0x01, 0xF4}));
    EXPECT_EQ(Bytes(basic.begin() + 33, basic.begin() + 36), (Bytes{0x80, 0x00, 0x00}));
    EXPECT_EQ(Exchange(Request(CMD_QUERY, QUERY_MEASURE_PHASE_A), 18).size(), 18u);
    // Seven groups only; the ZJ family's requests get no answer.
    EXPECT_EQ(Exchange(Request(CMD_READ, SEL_NORMAL, {6}), 17).size(), 17u);
    EXPECT_TRUE(Exchange(Request(CMD_READ, SEL_NORMAL, {7}), 1, 150ms).empty());
    EXPECT_TRUE(Exchange(Request(CMD_QUERY, QUERY_MEASURE_ALL), 1, 150ms).empty());
}

TEST_F(SimTcp, QZYReportsItsSinglePhaseModeWhateverWasWritten)
{
    TearDown();
    Start(POWER_MODEL_QZY);
    // A 17-byte group write: group 2, mode 0, 0x0898 at 8 to 9, 0x01F4 at 10 to 11, 5 at 12 and 1
    // at 14. On read-back only the mode byte differs, reported as 5.
    const Bytes write =
        WithData(CMD_WRITE, SEL_NORMAL, 17,
                 {{6, 2}, {7, 0}, {8, 0x08}, {9, 0x98}, {10, 0x01}, {11, 0xF4}, {12, 5}, {14, 1}});
    EXPECT_EQ(Exchange(write, 9).at(6), 0);
    const Bytes read = Exchange(Request(CMD_READ, SEL_NORMAL, {2}), 17);
    ASSERT_EQ(read.size(), 17u);
    EXPECT_EQ(Bytes(read.begin() + 6, read.begin() + 15), (Bytes{2, 5, 0x08, 0x98, 0x01, 0xF4, 5, 0, 1}));
}

TEST_F(SimTcp, XVWHoldsEnableBytesAsItsChannelMaskAndKnowsNoGroupSelection)
{
    TearDown();
    Start(POWER_MODEL_XVW);
    // Bytes 8 and 18 set to 1 come back as OutChannel U|W. FreqW 0x1770 = 6000 sits at 21 to 22
    // and rise time 11 at 26 to 27.
    const Bytes write = WithData(CMD_WRITE, SEL_NORMAL, 30,
                                 {{6, 4},
                                  {7, OUT_MODE_SEPARATE},
                                  {8, 1},
                                  {9, 0x08},
                                  {10, 0x98},
                                  {18, 1},
                                  {21, 0x17},
                                  {22, 0x70},
                                  {23, 2},
                                  {26, 0x00},
                                  {27, 0x0B}});
    EXPECT_EQ(Exchange(write, 9).at(6), 0);
    const sim::SimState state = instrument_->State();
    EXPECT_EQ(state.settings.normal[4].OutChannel, OUT_CHANNEL_U | OUT_CHANNEL_W);
    EXPECT_EQ(state.settings.normal[4].FreqW, 6000);
    EXPECT_EQ(state.settings.normal[4].RiseTime, 11);
    const Bytes read = Exchange(Request(CMD_READ, SEL_NORMAL, {4}), 30);
    ASSERT_EQ(read.size(), 30u);
    // Bytes 6 through 27 read back exactly as written.
    EXPECT_EQ(Bytes(read.begin() + 6, read.begin() + 28), Bytes(write.begin() + 6, write.begin() + 28));
    // The XVW gives no answer to a current-group selection.
    EXPECT_TRUE(Exchange(Request(CMD_WRITE, SEL_CURRENT_GROUP, {1}), 1, 150ms).empty());

    // The stored sign-and-magnitude word 0x8003E8 goes out as the same bytes the ZJW sends for
    // -1000.
    instrument_->Update([](sim::SimState& s) { s.status.measure[MEASURE_ITEM_POWER][0] = 0x8003E8; });
    const Bytes measure = Exchange(Request(CMD_QUERY, QUERY_MEASURE_ALL), 63);
    ASSERT_EQ(measure.size(), 63u);
    EXPECT_EQ(Bytes(measure.begin() + 13, measure.begin() + 16), (Bytes{0x80, 0x03, 0xE8}));
}

TEST_F(SimTcp, YQAnswersItsStateCrossProgramAndDCOutput)
{
    TearDown();
    Start(POWER_MODEL_YQ);
    instrument_->Update([](sim::SimState& s) {
        s.status.runCycle = 0x000102;
        s.status.stepNo[0] = 5;
        s.status.stepElapsed[0] = 0x0A0B0C;
        s.status.dcMeasure = 1234;
    });
    // Cross step 7: bytes 15 to 17 hold 0x01869F = 99999 as RatingTime. Bytes 18 to 19 hold
    // 0x8258, the sign bit with 0x258 = 600, read as CrossAngle -600.
    const Bytes crossStep =
        WithData(CMD_WRITE, SEL_CROSS_ITEM, 35,
                 {{6, 7}, {7, 5}, {8, 2}, {15, 0x01}, {16, 0x86}, {17, 0x9F}, {18, 0x82}, {19, 0x58}});
    EXPECT_EQ(Exchange(crossStep, 9).at(6), 0);
    EXPECT_EQ(instrument_->State().settings.cross[7].CrossAngle, -600);
    EXPECT_EQ(instrument_->State().settings.cross[7].RatingTime, 99999);
    const Bytes readBack = Exchange(Request(CMD_READ, SEL_CROSS_ITEM, {7}), 35);
    ASSERT_EQ(readBack.size(), 35u);
    EXPECT_EQ(Bytes(readBack.begin() + 6, readBack.begin() + 33),
              Bytes(crossStep.begin() + 6, crossStep.begin() + 33));

    EXPECT_EQ(Exchange(Request(CMD_WRITE, SEL_MODE_CROSS), 9).at(6), 0);
    EXPECT_EQ(Exchange(Request(CMD_OUTPUT, OUTPUT_ON), 9).at(6), 0);
    // The 21-byte cross-run state carries runCycle at 7 to 9, step 5 at 10 to 11 and the elapsed
    // 0x0A0B0C at 12 to 14.
    EXPECT_EQ(
        Exchange(Request(CMD_QUERY, QUERY_STATE), 21),
        WithData(CMD_QUERY, QUERY_STATE, 21,
                 {{6, STATE_CROSS_RUN}, {8, 0x01}, {9, 0x02}, {11, 5}, {12, 0x0A}, {13, 0x0B}, {14, 0x0C}}));

    EXPECT_EQ(Exchange(Request(CMD_OUTPUT, OUTPUT_DC_ON), 9).at(6), 0);
    EXPECT_EQ(Exchange(Request(CMD_QUERY, QUERY_DC_STATE), 9),
              WithData(CMD_QUERY, QUERY_DC_STATE, 9, {{6, 1}}));
    // dcMeasure 1234 = 0x04D2 comes in a 10-byte reply.
    EXPECT_EQ(Exchange(Request(CMD_QUERY, QUERY_DC_MEASURE), 10),
              WithData(CMD_QUERY, QUERY_DC_MEASURE, 10, {{6, 0x04}, {7, 0xD2}}));
    // The on-line block ends before the channel byte.
    EXPECT_EQ(Exchange(WithData(CMD_WRITE, SEL_ONLINE, 23, {{6, 0x08}, {7, 0x98}}), 9).at(6), 0);
    // A 23-byte on-line block is accepted, while a 24-byte one is refused with status 1.
    EXPECT_EQ(Exchange(WithData(CMD_WRITE, SEL_ONLINE, 24, {{6, 0x08}, {7, 0x98}}), 9).at(6), 1);
}

TEST_F(SimTcp, ZJWKnowsNeitherCrossNorDC)
{
    EXPECT_TRUE(Exchange(Request(CMD_QUERY, QUERY_DC_STATE), 1, 150ms).empty());
    EXPECT_TRUE(Exchange(Request(CMD_READ, SEL_CROSS_HEAD), 1, 150ms).empty());
    // DC output on is refused with status 1, while the DC and cross queries above get no answer.
    EXPECT_EQ(Exchange(Request(CMD_OUTPUT, OUTPUT_DC_ON), 9).at(6), 1);
}

TEST(SimModels, EveryModelHasAStringOfElevenCharacters)
{
    // Walks every code from POWER_MODEL_QZK to POWER_MODEL_JX, relying on each code in between
    // being a model.
    for (int32_t model = POWER_MODEL_QZK; model <= POWER_MODEL_JX; ++model) {
        const std::string name = sim::SimModelString(model);
        EXPECT_EQ(name.size(), 11u) << model;
        EXPECT_EQ(name.substr(0, 2), "WZ") << model;
    }
}

// ---- faults ----

TEST_F(SimTcp, SilentFaultAnswersNothingForItsCount)
{
    // The count 1 limits the fault to the next request.
    instrument_->SetFault(sim::Fault::Silent, 1);
    EXPECT_TRUE(Exchange(Request(CMD_OUTPUT, OUTPUT_ON), 1, 150ms).empty());
    // The request was still carried out; the next one is answered again.
    EXPECT_EQ(instrument_->State().status.outputOn, 1);
    EXPECT_EQ(Exchange(Request(CMD_QUERY, QUERY_STATE), 37).size(), 37u);
}

TEST_F(SimTcp, BadChecksumFaultSpoilsTheSumOnly)
{
    instrument_->SetFault(sim::Fault::BadChecksum, 1);
    const Bytes reply = Exchange(Request(CMD_OUTPUT, OUTPUT_ON), 9);
    ASSERT_EQ(reply.size(), 9u);
    // The sum reads 0x19 instead of the 0x18 of the correct acknowledgement.
    EXPECT_EQ(reply[7], 0x19);
    EXPECT_FALSE(SumValid(reply));
}

TEST_F(SimTcp, LateReplyComesOnlyAfterItsDelay)
{
    // The reply is delayed 300 ms. The first 150 ms wait sees nothing, and a second collection on
    // the same socket then gets all 37 bytes.
    instrument_->SetFault(sim::Fault::LateReply, 1, 300ms);
    EXPECT_TRUE(Exchange(Request(CMD_QUERY, QUERY_STATE), 1, 150ms).empty());
    const Bytes late = sim::CollectReply(
        [this](int32_t* length, uint8_t* buffer) { return PortLanReadBuff(socket_, length, buffer); }, 37,
        1s);
    EXPECT_EQ(late.size(), 37u);
}

TEST_F(SimTcp, NakFaultRefusesAcknowledgementsWithAValidSum)
{
    instrument_->SetFault(sim::Fault::Nak, 1);
    // Status 1 with a valid sum tells a refusal apart from a corrupt frame.
    const Bytes reply = Exchange(Request(CMD_OUTPUT, OUTPUT_OFF), 9);
    ASSERT_EQ(reply.size(), 9u);
    EXPECT_EQ(reply[6], 1);
    EXPECT_TRUE(SumValid(reply));
}

TEST_F(SimTcp, DisconnectFaultDropsTheLineAndTakesANewClient)
{
    ASSERT_TRUE(instrument_->WaitForClient(1s));
    instrument_->SetFault(sim::Fault::Disconnect, 1);
    PortLanWriteBuff(socket_, 8, Request(CMD_QUERY, QUERY_STATE).data());
    // The request is confirmed received before the socket is polled, and a readable socket that
    // then yields no bytes is how the drop shows on the client.
    ASSERT_TRUE(instrument_->WaitForRequests(1, 1s));
    ASSERT_TRUE(linktest::WaitReadable(socket_, 1s)) << "the line was never dropped";
    uint8_t buffer[FRAME_BUFF_SIZE];
    int32_t length = 0;
    EXPECT_LE(PortLanReadBuff(socket_, &length, buffer), 0);
    EXPECT_EQ(length, 0);
    PortLanClose(socket_);

    // The instrument accepts a new client on the same port after the drop.
    ASSERT_EQ(linktest::PortLanOpenSettled("127.0.0.1", port_, &socket_), 0);
    EXPECT_EQ(Exchange(Request(CMD_QUERY, QUERY_STATE), 37).size(), 37u);
}

TEST_F(SimTcp, DisconnectNowClosesTheClient)
{
    ASSERT_TRUE(instrument_->WaitForClient(1s));
    EXPECT_TRUE(instrument_->Disconnect());
    // After Disconnect the old socket gets no answer.
    EXPECT_TRUE(Exchange(Request(CMD_QUERY, QUERY_STATE), 1, 150ms).empty());
}

TEST(SimPty, AnswersOverThePseudoTerminalAndStopsCleanly)
{
    sim::SimInstrument instrument(POWER_MODEL_ZJW);
    const std::string tty = instrument.StartPty();
    ASSERT_FALSE(tty.empty());
    // ScopedComPath ties COM number 4 to the pseudo-terminal path, so the program's UART functions
    // open it like a serial port.
    sim::ScopedComPath com(4, tty);
    ASSERT_EQ(PortUartOpenDefault(4, 9600), 0);
    const Bytes on = Request(CMD_OUTPUT, OUTPUT_ON);
    PortUartWriteBuff(4, 8, on.data());
    const Bytes reply = sim::CollectReply(
        [](int32_t* length, uint8_t* buffer) { return PortUartReadBuff(4, length, buffer); }, 9, 1s);
    // The same acknowledgement as over TCP, sum 0x18 included.
    EXPECT_EQ(reply, (Bytes{0x7B, 0x00, 0x09, 0x01, 0x0F, 0xFF, 0x00, 0x18, 0x7D}));

    // The program closing and opening its side again must not upset the instrument.
    PortUartClose(4);
    ASSERT_EQ(PortUartOpenDefault(4, 9600), 0);
    PortUartWriteBuff(4, 8, on.data());
    EXPECT_EQ(sim::CollectReply(
                  [](int32_t* length, uint8_t* buffer) { return PortUartReadBuff(4, length, buffer); }, 9, 1s)
                  .size(),
              9u);

    // After Disconnect a UART read yields no bytes, and Stop ends the instrument before the test
    // returns.
    EXPECT_TRUE(instrument.Disconnect());
    uint8_t buffer[FRAME_BUFF_SIZE];
    int32_t length = 0;
    PortUartReadBuff(4, &length, buffer);
    EXPECT_EQ(length, 0);
    PortUartClose(4);
    instrument.Stop();
}

}  // namespace
