#include "platform/ui/DocumentViewer.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

int OpenDocumentInDefaultViewer(const char* fileName)
{
    const QFileInfo file(QString::fromUtf8(fileName));
    if (!file.exists())
        return -1;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? 0 : -1;
}
