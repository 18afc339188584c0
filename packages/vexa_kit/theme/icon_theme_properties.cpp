/*
 * Implements a table of icon slots: its defaults, scaling, blending, text form and hash. Scaling
 * and blending build a new table and leave their inputs untouched. The slot number is the shared
 * index into the sizes, the names and the entries, so these must keep the order of the Slot enum.
 */
#include "vexa_kit/theme/icon_theme_properties.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <QStringList>

namespace varnel::vexa_kit {

namespace {

constexpr std::array<double, IconThemeProperties::slotCount> kDefaultSizes{6, 8, 10, 12, 16, 20, 24, 32, 40, 48, 56};
constexpr std::array<const char*, IconThemeProperties::slotCount> kSlotNames{
        "x4Small", "x3Small", "x2Small", "xSmall", "small", "medium", "large", "xLarge", "x2Large", "x3Large", "x4Large"};

std::optional<double> lerpSize(const std::optional<double>& a, const std::optional<double>& b, double t)
{
    // Equal ends return early, which also keeps two unset sizes unset instead of turning them into
    // 0. With one end unset, 24 blended towards nothing at t = 0.25 gives 18.
    if (a == b)
        return a;
    const double from = a.value_or(0);
    const double to = b.value_or(0);
    return from + (to - from) * t;
}

std::optional<QColor> lerpColor(const std::optional<QColor>& a, const std::optional<QColor>& b, double t)
{
    // Past this check at least one end is set, which the dereferences in the fallbacks below rely
    // on.
    if (!a && !b)
        return std::nullopt;
    // A missing end fades in from (or out to) the transparent form of the other end.
    QColor from = a.value_or(QColor::fromRgbF(b->redF(), b->greenF(), b->blueF(), 0));
    // For example, opaque red blended towards an unset colour at t = 0.5 stays red and drops to
    // half alpha, without darkening towards black.
    QColor to = b.value_or(QColor::fromRgbF(a->redF(), a->greenF(), a->blueF(), 0));
    auto mix = [t](float x, float y) { return x + (y - x) * float(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                            mix(from.alphaF(), to.alphaF()));
}

QString slotText(const IconThemeSlot& slot)
{
    return QStringLiteral("IconThemeData(size: %1, color: %2)")
            .arg(slot.size ? varnel::realText(*slot.size) : QStringLiteral("null"),
                 slot.color ? slot.color->name(QColor::HexArgb) : QStringLiteral("null"));
}

} // namespace

IconThemeProperties::IconThemeProperties()
{
    // Colours stay unset, so the default table fixes no colour.
    for (int i = 0; i < slotCount; ++i)
        slots_[i].size = kDefaultSizes[i];
}

IconThemeProperties IconThemeProperties::scale(double factor) const
{
    IconThemeProperties scaled = *this;
    // Works on a copy, so factors multiply when calls are chained: 24 scaled by 2 and then by 1.5
    // gives 72.
    for (auto& slot : scaled.slots_)
        if (slot.size)
            slot.size = *slot.size * factor;
    return scaled;
}

IconThemeProperties IconThemeProperties::lerp(const IconThemeProperties& a, const IconThemeProperties& b, double t)
{
    std::array<IconThemeSlot, slotCount> entries;
    for (int i = 0; i < slotCount; ++i) {
        entries[i].size = lerpSize(a.slots_[i].size, b.slots_[i].size, t);
        entries[i].color = lerpColor(a.slots_[i].color, b.slots_[i].color, t);
    }
    return IconThemeProperties(entries);
}

QString IconThemeProperties::toString() const
{
    QStringList parts;
    for (int i = 0; i < slotCount; ++i)
        parts << QStringLiteral("%1: %2").arg(QLatin1String(kSlotNames[i]), slotText(slots_[i]));
    return QStringLiteral("IconThemeProperties(%1)").arg(parts.join(QStringLiteral(", ")));
}

size_t qHash(const IconThemeProperties& icons, size_t seed)
{
    for (const auto& slot : icons.entries()) {
        // Unset sizes hash as -1 and unset colours as 0. An unset colour thus shares its hash with
        // fully transparent black, but operator== still tells the two apart.
        seed = ::qHash(slot.size.value_or(-1), seed);
        seed = ::qHash(slot.color ? slot.color->rgba() : 0u, seed);
    }
    return seed;
}

} // namespace varnel::vexa_kit
