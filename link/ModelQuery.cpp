#include "link/ModelQuery.h"

#include <cstring>

#include "common/Display.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/Frame.h"

namespace {

// How a row tests byte 13 (a letter, or one of these) and byte 14 of the reply.
constexpr char MATCH_ANY = 0;
constexpr char MATCH_DIGIT = 1;
enum Byte14Rule { B_ANY, B_IS, B_NOT };

struct ModelIdentRow {
    char series[3];
    char byte13;
    Byte14Rule byte14;
    int32_t model;
    int32_t ratingDigits;
};

constexpr ModelIdentRow kModelIdentRows[] = {
    {"QZ", 'T', B_NOT, POWER_MODEL_QZK, 3},        {"QZ", 'S', B_NOT, POWER_MODEL_QZY, 3},
    {"XV", MATCH_DIGIT, B_IS, POWER_MODEL_XVH, 4}, {"XV", 'B', B_NOT, POWER_MODEL_XVH, 3},
    {"XV", 'A', B_NOT, POWER_MODEL_XVW, 3},        {"ZJ", MATCH_DIGIT, B_IS, POWER_MODEL_ZJH, 4},
    {"ZJ", 'B', B_NOT, POWER_MODEL_ZJH, 3},        {"ZJ", 'A', B_NOT, POWER_MODEL_ZJW, 3},
    {"YQ", 'T', B_NOT, POWER_MODEL_YQ, 3},         {"JX", MATCH_ANY, B_ANY, POWER_MODEL_JX, 3},
};

// Positions within the model string, which starts at reply byte 6.
constexpr int32_t POS_MAKER = 0;
constexpr int32_t POS_SERIES = 2;
constexpr int32_t POS_RATING = 4;
constexpr int32_t POS_VARIANT = 7;
constexpr int32_t POS_FOUR_DIGITS = 8;

int32_t IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Shown in place of a byte that is no character of its own. The name is shown, stored with every
// record and exported, through UTF-8 and GBK text alike; '?' is one byte and the same character in
// each of them, fits the name's 11 bytes, and needs no quoting in the CSV export.
constexpr char NAME_REPLACEMENT = '?';

int32_t IsPrintable(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

// The name as it is shown and stored: up to its first NUL, with every byte outside printable ASCII
// (a control byte, or half of some multi-byte character) shown as NAME_REPLACEMENT.
void ModelNameOf(const char* modelString, char* name)
{
    int32_t n = 0;
    for (; n < MODEL_STRING_LEN && modelString[n] != '\0'; ++n)
        name[n] = IsPrintable(modelString[n]) ? modelString[n] : NAME_REPLACEMENT;
    std::memset(name + n, 0, static_cast<size_t>(MODEL_STRING_LEN + 1 - n));
}

int32_t RowMatches(const ModelIdentRow& row, const char* s)
{
    if (s[POS_SERIES] != row.series[0] || s[POS_SERIES + 1] != row.series[1])
        return 0;
    const char variant = s[POS_VARIANT];
    if (row.byte13 == MATCH_DIGIT ? !IsDigit(variant) : row.byte13 != MATCH_ANY && variant != row.byte13)
        return 0;
    const int32_t fourDigits = s[POS_FOUR_DIGITS] == 'B';
    if ((row.byte14 == B_IS && !fourDigits) || (row.byte14 == B_NOT && fourDigits))
        return 0;
    return 1;
}

}  // namespace

int32_t ModelIdentTable(const char* modelString, int32_t* model, int32_t* rating)
{
    const char* s = modelString;
    if (s[POS_MAKER] != 'W' || s[POS_MAKER + 1] != 'Z')
        return 0;
    for (int32_t i = 0; i < 3; ++i)
        if (!IsDigit(s[POS_RATING + i]))
            return 0;
    if (s[POS_FOUR_DIGITS] == 'B' && !IsDigit(s[POS_VARIANT]))
        return 0;
    for (const ModelIdentRow& row : kModelIdentRows) {
        if (RowMatches(row, s)) {
            *model = row.model;
            *rating = GetASCIIToInt(s + POS_RATING, row.ratingDigits);
            return 1;
        }
    }
    return 0;
}

int32_t OcpMaxByRating(int32_t rating, int32_t model)
{
    if (rating < 0)
        return 0;
    return rating * 1000 / ModelRowOf(model).ocpDivisor;
}

int32_t NormalGroupsByModel(int32_t model)
{
    return ModelRowOf(model).normalGroups;
}

int32_t ModelQueryTx(uint8_t* buffer)
{
    const int32_t length = FrameBuild(buffer, CMD_QUERY, QUERY_MODEL, 0);
    gCommInfo.replyLength = MODEL_REPLY_LEN;
    return length;
}

int32_t ModelQueryRx(const uint8_t* reply, int32_t received, char* name, int32_t* model, int32_t* rating)
{
    if (!FrameCheckReply(CMD_QUERY, QUERY_MODEL, reply, received, MODEL_REPLY_LEN))
        return 0;
    char modelString[MODEL_STRING_LEN + 1] = {};
    std::memcpy(modelString, reply + FRAME_DATA_POS, MODEL_STRING_LEN);
    int32_t identified = 0;
    int32_t identifiedRating = 0;
    if (!ModelIdentTable(modelString, &identified, &identifiedRating))
        return 0;
    *model = identified;
    *rating = identifiedRating;
    ModelNameOf(modelString, name);
    // A group left over from a family with more groups would index past the new family's records.
    if (gCurrentNormalGroup < 0 || gCurrentNormalGroup >= NormalGroupsByModel(identified))
        gCurrentNormalGroup = 0;
    DisplayCall(&DisplayOps::UpdataOCPMax, identifiedRating, identified);
    return 1;
}
