#pragma once
// Anything that hands out the four schemes a theme needs. Each read builds a new scheme, owned by the
// caller: light or dark, at normal or high contrast.

#include "vexa_core/color/core_color_scheme.h"

namespace varnel::vexa_core {

class CoreSchemeSource {
public:
    virtual ~CoreSchemeSource() = default;
    virtual CoreColorScheme light() const = 0;
    virtual CoreColorScheme dark() const = 0;
    virtual CoreColorScheme highContrastLight() const = 0;
    virtual CoreColorScheme highContrastDark() const = 0;
};

} // namespace varnel::vexa_core
