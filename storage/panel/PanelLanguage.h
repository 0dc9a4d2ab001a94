// The texts of every panel from the language file of the interface language, the choice of the
// language and the alarm text on the measuring panels.
#pragma once

#include <cstdint>
#include <vector>

// Sets the interface language and its check mark in the main menu; no panel text changes.
void SetLanguageChinese();
void SetLanguageEnglish();
// The buttons of the messages and questions in the language of PowerInfo.Language; done by the two
// above, and at start-up once the stored language is read.
void PopupLanguageSet();

// The texts of one page by its PAGE_* number; any other value does nothing.
void PanelAllLanguageSet(int32_t page);
void PanelMainLanguageSet();
void PanelCommSetLanguageSet();
void PanelAboutLanguageSet();
void PanelWaitLanguageSet();
void PanelStepLanguageSet();
void PanelListLanguageSet();
void PanelRampLanguageSet();
void PanelCrossLanguageSet();
void PanelTHDLanguageSet();
void PanelGroupLanguageSet();
void PanelZJGroupLanguageSet();
void PanelDisplayLanguageSet();

// The alarm text of code into gStrLanguage and the alarm text of the five measuring panels.
void StrAlarmLanguageSet(int32_t code);

// What a panel function puts where, for the tests that check every text in both languages.
enum class LanguageTarget { PanelTitle, MenuName, ItemName, Label };
struct LanguageEntry {
    int* handle;  // panel, tab page or menu bar
    LanguageTarget target;
    int element;  // control, menu or menu item; 0 for a panel title
    int32_t item;
};
// A control that exists in an English and a Chinese copy, one shown at a time.
struct LanguageTwin {
    int* handle;
    int english;
    int chinese;
};
struct LanguageTable {
    std::vector<LanguageEntry> entries;
    std::vector<LanguageTwin> twins;
};
enum class LanguagePanel {
    Main,
    CommSet,
    About,
    Wait,
    Step,
    List,
    Ramp,
    Cross,
    THD,
    QZGroup,
    ZJGroup,
    MeasureDisplay
};
LanguageTable PanelLanguageTable(LanguagePanel panel);
