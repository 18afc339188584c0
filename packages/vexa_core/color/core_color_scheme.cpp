/*
 * Builds colour schemes, copies them with changes and looks up token colours in them. The public
 * constructor, copyWith and zipSlots all fill a slot array and hand it to fromSlots, the one place
 * that rejects an empty required slot and tags literals with their slot's token. A new way to
 * build a scheme has to end there too, or those two rules no longer hold. resolve only reads the
 * slots and returns a new colour, so a scheme does not change while it is used.
 */
#include "vexa_core/color/core_color_scheme.h"

#include "base/failures.h"
#include "vexa_core/color/core_color_tokens.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

namespace {

// A literal takes its slot's token; a colour that already names a token keeps it. Literal transparent
// black stays literal: tagged, its value 0 would mark it as an unresolved token colour.
std::optional<CoreColor> tagged(const std::optional<CoreColor>& color, CoreColorSlot slot)
{
    // Keeping an existing token lets one slot refer to another's role, and makes a second pass
    // through fromSlots harmless.
    if (!color || color->token() || color->value() == 0)
        return color;
    // fromToken alone would leave the value at 0, so the literal's ARGB is put back to keep the
    // colour resolved.
    return CoreColor::fromToken(CoreColorTokens::of(slot), color->opacity()).resolvedTo(color->value());
}

QString slotText(const std::optional<CoreColor>& color)
{
    return color ? color->toString() : QStringLiteral("null");
}

} // namespace

CoreColorScheme::CoreColorScheme(const Colors& colors)
{
    Slots values;
// The kind column of the slot list picks one of these two macros: a required argument is wrapped
// in RequiredColor and has to be unwrapped, an optional one is assigned directly.
#define VARNEL_COLOR_SCHEME_FROM_Required(name) values[int(CoreColorSlot::name)] = colors.name.color;
#define VARNEL_COLOR_SCHEME_FROM_Optional(name) values[int(CoreColorSlot::name)] = colors.name;
#define VARNEL_COLOR_SCHEME_FROM(name, token, kind) VARNEL_COLOR_SCHEME_FROM_##kind(name)
    VARNEL_CORE_COLOR_SLOTS(VARNEL_COLOR_SCHEME_FROM)
#undef VARNEL_COLOR_SCHEME_FROM
#undef VARNEL_COLOR_SCHEME_FROM_Optional
#undef VARNEL_COLOR_SCHEME_FROM_Required
    slots_ = fromSlots(values).slots_;
}

CoreColorScheme CoreColorScheme::fromSlots(const Slots& values)
{
    CoreColorScheme scheme;
    for (int i = 0; i < kCoreColorSlotCount; ++i) {
        const auto slot = CoreColorSlot(i);
        // The error carries the token name of the first empty required slot in slot order.
        if (!values[i] && isRequiredColorSlot(slot))
            throw varnel::InvalidArgumentError(CoreColorTokens::of(slot).name(), QStringLiteral("null"),
                                             QStringLiteral("A colour scheme must set this slot"));
        scheme.slots_[i] = tagged(values[i], slot);
    }
    return scheme;
}

CoreColorScheme CoreColorScheme::copyWith(const Changes& changes) const
{
    // These colours already have their tokens, so fromSlots only adds tags to literals that come
    // in through changes.
    Slots values = slots_;
#define VARNEL_COLOR_SCHEME_CHANGE(name, token, kind) \
    if (changes.name)                                 \
        values[int(CoreColorSlot::name)] = changes.name;
    VARNEL_CORE_COLOR_SLOTS(VARNEL_COLOR_SCHEME_CHANGE)
#undef VARNEL_COLOR_SCHEME_CHANGE
    return fromSlots(values);
}

CoreColorScheme CoreColorScheme::zipSlots(const CoreColorScheme& first, const CoreColorScheme& second,
                                          const Combine& combine)
{
    Slots values;
    // A combine that returns nothing for a required slot makes fromSlots throw.
    for (int i = 0; i < kCoreColorSlotCount; ++i)
        values[i] = combine(first.slots_[i], second.slots_[i]);
    return fromSlots(values);
}

CoreColor CoreColorScheme::resolve(const CoreColor& color) const
{
    if (color.isResolved())
        return color;
    // One lookup only: the slot's ARGB is copied as it stands, and a token held by that slot is
    // not followed further.
    if (const auto own = CoreColorTokens::read(*color.token(), *this))
        return color.resolvedTo(own->value());
    for (const CoreColorToken& fallback : color.fallbacks()) {
        if (const auto found = CoreColorTokens::read(fallback, *this))
            return color.resolvedTo(found->value());
    }
    // Still unresolved, so the caller meets a StateError only when it reads a channel.
    return color;
}

QString CoreColorScheme::toString() const
{
    // Tagged colours print their token name and not their hex value, so schemes with different
    // colours can give the same text.
    return QStringLiteral("CoreColorScheme(primary: %1, secondary: %2, surface: %3, onSurface: %4, error: %5)")
            .arg(slotText(primary()), slotText(secondary()), slotText(surface()), slotText(onSurface()),
                 slotText(error()));
}

size_t qHash(const CoreColorScheme& scheme, size_t seed)
{
    // An unset slot contributes a fixed value, so the hash stays order-dependent.
    for (const auto& color : scheme.slotColors())
        seed = qHashMulti(seed, color ? qHash(*color) : size_t(0x5eed));
    return seed;
}

void PrintTo(const CoreColorScheme& scheme, std::ostream* out) { *out << scheme.toString().toStdString(); }

} // namespace varnel::vexa_core
