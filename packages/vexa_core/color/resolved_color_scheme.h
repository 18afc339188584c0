#pragma once
// A colour scheme in which every slot holds a colour, so its accessors give colours, not optionals.
// Only CoreColorScheme::resolved makes one; themes hold their scheme in this form.

#include "vexa_core/color/core_color_scheme.h"

namespace varnel::vexa_core {

class ResolvedColorScheme : public CoreColorScheme {
public:
#define VARNEL_RESOLVED_SCHEME_GETTER(name, token, kind) \
    const CoreColor& name() const { return *CoreColorScheme::name(); }
    VARNEL_CORE_COLOR_SLOTS(VARNEL_RESOLVED_SCHEME_GETTER)
#undef VARNEL_RESOLVED_SCHEME_GETTER

    const CoreColor& slot(CoreColorSlot slot) const { return *CoreColorScheme::slot(slot); }

private:
    friend class CoreColorScheme;
    explicit ResolvedColorScheme(const CoreColorScheme& complete) : CoreColorScheme(complete) {}
};

} // namespace varnel::vexa_core
