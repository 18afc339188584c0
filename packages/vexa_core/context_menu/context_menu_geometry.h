#pragma once
// Boxes of a context menu's rows and the frame at which a lifted target shrinks away, in the
// caller's global logical pixels. Doubles compare numerically.

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

struct CoreMenuBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    // Right at or before left, or bottom at or above top.
    bool isEmpty() const { return right <= left || bottom <= top; }
    // The overlap; none when the boxes only touch or do not meet.
    std::optional<CoreMenuBox> intersect(const CoreMenuBox& other) const;
    // Left and top edges inside, right and bottom edges outside.
    bool holds(double x, double y) const { return left <= x && x < right && top <= y && y < bottom; }
    QString toString() const;
    bool operator==(const CoreMenuBox&) const = default;
};

// One menu row as the glide sees it.
struct CoreGlideTarget {
    CoreMenuBox box;
    bool enabled = false;

    QString toString() const;
    bool operator==(const CoreGlideTarget&) const = default;
};

struct CoreContextMenuRetractFrame {
    struct Pivot {
        double x = 0;
        double y = 0;
        bool operator==(const Pivot&) const = default;
    };

    double scale = 1;
    double opacity = 1;
    Pivot pivot;

    // "CoreContextMenuRetractFrame(scale: 0.3, opacity: 0.0, pivot: (5.0, 5.0))".
    QString toString() const;
    bool operator==(const CoreContextMenuRetractFrame&) const = default;
};

// The retract shrinks a lifted target toward its anchor, easing in.
class CoreContextMenuRetract {
public:
    static CoreContextMenuRetractFrame frame(const CoreMenuBox& anchor, const CoreMenuBox& bounds, double t);
    // The anchor's centre clamped into bounds; an inverted bounds axis gives its left or top edge.
    static CoreContextMenuRetractFrame::Pivot pivot(const CoreMenuBox& anchor, const CoreMenuBox& bounds);
    static double endScaleOf() { return 0.3; }
};

size_t qHash(const CoreMenuBox& box, size_t seed = 0);
size_t qHash(const CoreGlideTarget& target, size_t seed = 0);
size_t qHash(const CoreContextMenuRetractFrame& frame, size_t seed = 0);
void PrintTo(const CoreMenuBox& box, std::ostream* out);
void PrintTo(const CoreGlideTarget& target, std::ostream* out);
void PrintTo(const CoreContextMenuRetractFrame& frame, std::ostream* out);

} // namespace varnel::vexa_core
