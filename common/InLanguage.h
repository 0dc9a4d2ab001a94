#pragma once
// The one choice of a built-in text by the interface's language: English when the interface is
// English, Chinese otherwise, as every message of the program chooses it.
#include "common/Records.h"

inline const char* InLanguage(const char* english, const char* chinese)
{
    return gPowerInfo.Language == LANGUAGE_ENGLISH ? english : chinese;
}
