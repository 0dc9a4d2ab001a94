// A family's requests as one table: for each kind and selector the frame and reply lengths, and
// the functions that fill the payload, check the reply and store it. One encoder and one decoder
// walk any family's table, so every family keeps the same contract with the scheduler.
#pragma once

#include <cstdint>
#include <span>

// What answers a request: a data block, the acknowledgement, or nothing the family accepts.
enum CodecReply { REPLY_DATA, REPLY_ACK, REPLY_REFUSED };

// A writer fills a request's payload (from frame byte 6) from the records; a checker tests the
// numbers in a reply that could index a record and returns 0 for one out of range; a reader
// stores a checked reply into the records and shows it.
using BlockPut = void (*)(uint8_t* tx, int32_t selector, uint32_t param);
using BlockCheck = int32_t (*)(const uint8_t* rx, int32_t selector);
using BlockGet = void (*)(const uint8_t* rx, int32_t selector, uint32_t param);

// The parameter of a request without one.
constexpr uint32_t NO_INDEX = 0;

struct CodecRequest {
    int32_t kind;
    int32_t selector;
    int32_t frameLength;
    int32_t replyLength;
    CodecReply reply;
    // Number of records the parameter indexes (NO_INDEX: the parameter is not used). A read of an
    // indexed block must be answered with the same index in byte 6.
    uint32_t indexCount;
    BlockPut put;
    BlockCheck check;
    BlockGet get;
};

// A family's own rows, then those of the family it extends: the first row for a kind and
// selector holds, so a family that differs in a few requests names only those.
struct CodecTable {
    std::span<const CodecRequest> rows;
    const CodecTable* extends;
};

// The encoder and decoder of the codec contract over a table.
int32_t CodecTableTx(const CodecTable& table, int32_t kind, int32_t selector, uint32_t param,
                     uint8_t* txBuff);
int32_t CodecTableRx(const CodecTable& table, int32_t kind, int32_t selector, uint32_t param,
                     const uint8_t* rxBuff, int32_t rxLength);

// Byte 6 of an indexed request: the group, step or harmonic group it concerns.
void CodecPutIndex(uint8_t* tx, int32_t selector, uint32_t param);
// The instrument's current normal group (byte 6), checked by the family against its group count.
void CodecGetCurrentGroup(const uint8_t* rx, int32_t selector, uint32_t param);
