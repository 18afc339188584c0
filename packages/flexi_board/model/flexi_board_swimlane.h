#pragma once
// A swimlane of a board. Nothing in this system makes one, so the record carries nothing and every
// two are equal; boards keep the list so their equality and hash stay whole.

#include <QString>
#include <cstddef>
#include <ostream>

namespace varnel::flexi_board {

struct FlexiBoardSwimlane {
    bool operator==(const FlexiBoardSwimlane&) const = default;
    QString toString() const { return QStringLiteral("FlexiBoardSwimlane()"); }
};

inline size_t qHash(const FlexiBoardSwimlane&, size_t seed = 0) { return seed; }
inline void PrintTo(const FlexiBoardSwimlane& lane, std::ostream* out) { *out << lane.toString().toStdString(); }

} // namespace varnel::flexi_board
