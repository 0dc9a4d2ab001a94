#include "platform/ui/DocumentViewer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

int OpenDocumentInDefaultViewer(const char* fileName)
{
    const QFileInfo file(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(fileName)));
    if (!file.exists())
        return -1;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? 0 : -1;
}
