/*
 * Builds a ModelPanelProfile from a model's table row and applies it to the main window. That
 * covers the menu checks, the DC lamp and readout, the QZ or three-phase knob group with its
 * ranges, the tab pages, the mode ring and the compensation input. ProfileOf gathers everything
 * from the row. ApplyProfile writes it and records the model in gPowerInfo.LastPowerModel, which
 * ApplyModelProfile reads back to close or re-set-up program pages and to refresh the family's
 * normal, system and measurement displays. The per-model SetPowerModel...PanelDisplay functions
 * apply the profile alone, without that refresh, and UpdataOCPMax sets the over-current limit
 * separately.
 */
#include "settings/panel/ModelProfiles.h"

#include <cstddef>
#include <span>

#include "QorxPowerControlSoftIds.h"
#include "common/Display.h"
#include "common/ModelTable.h"
#include "common/Records.h"
#include "link/ModelQuery.h"
#include "platform/ui/UserInterface.h"
#include "settings/panel/SettingsTabPages.h"
#include "settings/panel/ZJSettingsPanel.h"
#include "ui/PanelHandles.h"

namespace {

// The main-panel knob ranges of each knob set; applying a profile sets the knobs to 220 V and 50 Hz
// until the settings refresh that follows shows the group's own values.
struct KnobRange {
    // Voltage limits in volts. Frequency limits are in hertz, together with the knob's shown
    // decimals and step.
    double volMin, volMax;
    double freqMin, freqMax;
    int32_t freqPrecision;
    double freqIncrement;
};

// The value each knob takes when its range is set.
constexpr double KNOB_VOL_VALUE = 220.0;
constexpr double KNOB_FREQ_VALUE = 50.0;

// clang-format off
// Knob ranges by model family, in the order of ModelFamily.
const KnobRange MiddleKnobRanges[] = {
    /* QZ */ {.volMin = 1.0, .volMax = 300.0, .freqMin = 45.0, .freqMax = 65.0,  .freqPrecision = 1, .freqIncrement = 0.1},
    /* XV */ {.volMin = 0.0, .volMax = 300.0, .freqMin = 45.0, .freqMax = 240.0, .freqPrecision = 2, .freqIncrement = 0.01},
    /* ZJ */ {.volMin = 0.0, .volMax = 300.0, .freqMin = 45.0, .freqMax = 240.0, .freqPrecision = 2, .freqIncrement = 0.01},
    /* YQ */ {.volMin = 0.0, .volMax = 300.0, .freqMin = 45.0, .freqMax = 65.0,  .freqPrecision = 2, .freqIncrement = 0.01},
    /* JX */ {.volMin = 0.0, .volMax = 300.0, .freqMin = 45.0, .freqMax = 65.0,  .freqPrecision = 2, .freqIncrement = 0.01},
};
// clang-format on

constexpr uint32_t QZ_TABS = SettingsTabBit(SET_TAB_QZ_NORMAL) | SettingsTabBit(SET_TAB_QZ_SYSTEM);
// The ZJ-family pages are normal and system; models with harmonic waves add the wave page.
constexpr uint32_t ZJ_TABS = SettingsTabBit(SET_TAB_NORMAL) | SettingsTabBit(SET_TAB_SYSTEM);
constexpr uint32_t ZJ_WAVE_TABS = ZJ_TABS | SettingsTabBit(SET_TAB_NORMAL_WAVE);

// The model menu's items, in the order of the model table's rows.
const int kModelMenuItems[] = {MAIN_MENU_MODEL_QZK, MAIN_MENU_MODEL_QZY, MAIN_MENU_MODEL_XVW,
                               MAIN_MENU_MODEL_XVH, MAIN_MENU_MODEL_ZJW, MAIN_MENU_MODEL_ZJH,
                               MAIN_MENU_MODEL_YQ,  MAIN_MENU_MODEL_JX};

// What a model's profile sets on the main window.
struct ModelPanelProfile {
    int32_t model;
    int menuItem;
    // 1 dims the measure-text menu item; the profile sets it for QZ models only.
    int32_t textViewDimmed;
    // 1 dims both the program and THD menu items; set for models without programs.
    int32_t programsDimmed;
    // Visibility of both the DC lamp and the DC readout.
    int32_t dcShown;
    // 1 also routes ApplyProfile to its QZ branch and makes ShowTabPages handle every page itself.
    int32_t qzFront;        // the QZ group with its single knobs, else the three-phase group
    int32_t qzPhaseDimmed;  // QZ only: the U/V/W and phase/line buttons with their lamps
    uint32_t tabPages;      // the SET_TAB_* pages shown
    int modeRing;           // the output-mode ring shown on the normal page
    int32_t compensationShown;
    // The family whose knob ranges are applied.
    ModelFamily knobs;
};

// Every mode ring; ApplyProfile shows the one equal to the profile's ring and hides the rest.
const int kModeRings[] = {TAB_NORMAL_RING_MODE_XVW, TAB_NORMAL_RING_MODE_XVH, TAB_NORMAL_RING_MODE_ZJW,
                          TAB_NORMAL_RING_MODE_ZJH, TAB_NORMAL_RING_MODE_YQ};

// Dimmed together when a QZ model is single-phase only.
const int kQZPhaseControls[] = {MAIN_PANEL_BT_QZ_UVW,  MAIN_PANEL_LED_QZ_U, MAIN_PANEL_LED_QZ_V,
                                MAIN_PANEL_LED_QZ_W,   MAIN_PANEL_BT_QZ_PL, MAIN_PANEL_LED_QZ_PHASE,
                                MAIN_PANEL_LED_QZ_LINE};

// The per-phase labels, hidden while the QZ group shows its common labels.
const int kPhaseLabels[] = {MAIN_PANEL_TXT_VOL_U,  MAIN_PANEL_TXT_VOL_V,  MAIN_PANEL_TXT_VOL_W,
                            MAIN_PANEL_TXT_FREQ_U, MAIN_PANEL_TXT_FREQ_V, MAIN_PANEL_TXT_FREQ_W};

// Matches rows to menu items by position. A model no row holds, or one whose row lies past the
// item table, gets 0. That matches no item, so SetModelMenu unchecks them all.
int MenuItemOf(int32_t model)
{
    const std::span<const ModelRow> rows = ModelRows();
    for (std::size_t i = 0; i < rows.size() && i < std::size(kModelMenuItems); ++i)
        if (rows[i].model == model)
            return kModelMenuItems[i];
    return 0;
}

// QZ models get the QZ normal and system pages, whatever their wave flag.
uint32_t TabPagesOf(const ModelRow& row)
{
    if (row.family == ModelFamily::QZ)
        return QZ_TABS;
    return row.harmonicWaves ? ZJ_WAVE_TABS : ZJ_TABS;
}

// A code the program does not know takes the XVW's profile. A model without a mode ring shows the
// XVW's here; the settings refresh that follows hides every mode ring.
ModelPanelProfile ProfileOf(int32_t model)
{
    // The profile takes row.model rather than the argument, so LastPowerModel records the code of
    // the row found.
    const ModelRow& row = ModelRowOf(model);
    const bool qz = row.family == ModelFamily::QZ;
    const ModeRing ring = row.modeRing == ModeRing::NONE ? ModeRing::XVW : row.modeRing;
    return {.model = row.model,
            .menuItem = MenuItemOf(row.model),
            .textViewDimmed = qz ? 1 : 0,
            .programsDimmed = row.hasPrograms ? 0 : 1,
            .dcShown = row.hasDcOutput,
            .qzFront = qz ? 1 : 0,
            .qzPhaseDimmed = qz && row.singlePhaseOnly ? 1 : 0,
            .tabPages = TabPagesOf(row),
            .modeRing = qz ? 0 : NormalModeRingControl(ring),
            .compensationShown = qz ? 0 : row.hasCompensation,
            .knobs = row.family};
}

// Sets the limits before the value, so the value is judged against the new range rather than the
// old one.
void SetKnob(int control, double min, double max, double value)
{
    SetCtrlAttribute(gMainPanel, control, ATTR_MIN_VALUE, min);
    SetCtrlAttribute(gMainPanel, control, ATTR_MAX_VALUE, max);
    SetCtrlVal(gMainPanel, control, value);
}

// Precision and step are set first, then the range and the 50 Hz value.
void SetFrequencyKnob(int control, const KnobRange& r)
{
    SetCtrlAttribute(gMainPanel, control, ATTR_PRECISION, r.freqPrecision);
    SetCtrlAttribute(gMainPanel, control, ATTR_INCR_VALUE, r.freqIncrement);
    SetKnob(control, r.freqMin, r.freqMax, KNOB_FREQ_VALUE);
}

// The range table is indexed by family number, so its rows must stay in ModelFamily's order and
// cover each family. All three voltage knobs share one range, and so do all three frequency knobs.
void SetThreePhaseKnobs(ModelFamily family)
{
    const KnobRange& r = MiddleKnobRanges[static_cast<int>(family)];
    for (int control : {MAIN_PANEL_NUM_VOL_U, MAIN_PANEL_NUM_VOL_V, MAIN_PANEL_NUM_VOL_W})
        SetKnob(control, r.volMin, r.volMax, KNOB_VOL_VALUE);
    for (int control : {MAIN_PANEL_NUM_FREQ_U, MAIN_PANEL_NUM_FREQ_V, MAIN_PANEL_NUM_FREQ_W})
        SetFrequencyKnob(control, r);
}

// QZ shows its own group and single knobs, and the other families fill the three-phase knobs. A
// family value not listed here does nothing.
void SetKnobSet(ModelFamily family)
{
    switch (family) {
    case ModelFamily::QZ:
        SetPowerModelLEDSetMiddle();
        return;
    case ModelFamily::XV:
        SetPowerModelXVSetMiddle();
        return;
    case ModelFamily::ZJ:
        SetPowerModelZJSetMiddle();
        return;
    case ModelFamily::YQ:
        SetPowerModelYQSetMiddle();
        return;
    case ModelFamily::JX:
        SetPowerModelJXSetMiddle();
        return;
    }
}

// Checks exactly the profile's menu item and unchecks every other.
void SetModelMenu(const ModelPanelProfile& p)
{
    for (int item : kModelMenuItems)
        SetMenuBarAttribute(gMainMenu, item, ATTR_CHECKED, item == p.menuItem ? 1 : 0);
    SetMenuBarAttribute(gMainMenu, MAIN_MENU_SET_MEASURE_TEXT, ATTR_DIMMED, p.textViewDimmed);
    DisplayCall(&DisplayOps::MainMenuSetProgramDimmed, p.programsDimmed);
    DisplayCall(&DisplayOps::MainMenuSetTHDDimmed, p.programsDimmed);
}

// The QZ models hide the angle and separate pages; the others leave them to the settings refresh.
void ShowTabPages(const ModelPanelProfile& p)
{
    // (1 << (n + 1)) - 1 sets the low n + 1 bits, one for each tab from 0 through
    // SET_TAB_SEPARATE.
    const uint32_t all = (1u << (SET_TAB_SEPARATE + 1)) - 1;
    const uint32_t refreshed = SettingsTabBit(SET_TAB_NORMAL_ANGLE) | SettingsTabBit(SET_TAB_SEPARATE);
    const uint32_t set = p.qzFront ? all : all & ~refreshed;
    // The second argument is every page in set that the profile lacks. For non-QZ models the angle
    // and separate pages are in neither argument, so their state is left for the settings refresh.
    SetSettingsTabPagesShown(p.tabPages, set & ~p.tabPages);
    if (!p.qzFront)
        SetSettingsTabPageActive(SET_TAB_NORMAL);
}

// The model is recorded first, because ApplyModelProfile reads LastPowerModel right after. The QZ
// branch returns early, leaving the mode rings and the compensation input untouched. The other
// branch switches to the three-phase group before filling its knobs.
void ApplyProfile(const ModelPanelProfile& p)
{
    gPowerInfo.LastPowerModel = p.model;
    SetModelMenu(p);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_LED_DC_OUTPUT, ATTR_VISIBLE, p.dcShown);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_NUM_DC_MEASURE, ATTR_VISIBLE, p.dcShown);
    if (p.qzFront) {
        SetKnobSet(p.knobs);
        for (int control : kQZPhaseControls)
            SetCtrlAttribute(gMainPanel, control, ATTR_DIMMED, p.qzPhaseDimmed);
        ShowTabPages(p);
        return;
    }
    SetPowerModelLCDSetMiddle();
    SetKnobSet(p.knobs);
    ShowTabPages(p);
    for (int ring : kModeRings)
        SetOnBothCopies(kNormalPages, ring, ATTR_VISIBLE, ring == p.modeRing ? 1 : 0);
    SetOnBothCopies(kSystemPages, TAB_SYSTEM_NUM_COMPENSATION, ATTR_VISIBLE, p.compensationShown);
}

// A program page that the model lacks is left at once.
void CloseLackingPage(int32_t model)
{
    // Called with the model now in use, taken from LastPowerModel.
    for (int32_t page : PROGRAM_PAGES)
        if (gCurrentPage == page && !ModelHasPage(model, page))
            DisplayCall(&DisplayOps::ExitProgramToNormalPanel, page);
}

// The open program page is set up again, so that its checks follow the new model.
void SetUpOpenPage()
{
    // Tests the page against LastPowerModel, the model ApplyProfile just recorded.
    for (int32_t page : PROGRAM_PAGES)
        if (gCurrentPage == page && ModelHasPage(gPowerInfo.LastPowerModel, page))
            DisplayCall(&DisplayOps::ProgramPanelInit, page);
}

}  // namespace

// LastPowerModel is read after ApplyProfile, so the remaining steps use the row's model, not the
// raw argument. Program pages are set up again only for models with programs. The family chooses
// between the QZ and ZJ display updates, and all measurement graphs are cleared last.
void ApplyModelProfile(int32_t model)
{
    ApplyProfile(ProfileOf(model));
    const int32_t inUse = gPowerInfo.LastPowerModel;
    CloseLackingPage(inUse);
    if (ModelRowOf(inUse).hasPrograms)
        SetUpOpenPage();
    if (ModelRowOf(inUse).family == ModelFamily::QZ) {
        DisplayCall(&DisplayOps::SetNormalMeasureDisplayGraphQZ);
        DisplayCall(&DisplayOps::DataQZFromNormalVarToPanel);
        DisplayCall(&DisplayOps::DataQZFromSystemVarToPanel);
    } else {
        DisplayCall(&DisplayOps::SetNormalMeasureDisplayGraph);
        DataZJFromNormalVarToPanel();
        DataZJFromSystemVarToPanel();
    }
    DisplayCall(&DisplayOps::ClearMeasureGraphAll);
}

// Applies the profile alone; unlike ApplyModelProfile it refreshes no pages, values or graphs.
void SetPowerModelQZKPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_QZK));
}

void SetPowerModelQZYPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_QZY));
}

void SetPowerModelXVWPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_XVW));
}

void SetPowerModelXVHPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_XVH));
}

void SetPowerModelZJWPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_ZJW));
}

void SetPowerModelZJHPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_ZJH));
}

void SetPowerModelYQPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_YQ));
}

void SetPowerModelJXPanelDisplay()
{
    ApplyProfile(ProfileOf(POWER_MODEL_JX));
}

// Shows the QZ group, hides the three-phase one and gives the single U knobs the QZ ranges,
// undimmed. The common labels then replace the per-phase ones.
void SetPowerModelLEDSetMiddle()
{
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_GROUP_QZ, ATTR_VISIBLE, 1);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_GROUP_ZJ, ATTR_VISIBLE, 0);
    const KnobRange& r = MiddleKnobRanges[static_cast<int>(ModelFamily::QZ)];
    SetKnob(MAIN_PANEL_NUM_VOL_U, r.volMin, r.volMax, KNOB_VOL_VALUE);
    SetFrequencyKnob(MAIN_PANEL_NUM_FREQ_U, r);
    for (int control : {MAIN_PANEL_NUM_VOL_U, MAIN_PANEL_NUM_FREQ_U})
        SetCtrlAttribute(gMainPanel, control, ATTR_DIMMED, 0);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_TXT_VOL, ATTR_VISIBLE, 1);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_TXT_FREQ, ATTR_VISIBLE, 1);
    for (int label : kPhaseLabels)
        SetCtrlAttribute(gMainPanel, label, ATTR_VISIBLE, 0);
}

// Only switches group visibility; the family's own setter then sets the knob ranges.
void SetPowerModelLCDSetMiddle()
{
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_GROUP_QZ, ATTR_VISIBLE, 0);
    SetCtrlAttribute(gMainPanel, MAIN_PANEL_GROUP_ZJ, ATTR_VISIBLE, 1);
}

void SetPowerModelXVSetMiddle()
{
    SetThreePhaseKnobs(ModelFamily::XV);
}

void SetPowerModelZJSetMiddle()
{
    SetThreePhaseKnobs(ModelFamily::ZJ);
}

void SetPowerModelYQSetMiddle()
{
    SetThreePhaseKnobs(ModelFamily::YQ);
}

void SetPowerModelJXSetMiddle()
{
    SetThreePhaseKnobs(ModelFamily::JX);
}

// The limit for the rating and model is divided by 10 into the knob's unit. The same maximum goes
// to both language copies of the ZJ and QZ system pages.
void UpdataOCPMax(int32_t rating, int32_t model)
{
    const double max = OcpMaxByRating(rating, model) / 10.0;
    for (const int* page : {&gTabSystemSet, &gTabSystemESet})
        SetCtrlAttribute(*page, TAB_SYSTEM_NUM_OCP, ATTR_MAX_VALUE, max);
    for (const int* page : {&gTabQZSystemSet, &gTabQZSystemESet})
        SetCtrlAttribute(*page, TAB_QZ_SYSTEM_NUM_OCP, ATTR_MAX_VALUE, max);
}
