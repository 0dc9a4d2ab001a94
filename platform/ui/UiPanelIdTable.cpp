// The identifier tables registered by the generated headers.
#include "platform/ui/UiPanelIdTable.h"

#include <QRegularExpression>
#include <vector>

#include "platform/ui/UiInternal.h"

namespace {

std::vector<UiPanelIdEntry>& Entries() {
  static std::vector<UiPanelIdEntry> entries;
  return entries;
}

}  // namespace

bool UiRegisterPanelIds(const UiPanelIdEntry* entries, int count) {
  Entries().insert(Entries().end(), entries, entries + count);
  return true;
}

namespace uiimpl {

QString ConstantName(const QString& objectName) {
  static const QRegularExpression valid(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
  const QString name = objectName.section(QStringLiteral("__"), 0, 0);
  return valid.match(name).hasMatch() ? name : QString();
}

int IdOf(const QString& file, const QString& constantName) {
  for (const UiPanelIdEntry& entry : Entries()) {
    if (!entry.isPanel && file == QLatin1String(entry.file) && constantName == QLatin1String(entry.name)) {
      return entry.value;
    }
  }
  return -1;
}

QString PanelNameOf(const QString& file, int resourceId) {
  for (const UiPanelIdEntry& entry : Entries()) {
    if (entry.isPanel && entry.value == resourceId && file == QLatin1String(entry.file)) {
      return QString::fromLatin1(entry.name);
    }
  }
  return {};
}

QStringList NamesOfPanel(const QString& file, const QString& panelName) {
  QStringList names;
  for (const UiPanelIdEntry& entry : Entries()) {
    if (file == QLatin1String(entry.file) && panelName == QLatin1String(entry.panel)) {
      names.append(QString::fromLatin1(entry.name));
    }
  }
  return names;
}

}  // namespace uiimpl
