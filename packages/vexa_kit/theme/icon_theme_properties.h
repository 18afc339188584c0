#pragma once
// The kit's eleven icon sizes, from x4Small (6) to x4Large (56). Each slot is an icon theme of its own
// (size and colour, either may be unset), so a subtree can recolour or resize one slot only.
//
// Immutable value.

#include <QColor>
#include <QString>
#include <array>
#include <optional>

namespace varnel::vexa_kit {

struct IconThemeSlot {
    std::optional<double> size = std::nullopt;
    std::optional<QColor> color = std::nullopt;
    bool operator==(const IconThemeSlot&) const = default;
};

class IconThemeProperties {
public:
    enum Slot { x4Small, x3Small, x2Small, xSmall, small, medium, large, xLarge, x2Large, x3Large, x4Large, slotCount };

    // The default table: sizes only.
    IconThemeProperties();
    explicit IconThemeProperties(const std::array<IconThemeSlot, slotCount>& entries) : slots_(entries) {}

    const IconThemeSlot& slot(Slot which) const { return slots_[which]; }
    const std::array<IconThemeSlot, slotCount>& entries() const { return slots_; }

    // Every slot that has a size gets size × factor; slots without size stay.
    IconThemeProperties scale(double factor) const;
    // Slot by slot: sizes linearly (an unset end counts as 0, two unset ends stay unset), colours
    // channel by channel.
    static IconThemeProperties lerp(const IconThemeProperties& a, const IconThemeProperties& b, double t);

    QString toString() const;
    bool operator==(const IconThemeProperties&) const = default;

private:
    std::array<IconThemeSlot, slotCount> slots_;
};

size_t qHash(const IconThemeProperties& icons, size_t seed = 0);

} // namespace varnel::vexa_kit
