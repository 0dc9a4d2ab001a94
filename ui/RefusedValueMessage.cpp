/*
 * Builds a refusal warning in English and in Chinese from the typed text and the allowed minimum
 * and maximum. It passes both versions to InLanguage and shows the result in a popup.
 */
#include "ui/RefusedValueMessage.h"

#include <string>

#include "common/InLanguage.h"
#include "common/Records.h"

namespace {

std::string EnglishText(const UiRefusedValue& r)
{
    // Zero decimals makes the text ask for a whole number. Any other count asks for a value.
    const char* what = r.decimals == 0 ? "a whole number" : "a value";
    return std::string("\"") + r.typed + "\" is not accepted.\nEnter " + what + " from " + r.minimum +
        " to " + r.maximum + ".";
}

std::string ChineseText(const UiRefusedValue& r)
{
    const char* what = r.decimals == 0 ? "整数" : "数值";
    return std::string("输入值 \"") + r.typed + "\" 无效。\n请输入 " + r.minimum + " 至 " + r.maximum +
        " 之间的" + what + "。";
}

}  // namespace

void ShowRefusedValue(const UiRefusedValue& refused)
{
    // The temporary strings live until MessagePopup returns, so their c_str pointers stay valid
    // during the call.
    MessagePopup(InLanguage("Warning", "警告"),
                 InLanguage(EnglishText(refused).c_str(), ChineseText(refused).c_str()));
}
