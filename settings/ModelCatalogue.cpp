/*
 * Reads page availability from the model's row: cross by hasCross, step, list, ramp and THD by
 * hasPrograms, and any other page always.
 */
#include "settings/ModelCatalogue.h"

#include "common/Codes.h"
#include "common/ModelTable.h"

int32_t ModelHasPage(int32_t model, int32_t page)
{
    const ModelRow& row = ModelRowOf(model);
    if (page == PAGE_CROSS)
        return row.hasCross;
    if (page == PAGE_STEP || page == PAGE_LIST || page == PAGE_RAMP || page == PAGE_THD)
        return row.hasPrograms;
    return 1;
}
