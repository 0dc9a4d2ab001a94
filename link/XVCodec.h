// Encoder of the models XVW (18), XVH (19) and JX (23), decoder of the XVW and XVH, and decoder of
// the JX. Their instruments hold the normal groups and system settings of the ZJ settings family
// but know only those, the output commands, the state and the full measurement: no programs, no
// harmonic groups, no group selection.
#pragma once

#include <cstdint>

int32_t XVCommTx(int32_t kind, int32_t selector, uint32_t param, uint8_t* txBuff);
int32_t XVCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength);
int32_t JXCommRx(int32_t kind, int32_t selector, uint32_t param, const uint8_t* rxBuff, int32_t rxLength);
