#pragma once
// Names one draggable item or drop zone inside a drag scope. Ids compare by their text alone.

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

struct CoreDragId {
    QString value;

    // "CoreDragId(value)".
    QString toString() const;
    bool operator==(const CoreDragId&) const = default;
};

// The text form of an optional id: the id's own, or "null".
QString optionalIdText(const std::optional<CoreDragId>& id);

size_t qHash(const CoreDragId& id, size_t seed = 0);
size_t qHash(const std::optional<CoreDragId>& id, size_t seed = 0);
void PrintTo(const CoreDragId& id, std::ostream* out);

} // namespace varnel::vexa_core
