#pragma once
// Everything a text area draws: the medium default row of the text area's tables, resolved against
// the theme where it sits. Its radius, content padding, cursor width and cursor radius do not follow
// the theme's scaling; its border keeps one width in every state, so nothing is drawn in front.

#include "vexa_kit/form/text_field_resolver.h"

namespace varnel::vexa_kit {

struct ResolvedTextArea {
    QColor fill;
    QColor border;
    QColor hoverBorder;
    QColor focusBorder;
    double borderWidth = 0;
    ToolkitBorderRadius borderRadius;
    std::optional<double> surfaceBlur;
    std::optional<double> surfaceSaturation;
    std::optional<double> backdropBrightness;
    std::optional<ResolvedSurfaceSheen> sheen;
    ToolkitTextStyle value;
    ToolkitTextStyle placeholderStyle;
    QColor cursorColor;
    QColor selectionColor;
    QColor backgroundCursorColor;
    double cursorWidth = 0;
    double cursorRadius = 0;
    QMarginsF contentPadding;
    QMarginsF scrollPadding;
    vexa_core::CoreFocusOutlineStyle focusOutline;
    vexa_core::CoreTextAlign textAlign = vexa_core::CoreTextAlign::start;
    Qt::Alignment textAlignVertical = Qt::AlignTop;

    TextFieldDecoration decoration(const TextFieldStates& states) const;
    // Always none: the focused border is as wide as the resting one.
    std::optional<TextFieldDecoration> activeDecoration(const TextFieldStates& states) const;
    ToolkitTextStyle valueStyle(const TextFieldStates& states) const;

    bool operator==(const ResolvedTextArea&) const = default;
};

ResolvedTextArea resolveTextArea(const ThemeData& theme, int depth);

} // namespace varnel::vexa_kit
