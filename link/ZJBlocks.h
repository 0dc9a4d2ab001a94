// Layouts of the blocks of the ZJ settings family (ZJ, YQ, and for the system block and the
// measurements also XV and JX), as writers, checkers and readers of a codec table. The one checker
// refuses a current group that names no group, as the number indexes the groups. Waveforms, program
// heads and progress are stored as the instrument reports them: what indexes with them bounds them.
#pragma once

#include <cstdint>

#include "link/WireCodec.h"

int32_t ZJCheckCurrentGroup(const uint8_t* rx, int32_t selector);

void ZJPutNormal(uint8_t* tx, int32_t selector, uint32_t param);
void ZJGetNormal(const uint8_t* rx, int32_t selector, uint32_t param);

void ZJPutOnline(uint8_t* tx, int32_t selector, uint32_t param);

// The YQ's normal group goes out with every phase's bit set and is read without the channel
// mask; its on-line block carries no channel byte.
void YQPutNormal(uint8_t* tx, int32_t selector, uint32_t param);
void YQGetNormal(const uint8_t* rx, int32_t selector, uint32_t param);
void YQPutOnline(uint8_t* tx, int32_t selector, uint32_t param);

// The voltage compensation travels for every model but the ZJH and the XVH, which send two zero
// bytes in its place and ignore them on reading.
void ZJPutSystem(uint8_t* tx, int32_t selector, uint32_t param);
void ZJGetSystem(const uint8_t* rx, int32_t selector, uint32_t param);

void ZJPutStep(uint8_t* tx, int32_t selector, uint32_t param);
void ZJGetStep(const uint8_t* rx, int32_t selector, uint32_t param);

// List head for SEL_LIST_HEAD, Ramp head for SEL_RAMP_HEAD.
void ZJPutProgramHead(uint8_t* tx, int32_t selector, uint32_t param);
void ZJGetProgramHead(const uint8_t* rx, int32_t selector, uint32_t param);

void ZJPutListItem(uint8_t* tx, int32_t selector, uint32_t param);
void ZJGetListItem(const uint8_t* rx, int32_t selector, uint32_t param);

void ZJPutRampItem(uint8_t* tx, int32_t selector, uint32_t param);
void ZJGetRampItem(const uint8_t* rx, int32_t selector, uint32_t param);

// Whole group for SEL_THD, orders 2..21 for SEL_THD_LOW, orders 22..40 for SEL_THD_HIGH.
void ZJPutTHD(uint8_t* tx, int32_t selector, uint32_t param);
void ZJGetTHD(const uint8_t* rx, int32_t selector, uint32_t param);

// Soft-start time (0.1 s) of the normal group in force; 0 while the group number names no group.
int32_t ZJCurrentRiseTime();

// The 63-byte measurement reply: eight quantities of three phases. The active power is signed on
// the ZJ and YQ (WIRE_SM24), unsigned on the XV and JX (WIRE_BE24).
void ZJGetMeasureAll(const uint8_t* rx, WireEncoding powerEncoding);
