/*
 * Gives QML one flat value holding what the row draws now, so bindings read ready colours and
 * sizes without choosing between states. SidebarItemStyle collects the level, the state flags and
 * the optional caller style; its resolve turns them, with the theme, into a SidebarItemLook
 * exposed as `value`. The look is a gadget without notify signals, so a change reaches QML through
 * valueChanged on the whole value. inputsChanged reports the inputs instead, one signal shared by
 * the level and the flags.
 */
#pragma once
// The sidebar row's resolved style for QML: resolveSidebarItem for the theme, text direction and
// reduced motion where it is declared and the row's level; `value` is that result for the row's
// present states. A caller's style record comes from C++.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/tabs/sidebar_item_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QEasingCurve>
#include <QMetaType>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct SidebarItemLook {
    // The macro ends in a private section, so the public label below is needed even though this is
    // a struct.
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    // Transparent when there is none.
    Q_PROPERTY(QColor overlay MEMBER overlay)
    Q_PROPERTY(bool hasOverlay MEMBER hasOverlay)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle label MEMBER label)
    Q_PROPERTY(double leadingIconSize MEMBER leadingIconSize)
    Q_PROPERTY(QColor leadingIconColor MEMBER leadingIconColor)
    Q_PROPERTY(double trailingIconSize MEMBER trailingIconSize)
    Q_PROPERTY(QColor trailingIconColor MEMBER trailingIconColor)
    Q_PROPERTY(double paddingLeft MEMBER paddingLeft)
    Q_PROPERTY(double paddingRight MEMBER paddingRight)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(int durationMs MEMBER durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(bool selectedSemantics MEMBER selectedSemantics)
    // Right to left: the row runs from the right edge.
    Q_PROPERTY(bool mirrored MEMBER mirrored)
    Q_PROPERTY(QVariant pressStyle READ pressStyleValue)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline MEMBER focusOutline)

public:
    QColor background;
    QColor overlay = Qt::transparent;
    bool hasOverlay = false;
    DisplayTextStyle label;
    double leadingIconSize = 0;
    QColor leadingIconColor;
    double trailingIconSize = 0;
    QColor trailingIconColor;
    double paddingLeft = 0;
    double paddingRight = 0;
    double gap = 0;
    double minHeight = 0;
    // Qt Quick's Rectangle rounds every corner alike: the top-left one stands for them.
    double radius = 0;
    int durationMs = 0;
    QEasingCurve curve;
    bool selectedSemantics = false;
    bool mirrored = false;
    ClickablePressStyle pressStyle;
    FocusOutlineLook focusOutline;

    // The property is typed QVariant, so the press style is wrapped here; C++ can read the
    // pressStyle field directly.
    QVariant pressStyleValue() const { return QVariant::fromValue(pressStyle); }
    // Defaulted, so a field added above joins the comparison by itself, provided its type is
    // equality comparable.
    bool operator==(const SidebarItemLook&) const = default;
};

// ResolvedSidebarItem carries the colours for all states; the states passed here narrow them to
// the single set a look has room for.
SidebarItemLook sidebarItemLookOf(const ResolvedSidebarItem& resolved, const SidebarItemStates& states, bool mirrored);

class SidebarItemStyle : public ResolvedStyleOf<SidebarItemLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::SidebarItemLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(Level level READ level WRITE setLevel NOTIFY inputsChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY inputsChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY inputsChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Level { Top, Nested };
    Q_ENUM(Level)

    using ResolvedStyleOf::ResolvedStyleOf;

    Level level() const { return level_; }
    void setLevel(Level level);
    bool enabled() const { return states_.enabled; }
    void setEnabled(bool on) { setState(&SidebarItemStates::enabled, on); }
    // The raw flag: a disabled row can still report true here, while ResolvedSidebarItem treats it
    // as unselected because effectivelySelected also needs enabled.
    bool selected() const { return states_.selected; }
    void setSelected(bool on) { setState(&SidebarItemStates::selected, on); }
    bool hovered() const { return states_.hovered; }
    void setHovered(bool on) { setState(&SidebarItemStates::hovered, on); }
    bool focused() const { return states_.focused; }
    void setFocused(bool on) { setState(&SidebarItemStates::focused, on); }
    bool pressed() const { return states_.pressed; }
    void setPressed(bool on) { setState(&SidebarItemStates::pressed, on); }
    // Not a QML property, so it does not emit inputsChanged itself. An empty optional means the
    // caller overrides nothing.
    void setStyle(const std::optional<vexa_core::CoreSidebarItemStyle>& style) { update(style_, style); }
    void componentComplete() override;

signals:
    void inputsChanged();

protected:
    SidebarItemLook resolve(const ThemeData& theme) const override;

private:
    // The pointer to member names the flag to write, so the five state setters share one path.
    void setState(bool SidebarItemStates::*flag, bool on);

    Level level_ = Top;
    SidebarItemStates states_;
    std::optional<vexa_core::CoreSidebarItemStyle> style_;
    // A QPointer does not own the link and turns null if the link is destroyed first.
    QPointer<ScopeLink<ReducedMotionValue>> reducedMotion_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::SidebarItemLook)
