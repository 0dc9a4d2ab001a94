// What the program knows of each instrument model, and the numbers derived from it.
#pragma once

#include <cstdint>

// The over-current divisor K of a model: the limit is rating * 1000 / K in 0.1 A.
int32_t OcpDivisorByModel(int32_t model);
// The over-current maximum in 0.1 A for a rating: floor(rating * 1000 / K).
int32_t OcpMaxTenths(int32_t rating, int32_t model);
// 1 when the model has the page (a PAGE_* value); every model has the normal page.
int32_t ModelHasPage(int32_t model, int32_t page);
