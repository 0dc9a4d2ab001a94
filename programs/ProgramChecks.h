// Range checks of the output programs (Step, List, Ramp, Cross). They run when a program page is
// set up and after a program file is loaded, reset what the model in use does not accept, copy the
// fields that the output mode ties to phase U, and drop harmonic waveforms at frequencies the
// instrument cannot synthesise them at. Each returns 1 when it reset a field, else 0; copies of
// phase U and the derived third angle do not count.
#pragma once

#include <cstdint>

// The checks of the model of a code; a model without programs has none, and its programs stand as
// they are.
int32_t StepCheckOfModel(int32_t model);
int32_t ListCheckAllOfModel(int32_t model);
int32_t ListCheckOneOfModel(int32_t model, int32_t n);
int32_t RampCheckAllOfModel(int32_t model);
int32_t RampCheckOneOfModel(int32_t model, int32_t n);

// variantA is 1 on model 20 and 0 on model 21; the YQ operations serve model 22.
int32_t DataZJStepCheck(int32_t variantA);
int32_t DataYQStepCheck();

int32_t DataZJListCheckAll(int32_t variantA);
int32_t DataZJListCheckOne(int32_t variantA, int32_t n);
int32_t DataYQListCheckAll();
int32_t DataYQListCheckOne(int32_t n);

int32_t DataZJRampCheckAll(int32_t variantA);
int32_t DataZJRampCheckOne(int32_t variantA, int32_t n);
int32_t DataYQRampCheckAll();
int32_t DataYQRampCheckOne(int32_t n);

int32_t DataYQCrossCheckAll();
int32_t DataYQCrossCheckOne(int32_t n);
