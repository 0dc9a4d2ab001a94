// Range checks of the normal settings and the system settings. They run on settings that did not
// come through the panels' own ranges (setting files, auto-save files, the QZ normal panel), reset
// what the model in use does not accept, derive again what follows from other fields, and never
// refuse or tell the operator. Each returns 1 when it reset or corrected a field, else 0; copies of
// phase U and the derived third angle do not count.
#pragma once

#include <cstdint>

// QZ family (models 16 and 17); isQZK is 1 for model 16.
int32_t DataQZCheckAll(int32_t isQZK);
int32_t DataQZCheckOne(int32_t isQZK, int32_t g);

// The checks of the ZJ-family settings by model code; the QZ models and codes the program does not
// know have none here, and their settings stand as they are.
int32_t NormalCheckAllOfModel(int32_t model);
int32_t NormalCheckOneOfModel(int32_t model, int32_t g);

// Models 18 to 23; variantA is 1 for the first model of a series (18, 20; 23 ignores it).
int32_t DataXVNormalCheckAll(int32_t variantA);
int32_t DataXVNormalCheckOne(int32_t variantA, int32_t g);
int32_t DataZJNormalCheckAll(int32_t variantA);
int32_t DataZJNormalCheckOne(int32_t variantA, int32_t g);
int32_t DataYQNormalCheckAll();
int32_t DataYQNormalCheckOne(int32_t g);
int32_t DataJXNormalCheckAll(int32_t variantA);
int32_t DataJXNormalCheckOne(int32_t variantA, int32_t g);
