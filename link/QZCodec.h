// Encoder and decoder of the QZ family, the models QZK (16, three-phase) and QZY (17,
// single-phase): seven normal groups, system settings with a soft-start time, four measured
// quantities, state and output control.
#pragma once

#include <cstdint>

int32_t QZCommTx(int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff);
int32_t QZCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength);
