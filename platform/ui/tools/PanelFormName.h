#pragma once
// The one name that ties a panel file to the code built from it, shared by the two build-time tools:
// panels/<File>/<PANEL>.ui becomes the class Ui_<File>_<PANEL> and the function
// QorxPanelForm_<File>_<PANEL>, which the identifier table points at.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

// "<File>_<PANEL>", or empty when the folder or the file name cannot be part of a C++ name.
inline QString PanelFormName(const QString& uiPath)
{
    static const QRegularExpression identifier("^[A-Za-z][A-Za-z0-9_]*$");
    const QFileInfo info(uiPath);
    const QString file = info.dir().dirName();
    const QString panel = info.completeBaseName();
    if (!identifier.match(file).hasMatch() || !identifier.match(panel).hasMatch())
        return {};
    return file + u'_' + panel;
}

inline QString PanelFormFunction(const QString& formName)
{
    return QStringLiteral("QorxPanelForm_") + formName;
}
