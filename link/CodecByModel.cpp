#include "link/CodecByModel.h"

#include "common/Codes.h"
#include "link/QZCodec.h"
#include "link/XVCodec.h"
#include "link/YQCodec.h"
#include "link/ZJCodec.h"

namespace {
struct CodecRow {
    int32_t model;
    Codec codec;
};

constexpr CodecRow kCodecRows[] = {
    {POWER_MODEL_QZK, {QZCommTx, QZCommRx}}, {POWER_MODEL_QZY, {QZCommTx, QZCommRx}},
    {POWER_MODEL_XVW, {XVCommTx, XVCommRx}}, {POWER_MODEL_XVH, {XVCommTx, XVCommRx}},
    {POWER_MODEL_ZJW, {ZJCommTx, ZJCommRx}}, {POWER_MODEL_ZJH, {ZJCommTx, ZJCommRx}},
    {POWER_MODEL_YQ, {YQCommTx, YQCommRx}},  {POWER_MODEL_JX, {XVCommTx, JXCommRx}},
};
}  // namespace

Codec CodecByModel(int32_t model)
{
    for (const CodecRow& row : kCodecRows)
        if (row.model == model)
            return row.codec;
    // A code the program does not know is served as XVW, as the model choice treats it.
    return {XVCommTx, XVCommRx};
}
