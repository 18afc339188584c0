#pragma once
// The scripts the preview runs in the previewed page. Every value a script receives is JSON text
// made here from C++ values, so nothing the page or a device says is spliced in as raw text.

#include "vexa_core/theme/core_theme_data.h"

#include <QJsonObject>
#include <QMarginsF>
#include <QString>
#include <QVariant>
#include <optional>

namespace varnel::run_app {

// The page answers a script with a boolean, a number or a text; a text may come back JSON-encoded.
// True for the boolean true and for the text "true".
bool isScriptTrue(const QVariant& result);

// Whether the page offers version 1 of the theme interface with a `setTheme` function.
QString previewThemeSupportScript();
// Hands the theme's JSON to the page's `setTheme`; true when the page applied it.
QString previewThemeApplyScript(const vexa_core::CoreThemeData& theme);

// Shows `insets` (top, right, bottom, left; none: no override) to a Flutter web app as the safe area
// of its window: the engine's safe-area probe gets them as paddings and its viewport meta
// "viewport-fit=cover", again whenever the engine recreates them; none undoes it.
QString previewSafeAreaScript(const std::optional<QMarginsF>& insets);

// Draws `svg` over the page in a fixed, pointer-transparent host with its own shadow root; none
// removes it. Answers whether the page now shows the guides.
QString previewMeasurementScript(const std::optional<QString>& svg);

// The page's background: the theme interface's own colour, none over a Flutter canvas, else the
// body's or the document's computed background that is not transparent.
QString previewBackgroundScript();

// Delivers one pointer event of the fold surface to the element under it, through shadow roots:
// {"type", "x", "y" (fractions of the page), "buttons", "id", "dx", "dy"}.
QString previewFoldPointerScript(const QJsonObject& payload);

} // namespace varnel::run_app
