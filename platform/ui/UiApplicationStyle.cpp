// The look of every panel: one style sheet for the whole program (panels/Application.qss, compiled in)
// whose rules select a control by its role, the dynamic property "role" its panel file gives it. The
// styled areas of the panels take it when their page is first shown (see UiDeferStyleSheets).
#include <QByteArray>
#include <QFile>

#include "platform/ui/UiPanelForm.h"

const char* UiApplicationStyleSheet()
{
    static const QByteArray sheet = [] {
        QFile file(QStringLiteral(":/Application.qss"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return sheet.constData();
}
