#pragma once
// What the code generated from each panel file (platform/ui/tools/PanelFormGenerator.cpp, then uic)
// needs from the services. Nothing else includes this.
#include <QString>
#include <initializer_list>

class QWidget;

// uic hands every text of a panel file to this. The texts stay as written: the program's language files
// set the operator's language, so no text goes through Qt's translation.
inline QString QorxPanelText(const char* text, const char* /*disambiguation*/)
{
    return QString::fromUtf8(text);
}

struct UiFormStyleSheet {
    QWidget* widget;
    const char* styleSheet;  // UTF-8, lives as long as the program
};

// The program's one style sheet, UTF-8, whose rules give each role its look. A panel's styled areas (a
// widget with a role and no role above it) take it as their own sheet.
const char* UiApplicationStyleSheet();

// Gives each widget its style sheet when the tab page or the panel holding it is first shown; the sheets
// are in file order, parents before children.
void UiDeferStyleSheets(QWidget* panel, std::initializer_list<UiFormStyleSheet> sheets);
