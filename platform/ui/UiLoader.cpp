// Loading panels and menu bars from the .ui files beside the executable.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QUiLoader>
#include <cstdio>

#include "platform/ui/UiInternal.h"
#include "platform/ui/UiPanels.h"

namespace {

// "StepPanel.uir" is the folder panels/StepPanel.
QString FileBase(const char* fileName) {
  return QFileInfo(QString::fromUtf8(fileName)).completeBaseName();
}

// Every identifier compiled into the program for this panel must be in the file found at run time, or
// a control would silently do nothing.
QStringList MissingNames(const QWidget* panel, const QString& file, const QString& panelName) {
  QSet<QString> present{uiimpl::ConstantName(panel->objectName())};
  for (const QObject* object : panel->findChildren<QObject*>()) {
    present.insert(uiimpl::ConstantName(object->objectName()));
  }
  QStringList missing;
  for (const QString& name : uiimpl::NamesOfPanel(file, panelName)) {
    if (!present.contains(name)) missing.append(name);
  }
  return missing;
}

void ReplacePlaceholders(QWidget* panel) {
  for (QWidget* widget : panel->findChildren<QWidget*>()) {
    const uiimpl::Kind kind = uiimpl::KindOf(widget);
    if (kind == uiimpl::Kind::Graph || kind == uiimpl::Kind::StripChart) {
      uiimpl::ReplacePlotPlaceholder(widget, kind);
    }
  }
}

void MarkTabPages(QWidget* panel) {
  for (QTabWidget* tab : panel->findChildren<QTabWidget*>()) {
    for (int page = 0; page < tab->count(); ++page) tab->widget(page)->setProperty(uiimpl::kScopeProperty, true);
  }
}

void WireAll(QWidget* panel) {
  for (QWidget* widget : panel->findChildren<QWidget*>()) {
    if (qobject_cast<QMenuBar*>(widget) || qobject_cast<QMenu*>(widget)) continue;
    if (!uiimpl::ConstantName(widget->objectName()).isEmpty()) uiimpl::WireControl(widget);
  }
  for (QMenuBar* bar : panel->findChildren<QMenuBar*>()) uiimpl::WireMenuBar(bar);
  uiimpl::WirePanel(panel);
}

QWidget* ReadUi(const QString& path, QWidget* parent) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  QUiLoader loader;
  QWidget* widget = loader.load(&file, parent);
  if (!widget) std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(loader.errorString()));
  return widget;
}

}  // namespace

int LoadPanel(int parent, const char* fileName, int panelResourceId) {
  if (!uiimpl::Initialized()) return UIE_NOT_INITIALIZED;
  if (!fileName) return UIE_NULL_POINTER;
  QWidget* parentWidget = nullptr;
  if (parent != 0) {
    const uiimpl::PanelRecord* record = uiimpl::FindPanel(parent);
    if (!record) return UIE_BAD_HANDLE;
    parentWidget = record->widget;
  }
  const QString file = FileBase(fileName);
  const QDir dir(uiimpl::PanelDirectory() + u'/' + file);
  const QStringList uiFiles = dir.entryList({QStringLiteral("*.ui")}, QDir::Files, QDir::Name);
  if (panelResourceId < 1 || panelResourceId > uiFiles.size()) return UIE_FILE_NOT_FOUND;
  const QString path = dir.filePath(uiFiles[panelResourceId - 1]);
  QWidget* panel = ReadUi(path, parentWidget);
  if (!panel) return UIE_BAD_FILE;

  const QString panelName = uiimpl::ConstantName(panel->objectName());
  const QString expected = uiimpl::PanelNameOf(file, panelResourceId);
  QStringList missing = MissingNames(panel, file, panelName);
  if (!expected.isEmpty() && expected != panelName) missing.prepend(expected);
  if (!missing.isEmpty()) {
    std::fprintf(stderr, "%s: missing %s\n", qPrintable(path), qPrintable(missing.join(u' ')));
    delete panel;
    return UIE_ID_MISSING;
  }
  panel->hide();
  ReplacePlaceholders(panel);
  MarkTabPages(panel);
  WireAll(panel);
  return uiimpl::AddPanel(panel, file, 0, false);
}

int LoadMenuBar(int panel, const char* fileName, int menuBarId) {
  const uiimpl::PanelRecord* record = uiimpl::FindPanel(panel);
  if (!record) return UIE_BAD_HANDLE;
  if (!fileName) return UIE_NULL_POINTER;
  const QString file = FileBase(fileName);
  for (QMenuBar* bar : record->widget->findChildren<QMenuBar*>()) {
    if (uiimpl::IdOf(file, uiimpl::ConstantName(bar->objectName())) == menuBarId) {
      return uiimpl::MenuBarHandle(bar, file, record->root);
    }
  }
  return UIE_BAD_CONTROL;
}
