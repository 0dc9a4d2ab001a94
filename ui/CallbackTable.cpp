#include "ui/CallbackTable.h"

#include "platform/ui/UserInterface.h"
#include "storage/panel/MeasureRecordPage.h"
#include "ui/CommCallbacks.h"
#include "ui/LogoAnimation.h"
#include "ui/MainExit.h"
#include "ui/MainMenu.h"
#include "ui/Tick.h"

void RegisterProgramCallbacks()
{
    RegisterCallback("MAIN_PANEL_CALLBACK", MAIN_PANEL_CALLBACK);
    RegisterCallback("TIMER_50MS_CALLBACK", TIMER_50MS_CALLBACK);
    RegisterCallback("PIC_TAVEX_LOGO_CALLBACK", PIC_TAVEX_LOGO_CALLBACK);
    RegisterCallback("MAIN_MENU_ITEM_CALLBACK", MAIN_MENU_ITEM_CALLBACK);
    RegisterCallback("BT_COMM_CONNECT_CALLBACK", BT_COMM_CONNECT_CALLBACK);
    RegisterCallback("BT_COMMSET_OK_CALLBACK", BT_COMMSET_OK_CALLBACK);
    RegisterCallback("BT_COMMSET_CANCEL_CALLBACK", BT_COMMSET_CANCEL_CALLBACK);
    RegisterCallback("COMM_PANEL_CALLBACK", COMM_PANEL_CALLBACK);
    RegisterCallback("BT_ABOUT_OK_CALLBACK", BT_ABOUT_OK_CALLBACK);
    RegisterCallback("ABOUTPANEL_CALLBACK", ABOUTPANEL_CALLBACK);
    RegisterCallback("MEA_PANEL_CALLBACK", MEA_PANEL_CALLBACK);
    RegisterCallback("MEA_MENU_ITEM_CALLBACK", MEA_MENU_ITEM_CALLBACK);
    RegisterCallback("NUM_DATA_CHOOSE_CHANGE_CALLBACK", NUM_DATA_CHOOSE_CHANGE_CALLBACK);
    RegisterCallback("NUM_DATA_LONG_CALLBACK", NUM_DATA_LONG_CALLBACK);
    RegisterCallback("NUM_REPORT_LONG_CALLBACK", NUM_REPORT_LONG_CALLBACK);
    RegisterCallback("CB_REPORT_CALLBACK", CB_REPORT_CALLBACK);
    RegisterCallback("BT_DISPLAY_DB_CALLBACK", BT_DISPLAY_DB_CALLBACK);
    RegisterCallback("BT_DATA_TO_FILE_CALLBACK", BT_DATA_TO_FILE_CALLBACK);
    RegisterCallback("BT_MEA_TO_FILE_CALLBACK", BT_MEA_TO_FILE_CALLBACK);
    RegisterCallback("BT_CLEAR_DB_CALLBACK", BT_CLEAR_DB_CALLBACK);
}
