/*
 * Supplies the usable fade and the text, JSON and hash forms of the sheen, each of which nests the
 * bevel's own form.
 */
#include "vexa_core/surface/core_surface_edge_sheen.h"

#include "base/number_text.h"

#include <QHashFunctions>
#include <algorithm>
#include <ostream>

namespace varnel::vexa_core {

// Only this reading is limited; the stored fade stays raw in text, JSON and hash, so 0.7 prints as
// 0.7 but takes effect as 0.5.
double CoreSurfaceEdgeSheen::effectiveFade() const { return std::clamp(fade, 0.0, 0.5); }

QString CoreSurfaceEdgeSheen::toString() const
{
    // The colours are left out, so sheens that differ only in colour print alike.
    return QStringLiteral("CoreSurfaceEdgeSheen(width: %1, fade: %2, bevel: %3)")
            .arg(varnel::realText(width), varnel::realText(fade), bevel.toString());
}

varnel::Json CoreSurfaceEdgeSheen::toJson() const
{
    return varnel::Json{{"width", width}, {"lightColor", varnel::toStd(lightColor.toString())}, {"darkColor", varnel::toStd(darkColor.toString())}, {"fade", fade}, {"bevel", bevel.toJson()}};
}

size_t qHash(const CoreSurfaceEdgeSheen& sheen, size_t seed)
{
    return qHashMulti(seed, sheen.width, qHash(sheen.lightColor), qHash(sheen.darkColor), sheen.fade, qHash(sheen.bevel));
}

void PrintTo(const CoreSurfaceEdgeSheen& sheen, std::ostream* out) { *out << sheen.toString().toStdString(); }

} // namespace varnel::vexa_core
