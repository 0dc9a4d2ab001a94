// The checks every family's codec test makes: the requests it builds with their lengths, those it
// refuses without writing a byte, its blocks both ways against bytes written out by hand, and
// replies it must reject without changing anything.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "common/Records.h"
#include "link/CodecByModel.h"
#include "tests/core/LinkTestSupport.h"

namespace codectest {

using linktest::Bytes;
using linktest::DisplayLog;
using Log = std::vector<std::string>;

constexpr uint8_t UNTOUCHED = 0xEE;

// A codec test's start: records reset, address 1, the model in use, the display recorded.
inline void UseModel(int32_t model)
{
    ResetGlobalRecords();
    gPowerInfo.SoftwareAddress = 1;
    gPowerInfo.LastPowerModel = model;
    linktest::InstallDisplayRecorder();
}

inline Bytes Tx(int32_t kind, int32_t selector, uint32_t param)
{
    uint8_t buff[FRAME_BUFF_SIZE];
    std::memset(buff, UNTOUCHED, sizeof buff);
    const int32_t length = CodecByModel(gPowerInfo.LastPowerModel).tx(kind, selector, param, buff);
    return Bytes(buff, buff + length);
}

inline int32_t Rx(int32_t kind, int32_t selector, uint32_t param, const Bytes& reply)
{
    Bytes arrived = reply;
    return CodecByModel(gPowerInfo.LastPowerModel)
        .rx(kind, selector, param, arrived.data(), static_cast<int32_t>(arrived.size()));
}

// Bytes 6 .. length-3 of a frame.
inline Bytes Payload(const Bytes& frame)
{
    return frame.size() < 8 ? Bytes{} : Bytes(frame.begin() + 6, frame.end() - 2);
}

struct EncodeCase {
    int32_t kind, selector;
    uint32_t param;
    int32_t frameLength, replyLength;
};

inline void ExpectEncodes(std::span<const EncodeCase> cases)
{
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.kind << "/" << c.selector);
        gCommInfo.replyLength = 0;
        const Bytes f = Tx(c.kind, c.selector, c.param);
        ASSERT_EQ(static_cast<int32_t>(f.size()), c.frameLength);
        EXPECT_EQ(gCommInfo.replyLength, c.replyLength);
        EXPECT_EQ(Bytes(f.begin(), f.begin() + 6),
                  (Bytes{0x7B, 0, static_cast<uint8_t>(c.frameLength), 1, static_cast<uint8_t>(c.kind),
                         static_cast<uint8_t>(c.selector)}));
        Bytes resummed = f;
        linktest::FixChecksum(resummed);
        EXPECT_EQ(resummed, f);
        EXPECT_EQ(f.back(), 0x7D);
    }
}

struct Refused {
    int32_t kind, selector;
    uint32_t param;
};

inline void ExpectRefuses(std::span<const Refused> cases)
{
    for (const Refused& r : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << r.kind << "/" << r.selector << "/" << r.param);
        gCommInfo.replyLength = 1234;
        uint8_t buff[FRAME_BUFF_SIZE];
        std::memset(buff, UNTOUCHED, sizeof buff);
        EXPECT_EQ(CodecByModel(gPowerInfo.LastPowerModel).tx(r.kind, r.selector, r.param, buff), 0);
        EXPECT_EQ(gCommInfo.replyLength, 1234);
        for (uint8_t b : buff)
            ASSERT_EQ(b, UNTOUCHED);
    }
}

// A settings block both ways: the write built from the records fill() leaves is compared with
// the bytes by hand; then the same bytes, answering a read, must leave what expectRead() checks.
struct BlockCase {
    const char* name;
    int32_t model;
    int32_t selector;
    uint32_t param;
    void (*fill)();
    Bytes payload;
    void (*expectRead)();
};

inline void ExpectBlock(const BlockCase& c)
{
    SCOPED_TRACE(c.name);
    UseModel(c.model);
    c.fill();
    EXPECT_EQ(Payload(Tx(CMD_WRITE, c.selector, c.param)), c.payload);
    if (!c.expectRead)
        return;
    UseModel(c.model);
    ASSERT_EQ(Rx(CMD_READ, c.selector, c.param, linktest::MakeFrame(CMD_READ, c.selector, c.payload)), 1);
    c.expectRead();
}

struct RejectCase {
    const char* name;
    int32_t kind, selector;
    uint32_t param;
    Bytes reply;
};

inline std::string TestName(const char* name)
{
    std::string n = name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}

// Every record and the display stay as they were.
inline void ExpectRejected(const RejectCase& c)
{
    gCurrentPage = PAGE_CROSS;
    gPowerInfo.outputOn = 1;
    gCurrentNormalGroup = 2;
    gNormalZJSet[3].VolU = 1234;
    gNormalQZSet[3].Vol = 1234;
    gCrossSet[1].RatingVol = 2200;
    const auto before = linktest::RecordSnapshot::Take();
    EXPECT_EQ(Rx(c.kind, c.selector, c.param, c.reply), 0);
    EXPECT_TRUE(before == linktest::RecordSnapshot::Take());
    EXPECT_TRUE(DisplayLog().empty());
}

inline Bytes Resum(Bytes f)
{
    linktest::FixChecksum(f);
    return f;
}

}  // namespace codectest
