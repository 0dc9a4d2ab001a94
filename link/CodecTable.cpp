/*
 * Runs one generic encoder and decoder over a family's table of request rows, following each
 * table's extends chain to find the row for a kind and selector.
 */
#include "link/CodecTable.h"

#include "common/Records.h"
#include "link/Frame.h"
#include "link/WireCodec.h"

namespace {

// The row of a request, or null when the family does not build it or its parameter names no record.
const CodecRequest* FindRequest(const CodecTable& table, int32_t kind, int32_t selector, uint32_t param)
{
    // The first row found for a kind and selector decides the result: an out-of-range parameter
    // returns null even if a parent table has a matching row. NO_INDEX (0) accepts any parameter.
    for (const CodecTable* t = &table; t; t = t->extends)
        for (const CodecRequest& r : t->rows)
            if (r.kind == kind && r.selector == selector)
                return (r.indexCount == NO_INDEX || param < r.indexCount) ? &r : nullptr;
    return nullptr;
}

}  // namespace

int32_t CodecTableTx(const CodecTable& table, int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff)
{
    const CodecRequest* request = FindRequest(table, kind, selector, param);
    if (!request)
        return 0;
    // The payload is filled before FrameBuild, which is given only the payload length beyond
    // FRAME_MIN_LEN.
    if (request->put)
        request->put(txBuff, selector, param);
    const int32_t length = FrameBuild(txBuff, kind, selector, request->frameLength - FRAME_MIN_LEN);
    // replyLength is set only when a frame is built, matching the contract that a 0 return writes
    // nothing.
    gCommInfo.replyLength = request->replyLength;
    return length;
}

int32_t CodecTableRx(const CodecTable& table, int32_t kind, int32_t selector, uint32_t param,
                     const uint8_t* rxBuff, int32_t rxLength)
{
    const CodecRequest* request = FindRequest(table, kind, selector, param);
    if (!request || request->reply == REPLY_REFUSED)
        return 0;
    if (request->reply == REPLY_ACK) {
        if (!FrameCheckAck(kind, selector, rxBuff, rxLength))
            return 0;
    } else {
        if (!FrameCheckReply(kind, selector, rxBuff, rxLength, request->replyLength))
            return 0;
        // An indexed read is accepted only if byte 6 echoes the requested index.
        if (kind == CMD_READ && request->indexCount != NO_INDEX &&
            static_cast<uint32_t>(rxBuff[FRAME_DATA_POS]) != param)
            return 0;
        // The check runs before get, so a rejected reply leaves the records unchanged.
        if (request->check && !request->check(rxBuff, selector))
            return 0;
    }
    if (request->get)
        request->get(rxBuff, selector, param);
    return 1;
}

void CodecPutIndex(uint8_t* tx, int32_t, uint32_t param)
{
    WirePutByte(tx + FRAME_DATA_POS, static_cast<int32_t>(param));
}

void CodecGetCurrentGroup(const uint8_t* rx, int32_t, uint32_t)
{
    gCurrentNormalGroup = WireGetByte(rx + FRAME_DATA_POS);
}
