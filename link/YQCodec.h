// Encoder and decoder of the model YQ (22): the ZJ codec with the Cross program, the DC output
// beside the AC output, a shorter state reply and its own normal group and on-line blocks.
#pragma once

#include <cstdint>

constexpr int32_t YQ_STATE_REPLY_LEN = 21;

int32_t YQCommTx(int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff);
int32_t YQCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength);
