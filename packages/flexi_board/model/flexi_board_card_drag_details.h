#pragma once
// What the card builder learns about a card's part in the drag: it is the dragged card (also the
// copy that follows the pointer), and whether its place at the source is left empty.

#include <QString>
#include <ostream>

namespace varnel::flexi_board {

struct FlexiBoardCardDragDetails {
    bool isDragging = false;
    // Dragged, and the physics does not keep the card at its source.
    bool sourceHidden = false;

    bool operator==(const FlexiBoardCardDragDetails& other) const = default;
    QString toString() const
    {
        return QStringLiteral("FlexiBoardCardDragDetails(isDragging: %1, sourceHidden: %2)")
            .arg(isDragging ? QStringLiteral("true") : QStringLiteral("false"),
                 sourceHidden ? QStringLiteral("true") : QStringLiteral("false"));
    }
};

inline void PrintTo(const FlexiBoardCardDragDetails& details, std::ostream* out) { *out << details.toString().toStdString(); }

} // namespace varnel::flexi_board
