#pragma once
// The preview theme's choices: five palettes, each with the caption under its swatch and the seed
// colour the preview grows its scheme from, and the light, dark or system mode.

#include "base/enum_text.h"

#include <QString>
#include <QtGlobal>

namespace varnel::ui {

VARNEL_ENUM(VarnelPreviewPalette, blue, orange, violet, green, yellow)
VARNEL_ENUM(VarnelPreviewThemeMode, light, dark, system)

// "Blue", "Orange" …
QString caption(VarnelPreviewPalette palette);
// Opaque ARGB.
quint32 seed(VarnelPreviewPalette palette);
// In declaration order.
const QList<VarnelPreviewPalette>& allPalettes();

} // namespace varnel::ui
