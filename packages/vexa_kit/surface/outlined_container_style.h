#pragma once
// Rules every kit surface shares (the outlined container, the glass layer, the popup panel and the
// control resolvers): the border of a surface whose material draws its own edge, and the resolved
// edge sheen with its bevel.

#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/surface/core_surface_edge_bevel.h"
#include "vexa_core/surface/core_surface_role.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <iosfwd>
#include <optional>

namespace varnel::vexa_kit {

// The sheen a surface draws, made from the theme alone: the sheen's own colours and width never
// enter it, so every surface of a style looks the same. Value equality and hash over all eight fields.
struct ResolvedSurfaceSheen {
    Q_GADGET
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(QColor lightColor MEMBER lightColor)
    Q_PROPERTY(QColor darkColor MEMBER darkColor)
    Q_PROPERTY(double fade MEMBER fade)
    Q_PROPERTY(double rimWidth MEMBER rimWidth)
    Q_PROPERTY(QColor rimColor MEMBER rimColor)

public:
    double width = 0;
    QColor lightColor;
    QColor darkColor;
    double fade = 0;
    QList<ToolkitBoxShadow> bevelLayers;
    double rimWidth = 0;
    QColor rimColor;
    // Present only when the bevel draws a rim.
    std::optional<vexa_core::CoreSurfaceEdgeBevel> bevel;

    QString toString() const;
    bool operator==(const ResolvedSurfaceSheen&) const = default;
};

size_t qHash(const ResolvedSurfaceSheen& sheen, size_t seed = 0);
void PrintTo(const ResolvedSurfaceSheen& sheen, std::ostream* out);

// Transparent when the role's material (or, without one, the theme) draws its own edge; else `color`.
QColor resolveSurfaceStroke(const ThemeData& theme, const QColor& color,
                            vexa_core::CoreSurfaceRole role = vexa_core::CoreSurfaceRole::content);

// None when neither the role's material nor the theme has an edge sheen.
std::optional<ResolvedSurfaceSheen> resolveSurfaceSheen(const ThemeData& theme,
                                                        vexa_core::CoreSurfaceRole role = vexa_core::CoreSurfaceRole::content);

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedSurfaceSheen)
