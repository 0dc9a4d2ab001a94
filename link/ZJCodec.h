// Encoder and decoder of the models ZJW (20) and ZJH (21): normal groups, system settings, the
// Step, List and Ramp programs, harmonic groups, state, measurements and output control.
#pragma once

#include <cstdint>

#include "link/CodecTable.h"

// Reply lengths of the ZJ family's state and measurement replies.
constexpr int32_t ZJ_STATE_REPLY_LEN = 37;
constexpr int32_t ZJ_MEASURE_REPLY_LEN = 63;

// The ZJ requests; the YQ codec extends them.
extern const CodecTable kZJCodecTable;

int32_t ZJCommTx(int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff);
int32_t ZJCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength);
