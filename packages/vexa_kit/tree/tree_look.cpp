/*
 * Flattens the resolved tree style into the one value QML reads, and resolves it again when
 * reduced motion changes. TreeStyle takes the theme, the reduced-motion setting at its parent and
 * the caller's optional style, passes them to resolveTree, and treeLookOf copies the result into a
 * TreeLook. The rename field's record is not part of that look, so styleRenameField resolves
 * separately and sets it on the field.
 */
#include "vexa_kit/tree/tree_look.h"

#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/text_field/text_field_style.h"
#include "vexa_kit/theme/theme.h"

#include "vexa_core/component/contracts/text_field/core_text_field_style.h"

#include <QQuickItem>

namespace varnel::vexa_kit {

TreeLook treeLookOf(const ResolvedTree& r)
{
    TreeLook look;
    look.indent = r.indent;
    look.paddingLeft = r.padding.left();
    look.paddingTop = r.padding.top();
    look.paddingRight = r.padding.right();
    look.paddingBottom = r.padding.bottom();
    look.rowHeight = r.rowHeight;
    look.rowGap = r.rowGap;
    look.radius = r.radius;
    look.branchIconSize = r.branchIconStyle.size;
    look.branchIconColor = r.branchIconStyle.color;
    look.leafIconSize = r.leafIconStyle.size;
    look.leafIconColor = r.leafIconStyle.color;
    look.chevronSize = r.chevronIconStyle.size;
    look.chevronColor = r.chevronIconStyle.color;
    look.chevronSlot = r.chevronSlot;
    // A quarter turn (0.25) becomes 90 degrees.
    look.expandedDegrees = r.expandedTurns * 360;
    look.durationMs = int(r.motionDuration.count());
    look.curve = r.curve;
    look.selectedColor = r.selectedColor;
    // The flag keeps "no hover colour" apart from a hover colour that happens to be transparent.
    look.hasHover = r.hoverColor.has_value();
    look.hoverColor = r.hoverColor.value_or(QColor(Qt::transparent));
    look.dropHighlightColor = r.dropHighlightColor;
    look.accentColor = r.accentColor;
    look.proxySurface = r.proxySurfaceColor;
    look.proxyShadows = BoxShadowList{{r.proxyShadow}};
    look.proxyCorners = SurfaceCorners{ToolkitBorderRadius{r.radius, r.radius, r.radius, r.radius}};
    look.label = {r.labelStyle};
    look.selectedLabel = {r.selectedLabelStyle};
    look.gap = r.gap;
    look.trailingGap = r.trailingGap;
    look.pressStyle = ClickablePressStyle{.pressedScale = r.pressedScale, .pressedOffset = {}, .disabledOpacity = 1,
                                          .pressDurationMs = 0};
    return look;
}

void TreeStyle::componentComplete()
{
    // resolvedFor reads the reduced-motion setting afresh on each resolve, so a change in that
    // scope needs this connection to reach the look.
    reducedMotion_ = ScopeLink<ReducedMotionValue>::at(parent());
    if (reducedMotion_)
        connect(reducedMotion_, &ScopeLinkBase::changed, this, &TreeStyle::reresolve);
    ResolvedStyle::componentComplete();
}

ResolvedTree TreeStyle::resolvedFor(const ThemeData& theme) const
{
    return resolveTree(theme, MotionRules::resolveReducedMotion(qobject_cast<QQuickItem*>(parent())), style_);
}

TreeLook TreeStyle::resolve(const ThemeData& theme) const
{
    return treeLookOf(resolvedFor(theme));
}

// Leaves the field untouched when it is not a TextFieldStyle, when the parent is not an item, or
// when no theme is found. The record is set once per call; this method does not follow later theme
// or style changes.
void TreeStyle::styleRenameField(QObject* fieldStyle) const
{
    auto* field = qobject_cast<TextFieldStyle*>(fieldStyle);
    auto* item = qobject_cast<QQuickItem*>(parent());
    if (!field || !item)
        return;
    const std::optional<ThemeData> theme = Theme::maybeOf(item);
    if (!theme)
        return;
    // The dereference relies on resolveTree filling renameFieldStyle on each call.
    field->setStyle(*resolvedFor(*theme).renameFieldStyle);
}

} // namespace varnel::vexa_kit
