// Layouts of the ZJ family's settings blocks. A writer fills a request's payload (from frame byte 6)
// from the records; a checker tests the numbers in a reply that could index a record (groups,
// steps, waveforms naming a harmonic group) and returns 0 for one out of range; a reader stores a
// checked reply into the records.
#pragma once

#include <cstdint>

using ZJPut = void (*)(uint8_t* tx, int32_t selector, uint32_t param);
using ZJCheck = int32_t (*)(const uint8_t* rx, int32_t selector);
using ZJGet = void (*)(const uint8_t* rx, int32_t selector, uint32_t param);

void ZJPutIndex(uint8_t* tx, int32_t selector, uint32_t param);

int32_t ZJCheckCurrentGroup(const uint8_t* rx, int32_t selector);
void ZJGetCurrentGroup(const uint8_t* rx, int32_t selector, uint32_t param);

void ZJPutNormal(uint8_t* tx, int32_t selector, uint32_t param);
int32_t ZJCheckNormal(const uint8_t* rx, int32_t selector);
void ZJGetNormal(const uint8_t* rx, int32_t selector, uint32_t param);

void ZJPutOnline(uint8_t* tx, int32_t selector, uint32_t param);

void ZJPutSystem(uint8_t* tx, int32_t selector, uint32_t param);
void ZJGetSystem(const uint8_t* rx, int32_t selector, uint32_t param);

void ZJPutStep(uint8_t* tx, int32_t selector, uint32_t param);
int32_t ZJCheckStep(const uint8_t* rx, int32_t selector);
void ZJGetStep(const uint8_t* rx, int32_t selector, uint32_t param);

// List head for SEL_LIST_HEAD, Ramp head for SEL_RAMP_HEAD.
void ZJPutProgramHead(uint8_t* tx, int32_t selector, uint32_t param);
int32_t ZJCheckProgramHead(const uint8_t* rx, int32_t selector);
void ZJGetProgramHead(const uint8_t* rx, int32_t selector, uint32_t param);

void ZJPutListItem(uint8_t* tx, int32_t selector, uint32_t param);
int32_t ZJCheckListItem(const uint8_t* rx, int32_t selector);
void ZJGetListItem(const uint8_t* rx, int32_t selector, uint32_t param);

void ZJPutRampItem(uint8_t* tx, int32_t selector, uint32_t param);
int32_t ZJCheckRampItem(const uint8_t* rx, int32_t selector);
void ZJGetRampItem(const uint8_t* rx, int32_t selector, uint32_t param);

// Whole group for SEL_THD, orders 2..21 for SEL_THD_LOW, orders 22..40 for SEL_THD_HIGH.
void ZJPutTHD(uint8_t* tx, int32_t selector, uint32_t param);
void ZJGetTHD(const uint8_t* rx, int32_t selector, uint32_t param);
