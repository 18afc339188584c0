#pragma once
// One entry of the command palette. `value` identifies what the entry opens and is handed to the
// palette's selection callback; only `label` is searched. `Visual` is the kit's view type.

#include <QHashFunctions>
#include <QString>

namespace varnel::vexa_core {

namespace detail {
bool commandLabelMatches(const QString& label, const QString& query);
}

template <class Visual>
struct CoreCommandItem {
    QString value;
    QString label;

    // Case-insensitive substring containment of the trimmed query in the label; a blank query
    // matches everything. No tokens, no fuzziness, no ranking: the palette keeps its order.
    bool matchesQuery(const QString& query) const { return detail::commandLabelMatches(label, query); }

    bool operator==(const CoreCommandItem&) const = default;
};

template <class Visual>
size_t qHash(const CoreCommandItem<Visual>& item, size_t seed = 0)
{
    return qHashMulti(seed, item.value, item.label);
}

} // namespace varnel::vexa_core
