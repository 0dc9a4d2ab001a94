// The default values of every settings record; the same for every model of a family.
#pragma once

#include <cstdint>

int32_t DataQZInitAll();
int32_t DataQZInitOne(int32_t g);
int32_t DataZJInitNormalAll();
int32_t DataZJInitNormalOne(int32_t g);
int32_t DataZJInitStepAll();
int32_t DataZJInitListAll();
int32_t DataZJInitListOne(int32_t n);
int32_t DataZJInitRampAll();
int32_t DataZJInitRampOne(int32_t n);
int32_t DataZJInitCrossAll();
int32_t DataZJInitCrossOne(int32_t n);
int32_t DataZJInitTHDAll();
int32_t DataZJInitTHDOne(int32_t g);
