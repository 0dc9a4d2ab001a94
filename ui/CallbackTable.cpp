/*
 * Binds each callback name the panel files use to its function, so the user-interface library can
 * find the function for a name when a panel loads. Each line pairs one string with the function of
 * the same name, 28 in all.
 */
#include "ui/CallbackTable.h"

#include "platform/ui/UserInterface.h"
#include "ui/CommCallbacks.h"
#include "ui/GpibDiagnostic.h"
#include "ui/LogoAnimation.h"
#include "ui/MainExit.h"
#include "ui/MainMenu.h"
#include "ui/MeasureCallbacks.h"
#include "ui/NormalSetCallbacks.h"
#include "ui/OutputCallbacks.h"
#include "ui/Tick.h"

// The calls are independent of one another, so their order does not matter; the string, not the
// symbol, is what a panel file's name is matched against.
void RegisterProgramCallbacks()
{
    RegisterCallback("MAIN_PANEL_CALLBACK", MAIN_PANEL_CALLBACK);
    RegisterCallback("TIMER_50MS_CALLBACK", TIMER_50MS_CALLBACK);
    RegisterCallback("PIC_TAVEX_LOGO_CALLBACK", PIC_TAVEX_LOGO_CALLBACK);
    RegisterCallback("MAIN_MENU_ITEM_CALLBACK", MAIN_MENU_ITEM_CALLBACK);
    // The connect button, then the communication-settings pop-up's OK and Cancel buttons and its
    // panel callback, which handles the close box.
    RegisterCallback("BT_COMM_CONNECT_CALLBACK", BT_COMM_CONNECT_CALLBACK);
    RegisterCallback("BT_COMMSET_OK_CALLBACK", BT_COMMSET_OK_CALLBACK);
    RegisterCallback("BT_COMMSET_CANCEL_CALLBACK", BT_COMMSET_CANCEL_CALLBACK);
    RegisterCallback("COMM_PANEL_CALLBACK", COMM_PANEL_CALLBACK);
    RegisterCallback("BT_ABOUT_OK_CALLBACK", BT_ABOUT_OK_CALLBACK);
    RegisterCallback("ABOUTPANEL_CALLBACK", ABOUTPANEL_CALLBACK);
    RegisterCallback("BT_111_CALLBACK", BT_111_CALLBACK);
    RegisterCallback("ZJ_NORMAL_CHANGE_CALLBACK", ZJ_NORMAL_CHANGE_CALLBACK);
    RegisterCallback("ZJ_NORMAL_ONLINE_CHANGE_CALLBACK", ZJ_NORMAL_ONLINE_CHANGE_CALLBACK);
    RegisterCallback("LED_OUTPUT_SEPA_CALLBACK", LED_OUTPUT_SEPA_CALLBACK);
    RegisterCallback("BT_NORSET_ANGLE_STANDARD_CALLBACK", BT_NORSET_ANGLE_STANDARD_CALLBACK);
    RegisterCallback("ZJ_SYSTEM_SET_CHANGE_CALLBACK", ZJ_SYSTEM_SET_CHANGE_CALLBACK);
    RegisterCallback("RING_ZJ_GROUP_CALLBACK", RING_ZJ_GROUP_CALLBACK);
    RegisterCallback("LED_OUTPUT_CALLBACK", LED_OUTPUT_CALLBACK);
    RegisterCallback("LED_DC_OUTPUT_CALLBACK", LED_DC_OUTPUT_CALLBACK);
    RegisterCallback("BT_CLEAR_ALARM_CALLBACK", BT_CLEAR_ALARM_CALLBACK);
    // Four measurement rings and four strip charts, R1 to R4, each with its own function rather
    // than one shared by index.
    RegisterCallback("NOR_RING_MEA_R1_CALLBACK", NOR_RING_MEA_R1_CALLBACK);
    RegisterCallback("NOR_RING_MEA_R2_CALLBACK", NOR_RING_MEA_R2_CALLBACK);
    RegisterCallback("NOR_RING_MEA_R3_CALLBACK", NOR_RING_MEA_R3_CALLBACK);
    RegisterCallback("NOR_RING_MEA_R4_CALLBACK", NOR_RING_MEA_R4_CALLBACK);
    RegisterCallback("SCHART_MEA_R1_CALLBACK", SCHART_MEA_R1_CALLBACK);
    RegisterCallback("SCHART_MEA_R2_CALLBACK", SCHART_MEA_R2_CALLBACK);
    RegisterCallback("SCHART_MEA_R3_CALLBACK", SCHART_MEA_R3_CALLBACK);
    RegisterCallback("SCHART_MEA_R4_CALLBACK", SCHART_MEA_R4_CALLBACK);
}
