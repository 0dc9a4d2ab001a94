/*
 * Picks the frame encoder and reply decoder pair for a model by its family in the model table.
 */
#include "link/CodecByModel.h"

#include "common/ModelTable.h"
#include "link/QZCodec.h"
#include "link/XVCodec.h"
#include "link/YQCodec.h"
#include "link/ZJCodec.h"

Codec CodecByModel(int32_t model)
{
    switch (ModelRowOf(model).family) {
    case ModelFamily::QZ:
        return {QZCommTx, QZCommRx};
    case ModelFamily::ZJ:
        return {ZJCommTx, ZJCommRx};
    case ModelFamily::YQ:
        return {YQCommTx, YQCommRx};
    case ModelFamily::JX:
        // JX builds frames with the XV encoder but decodes replies with its own decoder.
        return {XVCommTx, JXCommRx};
    case ModelFamily::XV:
        break;
    }
    return {XVCommTx, XVCommRx};
}
