// The look of every panel: one style sheet for the whole program (panels/Application.qss, compiled in)
// whose rules select a control by its role, the dynamic property "role" its panel file gives it. Set
// before any panel is built, it is parsed once and each widget is polished once, where sheets of the
// widgets' own were parsed widget by widget and polished their children again.
#include <QApplication>
#include <QFile>

#include "platform/ui/UiInternal.h"

namespace uiimpl {

void ApplyApplicationStyle(QApplication& app)
{
    QFile sheet(QStringLiteral(":/Application.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

}  // namespace uiimpl
