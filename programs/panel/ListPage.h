// The List page: the List program of models 20, 21 and 22 (one level per phase and step), edited one step at a time,
// shown, saved, loaded and sent. Its work is the one it shares with the Ramp page (ListRampPage).
#pragma once

#include "programs/panel/ListRampPage.h"
#include "ui/MeasureCallbacks.h"

extern const ListRampPage kListPage;

using ListBound = ListRampBound<kListPage>;

inline constexpr auto ListPanelInit = ListBound::PanelInit;
inline constexpr auto DataZJFromListVarToPanel = ListBound::VarToPanel;
inline constexpr auto MenuListSaveLoadDimmed = ListBound::SaveLoadDimmed;
inline constexpr auto MenuListSetWaveMode = ListBound::SetWaveMode;

// The panel file's callbacks.
inline constexpr auto LIST_MENU_ITEM_CALLBACK = ListBound::MenuItem;
inline constexpr auto LIST_SETCHANGE_CALLBACK = ListBound::HeadChanged;
inline constexpr auto LIST_SETMODE_CHANGE_CALLBACK = ListBound::ModeChanged;
inline constexpr auto LISTLIST_SETCHANGE_CALLBACK = ListBound::StepChanged;
inline constexpr auto LISTNO_NUM_STEP_CHOOSE_CALLBACK = ListBound::StepChosen;
inline constexpr auto BT_LISTSET_ANGLE_STANDARD_CALLBACK = ListBound::AngleStandard;
inline constexpr auto LIST_RING_MEA_R1_CALLBACK = MeasureRingCallback<0>;
inline constexpr auto LIST_RING_MEA_R2_CALLBACK = MeasureRingCallback<1>;
inline constexpr auto LIST_RING_MEA_R3_CALLBACK = MeasureRingCallback<2>;
inline constexpr auto LIST_RING_MEA_R4_CALLBACK = MeasureRingCallback<3>;
