#pragma once
// What a language entry's element shows now (UTF-8), read back through the calls the program sets it with.
#include <gtest/gtest.h>
#include <string>

#include "platform/ui/UserInterface.h"
#include "storage/panel/PanelLanguage.h"

inline std::string Shown(const LanguageEntry& entry)
{
    char text[512] = "";
    switch (entry.target) {
    case LanguageTarget::PanelTitle:
        GetPanelAttribute(*entry.handle, ATTR_TITLE, text);
        break;
    case LanguageTarget::MenuName:
        EXPECT_GE(GetMenuBarAttribute(*entry.handle, entry.element, ATTR_MENU_NAME, text), 0)
            << entry.element;
        break;
    case LanguageTarget::ItemName:
        EXPECT_GE(GetMenuBarAttribute(*entry.handle, entry.element, ATTR_ITEM_NAME, text), 0)
            << entry.element;
        break;
    case LanguageTarget::Label:
        EXPECT_GE(GetCtrlAttribute(*entry.handle, entry.element, ATTR_LABEL_TEXT, text), 0) << entry.element;
        break;
    }
    return text;
}
