// The settings tab pages of the main panel, set alike on its Chinese and English tab controls, and
// the controls of a page set alike on both language copies.
#pragma once

#include <cstdint>

constexpr uint32_t SettingsTabBit(int32_t page)
{
    return 1u << page;
}
// Shows the pages (SET_TAB_* bits) of show and hides those of hide on both tab controls, leaving the
// others as they are. When the page in front is hidden, the first page still shown comes to the front.
void SetSettingsTabPagesShown(uint32_t show, uint32_t hide);
// Makes the page active on both tab controls.
void SetSettingsTabPageActive(int32_t page);

// The two copies of one settings page and the one of the language in use.
struct LanguagePages {
    const int* chinese;
    const int* english;
};
int PageOfLanguage(const LanguagePages& pages);
// Sets a control attribute or value on both copies of a page.
void SetOnBothCopies(const LanguagePages& pages, int control, int attribute, int value);
void SetOnBothCopies(const LanguagePages& pages, int control, int attribute, double value);
void SetValOnBothCopies(const LanguagePages& pages, int control, int value);
void SetValOnBothCopies(const LanguagePages& pages, int control, double value);

extern const LanguagePages kNormalPages, kNormalWavePages, kNormalAnglePages, kSystemPages, kSeparatePages;
extern const LanguagePages kQZNormalPages, kQZSystemPages;
