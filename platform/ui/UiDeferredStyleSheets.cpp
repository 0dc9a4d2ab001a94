// Style sheets of a panel's widgets, applied when the tab page or panel that holds them is first shown.
// Qt polishes every widget of every loaded panel in the first turn of the event loop, and a widget with
// its own style sheet costs many times one without: at start-up that was a third of the time to the
// main window, spent mostly on panels and tab pages nobody had opened yet. The Show event of a page or
// panel comes before anything of it is drawn, so the operator sees the same panel.
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include "platform/ui/UiPanelForm.h"

namespace {

class PendingStyleSheets : public QObject {
public:
    explicit PendingStyleSheets(QWidget* scope)
        : QObject(scope)
    {
        scope->installEventFilter(this);
    }

    void Add(QWidget* widget, const char* styleSheet) { sheets_.append({widget, styleSheet}); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent())
            Apply();
        return false;
    }

private:
    void Apply()
    {
        parent()->removeEventFilter(this);
        for (const auto& [widget, styleSheet] : std::as_const(sheets_)) {
            if (widget)
                widget->setStyleSheet(QString::fromUtf8(styleSheet));
        }
        sheets_.clear();
        deleteLater();
    }

    QList<QPair<QPointer<QWidget>, const char*>> sheets_;
};

// The nearest tab page holding the widget (or the widget itself when it is one), else the panel.
QWidget* ShownWith(QWidget* widget, QWidget* panel)
{
    for (QWidget* w = widget; w && w != panel; w = w->parentWidget()) {
        const QWidget* stack = w->parentWidget();
        if (qobject_cast<const QStackedWidget*>(stack) &&
            qobject_cast<const QTabWidget*>(stack->parentWidget())) {
            return w;
        }
    }
    return panel;
}

}  // namespace

void UiDeferStyleSheets(QWidget* panel, std::initializer_list<UiFormStyleSheet> sheets)
{
    QHash<QWidget*, PendingStyleSheets*> pending;
    for (const UiFormStyleSheet& sheet : sheets) {
        QWidget* scope = ShownWith(sheet.widget, panel);
        PendingStyleSheets*& holder = pending[scope];
        if (!holder)
            holder = new PendingStyleSheets(scope);
        holder->Add(sheet.widget, sheet.styleSheet);
    }
}
