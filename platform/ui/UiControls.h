#pragma once
// Values and attributes of controls. Setting from code never fires a callback.
//
// Control kinds (by widget class in the .ui file) and their values:
//   numeric       QSpinBox (int) / QDoubleSpinBox (double): int or double; out-of-range values are
//                 coerced into the range. Setting the range first keeps the value inside it. What the
//                 operator types stays as typed; on commit (Enter, focus lost, a click elsewhere) it is
//                 read strictly (a sign where the range has negatives, digits, one decimal point where
//                 the control has decimals; decimals beyond the control's are cut). A text that is no
//                 such number, or a number outside the range, is refused: no callback fires, the control
//                 shows its value again, the refused-value notice tells the operator, and the arrow,
//                 wheel or key that came with the commit steps nothing.
//   ring          QComboBox: int, one of the item values (property "values" = "0,1,5,16"; absent = index)
//   toggle/switch checkable QPushButton, QCheckBox, QRadioButton: int 0/1
//   LED           QPushButton with property kind="led": int 0/1 (a click gives EVENT_LEFT_CLICK only)
//   text message  QLabel: text;  string  QLineEdit: text;  picture  QLabel kind="picture": no value
//   timer         hidden QWidget kind="timer": no value; ATTR_ENABLED, ATTR_INTERVAL; enabled in the file,
//                 it starts with the event loop; a tick due while code runs is dropped
// Texts are UTF-8. A double given to an int control is rounded half away from zero, and so is an int
// read from a double control.
#include <cstddef>

#include "platform/ui/UiConstants.h"

int SetCtrlVal(int panel, int control, int value);
int SetCtrlVal(int panel, int control, double value);
int SetCtrlVal(int panel, int control, const char* text);

int GetCtrlVal(int panel, int control, int* value);
int GetCtrlVal(int panel, int control, double* value);
int GetCtrlVal(int panel, int control, char* text, int textSize);  // truncated to textSize - 1 bytes
// The value of a numeric or ring control; 0 when it cannot be read (the failed call is noted).
int CtrlValInt(int panel, int control);
double CtrlValDouble(int panel, int control);
template <size_t N>
int GetCtrlVal(int panel, int control, char (&text)[N])
{
    return GetCtrlVal(panel, control, text, static_cast<int>(N));
}

// ATTR_CTRL_VAL, ATTR_DIMMED, ATTR_VISIBLE, ATTR_LABEL_TEXT, ATTR_MIN_VALUE, ATTR_MAX_VALUE,
// ATTR_INCR_VALUE, ATTR_PRECISION, ATTR_WIDTH, ATTR_HEIGHT, ATTR_TOP, ATTR_LEFT,
// ATTR_POINTS_PER_SCREEN (strip chart), ATTR_NUM_TRACES (strip chart, read only),
// ATTR_ENABLED and ATTR_INTERVAL (timer), ATTR_ACTS_OVER_REFUSED_TEXT (LED, button). ATTR_LABEL_TEXT of a
// numeric, ring or string control is the text of the QLabel whose buddy it is.
//
// A click on an LED, or on a button that takes no focus from the mouse (Qt::TabFocus, as every button
// of the program's panels), first commits the text typed into the focused numeric, and is dropped when
// that text is refused. With ATTR_ACTS_OVER_REFUSED_TEXT set (by code, or as the dynamic property
// "actsOverRefusedText" in the panel file) the click acts all the same and the refusal's notice follows
// it. A button with the dynamic property "dropsTypedText" (a Cancel) leaves the text typed into its
// panel unread, with no notice, as Escape and a panel's close box do.
int SetCtrlAttribute(int panel, int control, int attribute, int value);
int SetCtrlAttribute(int panel, int control, int attribute, double value);
int SetCtrlAttribute(int panel, int control, int attribute, const char* text);
int GetCtrlAttribute(int panel, int control, int attribute, int* value);
int GetCtrlAttribute(int panel, int control, int attribute, double* value);
int GetCtrlAttribute(int panel, int control, int attribute, char* text, int textSize);
template <size_t N>
int GetCtrlAttribute(int panel, int control, int attribute, char (&text)[N])
{
    return GetCtrlAttribute(panel, control, attribute, text, static_cast<int>(N));
}

// A typed value that a numeric control refused: the text as typed and the range in the control's own
// decimals, UTF-8.
struct UiRefusedValue {
    const char* typed;
    const char* minimum;
    const char* maximum;
    int decimals;
};
using UiRefusedValueNotice = void (*)(const UiRefusedValue& refused);
// Installs what tells the operator of a refused value; it runs as an operator event, after any code
// that is running. Without one the value is refused all the same.
void SetRefusedValueNotice(UiRefusedValueNotice notice);

// Rings: the index of the shown item.
int SetCtrlIndex(int panel, int control, int index);
int GetCtrlIndex(int panel, int control, int* index);
