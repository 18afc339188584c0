#pragma once
// The wash that badges and chips lay over their fill on hover and press: the foreground at opacity
// `factor` (its own alpha ignored) composited source-over onto the background, stored as an 8-bit
// colour. A result with no coverage at all leaves the background as it was.

#include <QColor>

namespace varnel::vexa_kit {

QColor washedColour(const QColor& foreground, const QColor& background, double factor);

} // namespace varnel::vexa_kit
