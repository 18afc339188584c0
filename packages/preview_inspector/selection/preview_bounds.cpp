/*
 * Gives a size its readable text, which the test printer reuses, and a hash over the same two
 * fields that equality compares.
 */
#include "preview_inspector/selection/preview_bounds.h"

#include "base/number_text.h"

#include <QHashFunctions>

namespace varnel::preview_inspector {

QString PreviewBounds::toString() const
{
    return QStringLiteral("PreviewBounds(") + realText(width) + QStringLiteral("×") + realText(height) + QLatin1Char(')');
}

size_t qHash(const PreviewBounds& bounds, size_t seed)
{
    return qHashMulti(seed, bounds.width, bounds.height);
}

void PrintTo(const PreviewBounds& bounds, std::ostream* out)
{
    *out << bounds.toString().toStdString();
}

} // namespace varnel::preview_inspector
