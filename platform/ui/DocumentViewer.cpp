/*
 * Resolves the file name against the executable's folder and starts xdg-open on its absolute path
 * as a child process owned by the application object, then returns at once. The process object
 * deletes itself later: directly after a zero exit, or through `failed` when it cannot start or
 * ends otherwise, which also hands the path to `noViewer`.
 */
#include "platform/ui/DocumentViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

int OpenDocumentInDefaultViewer(const char* fileName, std::function<void(const char* path)> noViewer)
{
    const QFileInfo file(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(fileName)));
    if (!file.exists())
        return -1;
    const QByteArray path = file.absoluteFilePath().toUtf8();
    // Not QDesktopServices: it only says whether the opener started, and the opener's own failure
    // would reach no one but standard error.
    auto* viewer = new QProcess(QCoreApplication::instance());
    viewer->setProgram(QStringLiteral("xdg-open"));
    viewer->setArguments({file.absoluteFilePath()});
    viewer->setProcessChannelMode(QProcess::ForwardedChannels);
    // The path is captured by value, so its bytes stay valid for `noViewer` long after this
    // function has returned.
    const auto failed = [viewer, path, noViewer] {
        viewer->deleteLater();
        if (noViewer)
            noViewer(path.constData());
    };
    // Only FailedToStart is taken here: a crash also ends in `finished` with CrashExit, so
    // handling it here too would run `failed` twice.
    QObject::connect(viewer, &QProcess::errorOccurred, viewer,
                     [viewer, failed](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             failed();
                     });
    QObject::connect(viewer, &QProcess::finished, viewer,
                     [viewer, failed](int exitCode, QProcess::ExitStatus status) {
                         if (status == QProcess::NormalExit && exitCode == 0)
                             viewer->deleteLater();
                         else
                             failed();
                     });
    viewer->start();
    return 0;
}
