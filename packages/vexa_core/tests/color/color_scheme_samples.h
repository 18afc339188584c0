#pragma once
// Small schemes the colour tests build on: the six required slots set to distinct literals, anything
// else added through copyWith.

#include "base/failures.h"
#include "vexa_core/color/core_color_scheme.h"

#include <functional>

namespace varnel::vexa_core::color_samples {

inline CoreColorScheme requiredOnly(const CoreColorScheme::Changes& extra = {})
{
    return CoreColorScheme({.primary = CoreColor(0xFF000001),
                            .secondary = CoreColor(0xFF000002),
                            .error = CoreColor(0xFF000003),
                            .success = CoreColor(0xFF000004),
                            .warning = CoreColor(0xFF000005),
                            .info = CoreColor(0xFF000006)})
            .copyWith(extra);
}

// The text of the failure `action` raises, or "<no failure>".
inline QString failureText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const varnel::VarnelError& error) {
        return error.text();
    }
    return QStringLiteral("<no failure>");
}

} // namespace varnel::vexa_core::color_samples
