// The animated logo of the seven panels.
#pragma once

#include <cstdint>

extern int32_t gLogoFrame;

void TavexLogoOrvinate();
void TavexLogoOrvinateChange();

// A left click on any logo starts or stops the animation.
int PIC_TAVEX_LOGO_CALLBACK(int panel, int control, int event, void* callbackData, int eventData1,
                            int eventData2);
