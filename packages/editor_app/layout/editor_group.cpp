/*
 * Makes changed copies of a group and gives it a text and a hash that agree with its equality.
 */
#include "editor_app/layout/editor_group.h"

#include <QHashFunctions>
#include <QStringList>
#include <ostream>

namespace varnel::editor_app {

// Leaving out `newTabs` keeps the tabs, but an empty `active` clears the active tab. The caller
// makes sure that `active` is among the resulting tabs.
EditorGroup EditorGroup::with(std::optional<EditorTabId> active, std::optional<QList<EditorTabId>> newTabs) const
{
    return EditorGroup{id, newTabs ? std::move(*newTabs) : tabs, std::move(active)};
}

QString EditorGroup::toString() const
{
    QStringList tabTexts;
    for (const auto& tab : tabs)
        tabTexts.append(keyPart(tab));
    return QStringLiteral("EditorGroup(%1, [%2], active: %3)")
        .arg(QString::number(id), tabTexts.join(QStringLiteral(", ")),
             activeTab ? keyPart(*activeTab) : QStringLiteral("null"));
}

size_t qHash(const EditorGroup& group, size_t seed)
{
    // Whether there is an active tab is hashed separately, so none differs from a tab whose hash
    // is 0.
    const size_t active = group.activeTab ? qHash(*group.activeTab) : 0;
    return qHashMulti(seed, group.id, qHashRange(group.tabs.begin(), group.tabs.end()), group.activeTab.has_value(),
                      active);
}

void PrintTo(const EditorGroup& group, std::ostream* out) { *out << group.toString().toStdString(); }

} // namespace varnel::editor_app
