// The one request every model shares: the model query, and the identification of model and
// rating from the model string of its reply.
#pragma once

#include <cstdint>

constexpr int32_t MODEL_QUERY_LEN = 8;
constexpr int32_t MODEL_REPLY_LEN = 24;

// Writes the 8-byte model query into buffer (at least FRAME_BUFF_SIZE bytes), sets the expected
// reply length in gCommInfo and returns 8.
int32_t ModelQueryTx(uint8_t* buffer);

// Checks and decodes a model-query reply. On success: model code, rating and the name are stored
// (name holds 12 bytes: the model string up to its first NUL, each byte outside printable ASCII
// as '?', NULs to the end), gCurrentNormalGroup is brought into the range of the identified
// family, the over-current maximum is applied (UpdataOCPMax through the display seam), and 1 is
// returned. On failure nothing is written and 0 is returned.
int32_t ModelQueryRx(const uint8_t* reply, int32_t received, char* name, int32_t* model, int32_t* rating);

// Model code and rating for the model string (11 characters, from the maker's initials on);
// 1 when a row of the identification table matches, else 0 and nothing written. Only the maker's
// initials, the series, the rating digits, the variant and the four-digit mark are judged: the
// last two characters may be anything.
int32_t ModelIdentTable(const char* modelString, int32_t* model, int32_t* rating);

// Over-current maximum in 0.1 A for a rating on a model: floor(rating * 1000 / K), with K the
// model row's OCP divisor.
int32_t OcpMaxByRating(int32_t rating, int32_t model);
// Number of stored normal groups of a model's settings family; codes outside 16..23 count as XVW.
int32_t NormalGroupsByModel(int32_t model);
