#pragma once
// A small map keyed by drag id that keeps insertion order: a replaced id keeps the place of its first
// insertion, a new id goes last. It is a value: `withEntry` and `without` build a new map, so a map
// handed out earlier never changes. Lookups are linear, which suits the few dozen items of a scope.

#include "vexa_core/drag/core_drag_id.h"

#include <QList>
#include <optional>
#include <utility>

namespace varnel::vexa_core {

template <class V>
class CoreDragIdMap {
public:
    using Entry = std::pair<CoreDragId, V>;

    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    bool contains(const CoreDragId& id) const { return indexOf(id) >= 0; }
    std::optional<V> value(const CoreDragId& id) const
    {
        const qsizetype index = indexOf(id);
        return index >= 0 ? std::optional<V>(entries_.at(index).second) : std::nullopt;
    }
    QList<CoreDragId> keys() const
    {
        QList<CoreDragId> result;
        result.reserve(entries_.size());
        for (const Entry& entry : entries_)
            result.append(entry.first);
        return result;
    }

    CoreDragIdMap withEntry(const CoreDragId& id, const V& value) const
    {
        CoreDragIdMap copy = *this;
        const qsizetype index = indexOf(id);
        if (index >= 0)
            copy.entries_[index].second = value;
        else
            copy.entries_.append({id, value});
        return copy;
    }
    CoreDragIdMap without(const CoreDragId& id) const
    {
        const qsizetype index = indexOf(id);
        if (index < 0)
            return *this;
        CoreDragIdMap copy = *this;
        copy.entries_.removeAt(index);
        return copy;
    }

    typename QList<Entry>::const_iterator begin() const { return entries_.cbegin(); }
    typename QList<Entry>::const_iterator end() const { return entries_.cend(); }

    bool operator==(const CoreDragIdMap&) const = default;

private:
    qsizetype indexOf(const CoreDragId& id) const
    {
        for (qsizetype i = 0; i < entries_.size(); ++i) {
            if (entries_.at(i).first == id)
                return i;
        }
        return -1;
    }

    QList<Entry> entries_;
};

} // namespace varnel::vexa_core
