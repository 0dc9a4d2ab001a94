// Random and mutated replies thrown at every decoder: none may read past what arrived, store
// anything from a reply it rejects, or store a current group out of range. Waveforms, program heads
// and progress are stored as they arrive, and every graph that indexes with them must stay inside its
// tables (the sanitizer build sees any read outside).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <span>
#include <string>

#include "common/Records.h"
#include "link/Frame.h"
#include "link/CodecByModel.h"
#include "link/ModelQuery.h"
#include "programs/CrossGraphPoints.h"
#include "programs/ListRampGraphPoints.h"
#include "programs/StepGraphPoints.h"
#include "settings/NormalGraphPoints.h"
#include "tests/core/CodecTestSupport.h"
#include "tests/core/LinkTestSupport.h"

using linktest::Bytes;

namespace {

// A request thrown at a decoder: command kind and selector, a parameter such as a group or item
// index, and the full byte length of the family's reply. ShapedReply sizes the frame from
// replyLength, and the fuzz test asserts that no decoder ever accepts a reply to an entry whose
// length is 0.
struct Request {
    int32_t kind, selector;
    uint32_t param;
    int32_t replyLength;  // 0: the family builds no such request
};

// Requests of every family, answered by every decoder: a decoder must also refuse cleanly the
// replies to requests its family does not build.
const Request kZJRequests[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 0, 9},    {CMD_READ, SEL_NORMAL, 4, 35},
    {CMD_READ, SEL_NORMAL, 10, 35},         {CMD_READ, SEL_STEP, 0, 60},
    {CMD_READ, SEL_LIST_HEAD, 0, 20},       {CMD_READ, SEL_RAMP_HEAD, 0, 20},
    {CMD_READ, SEL_LIST_ITEM, 99, 36},      {CMD_READ, SEL_LIST_ITEM, 100, 36},
    {CMD_READ, SEL_RAMP_ITEM, 0, 48},       {CMD_READ, SEL_RAMP_ITEM, 255, 48},
    {CMD_READ, SEL_SYSTEM, 0, 15},          {CMD_READ, SEL_THD, 9, 165},
    {CMD_READ, SEL_THD, 10, 165},           {CMD_READ, SEL_THD_LOW, 0, 89},
    {CMD_READ, SEL_THD_HIGH, 7, 85},        {CMD_WRITE, SEL_NORMAL, 1, 9},
    {CMD_WRITE, SEL_CURRENT_GROUP, 3, 9},   {CMD_WRITE, SEL_THD, 2, 9},
    {CMD_WRITE, SEL_ONLINE, 0, 9},          {CMD_WRITE, SEL_MODE_LIST, 0, 9},
    {CMD_OUTPUT, OUTPUT_OFF, 0, 9},         {CMD_OUTPUT, OUTPUT_ON, 0, 9},
    {CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 0, 9}, {CMD_QUERY, QUERY_STATE, 0, 37},
    {CMD_QUERY, QUERY_MEASURE_ALL, 0, 63},  {CMD_QUERY, QUERY_RESERVED, 0, 0},
    {CMD_QUERY, QUERY_DC_STATE, 0, 0},      {CMD_WRITE, SEL_CROSS_ITEM, 0, 0},
    {CMD_READ, SEL_CROSS_HEAD, 0, 0},       {CMD_QUERY, QUERY_MEASURE_BASIC, 0, 0},
};

// The YQ family's requests, including its cross-program and DC output requests; the entries with
// length 0 are ones it must refuse.
const Request kYQRequests[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 0, 9},  {CMD_READ, SEL_NORMAL, 4, 35},
    {CMD_READ, SEL_NORMAL, 10, 35},       {CMD_READ, SEL_STEP, 0, 60},
    {CMD_READ, SEL_LIST_HEAD, 0, 20},     {CMD_READ, SEL_RAMP_ITEM, 0, 48},
    {CMD_READ, SEL_LIST_ITEM, 99, 36},    {CMD_READ, SEL_SYSTEM, 0, 15},
    {CMD_READ, SEL_THD, 9, 165},          {CMD_READ, SEL_THD_LOW, 0, 89},
    {CMD_READ, SEL_THD_HIGH, 7, 85},      {CMD_READ, SEL_CROSS_HEAD, 0, 13},
    {CMD_READ, SEL_CROSS_ITEM, 5, 35},    {CMD_READ, SEL_CROSS_ITEM, 8, 35},
    {CMD_WRITE, SEL_CROSS_ITEM, 7, 9},    {CMD_WRITE, SEL_MODE_CROSS, 0, 9},
    {CMD_WRITE, SEL_ONLINE, 0, 9},        {CMD_WRITE, SEL_NORMAL, 1, 9},
    {CMD_OUTPUT, OUTPUT_DC_ON, 0, 9},     {CMD_OUTPUT, OUTPUT_DC_OFF, 0, 9},
    {CMD_OUTPUT, OUTPUT_OFF, 0, 9},       {CMD_OUTPUT, OUTPUT_ON, 0, 9},
    {CMD_QUERY, QUERY_STATE, 0, 21},      {CMD_QUERY, QUERY_DC_STATE, 0, 9},
    {CMD_QUERY, QUERY_DC_MEASURE, 0, 10}, {CMD_QUERY, QUERY_MEASURE_ALL, 0, 63},
    {CMD_QUERY, QUERY_RESERVED, 0, 0},    {CMD_QUERY, QUERY_MEASURE_PHASE_A, 0, 0},
};

// Shared by the QZK and QZY decoders in kDecoders, so both are held to the same reply lengths,
// such as 17 bytes for a normal-group read.
const Request kQZRequests[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 0, 9},
    {CMD_READ, SEL_NORMAL, 4, 17},
    {CMD_READ, SEL_NORMAL, 7, 17},
    {CMD_READ, SEL_SYSTEM, 0, 16},
    {CMD_WRITE, SEL_CURRENT_GROUP, 6, 9},
    {CMD_WRITE, SEL_NORMAL, 1, 9},
    {CMD_WRITE, SEL_SYSTEM, 0, 9},
    {CMD_WRITE, SEL_ONLINE, 2, 9},
    {CMD_OUTPUT, OUTPUT_OFF, 0, 9},
    {CMD_OUTPUT, OUTPUT_ON, 0, 9},
    {CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 0, 9},
    {CMD_QUERY, QUERY_STATE, 0, 11},
    {CMD_QUERY, QUERY_MEASURE_PHASE_A, 0, 18},
    {CMD_QUERY, QUERY_MEASURE_BASIC, 0, 38},
    {CMD_QUERY, QUERY_MEASURE_ALL, 0, 0},
    {CMD_READ, SEL_THD, 0, 0},
    {CMD_QUERY, QUERY_DC_STATE, 0, 0},
    {CMD_WRITE, SEL_MODE_STEP, 0, 0},
};

// Shared by the XV and JX decoders in kDecoders.
const Request kXVRequests[] = {
    {CMD_READ, SEL_CURRENT_GROUP, 0, 9}, {CMD_READ, SEL_NORMAL, 4, 30},
    {CMD_READ, SEL_NORMAL, 10, 30},      {CMD_READ, SEL_SYSTEM, 0, 15},
    {CMD_WRITE, SEL_NORMAL, 1, 9},       {CMD_WRITE, SEL_SYSTEM, 0, 9},
    {CMD_WRITE, SEL_ONLINE, 2, 9},       {CMD_OUTPUT, OUTPUT_OFF, 0, 9},
    {CMD_OUTPUT, OUTPUT_ON, 0, 9},       {CMD_OUTPUT, OUTPUT_CLEAR_ALARM, 0, 9},
    {CMD_QUERY, QUERY_STATE, 0, 11},     {CMD_QUERY, QUERY_MEASURE_ALL, 0, 63},
    {CMD_QUERY, QUERY_RESERVED, 0, 0},   {CMD_WRITE, SEL_CURRENT_GROUP, 3, 0},
    {CMD_READ, SEL_STEP, 0, 0},          {CMD_QUERY, QUERY_DC_MEASURE, 0, 0},
};

// One decoder, the model it serves, the requests thrown at it and its number of normal groups.
struct Decoder {
    const char* name;
    int32_t model;
    std::span<const Request> requests;
    // The number of normal groups; an accepted current-group read must leave gCurrentNormalGroup
    // below it.
    int32_t groups;
};

// Each entry becomes one instance of DecoderFuzzTest, named after its first field. YQ, XV and JX
// are checked against the ZJ group count, QZK and QZY against the QZ one.
const Decoder kDecoders[] = {
    {"ZJ", POWER_MODEL_ZJW, kZJRequests, ZJ_NORMAL_GROUPS},
    {"YQ", POWER_MODEL_YQ, kYQRequests, ZJ_NORMAL_GROUPS},
    {"QZK", POWER_MODEL_QZK, kQZRequests, QZ_NORMAL_GROUPS},
    {"QZY", POWER_MODEL_QZY, kQZRequests, QZ_NORMAL_GROUPS},
    {"XV", POWER_MODEL_XVH, kXVRequests, ZJ_NORMAL_GROUPS},
    {"JX", POWER_MODEL_JX, kXVRequests, ZJ_NORMAL_GROUPS},
};

// State bytes for state-query replies: the named states reach the decoders' per-state branches,
// and two bare byte values sit beside them.
const uint8_t kStates[] = {STATE_NORMAL_RUN,
                           STATE_NORMAL_RUN_2,
                           STATE_STEP_RUN,
                           STATE_LIST_RUN,
                           STATE_RAMP_RUN,
                           STATE_ZJ_ALARM,
                           STATE_CROSS_RUN,
                           STATE_EMERGENCY_STOP,
                           STATE_QZ_RUN_1,
                           STATE_XV_RUN,
                           STATE_ALARM,
                           0x00,
                           0x55};

// Fixture holding the random source and the reply builders. Each test starts with the ZJW model
// selected through codectest::UseModel, and TearDown puts back a default DisplayOps so display
// hooks set during one test do not reach the next.
class CodecFuzzTest : public ::testing::Test {
protected:
    void SetUp() override { codectest::UseModel(POWER_MODEL_ZJW); }
    void TearDown() override { gDisplay = DisplayOps{}; }

    // A fixed seed makes every run draw the same sequence with the same standard library, so the
    // iteration number that a failing assertion prints leads back to the same reply.
    std::mt19937 rng{0x51DE5EED};
    // Both bounds are inclusive: Any(0, 1) yields 0 or 1 with equal odds.
    int Any(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    uint8_t AnyByte() { return static_cast<uint8_t>(Any(0, 255)); }
    // An index below count (count > 0), drawn as Any draws it.
    size_t AnyIndex(size_t count) { return static_cast<size_t>(Any(0, static_cast<int>(count) - 1)); }

    // A reply of the right shape for the request, whose payload is random.
    Bytes ShapedReply(const Request& r)
    {
        // A request with a known reply length gets exactly that frame length; one with length 0
        // gets 8 to 40. The payload is the length less 8, so a 9-byte acknowledgement carries one
        // byte and a 35-byte normal-group reply carries 27. A drawn length of 8 leaves the payload
        // empty and skips the shaping below.
        const int length = r.replyLength > 0 ? r.replyLength : Any(8, 40);
        Bytes data(static_cast<size_t>(length - 8));
        for (uint8_t& b : data)
            b = AnyByte();
        if (!data.empty()) {
            // Mostly plausible index and small numbers, so the deeper checks are reached too.
            if (Any(0, 3) != 0)
                data[0] =
                    r.replyLength == 9 ? static_cast<uint8_t>(Any(0, 11)) : static_cast<uint8_t>(r.param);
            // Half of the state-query replies then replace that first byte with one of kStates,
            // whatever the lines above put there.
            if (r.kind == CMD_QUERY && r.selector == QUERY_STATE && Any(0, 1))
                data[0] = kStates[Any(0, static_cast<int>(std::size(kStates)) - 1)];
            // Each later byte has a one-in-three chance of becoming 0 to 12, so lengths, counts
            // and indices inside the payload often come out small.
            for (size_t i = 1; i < data.size(); ++i)
                if (Any(0, 2) == 0)
                    data[i] = static_cast<uint8_t>(Any(0, 12));
        }
        return linktest::MakeFrame(r.kind, r.selector, data);
    }

    // Picks one of six alterations with equal odds, so about one frame in six reaches the decoder
    // exactly as built.
    void Mutate(Bytes& f)
    {
        switch (Any(0, 5)) {
        case 0:  // as built
            break;
        case 1: {  // a few bytes changed, the sum made right again half of the time
            for (int n = Any(1, 3); n > 0; --n)
                f[AnyIndex(f.size())] = AnyByte();
            // The sum is redone only when the length byte f[2] claims at least 3 bytes and no more
            // than the frame holds; otherwise the frame keeps a sum that no longer fits.
            if (Any(0, 1) && f[2] >= 3 && f[2] <= f.size())
                linktest::FixChecksum(f);
            break;
        }
        case 2:  // cut short or run on
            // AnyIndex(257) gives 0 to 256 bytes, from an empty frame up to a long one; bytes
            // added at the end all take one random value.
            f.resize(AnyIndex(257), AnyByte());
            break;
        case 3:  // a length byte that lies
            // The length byte is replaced while the frame keeps its real size, and the sum is
            // redone under the same bound as in case 1.
            f[2] = AnyByte();
            if (Any(0, 1) && f[2] >= 3 && f[2] <= f.size())
                linktest::FixChecksum(f);
            break;
        case 4: {  // noise
            // Between 0 and 256 fresh random bytes, with no frame shape left.
            f.resize(AnyIndex(257));
            for (uint8_t& b : f)
                b = AnyByte();
            break;
        }
        case 5:  // a valid frame answering something else
            // Only byte 5 changes, and the sum is always redone, so the frame passes its checksum.
            f[5] = AnyByte();
            linktest::FixChecksum(f);
            break;
        }
    }
};

// Every graph computation that takes an index from what the decoders store. The List and Ramp
// tables are rebuilt only after a head, as their rebuild is the slow one.
void ComputeEveryGraph(const Request& r)
{
    // The graphs run with indices the decoders may just have stored, so a graph that reads outside
    // its tables shows up in the sanitizer build at the iteration that stored the value.
    NormalGraphComputeCurrent();
    StepGraphRebuild();
    StepGraphComputeProgress();
    CrossGraphRebuild();
    CrossGraphComputeProgress();
    // Filled by CrossGraphDividers, one value per cross step.
    double dividers[CROSS_STEPS];
    CrossGraphDividers(dividers);
    for (const ListRampGraph* g : {&kListGraph, &kRampGraph}) {
        // Only a list or ramp head rebuilds the tables; other replies compute progress and windows
        // over tables built earlier.
        if (r.selector == SEL_LIST_HEAD || r.selector == SEL_RAMP_HEAD)
            ListRampGraphRebuild(*g);
        ListRampGraphComputeProgress(*g);
        ListRampWindowSlot slots[LIST_RAMP_WINDOW_SLOTS];
        // A window is computed for each measured phase, each into the same slots array.
        for (int32_t p = 0; p < MEASURE_PHASES; ++p)
            ListRampGraphWindow(*g, p, slots);
    }
}

// Runs the same fuzz body once for each entry of kDecoders.
class DecoderFuzzTest : public CodecFuzzTest, public ::testing::WithParamInterface<Decoder> { };

TEST_P(DecoderFuzzTest, RejectsCleanlyOrStoresInRange)
{
    const Decoder& d = GetParam();
    // LastPowerModel is set to the family under test, matching the receive function taken from
    // CodecByModel.
    gPowerInfo.LastPowerModel = d.model;
    const CodecRx decode = CodecByModel(d.model).rx;
    int accepted = 0;
    for (int iteration = 0; iteration < 30000; ++iteration) {
        // Each of the 30000 iterations picks a request at random, so every table entry is answered
        // many times.
        const Request& r = d.requests[AnyIndex(d.requests.size())];
        // Page, output flag and, about one time in 21, the current group are drawn afresh; the
        // group ranges from -2 to 12, so decoders also meet out-of-range prior state.
        gCurrentPage = Any(0, 9);
        gPowerInfo.outputOn = Any(0, 1);
        if (Any(0, 20) == 0)
            gCurrentNormalGroup = Any(-2, 12);
        Bytes reply = ShapedReply(r);
        Mutate(reply);
        Bytes arrived = reply;  // exactly what arrived, so reading past it trips the sanitizer
        // Snapshot of the records before decoding, compared afterwards when the reply is refused.
        const auto before = linktest::RecordSnapshot::Take();
        // Cleared so the log holds only what this decode displays.
        linktest::DisplayLog().clear();

        const int32_t result =
            decode(r.kind, r.selector, r.param, arrived.data(), static_cast<int32_t>(arrived.size()));

        // Any result other than 0 (refused) or 1 (accepted) ends the test.
        ASSERT_TRUE(result == 0 || result == 1);
        if (result == 0) {
            // A refused reply must leave every record as it was and display nothing.
            ASSERT_TRUE(before == linktest::RecordSnapshot::Take()) << "iteration " << iteration;
            ASSERT_TRUE(linktest::DisplayLog().empty()) << "iteration " << iteration;
            continue;
        }
        ++accepted;
        // Accepting a reply to a request the family never builds fails the test and prints the
        // kind and selector in hex.
        ASSERT_NE(r.replyLength, 0) << std::hex << r.kind << "/" << r.selector;
        if (r.kind == CMD_READ && r.selector == SEL_CURRENT_GROUP) {
            ASSERT_TRUE(gCurrentNormalGroup >= 0 && gCurrentNormalGroup < d.groups);
        }
        // The graphs run only after an accepted reply, over whatever it stored.
        ComputeEveryGraph(r);
    }
    // The shaped replies must reach the stores often enough for the test to mean something.
    EXPECT_GT(accepted, 2000);
}

// Each instance takes the decoder's name, so a failure reads as, for example,
// Families/DecoderFuzzTest.RejectsCleanlyOrStoresInRange/QZK.
INSTANTIATE_TEST_SUITE_P(Families, DecoderFuzzTest, ::testing::ValuesIn(kDecoders),
                         [](const auto& test) { return std::string(test.param.name); });

// Model-query replies are built from five model strings, with one byte altered in half of them,
// and then mutated. ModelQueryRx must either refuse without writing anything or return a model
// code, rating and printable name within range.
TEST_F(CodecFuzzTest, ModelQueryReplies)
{
    int identified = 0;
    const char* bases[] = {"WZZJ100A-xx", "WZXV1505B-x", "WZQZ005T-xx", "WZJX045Z-xx", "WZYQ060T-xx"};
    for (int iteration = 0; iteration < 20000; ++iteration) {
        Bytes data;
        const char* base = bases[Any(0, 4)];
        // The first MODEL_STRING_LEN bytes of the base, padded with 'x' to a 16-byte payload.
        data.assign(base, base + MODEL_STRING_LEN);
        data.resize(16, 'x');
        // In half the replies one of the first 11 bytes becomes either a random byte or one of the
        // 21 characters of the string below.
        if (Any(0, 1))
            data[AnyIndex(11)] =
                static_cast<uint8_t>(Any(0, 1) ? AnyByte() : "0123456789ABTSWZJXQVY"[Any(0, 20)]);
        Bytes reply = linktest::MakeFrame(CMD_QUERY, QUERY_MODEL, data);
        Mutate(reply);
        // Sentinels: a refusal must leave the name, model, rating and group exactly as set here.
        char name[MODEL_STRING_LEN + 1] = "untouched";
        int32_t model = -1;
        int32_t rating = -1;
        // The group is drawn from 0 to 9, so when the identified model has fewer groups the call
        // must bring the current group below that count, as the last check demands.
        gCurrentNormalGroup = Any(0, 9);
        const int32_t group = gCurrentNormalGroup;
        const int32_t result =
            ModelQueryRx(reply.data(), static_cast<int32_t>(reply.size()), name, &model, &rating);
        if (result == 0) {
            ASSERT_EQ(model, -1);
            ASSERT_EQ(rating, -1);
            ASSERT_STREQ(name, "untouched");
            ASSERT_EQ(gCurrentNormalGroup, group);
            continue;
        }
        ++identified;
        ASSERT_EQ(result, 1);
        ASSERT_TRUE(model >= POWER_MODEL_QZK && model <= POWER_MODEL_JX);
        ASSERT_TRUE(rating >= 0 && rating <= 9999);
        ASSERT_EQ(name[MODEL_STRING_LEN], '\0');
        // Every byte before the terminator must be printable ASCII, 0x20 to 0x7E.
        for (int i = 0; name[i] != '\0'; ++i)
            ASSERT_TRUE(name[i] >= 0x20 && name[i] <= 0x7E) << "byte " << i << " of " << name;
        ASSERT_LT(gCurrentNormalGroup, NormalGroupsByModel(model));
    }
    EXPECT_GT(identified, 1000);
}

// Records no check has passed over (any int32, INT32_MIN included) must still encode safely.
TEST_F(CodecFuzzTest, EncodersOverArbitraryRecords)
{
    // Overwrites a record as a run of int32 words: one word in eight becomes INT32_MIN and the
    // rest take raw 32-bit draws. Trailing bytes short of a whole word stay as they were.
    auto scramble = [this](void* record, size_t size) {
        auto* words = static_cast<int32_t*>(record);
        for (size_t i = 0; i < size / sizeof(int32_t); ++i)
            words[i] = Any(0, 7) == 0 ? INT32_MIN : static_cast<int32_t>(rng());
    };
    // Each of the 200 rounds scrambles every record, then has every family's encoder build every
    // request in its table.
    for (int iteration = 0; iteration < 200; ++iteration) {
        scramble(gNormalZJSet, sizeof gNormalZJSet);
        scramble(gNormalQZSet, sizeof gNormalQZSet);
        scramble(&gSystemSet, sizeof gSystemSet);
        scramble(&gStepSet, sizeof gStepSet);
        scramble(&gListSet, sizeof gListSet);
        scramble(&gRampSet, sizeof gRampSet);
        scramble(gListListSet, sizeof gListListSet);
        scramble(gRampRampSet, sizeof gRampRampSet);
        scramble(&gCrossListSet, sizeof gCrossListSet);
        scramble(gCrossSet, sizeof gCrossSet);
        scramble(gTHDSet, sizeof gTHDSet);
        for (const Decoder& d : kDecoders) {
            gPowerInfo.LastPowerModel = d.model;
            for (const Request& r : d.requests) {
                // A read whose reply is longer than 9 bytes, other than the current-group read, is
                // encoded as the write of the same selector, so the frame carries the scrambled
                // record. For example, {CMD_READ, SEL_NORMAL, 4, 35} becomes a write of normal
                // group 4, while {CMD_READ, SEL_CURRENT_GROUP, 0, 9} stays a read.
                const int32_t kind =
                    r.kind == CMD_READ && r.replyLength > 9 && r.selector != SEL_CURRENT_GROUP ? CMD_WRITE
                                                                                               : r.kind;
                uint8_t buff[FRAME_BUFF_SIZE];
                const int32_t length = CodecByModel(d.model).tx(kind, r.selector, r.param, buff);
                // A length of 0 means the encoder builds no frame for this request.
                if (length == 0)
                    continue;
                // The frame must be at least FRAME_MIN_LEN long, carry its own length in byte 2,
                // and pass FrameCheckReply when checked against its own kind and selector.
                ASSERT_GE(length, FRAME_MIN_LEN);
                ASSERT_EQ(buff[2], length);
                ASSERT_EQ(FrameCheckReply(kind, r.selector, buff, length, length), 1);
            }
        }
    }
}

}  // namespace
