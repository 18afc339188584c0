#pragma once
// The opacities (0..1) with which a component lays its state colour over itself while hovered,
// keyboard-focused or pressed.

#include <QString>
#include <iosfwd>

namespace varnel::vexa_core {

struct CoreStateLayer {
    double hover = 0;
    double focus = 0;
    double pressed = 0;

    // "CoreStateLayer(hover: 0.03, focus: 0.08, pressed: 0.12)".
    QString toString() const;

    // Numeric comparison: a NaN field makes two distinct values unequal.
    constexpr bool operator==(const CoreStateLayer& other) const
    {
        return this == &other || (hover == other.hover && focus == other.focus && pressed == other.pressed);
    }
};

size_t qHash(const CoreStateLayer& layer, size_t seed = 0);
void PrintTo(const CoreStateLayer& layer, std::ostream* out);

} // namespace varnel::vexa_core
