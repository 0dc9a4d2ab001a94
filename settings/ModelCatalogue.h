// What the program knows of each instrument model beyond its settings rules: the pages it offers.
// (The over-current divisor and the number of normal groups stand with the model identification.)
#pragma once

#include <cstdint>

// 1 when the model has the page (a PAGE_* value); every model has the normal page.
int32_t ModelHasPage(int32_t model, int32_t page);
