#include "vexa_kit/convert/core_liquid_morph_outline_to_toolkit.h"

namespace varnel::vexa_kit {

QPainterPath CoreLiquidMorphOutlineToToolkit::toValue(const vexa_core::CoreLiquidMorphOutline& outline)
{
    QPainterPath path;
    // Non-zero winding, so a piece traced inside another does not punch a hole by accident.
    path.setFillRule(Qt::WindingFill);
    for (const auto& piece : outline.paths()) {
        if (piece.isEmpty())
            continue;
        path.moveTo(piece.first().x, piece.first().y);
        for (qsizetype i = 1; i < piece.size(); ++i)
            path.lineTo(piece[i].x, piece[i].y);
        path.closeSubpath();
    }
    return path;
}

} // namespace varnel::vexa_kit
