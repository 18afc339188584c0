#pragma once
// The tree's resolved style for QML: resolveTree for the theme and reduced motion where it is
// declared. A caller's style record comes from C++; the rename editor's field takes its record from
// here too (`styleRenameField`), since QML cannot hand style records around.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/tree/tree_resolver.h"

#include <QColor>
#include <QEasingCurve>
#include <QMetaType>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct TreeLook {
    Q_GADGET
    Q_PROPERTY(double indent MEMBER indent)
    Q_PROPERTY(double paddingLeft MEMBER paddingLeft)
    Q_PROPERTY(double paddingTop MEMBER paddingTop)
    Q_PROPERTY(double paddingRight MEMBER paddingRight)
    Q_PROPERTY(double paddingBottom MEMBER paddingBottom)
    Q_PROPERTY(double rowHeight MEMBER rowHeight)
    Q_PROPERTY(double rowGap MEMBER rowGap)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double branchIconSize MEMBER branchIconSize)
    Q_PROPERTY(QColor branchIconColor MEMBER branchIconColor)
    Q_PROPERTY(double leafIconSize MEMBER leafIconSize)
    Q_PROPERTY(QColor leafIconColor MEMBER leafIconColor)
    Q_PROPERTY(double chevronSize MEMBER chevronSize)
    Q_PROPERTY(QColor chevronColor MEMBER chevronColor)
    Q_PROPERTY(double chevronSlot MEMBER chevronSlot)
    // The chevron's rotation when expanded.
    Q_PROPERTY(double expandedDegrees MEMBER expandedDegrees)
    Q_PROPERTY(int durationMs MEMBER durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(QColor selectedColor MEMBER selectedColor)
    // Transparent and `hasHover` false when the style gives no hover colour.
    Q_PROPERTY(QColor hoverColor MEMBER hoverColor)
    Q_PROPERTY(bool hasHover MEMBER hasHover)
    // A branch row under a file drag; the insertion line and a leaf's drop line.
    Q_PROPERTY(QColor dropHighlightColor MEMBER dropHighlightColor)
    Q_PROPERTY(QColor accentColor MEMBER accentColor)
    Q_PROPERTY(QColor proxySurface MEMBER proxySurface)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList proxyShadows MEMBER proxyShadows)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners proxyCorners MEMBER proxyCorners)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle label MEMBER label)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle selectedLabel MEMBER selectedLabel)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double trailingGap MEMBER trailingGap)
    Q_PROPERTY(QVariant pressStyle READ pressStyleValue)

public:
    double indent = 0;
    double paddingLeft = 0;
    double paddingTop = 0;
    double paddingRight = 0;
    double paddingBottom = 0;
    double rowHeight = 0;
    double rowGap = 0;
    double radius = 0;
    double branchIconSize = 0;
    QColor branchIconColor;
    double leafIconSize = 0;
    QColor leafIconColor;
    double chevronSize = 0;
    QColor chevronColor;
    double chevronSlot = 0;
    double expandedDegrees = 0;
    int durationMs = 0;
    QEasingCurve curve;
    QColor selectedColor;
    QColor hoverColor = Qt::transparent;
    bool hasHover = false;
    QColor dropHighlightColor;
    QColor accentColor;
    QColor proxySurface;
    BoxShadowList proxyShadows;
    SurfaceCorners proxyCorners;
    DisplayTextStyle label;
    DisplayTextStyle selectedLabel;
    double gap = 0;
    double trailingGap = 0;
    ClickablePressStyle pressStyle;

    QVariant pressStyleValue() const { return QVariant::fromValue(pressStyle); }
    bool operator==(const TreeLook&) const = default;
};

TreeLook treeLookOf(const ResolvedTree& resolved);

class TreeStyle : public ResolvedStyleOf<TreeLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::TreeLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    void setStyle(const std::optional<vexa_core::CoreTreeStyle>& style) { update(style_, style); }
    // Hands the rename editor's field record to `fieldStyle` (a TextFieldStyle).
    Q_INVOKABLE void styleRenameField(QObject* fieldStyle) const;
    void componentComplete() override;

protected:
    TreeLook resolve(const ThemeData& theme) const override;

private:
    ResolvedTree resolvedFor(const ThemeData& theme) const;

    std::optional<vexa_core::CoreTreeStyle> style_;
    QPointer<ScopeLink<ReducedMotionValue>> reducedMotion_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::TreeLook)
