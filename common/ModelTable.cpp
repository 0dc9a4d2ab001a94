/*
 * Holds one row of facts for each known instrument model and answers lookups by model code, and by
 * family and variant. Each lookup is a linear walk of kModelRows. A code not in the table is
 * served by kUnknownRow, a compile-time copy of the XVW row with four fields changed.
 * ModelRowInUse reads gPowerInfo.LastPowerModel on every call, so its answer follows that field.
 * ModelRows exposes the table itself, in the order it is written.
 */
#include "common/ModelTable.h"

#include "common/Codes.h"
#include "common/Records.h"

namespace {

// The largest program frequency step in 0.01 Hz: YQ's row takes the narrow value and every other
// row takes the wide one.
constexpr int32_t FREQ_STEP_WIDE = 19500;
constexpr int32_t FREQ_STEP_NARROW = 2000;

constexpr uint32_t QZ_AUTO_SAVES = AUTO_SAVE_QZ_NORMAL;
constexpr uint32_t NORMAL_AUTO_SAVES = AUTO_SAVE_ZJ_NORMAL;
// Models with programs keep their normal file plus one file each for Step, List, Ramp and the
// harmonic tables. CROSS_AUTO_SAVES adds the Cross file and is used only by YQ, the one row with
// hasCross set.
constexpr uint32_t PROGRAM_AUTO_SAVES =
    AUTO_SAVE_ZJ_NORMAL | AUTO_SAVE_STEP | AUTO_SAVE_LIST | AUTO_SAVE_RAMP | AUTO_SAVE_THD;
constexpr uint32_t CROSS_AUTO_SAVES = PROGRAM_AUTO_SAVES | AUTO_SAVE_CROSS;

// The lists that each row's modes span points at; the span's length is the array's length, so XVW
// offers 3 modes and JX offers only OUT_MODE_COMMON. The QZ rows use an empty span.
constexpr int32_t XVW_MODES[] = {OUT_MODE_COMMON, OUT_MODE_SEPARATE, OUT_MODE_SINGLE_PHASE};
constexpr int32_t XVH_MODES[] = {OUT_MODE_COMMON, OUT_MODE_SEPARATE};
constexpr int32_t ZJW_MODES[] = {OUT_MODE_COMMON, OUT_MODE_SEPARATE, OUT_MODE_SINGLE_PHASE,
                                 OUT_MODE_FREE_ANGLE};
constexpr int32_t ZJH_MODES[] = {OUT_MODE_COMMON, OUT_MODE_SEPARATE, OUT_MODE_FREE_ANGLE};
constexpr int32_t YQ_MODES[] = {OUT_MODE_COMMON, OUT_MODE_FREE_ANGLE};
constexpr int32_t JX_MODES[] = {OUT_MODE_COMMON};

// clang-format off
constexpr ModelRow kModelRows[] = {
    {.model = POWER_MODEL_QZK, .name = "QZK", .family = ModelFamily::QZ, .variantA = 1,
     .normalGroups = QZ_NORMAL_GROUPS, .singlePhaseOnly = 0, .ocpDivisor = 33, .replySpeed = ReplySpeed::QZ,
     .hasPrograms = 0, .hasCross = 0, .hasDcOutput = 0, .hasCompensation = 1, .harmonicWaves = 0,
     .modeRing = ModeRing::NONE, .lowHighRange = 0, .fixedRange = 0, .autoSaves = QZ_AUTO_SAVES,
     .modes = {}, .levelSeparateLow = 0, .levelSeparateHigh = 0,
     .levelOtherLow = 0, .levelOtherHigh = 0, .freqMax = 0, .waveBand = 0,
     .tiedToU = 0, .voltsFollowU = 0, .freqsFollowU = 0,
     .programFreqMax = FREQ_MAX_WIDE, .programFreqStepMax = FREQ_STEP_WIDE, .timingFollowsU = 0},
    {.model = POWER_MODEL_QZY, .name = "QZY", .family = ModelFamily::QZ, .variantA = 0,
     .normalGroups = QZ_NORMAL_GROUPS, .singlePhaseOnly = 1, .ocpDivisor = 11, .replySpeed = ReplySpeed::QZ,
     .hasPrograms = 0, .hasCross = 0, .hasDcOutput = 0, .hasCompensation = 1, .harmonicWaves = 0,
     .modeRing = ModeRing::NONE, .lowHighRange = 0, .fixedRange = 0, .autoSaves = QZ_AUTO_SAVES,
     .modes = {}, .levelSeparateLow = 0, .levelSeparateHigh = 0,
     .levelOtherLow = 0, .levelOtherHigh = 0, .freqMax = 0, .waveBand = 0,
     .tiedToU = 0, .voltsFollowU = 0, .freqsFollowU = 0,
     .programFreqMax = FREQ_MAX_WIDE, .programFreqStepMax = FREQ_STEP_WIDE, .timingFollowsU = 0},
    {.model = POWER_MODEL_XVW, .name = "XVW", .family = ModelFamily::XV, .variantA = 1,
     .normalGroups = ZJ_NORMAL_GROUPS, .singlePhaseOnly = 0, .ocpDivisor = 11, .replySpeed = ReplySpeed::XV,
     .hasPrograms = 0, .hasCross = 0, .hasDcOutput = 0, .hasCompensation = 1, .harmonicWaves = 0,
     .modeRing = ModeRing::XVW, .lowHighRange = 0, .fixedRange = 0, .autoSaves = NORMAL_AUTO_SAVES,
     .modes = XVW_MODES, .levelSeparateLow = 1, .levelSeparateHigh = 2,
     .levelOtherLow = 2, .levelOtherHigh = 3, .freqMax = FREQ_MAX_WIDE, .waveBand = 0,
     .tiedToU = 0, .voltsFollowU = 1, .freqsFollowU = 1,
     .programFreqMax = FREQ_MAX_WIDE, .programFreqStepMax = FREQ_STEP_WIDE, .timingFollowsU = 0},
    {.model = POWER_MODEL_XVH, .name = "XVH", .family = ModelFamily::XV, .variantA = 0,
     .normalGroups = ZJ_NORMAL_GROUPS, .singlePhaseOnly = 0, .ocpDivisor = 33, .replySpeed = ReplySpeed::XVH,
     .hasPrograms = 0, .hasCross = 0, .hasDcOutput = 0, .hasCompensation = 0, .harmonicWaves = 0,
     .modeRing = ModeRing::XVH, .lowHighRange = 1, .fixedRange = 0, .autoSaves = NORMAL_AUTO_SAVES,
     .modes = XVH_MODES, .levelSeparateLow = 1, .levelSeparateHigh = 2,
     .levelOtherLow = 1, .levelOtherHigh = 2, .freqMax = FREQ_MAX_WIDE, .waveBand = 0,
     .tiedToU = 0, .voltsFollowU = 1, .freqsFollowU = 1,
     .programFreqMax = FREQ_MAX_WIDE, .programFreqStepMax = FREQ_STEP_WIDE, .timingFollowsU = 0},
    {.model = POWER_MODEL_ZJW, .name = "ZJW", .family = ModelFamily::ZJ, .variantA = 1,
     .normalGroups = ZJ_NORMAL_GROUPS, .singlePhaseOnly = 0, .ocpDivisor = 11, .replySpeed = ReplySpeed::ZJ,
     .hasPrograms = 1, .hasCross = 0, .hasDcOutput = 0, .hasCompensation = 1, .harmonicWaves = 1,
     .modeRing = ModeRing::ZJW, .lowHighRange = 0, .fixedRange = 0, .autoSaves = PROGRAM_AUTO_SAVES,
     .modes = ZJW_MODES, .levelSeparateLow = 1, .levelSeparateHigh = 2,
     .levelOtherLow = 2, .levelOtherHigh = 3, .freqMax = FREQ_MAX_WIDE, .waveBand = 1,
     .tiedToU = 0, .voltsFollowU = 1, .freqsFollowU = 1,
     .programFreqMax = FREQ_MAX_WIDE, .programFreqStepMax = FREQ_STEP_WIDE, .timingFollowsU = 0},
    {.model = POWER_MODEL_ZJH, .name = "ZJH", .family = ModelFamily::ZJ, .variantA = 0,
     .normalGroups = ZJ_NORMAL_GROUPS, .singlePhaseOnly = 0, .ocpDivisor = 33, .replySpeed = ReplySpeed::ZJH,
     .hasPrograms = 1, .hasCross = 0, .hasDcOutput = 0, .hasCompensation = 0, .harmonicWaves = 1,
     .modeRing = ModeRing::ZJH, .lowHighRange = 1, .fixedRange = 0, .autoSaves = PROGRAM_AUTO_SAVES,
     .modes = ZJH_MODES, .levelSeparateLow = 1, .levelSeparateHigh = 2,
     .levelOtherLow = 1, .levelOtherHigh = 2, .freqMax = FREQ_MAX_WIDE, .waveBand = 1,
     .tiedToU = 0, .voltsFollowU = 1, .freqsFollowU = 1,
     .programFreqMax = FREQ_MAX_WIDE, .programFreqStepMax = FREQ_STEP_WIDE, .timingFollowsU = 0},
    {.model = POWER_MODEL_YQ, .name = "YQ", .family = ModelFamily::YQ, .variantA = 1,
     .normalGroups = ZJ_NORMAL_GROUPS, .singlePhaseOnly = 0, .ocpDivisor = 66, .replySpeed = ReplySpeed::ZJ,
     .hasPrograms = 1, .hasCross = 1, .hasDcOutput = 1, .hasCompensation = 1, .harmonicWaves = 1,
     .modeRing = ModeRing::YQ, .lowHighRange = 0, .fixedRange = 1, .autoSaves = CROSS_AUTO_SAVES,
     .modes = YQ_MODES, .levelSeparateLow = 2, .levelSeparateHigh = 2,
     .levelOtherLow = 2, .levelOtherHigh = 2, .freqMax = FREQ_MAX_NARROW, .waveBand = 0,
     .tiedToU = 0, .voltsFollowU = 1, .freqsFollowU = 0,
     .programFreqMax = FREQ_MAX_NARROW, .programFreqStepMax = FREQ_STEP_NARROW, .timingFollowsU = 1},
    {.model = POWER_MODEL_JX, .name = "JX", .family = ModelFamily::JX, .variantA = 1,
     .normalGroups = ZJ_NORMAL_GROUPS, .singlePhaseOnly = 0, .ocpDivisor = 33, .replySpeed = ReplySpeed::XV,
     .hasPrograms = 0, .hasCross = 0, .hasDcOutput = 0, .hasCompensation = 1, .harmonicWaves = 0,
     .modeRing = ModeRing::NONE, .lowHighRange = 0, .fixedRange = 0, .autoSaves = NORMAL_AUTO_SAVES,
     .modes = JX_MODES, .levelSeparateLow = 2, .levelSeparateHigh = 3,
     .levelOtherLow = 2, .levelOtherHigh = 3, .freqMax = FREQ_MAX_NARROW, .waveBand = 0,
     .tiedToU = 1, .voltsFollowU = 0, .freqsFollowU = 1,
     .programFreqMax = FREQ_MAX_WIDE, .programFreqStepMax = FREQ_STEP_WIDE, .timingFollowsU = 0},
};
// clang-format on

constexpr const ModelRow* FindRow(int32_t model)
{
    // Searches in table order. Each of the 8 rows has its own code (16 to 23), so the first match
    // is the only one; nullptr means the code is not in the table.
    for (const ModelRow& row : kModelRows)
        if (row.model == model)
            return &row;
    return nullptr;
}

constexpr ModelRow UnknownRow()
{
    // Starting from the XVW row means the unknown model keeps XVW's code, family, limits and reply
    // speed; only name, OCP divisor, mode ring and auto-saves differ.
    ModelRow row = *FindRow(POWER_MODEL_XVW);
    row.name = {};
    // Replaces XVW's 11. With a 1000 VA rating, the OCP limit becomes 1000000 / 33 = 30303 in 0.1
    // A instead of 1000000 / 11 = 90909.
    row.ocpDivisor = 33;
    row.modeRing = ModeRing::NONE;
    row.autoSaves = 0;
    return row;
}

// Evaluated at compile time and stored statically, so ModelRowOf can return a reference to it that
// stays valid for the whole run.
constexpr ModelRow kUnknownRow = UnknownRow();

}  // namespace

std::span<const ModelRow> ModelRows()
{
    return kModelRows;
}

// Never returns a missing row: a code that is not in the table yields kUnknownRow, so callers need
// no null check.
const ModelRow& ModelRowOf(int32_t model)
{
    const ModelRow* row = FindRow(model);
    return row ? *row : kUnknownRow;
}

// While LastPowerModel is 0, as it is after ResetGlobalRecords, no row matches and the XVW-based
// unknown row is returned.
const ModelRow& ModelRowInUse()
{
    return ModelRowOf(gPowerInfo.LastPowerModel);
}

bool ModelKnown(int32_t model)
{
    return FindRow(model) != nullptr;
}

// ModelServedAs(POWER_MODEL_ZJH) gives 21, its own code, while ModelServedAs(0) gives 18, the XVW
// code carried by kUnknownRow.
int32_t ModelServedAs(int32_t model)
{
    return ModelRowOf(model).model;
}

// Returns the first row in table order whose family matches and whose variant flag agrees. For
// example, (ZJ, 5) gives ZJW (20), (ZJ, 0) gives ZJH (21) and (XV, 0) gives XVH (19). YQ and JX
// have one row each, with variantA 1, so a zero flag matches neither of them.
int32_t ModelOfFamily(ModelFamily family, int32_t variantA)
{
    // A flag read from a file or a caller may hold any value; every non-zero one is the first
    // variant, as the checks have always taken it.
    for (const ModelRow& row : kModelRows)
        if (row.family == family && (row.variantA != 0) == (variantA != 0))
            return row.model;
    // With no match, the answer is the code of kUnknownRow, the XVW code 18.
    return kUnknownRow.model;
}
