// The output switch, the DC output switch and the clear-alarm button of the five measuring panels.
// While connected they only queue requests and the flags follow the instrument's acknowledgements;
// without a link they switch the local flags.
#pragma once

int LED_OUTPUT_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                        int eventData2);
int LED_DC_OUTPUT_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                           int eventData2);
int BT_CLEAR_ALARM_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                            int eventData2);
