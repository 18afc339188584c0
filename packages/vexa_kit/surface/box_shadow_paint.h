#pragma once
// A box shadow's shape as the painters draw it: filled in the shadow's colour, blurred by a Gaussian
// of sigma = blurRadius × 0.57735 + 0.5 when the blur radius is above 0, with a composition mode (the
// inset shadow erases its hole with destination-out).

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace varnel::vexa_kit {

double boxShadowSigma(double blurRadius);

void paintBoxShadowShape(QPainter& painter, const QPainterPath& shape, const QColor& color, double blurRadius,
                         QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);

} // namespace varnel::vexa_kit
