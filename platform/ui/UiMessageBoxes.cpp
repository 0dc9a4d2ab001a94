// How a message or a question looks: its icon and its buttons in the interface's language. The words
// are the program's (SetPopupWords); the run-time knows no language of its own.
#include <QAbstractButton>
#include <QMessageBox>
#include <algorithm>

#include "platform/ui/UiInternal.h"

namespace {

PopupWords& Words()
{
    static PopupWords words;
    return words;
}

bool Among(const std::vector<std::string>& titles, const QString& title)
{
    const std::string text = title.toStdString();
    return std::find(titles.begin(), titles.end(), text) != titles.end();
}

QMessageBox::Icon MessageIcon(const QString& title)
{
    if (Among(Words().errorTitles, title))
        return QMessageBox::Critical;
    if (Among(Words().warningTitles, title))
        return QMessageBox::Warning;
    return QMessageBox::Information;
}

struct ButtonWord {
    QMessageBox::StandardButton button;
    std::string PopupWords::*word;
};

void AddButtons(QMessageBox& box, std::initializer_list<ButtonWord> buttons)
{
    for (const ButtonWord& b : buttons) {
        box.addButton(b.button);
        box.button(b.button)->setText(QString::fromStdString(Words().*b.word));
    }
}

}  // namespace

void SetPopupWords(PopupWords words)
{
    Words() = std::move(words);
}

namespace uiimpl {

void DressMessageBox(QMessageBox& box, UiPopupKind kind, const QString& title, const QString& text)
{
    box.setWindowTitle(title);
    box.setText(text);
    if (kind == UiPopupKind::Confirm) {
        box.setIcon(QMessageBox::Question);
        AddButtons(box, {{QMessageBox::Yes, &PopupWords::yes}, {QMessageBox::No, &PopupWords::no}});
    } else {
        box.setIcon(MessageIcon(title));
        AddButtons(box, {{QMessageBox::Ok, &PopupWords::ok}});
    }
}

}  // namespace uiimpl
