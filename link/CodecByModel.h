// The contract between the scheduler and the family codecs, and which family serves a model.
//
// Encoder (kind, selector, param, txBuff): writes the whole frame into txBuff (FRAME_BUFF_SIZE
// bytes), sets gCommInfo.replyLength and returns the frame length; returns 0, writing nothing,
// for a request the family does not build (the scheduler then drops it at once).
// Decoder (kind, selector, param, rxBuff, rxLength): returns 1 when the reply answers that request
// and has been applied, 0 otherwise; a 0 has changed nothing.
#pragma once

#include <cstdint>

using CodecTx = int32_t (*)(int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff);
using CodecRx = int32_t (*)(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff,
                            int32_t rxLength);

struct Codec {
    CodecTx tx;
    CodecRx rx;
};

// The codec of a model code; codes outside 16..23 are served like XVW.
Codec CodecByModel(int32_t model);
