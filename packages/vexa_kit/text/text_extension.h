#pragma once
// How the kit styles a text by chaining theme-aware steps: a typography role (`labelSmall` …), a
// weight (`bold`, `semiBold`), the monospace family (`mono`), a colour of the scheme
// (`onSurfaceVariant` …), a design-core colour, or explicit values (`call`). The steps form wrapper
// levels: a role step opens a new outer level, whose result is the ambient style of the levels
// inside it (so an inner role wins); every other step joins the level it follows. One function
// resolves the levels over the ambient text style, as the text item builds.

#include "base/enum_text.h"
#include "vexa_core/color/core_color.h"
#include "vexa_kit/convert/toolkit_text_style.h"
#include "vexa_kit/theme/ambient_style.h"
#include "vexa_kit/theme/theme_data.h"

#include <QList>
#include <QVariant>
#include <optional>
#include <variant>

namespace varnel::vexa_kit {

VARNEL_ENUM(TextExtension, labelSmall, labelMedium, labelLarge, bodySmall, bodyMedium, titleSmall, titleMedium,
            headlineSmall, bold, semiBold, mono, onSurface, onSurfaceVariant, onPrimary, onPrimaryContainer,
            onErrorContainer, onWarningContainer)

// One step of the chain: a getter, explicit values (a call, which also drops the role's pixel line
// height), or a design-core colour.
using TextStep = std::variant<TextExtension, ToolkitTextStyle, vexa_core::CoreColor>;

// One wrapper: the role that opened it (none for steps taken before any role) and its other steps.
struct TextLevel {
    std::optional<TextExtension> role;
    QList<TextStep> steps;
    // False once a call dropped the role's pixel line height.
    bool keepsLineHeightPx = true;
};

// The steps in order, as wrapper levels from the innermost (the first steps) to the outermost.
QList<TextLevel> textLevelsOf(const QList<TextStep>& steps);

// The style a text with `steps` shows in, over `ambient`; unset fields stay the ambient's.
AmbientStyle resolveWrappedText(const ThemeData& theme, const AmbientStyle& ambient, const QList<TextStep>& steps);

// The steps a QML list gives: getter names, and maps of explicit values (color, fontSize,
// fontWeight, letterSpacing, height, fontFamily, fontFamilyFallback). Unknown entries are named in
// `unknown` and skipped.
QList<TextStep> textStepsFromList(const QVariantList& list, QStringList* unknown = nullptr);

} // namespace varnel::vexa_kit
