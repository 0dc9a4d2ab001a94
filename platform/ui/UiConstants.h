#pragma once
// Numbers shared by every part of the user-interface services: events, attributes, attribute values,
// colours and the negative results of a failed call. Every service returns 0 or more on success and
// one of the UIE_* codes (all negative) on failure, so callers test the sign.

// Events delivered to callbacks.
enum : int {
    EVENT_NONE = 0,
    EVENT_COMMIT = 1,             // a button pressed, or a value committed by the operator
    EVENT_VAL_CHANGED = 2,        // the operator changed a value (numeric, ring, switch, check box, text)
    EVENT_LEFT_CLICK = 3,         // LED, picture, button, graph or strip chart clicked
    EVENT_LEFT_DOUBLE_CLICK = 4,  // graph or strip chart double-clicked
    EVENT_CLOSE = 5,              // the close box of a panel (panel callbacks only)
    EVENT_TIMER_TICK = 6,         // a timer control's interval elapsed
};

// Attributes of controls, panels, tab pages and menu bars.
enum : int {
    ATTR_CTRL_VAL = 1,            // value, the same as SetCtrlVal / GetCtrlVal
    ATTR_DIMMED = 2,              // int 0/1: disabled
    ATTR_VISIBLE = 3,             // int 0/1
    ATTR_LABEL_TEXT = 4,          // text: button/check box caption, tab title, a numeric's buddy label
    ATTR_MIN_VALUE = 5,           // numeric: int or double
    ATTR_MAX_VALUE = 6,           // numeric: int or double
    ATTR_INCR_VALUE = 7,          // numeric: int or double
    ATTR_PRECISION = 8,           // numeric with decimals (QDoubleSpinBox): int digits
    ATTR_WIDTH = 9,               // int pixels (controls and panels)
    ATTR_HEIGHT = 10,             // int pixels (controls and panels)
    ATTR_TOP = 11,                // int pixels (controls and panels)
    ATTR_LEFT = 12,               // int pixels (controls and panels)
    ATTR_POINTS_PER_SCREEN = 13,  // strip chart: int points kept and shown per trace
    ATTR_ENABLED = 14,            // timer control: int 0/1
    ATTR_INTERVAL = 15,           // timer control: double seconds
    ATTR_TITLE = 16,              // panel: window title text
    ATTR_CHECKED = 17,            // menu item: int 0/1 check mark
    ATTR_ITEM_NAME = 18,          // menu item: text
    ATTR_MENU_NAME = 19,          // menu: title text
    ATTR_NUM_TRACES = 20,         // strip chart: int, read only
    // LED, button: int 0/1, a click acts though the text typed before it is refused (UiControls.h)
    ATTR_ACTS_OVER_REFUSED_TEXT = 21,
};

// Values of attributes and arguments.
enum : int {
    VAL_THIN_LINE = 1,  // plot style: one pixel
    VAL_FAT_LINE = 3,   // plot style: three pixels
    VAL_XAXIS = 0,      // SetAxisScalingMode axis
    VAL_LEFT_YAXIS = 1,
    VAL_MANUAL = 0,          // fixed scaling from min to max
    VAL_AUTOSCALE = 1,       // scaling follows the data
    VAL_IMMEDIATE_DRAW = 1,  // DeleteGraphPlot refresh modes (both queue one redraw)
    VAL_DELAYED_DRAW = 0,
    VAL_LOAD_BUTTON = 0,       // FileSelectPopup: choose an existing file
    VAL_SAVE_BUTTON = 1,       // FileSelectPopup: choose a file to write (existing or new)
    VAL_OK_BUTTON = 2,         // like VAL_LOAD_BUTTON
    VAL_NO_FILE_SELECTED = 0,  // FileSelectPopup results
    VAL_EXISTING_FILE_SELECTED = 1,
    VAL_NEW_FILE_SELECTED = 2,
    VAL_ALL_PLOTS = -1,  // DeleteGraphPlot: every plot of the graph
};

// Colours are 0xRRGGBB.
enum : int {
    VAL_BLACK = 0x000000,
    VAL_WHITE = 0xFFFFFF,
    VAL_RED = 0xFF0000,
    VAL_GREEN = 0x00FF00,
    VAL_BLUE = 0x0000FF,
    VAL_YELLOW = 0xFFFF00,
    VAL_GRAY = 0x808080,
    VAL_TRANSPARENT = 0x1000000,
};

constexpr int MakeColor(int red, int green, int blue)
{
    return ((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF);
}

// Failures (always negative).
enum : int {
    UIE_NOT_INITIALIZED = -1,  // UiInit not called
    UIE_FILE_NOT_FOUND = -2,   // the panel file holds no panel of that identifier
    UIE_BAD_HANDLE = -5,       // no such panel, tab page or menu bar
    UIE_BAD_CONTROL = -6,      // no such control (or menu item) on that panel (or menu bar)
    UIE_BAD_ATTRIBUTE = -7,    // the attribute does not apply to this kind of control
    UIE_BAD_VALUE = -8,        // value of the wrong type, or not among a ring's values
    UIE_BAD_INDEX = -9,        // tab page index out of range
    UIE_BAD_PLOT = -10,        // no such plot on the graph
    UIE_NULL_POINTER = -11,
    UIE_IN_TICK = -12,  // a question or file selection asked in a tick, which never waits on the operator
};
