// The diagnostic GPIB button: sends the model query (Chinese interface) or reads up to 255 bytes
// (any other language) on the open GPIB link.
#pragma once

int BT_111_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1, int eventData2);
