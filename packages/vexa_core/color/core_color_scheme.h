#pragma once
// The semantic colour scheme: 129 named colour roles (slots), each holding a colour or nothing.
// Six slots (primary, secondary, error, success, warning, info) always hold one. Every stored colour
// names a token: a literal handed in is tagged with its slot's token, so it remembers its role. The one
// exception is literal transparent black, which stays an untagged literal, because a token colour of
// value 0 would read as unresolved and break the colour map.
//
// Immutable value. Complete a scheme with `resolved` before components read it.

#include "vexa_core/color/core_color.h"
#include "vexa_core/color/core_color_slot.h"
#include "vexa_core/theme/core_brightness.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <utility>

namespace varnel::vexa_core {

class ResolvedColorScheme;

// Kebab-case token name → hex colour, in insertion order (the "colors" member of the theme JSON).
using CoreColorMap = QList<std::pair<QString, QString>>;

class CoreColorScheme {
public:
    using Slots = std::array<std::optional<CoreColor>, kCoreColorSlotCount>;

    // A colour that must be given: leaving a required slot out of `Colors` does not compile.
    struct RequiredColor {
        RequiredColor(const CoreColor& color) : color(color) {}
        CoreColor color;
    };

#define VARNEL_COLOR_SCHEME_ARG_Required RequiredColor
#define VARNEL_COLOR_SCHEME_ARG_Optional std::optional<CoreColor>
#define VARNEL_COLOR_SCHEME_DEFAULT_Required
#define VARNEL_COLOR_SCHEME_DEFAULT_Optional = std::nullopt
#define VARNEL_COLOR_SCHEME_ARG(name, token, kind) VARNEL_COLOR_SCHEME_ARG_##kind name VARNEL_COLOR_SCHEME_DEFAULT_##kind;
#define VARNEL_COLOR_SCHEME_CHANGE(name, token, kind) std::optional<CoreColor> name = std::nullopt;
    // Constructor arguments, one per slot in slot order (designated initialisers follow that order).
    struct Colors {
        VARNEL_CORE_COLOR_SLOTS(VARNEL_COLOR_SCHEME_ARG)
    };
    // copyWith arguments: a slot left out (or given as nothing) keeps the receiver's colour.
    struct Changes {
        VARNEL_CORE_COLOR_SLOTS(VARNEL_COLOR_SCHEME_CHANGE)
    };
#undef VARNEL_COLOR_SCHEME_CHANGE
#undef VARNEL_COLOR_SCHEME_ARG
#undef VARNEL_COLOR_SCHEME_ARG_Optional
#undef VARNEL_COLOR_SCHEME_DEFAULT_Optional
#undef VARNEL_COLOR_SCHEME_DEFAULT_Required
#undef VARNEL_COLOR_SCHEME_ARG_Required

    explicit CoreColorScheme(const Colors& colors);
    // The same construction from slot-indexed colours; a required slot left empty raises
    // InvalidArgumentError.
    static CoreColorScheme fromSlots(const Slots& values);

#define VARNEL_COLOR_SCHEME_GETTER(name, token, kind) \
    const std::optional<CoreColor>& name() const { return slots_[int(CoreColorSlot::name)]; }
    VARNEL_CORE_COLOR_SLOTS(VARNEL_COLOR_SCHEME_GETTER)
#undef VARNEL_COLOR_SCHEME_GETTER

    const std::optional<CoreColor>& slot(CoreColorSlot slot) const { return slots_[int(slot)]; }
    const Slots& slotColors() const { return slots_; }

    // Always a plain scheme, also on a ResolvedColorScheme; a slot cannot be emptied this way.
    CoreColorScheme copyWith(const Changes& changes) const;

    // A token colour with value 0 gets the ARGB of its token's slot, else of its first fallback that
    // this scheme fills; token, opacity and fallbacks stay the colour's own. Literal and already
    // resolved colours come back unchanged, and so does a colour no slot resolves. Never fails.
    CoreColor resolve(const CoreColor& color) const;

    // The colour map of the theme JSON: set slots only, fourteen fixed-tone slots never, the category
    // slots last. Raises StateError when a written slot holds an unresolved token colour.
    CoreColorMap toMap() const;

    // Slot-wise interpolation; a slot set on one side only is taken over unchanged. Both sides of a
    // slot set on both must be resolved (StateError otherwise); t is not clamped.
    static CoreColorScheme lerp(const CoreColorScheme& a, const CoreColorScheme& b, double t);

    // Applies to `scheme` exactly the changes `highContrastTable` makes to `base`: a slot where the
    // two tables differ takes the table's colour (or nothing), every other slot keeps the scheme's own.
    static CoreColorScheme raiseByDelta(const CoreColorScheme& scheme, const CoreColorScheme& base,
                                        const CoreColorScheme& highContrastTable);

    // Every unset slot filled from the design system's default scheme of that brightness; an unset
    // surface highlight is derived from this scheme's surface, else the default's surface.
    ResolvedColorScheme resolved(CoreBrightness brightness) const;
    // Every set slot resolved against `scheme`; unset slots stay unset.
    CoreColorScheme resolveTokensAgainst(const ResolvedColorScheme& scheme) const;

    // Slot-wise colour equality (fallbacks take no part); a resolved scheme equals a plain one with
    // the same slots.
    bool operator==(const CoreColorScheme& other) const { return slots_ == other.slots_; }

    // "CoreColorScheme(primary: primary, secondary: secondary, surface: surface, onSurface: on-surface,
    // error: error)", unset slots as "null".
    QString toString() const;

private:
    using Combine =
            std::function<std::optional<CoreColor>(const std::optional<CoreColor>&, const std::optional<CoreColor>&)>;

    CoreColorScheme() = default;
    // Calls `combine` once per slot, in slot order, and builds a scheme from the results.
    static CoreColorScheme zipSlots(const CoreColorScheme& first, const CoreColorScheme& second, const Combine& combine);

    Slots slots_;
};

size_t qHash(const CoreColorScheme& scheme, size_t seed = 0);
void PrintTo(const CoreColorScheme& scheme, std::ostream* out);

} // namespace varnel::vexa_core
