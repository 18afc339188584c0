#pragma once
// How a piece of text looks, every field optional: an absent field is left to a later merge or to the
// typography role the style names. A style with a role stands for the theme's style of that role with
// this style's fields laid over it; the role owns the measures (size and line heights), the other
// fields are independent of it.

#include "vexa_core/color/core_color.h"
#include "vexa_core/typography/core_text_style_token.h"

#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_core {

struct CoreTextStyle {
    std::optional<CoreTextStyleToken> role = std::nullopt;
    std::optional<double> fontSize = std::nullopt;
    // A multiple of the font size.
    std::optional<double> lineHeight = std::nullopt;
    // In logical pixels; a consumer that has both uses this one.
    std::optional<double> lineHeightPx = std::nullopt;
    // 100 to 900.
    std::optional<int> fontWeight = std::nullopt;
    // In em: a multiple of the font size.
    std::optional<double> letterSpacing = std::nullopt;
    std::optional<QString> fontFamily = std::nullopt;
    std::optional<CoreColor> color = std::nullopt;

    struct Changes {
        std::optional<CoreColor> color = std::nullopt;
        std::optional<QString> fontFamily = std::nullopt;
        std::optional<double> fontSize = std::nullopt;
        std::optional<int> fontWeight = std::nullopt;
        std::optional<double> letterSpacing = std::nullopt;
        std::optional<double> lineHeightPx = std::nullopt;
    };
    // Given fields replace; nothing can be cleared, and role and lineHeight are always kept.
    CoreTextStyle copyWith(const Changes& changes) const;

    // `other` laid over this style. When `other` switches to a different role, this style's measures
    // are dropped first, because they belonged to the old role; a line-height multiple in `other`
    // also drops this style's pixel line height.
    CoreTextStyle merge(const std::optional<CoreTextStyle>& other) const;

    // Font size and pixel line height multiplied; the em and multiple fields need no change.
    CoreTextStyle scale(double factor) const;

    // "CoreTextStyle(fontSize: 14.0, fontWeight: 400, lineHeight: null, lineHeightPx: null, color: null)".
    QString toString() const;

    bool operator==(const CoreTextStyle& other) const;
};

size_t qHash(const CoreTextStyle& style, size_t seed = 0);
void PrintTo(const CoreTextStyle& style, std::ostream* out);

} // namespace varnel::vexa_core
