// The 50 ms tick that drives everything periodic.
#pragma once

int TIMER_50MS_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                        int eventData2);
