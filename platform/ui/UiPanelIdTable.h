#pragma once
// The identifiers of every panel file, as compiled into the program. The generated header PanelIds.h
// (made at build time from panels/**/*.ui) defines one constant per objectName and registers its table
// here, so the loader knows which objectName an integer identifier stands for and can check at load
// that every identifier compiled in exists in the panel file found beside the executable.

struct UiPanelIdEntry {
    const char* file;   // panel file base name: "QorxPowerControlSoft" for "QorxPowerControlSoft.uir"
    const char* panel;  // the panel (.ui file) that holds the name: "MAIN_PANEL"
    const char* name;   // objectName without any "__" suffix: "MAIN_PANEL_NUM_VOL_U"
    int value;          // the constant
    int isPanel;        // 1 for the panel constant itself (value = its resource number in the file)
};

// Called by the generated header; returns 1 so that it can initialise an inline variable.
bool UiRegisterPanelIds(const UiPanelIdEntry* entries, int count);
