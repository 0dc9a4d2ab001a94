// The identifier tables registered by the generated headers.
#include "platform/ui/UiPanelIdTable.h"

#include <QHash>
#include <vector>

#include "platform/ui/UiInternal.h"

namespace {

std::vector<UiPanelIdEntry>& Entries()
{
    static std::vector<UiPanelIdEntry> entries;
    return entries;
}

// Controls are looked up by name for every object of every panel at load: a hash, not a scan of the
// tables. Rebuilt when a table is registered after the first look-up.
QHash<QString, int>& ControlIndex()
{
    static QHash<QString, int> index;
    return index;
}

QString ControlKey(const QString& file, const QString& constantName)
{
    return file + u'/' + constantName;
}

const QHash<QString, int>& Controls()
{
    QHash<QString, int>& index = ControlIndex();
    if (index.isEmpty()) {
        for (const UiPanelIdEntry& entry : Entries()) {
            const QString key = ControlKey(QLatin1String(entry.file), QLatin1String(entry.name));
            if (!entry.build && !index.contains(key))
                index.insert(key, entry.value);  // the first one counts
        }
    }
    return index;
}

bool IsConstantChar(QChar c, bool first)
{
    return (c >= u'A' && c <= u'Z') || c == u'_' || (!first && c >= u'0' && c <= u'9');
}

}  // namespace

bool UiRegisterPanelIds(const UiPanelIdEntry* entries, int count)
{
    Entries().insert(Entries().end(), entries, entries + count);
    ControlIndex().clear();
    return true;
}

namespace uiimpl {

QString ConstantName(const QString& objectName)
{
    const qsizetype cut = objectName.indexOf(QLatin1String("__"));
    const QStringView name = cut < 0 ? QStringView(objectName) : QStringView(objectName).left(cut);
    if (name.isEmpty())
        return {};
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!IsConstantChar(name[i], i == 0))
            return {};
    }
    return cut < 0 ? objectName : name.toString();
}

int IdOf(const QString& file, const QString& constantName)
{
    if (constantName.isEmpty())
        return -1;
    return Controls().value(ControlKey(file, constantName), -1);
}

UiPanelBuilder PanelBuilderOf(const QString& file, int panelId)
{
    for (const UiPanelIdEntry& entry : Entries()) {
        if (entry.build && entry.value == panelId && file == QLatin1String(entry.file))
            return entry.build;
    }
    return nullptr;
}

}  // namespace uiimpl
