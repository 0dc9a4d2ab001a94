/*
 * Checks that each of the four main-menu dimming operations dims and enables exactly its own menu
 * items and leaves every other item in kAllItems as it was. Every item is first set to the
 * opposite of the requested state, so both a missed item and a wrongly touched item show up as a
 * mismatch. The Program operation's Cross item also depends on the power model, so the
 * parameterised test skips it. A second test covers the Cross rule model by model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ProgramPanelsFixture.h"
#include "QorxPowerControlSoftIds.h"
#include "ui/MainMenuDimming.h"

namespace {

// Every item the parameterised test watches; an item left out of this list is never checked, and
// an item a case owns must also be here.
const int kAllItems[] = {
    MAIN_MENU_FILE_SAVE_ALL, MAIN_MENU_FILE_LOAD_ALL, MAIN_MENU_FILE_SAVE_ONE, MAIN_MENU_FILE_LOAD_ONE,
    MAIN_MENU_MODEL,         MAIN_MENU_MODEL_QZK,     MAIN_MENU_MODEL_QZY,     MAIN_MENU_MODEL_XVW,
    MAIN_MENU_MODEL_XVH,     MAIN_MENU_MODEL_ZJW,     MAIN_MENU_MODEL_ZJH,     MAIN_MENU_MODEL_YQ,
    MAIN_MENU_MODEL_JX,      MAIN_MENU_PROGRAM,       MAIN_MENU_PROGRAM_STEP,  MAIN_MENU_PROGRAM_LIST,
    MAIN_MENU_PROGRAM_RAMP,  MAIN_MENU_PROGRAM_CROSS, MAIN_MENU_THD,           MAIN_MENU_THD_SET,
    MAIN_MENU_RECORD,        MAIN_MENU_SET_COMM,      MAIN_MENU_FILE_EXIT,
};

// One operation under test: name labels the test instance and its failure messages, dim takes 1 to
// dim and 0 to enable, and items lists the ones it must change.
struct DimmingCase {
    const char* name;
    void (*dim)(int32_t);
    std::vector<int> items;
};

class MenuDimming : public ProgramPanels, public ::testing::WithParamInterface<DimmingCase> { };

// Each operation dims and enables exactly its own items; the program menu's Cross item has its own
// rule, tested below.
TEST_P(MenuDimming, DimsAndEnablesOnlyItsItems)
{
    // The model is pinned because the Cross item's state depends on it, as the test below shows.
    const DimmingCase& c = GetParam();
    gPowerInfo.LastPowerModel = POWER_MODEL_YQ;
    // Dim, enable, then dim again, so each direction starts from the opposite state.
    for (const int32_t dim : {1, 0, 1}) {
        // With dim 1, every item starts enabled; afterwards own items must read 1 and all others
        // must still read 0.
        for (const int item : kAllItems)
            SetMenuBarAttribute(gMainMenu, item, ATTR_DIMMED, 1 - dim);
        c.dim(dim);
        for (const int item : kAllItems) {
            const bool own = std::find(c.items.begin(), c.items.end(), item) != c.items.end();
            // Cross follows the model as well as the requested state, so it is left to the
            // dedicated test.
            if (item == MAIN_MENU_PROGRAM_CROSS && c.dim == MainMenuSetProgramDimmed)
                continue;
            EXPECT_EQ(MenuDimmed(item), own ? dim : 1 - dim) << c.name << " item " << item << " dim " << dim;
        }
    }
}

// The name lambda turns each case's name into the test suffix, as in
// Operations/MenuDimming.DimsAndEnablesOnlyItsItems/file.
INSTANTIATE_TEST_SUITE_P(
    Operations, MenuDimming,
    ::testing::Values(DimmingCase{"file",
                                  MainMenuNormalSaveLoadDimmed,
                                  {MAIN_MENU_FILE_SAVE_ALL, MAIN_MENU_FILE_LOAD_ALL, MAIN_MENU_FILE_SAVE_ONE,
                                   MAIN_MENU_FILE_LOAD_ONE}},
                      DimmingCase{"model",
                                  MainMenuSetPowerModelDimmed,
                                  {MAIN_MENU_MODEL, MAIN_MENU_MODEL_QZK, MAIN_MENU_MODEL_QZY,
                                   MAIN_MENU_MODEL_XVW, MAIN_MENU_MODEL_XVH, MAIN_MENU_MODEL_ZJW,
                                   MAIN_MENU_MODEL_ZJH, MAIN_MENU_MODEL_YQ, MAIN_MENU_MODEL_JX}},
                      DimmingCase{"program",
                                  MainMenuSetProgramDimmed,
                                  {MAIN_MENU_PROGRAM, MAIN_MENU_PROGRAM_STEP, MAIN_MENU_PROGRAM_LIST,
                                   MAIN_MENU_PROGRAM_RAMP}},
                      DimmingCase{"thd", MainMenuSetTHDDimmed, {MAIN_MENU_THD, MAIN_MENU_THD_SET}}),
    [](const auto& test) { return std::string(test.param.name); });

// Cross ends up enabled only when the model is YQ and the program menu is enabled (dim 0); every
// other row keeps it dimmed, even when dim is 0.
TEST_F(ProgramPanels, CrossItemIsOfferedOnlyOnTheYQWithTheProgramMenuEnabled)
{
    struct Case {
        int32_t model;
        int32_t dim;
        int crossDimmed;
    };
    const Case cases[] = {
        {POWER_MODEL_YQ, 0, 0},  {POWER_MODEL_YQ, 1, 1}, {POWER_MODEL_ZJH, 0, 1}, {POWER_MODEL_ZJW, 0, 1},
        {POWER_MODEL_QZK, 0, 1}, {POWER_MODEL_JX, 0, 1}, {POWER_MODEL_XVW, 1, 1},
    };
    for (const Case& c : cases) {
        gPowerInfo.LastPowerModel = c.model;
        // Cross starts opposite to the expected state, so the operation must actively set it.
        SetMenuBarAttribute(gMainMenu, MAIN_MENU_PROGRAM_CROSS, ATTR_DIMMED, 1 - c.crossDimmed);
        MainMenuSetProgramDimmed(c.dim);
        EXPECT_EQ(MenuDimmed(MAIN_MENU_PROGRAM_CROSS), c.crossDimmed) << c.model << " dim " << c.dim;
        // The Program item itself follows the requested state whatever the model.
        EXPECT_EQ(MenuDimmed(MAIN_MENU_PROGRAM), c.dim);
    }
}

}  // namespace
