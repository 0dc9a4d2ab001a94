/*
 * Checks the model table, whose rows the subsystems read their per-model facts from. kExpected
 * gives each model its name, family, group count, page flags and over-current divisor, and each
 * row is compared against it. Further tests check that a family and variant lead back to one
 * model, and that unknown codes are served as XVW without files. They also check that group count,
 * over-current maximum, pages, file names, command family and auto-save flags all follow the row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/CmdGroupSequences.h"
#include "link/ModelQuery.h"
#include "settings/ModelCatalogue.h"
#include "storage/AutoSave.h"

namespace {

struct ExpectedRow {
    int32_t model;
    const char* name;
    ModelFamily family;
    int32_t groups;
    int32_t programs;
    int32_t cross;
    int32_t dc;
    int32_t ocpDivisor;
};

// ocpDivisor divides rating times 1000: ZJW at rating 100 gives 100000 / 11 = 9090.
const ExpectedRow kExpected[] = {
    {POWER_MODEL_QZK, "QZK", ModelFamily::QZ, QZ_NORMAL_GROUPS, 0, 0, 0, 33},
    {POWER_MODEL_QZY, "QZY", ModelFamily::QZ, QZ_NORMAL_GROUPS, 0, 0, 0, 11},
    {POWER_MODEL_XVW, "XVW", ModelFamily::XV, ZJ_NORMAL_GROUPS, 0, 0, 0, 11},
    {POWER_MODEL_XVH, "XVH", ModelFamily::XV, ZJ_NORMAL_GROUPS, 0, 0, 0, 33},
    {POWER_MODEL_ZJW, "ZJW", ModelFamily::ZJ, ZJ_NORMAL_GROUPS, 1, 0, 0, 11},
    {POWER_MODEL_ZJH, "ZJH", ModelFamily::ZJ, ZJ_NORMAL_GROUPS, 1, 0, 0, 33},
    {POWER_MODEL_YQ, "YQ", ModelFamily::YQ, ZJ_NORMAL_GROUPS, 1, 1, 1, 66},
    {POWER_MODEL_JX, "JX", ModelFamily::JX, ZJ_NORMAL_GROUPS, 0, 0, 0, 33},
};

}  // namespace

TEST(ModelTable, EveryModelHasOneRowWithItsFacts)
{
    // Equal counts together with a lookup of each expected model leave no room for an extra row.
    ASSERT_EQ(ModelRows().size(), std::size(kExpected));
    for (const ExpectedRow& e : kExpected) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(ModelKnown(e.model));
        const ModelRow& row = ModelRowOf(e.model);
        EXPECT_EQ(row.model, e.model);
        EXPECT_EQ(row.name, e.name);
        EXPECT_EQ(row.family, e.family);
        EXPECT_EQ(row.normalGroups, e.groups);
        EXPECT_EQ(row.hasPrograms, e.programs);
        EXPECT_EQ(row.hasCross, e.cross);
        EXPECT_EQ(row.hasDcOutput, e.dc);
        EXPECT_EQ(row.ocpDivisor, e.ocpDivisor);
        EXPECT_EQ(ModelServedAs(e.model), e.model);
    }
}

// Each model of a family is found again by its variant, so the per-model checks reach its own row.
TEST(ModelTable, FamilyAndVariantNameOneModel)
{
    std::set<std::pair<ModelFamily, int32_t>> seen;
    for (const ModelRow& row : ModelRows()) {
        // insert fails on a repeated (family, variantA) pair, which would make ModelOfFamily
        // ambiguous.
        EXPECT_TRUE(seen.insert({row.family, row.variantA}).second) << row.name;
        EXPECT_EQ(ModelOfFamily(row.family, row.variantA), row.model) << row.name;
    }
}

TEST(ModelTable, UnknownCodeIsServedAsXVWWithoutFiles)
{
    const ModelRow& xvw = ModelRowOf(POWER_MODEL_XVW);
    // Codes on both sides of the known range: one below QZK, one above JX, and far-off values.
    for (int32_t code : {0, -1, POWER_MODEL_QZK - 1, POWER_MODEL_JX + 1, 1000}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(ModelKnown(code));
        const ModelRow& row = ModelRowOf(code);
        EXPECT_EQ(ModelServedAs(code), POWER_MODEL_XVW);
        EXPECT_EQ(row.family, ModelFamily::XV);
        EXPECT_EQ(row.normalGroups, xvw.normalGroups);
        EXPECT_EQ(row.replySpeed, xvw.replySpeed);
        EXPECT_EQ(row.hasPrograms, 0);
        EXPECT_EQ(row.hasCross, 0);
        EXPECT_EQ(row.modeRing, ModeRing::NONE);
        EXPECT_EQ(row.autoSaves, 0u);
        // 33, not XVW's own 11, so an unknown model at rating 10 gets 10000 / 33 = 303.
        EXPECT_EQ(row.ocpDivisor, 33);
        EXPECT_TRUE(row.name.empty());
        EXPECT_EQ(AutoSaveFileName(code, ".ZJNorAll"), "");
        EXPECT_EQ(CmdFamilyByModel(code), CMD_FAMILY_XV);
    }
}

// What the subsystems answer about a model is what its row says, so a further row is all a
// further model of an existing family needs.
TEST(ModelTable, SubsystemsAnswerFromTheRow)
{
    for (const ModelRow& row : ModelRows()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(NormalGroupsByModel(row.model), row.normalGroups);
        // Integer division truncates: rating 3000 on ZJW gives 3000000 / 11 = 272727.
        EXPECT_EQ(OcpMaxByRating(3000, row.model), 3000 * 1000 / row.ocpDivisor);
        EXPECT_EQ(ModelHasPage(row.model, PAGE_STEP), row.hasPrograms);
        EXPECT_EQ(ModelHasPage(row.model, PAGE_THD), row.hasPrograms);
        EXPECT_EQ(ModelHasPage(row.model, PAGE_CROSS), row.hasCross);
        EXPECT_EQ(AutoSaveFileName(row.model, ".X"), "AutoSave" + std::string(row.name) + ".X");
        // Only the QZ family uses the QZ command family and QZ normal auto-save; every other
        // family saves the ZJ normal file instead.
        const bool qz = row.family == ModelFamily::QZ;
        EXPECT_EQ(CmdFamilyByModel(row.model) == CMD_FAMILY_QZ, qz);
        EXPECT_EQ((row.autoSaves & AUTO_SAVE_QZ_NORMAL) != 0, qz);
        EXPECT_EQ((row.autoSaves & AUTO_SAVE_ZJ_NORMAL) != 0, !qz);
        EXPECT_EQ((row.autoSaves & AUTO_SAVE_STEP) != 0, row.hasPrograms != 0);
        EXPECT_EQ((row.autoSaves & AUTO_SAVE_CROSS) != 0, row.hasCross != 0);
    }
}
