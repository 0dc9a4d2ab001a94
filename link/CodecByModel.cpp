#include "link/CodecByModel.h"

#include "common/Codes.h"
#include "link/ZJCodec.h"

namespace {
struct CodecRow {
    int32_t model;
    Codec codec;
};

// The QZ, XV/JX and YQ families take their rows here as their codecs join the build.
constexpr CodecRow kCodecRows[] = {
    {POWER_MODEL_ZJW, {ZJCommTx, ZJCommRx}},
    {POWER_MODEL_ZJH, {ZJCommTx, ZJCommRx}},
};
}  // namespace

Codec CodecByModel(int32_t model)
{
    // A code the program does not know is served as XVW, as the model choice treats it.
    if (model < POWER_MODEL_QZK || model > POWER_MODEL_JX)
        model = POWER_MODEL_XVW;
    for (const CodecRow& row : kCodecRows)
        if (row.model == model)
            return row.codec;
    return {nullptr, nullptr};
}
