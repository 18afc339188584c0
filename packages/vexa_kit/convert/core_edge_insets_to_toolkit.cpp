/*
 * Runs core insets through the theme's geometry and returns margins, either plain or with a flag
 * saying that left and right still mean start and end.
 */
#include "vexa_kit/convert/core_edge_insets_to_toolkit.h"

#include "base/failures.h"

namespace varnel::vexa_kit {

QMarginsF CoreEdgeInsetsToToolkit::toValue(const vexa_core::CoreEdgeInsets& insets,
                                           const vexa_core::CoreSurfaceGeometryConstraint& geometry)
{
    // Checked first, because bare margins have no flag to tell the caller that the sides are not
    // settled.
    if (insets.isDirectional())
        throw varnel::InvalidArgumentError(
                QStringLiteral("insets"), QString(),
                QStringLiteral("Directional insets cannot become EdgeInsets — start and end have no fixed side. Use "
                               "toGeometry()."));
    const vexa_core::CoreEdgeInsets bent = geometry.insets(insets);
    return QMarginsF(bent.left(), bent.top(), bent.right(), bent.bottom());
}

ToolkitInsetsGeometry CoreEdgeInsetsToToolkit::toGeometry(const vexa_core::CoreEdgeInsets& insets,
                                                          const vexa_core::CoreSurfaceGeometryConstraint& geometry)
{
    const vexa_core::CoreEdgeInsets bent = geometry.insets(insets);
    // The flag is read from the insets after the geometry, so it describes the margins returned
    // beside it.
    return {QMarginsF(bent.left(), bent.top(), bent.right(), bent.bottom()), bent.isDirectional()};
}

} // namespace varnel::vexa_kit
