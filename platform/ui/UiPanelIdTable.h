#pragma once
// The panels and identifiers compiled into the program. A generated header per panel file (<File>Ids.h,
// made at build time from panels/<File>/<PANEL>.ui) defines one constant per objectName and registers
// its table here: the loader finds a panel's builder by its file and panel constant, and a control's
// identifier by its objectName.
class QWidget;

// Builds a panel as its file describes it, hidden, its widgets' style sheets pending until shown.
using UiPanelBuilder = QWidget* (*)(QWidget* parent);

struct UiPanelIdEntry {
    const char* file;      // panel file base name: "QorxPowerControlSoft" for "QorxPowerControlSoft.uir"
    const char* panel;     // the panel that holds the name: "MAIN_PANEL"
    const char* name;      // objectName without any "__" suffix: "MAIN_PANEL_NUM_VOL_U"
    int value;             // the constant
    UiPanelBuilder build;  // the panel's own entry only (name == panel); nullptr for its controls
};

// Called by the generated header; returns 1 so that it can initialise an inline variable.
bool UiRegisterPanelIds(const UiPanelIdEntry* entries, int count);
