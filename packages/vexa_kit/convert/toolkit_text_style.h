#pragma once
// A text style in the form Qt Quick's Text takes it: font family with fallbacks, pixel size, weight
// on the 100–900 scale, letter spacing in pixels and the line height as a multiple of the size
// (lineHeightMode ProportionalHeight). Unset fields inherit from the surrounding style.

#include <QColor>
#include <QStringList>
#include <optional>

namespace varnel::vexa_kit {

struct ToolkitTextStyle {
    std::optional<QColor> color;
    std::optional<double> fontSize;
    std::optional<double> letterSpacing;
    std::optional<double> height;
    std::optional<int> fontWeight;
    QString fontFamily;
    QStringList fontFamilyFallback;

    bool operator==(const ToolkitTextStyle&) const = default;
};

} // namespace varnel::vexa_kit
