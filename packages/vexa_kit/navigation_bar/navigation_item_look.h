#pragma once
// One navigation item's resolved style for QML: the bar's resolution when the bar built the item
// (`bar` set), else its own for its mode and indicator where it is declared; `value` is what the
// item shows for its present states, under the glass track's selection when `track` is set.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/navigation_bar/glass_navigation_track.h"
#include "vexa_kit/navigation_bar/navigation_bar_look.h"
#include "vexa_kit/navigation_bar/navigation_item_states.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QEasingCurve>
#include <QMetaType>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct NavigationItemLook {
    Q_GADGET
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle label MEMBER label)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(bool enabled MEMBER enabled)
    Q_PROPERTY(bool ownSelection MEMBER ownSelection)
    Q_PROPERTY(bool effectivelySelected MEMBER effectivelySelected)
    Q_PROPERTY(bool labelVisible MEMBER labelVisible)
    // Label beside the icon (mode sidebar), else below it.
    Q_PROPERTY(bool sideLabel MEMBER sideLabel)
    Q_PROPERTY(bool rowEndBadge MEMBER rowEndBadge)
    // How far a badge on the icon stands out past its top end corner.
    Q_PROPERTY(double badgeOutset MEMBER badgeOutset)
    Q_PROPERTY(QString tooltipText MEMBER tooltipText)
    Q_PROPERTY(bool tooltipAbove MEMBER tooltipAbove)
    // The tooltip repeats the hidden label, so the bubble shows it as a text of its own.
    Q_PROPERTY(bool tooltipShowsLabel MEMBER tooltipShowsLabel)
    Q_PROPERTY(bool markShown MEMBER markShown)
    Q_PROPERTY(double markOpacity MEMBER markOpacity)
    Q_PROPERTY(QColor markColor MEMBER markColor)
    Q_PROPERTY(double markSize MEMBER markSize)
    Q_PROPERTY(double magnification MEMBER magnification)
    // The magnification follows the lens at once (0) or eases over this.
    Q_PROPERTY(int magnifyDurationMs MEMBER magnifyDurationMs)
    Q_PROPERTY(double paddingLeft MEMBER paddingLeft)
    Q_PROPERTY(double paddingTop MEMBER paddingTop)
    Q_PROPERTY(double paddingRight MEMBER paddingRight)
    Q_PROPERTY(double paddingBottom MEMBER paddingBottom)
    Q_PROPERTY(double iconPaddingLeft MEMBER iconPaddingLeft)
    Q_PROPERTY(double iconPaddingTop MEMBER iconPaddingTop)
    Q_PROPERTY(double iconPaddingRight MEMBER iconPaddingRight)
    Q_PROPERTY(double iconPaddingBottom MEMBER iconPaddingBottom)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double minWidth MEMBER minWidth)
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(double touchTargetSize MEMBER touchTargetSize)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(int stateDurationMs MEMBER stateDurationMs)
    Q_PROPERTY(int compactDurationMs MEMBER compactDurationMs)
    // The kit's standard curve, for the item's colour and fold changes.
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(bool pressFeedback MEMBER pressFeedback)
    Q_PROPERTY(QVariant pressStyle READ pressStyleValue)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline MEMBER focusOutline)

public:
    QColor background;
    DisplayTextStyle label;
    QColor iconColor;
    double iconSize = 0;
    bool enabled = false;
    bool ownSelection = false;
    bool effectivelySelected = false;
    bool labelVisible = false;
    bool sideLabel = false;
    bool rowEndBadge = false;
    double badgeOutset = 6;
    QString tooltipText;
    bool tooltipShowsLabel = false;
    bool tooltipAbove = true;
    bool markShown = false;
    double markOpacity = 0;
    QColor markColor;
    double markSize = 0;
    double magnification = 1;
    int magnifyDurationMs = 0;
    double paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    double iconPaddingLeft = 0, iconPaddingTop = 0, iconPaddingRight = 0, iconPaddingBottom = 0;
    double gap = 0;
    double minWidth = 0;
    double minHeight = 0;
    double touchTargetSize = 0;
    double radius = 0;
    int stateDurationMs = 0;
    int compactDurationMs = 0;
    QEasingCurve curve;
    bool pressFeedback = true;
    ClickablePressStyle pressStyle;
    FocusOutlineLook focusOutline;

    QVariant pressStyleValue() const { return QVariant::fromValue(pressStyle); }
    bool operator==(const NavigationItemLook&) const = default;
};

// What an item shows. `label`/`tooltip` empty mean none; `selectionMark` true is the dot mark.
struct NavigationItemInputs {
    vexa_core::CoreNavigationBarMode mode = vexa_core::CoreNavigationBarMode::bar;
    NavigationItemStates states;
    QString label;
    QString tooltip;
    bool dotMark = false;
    bool hasBadge = false;
};

NavigationItemLook navigationItemLookOf(const ResolvedNavigationBar& bar, const NavigationItemInputs& inputs);

class NavigationItemStyle : public ResolvedStyleOf<NavigationItemLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::NavigationItemLook value READ value NOTIFY valueChanged)
    // Set by the bar: its style and the item's index among its items.
    Q_PROPERTY(varnel::vexa_kit::NavigationBarStyle* bar READ bar WRITE setBar NOTIFY inputsChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY inputsChanged)
    // The glass track above the item, if any.
    Q_PROPERTY(varnel::vexa_kit::GlassNavigationTrack* track READ track WRITE setTrack NOTIFY inputsChanged)
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY inputsChanged)
    // -1 takes the mode's default.
    Q_PROPERTY(int indicator READ indicator WRITE setIndicator NOTIFY inputsChanged)
    // Undefined: enabled exactly when the item has a press handler.
    Q_PROPERTY(QVariant enabled READ enabled WRITE setEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool hasPressHandler READ hasPressHandler WRITE setHasPressHandler NOTIFY inputsChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY inputsChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY inputsChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY inputsChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY inputsChanged)
    Q_PROPERTY(QString tooltip READ tooltip WRITE setTooltip NOTIFY inputsChanged)
    Q_PROPERTY(bool dotMark READ dotMark WRITE setDotMark NOTIFY inputsChanged)
    Q_PROPERTY(bool hasBadge READ hasBadge WRITE setHasBadge NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Mode { Bar, Rail, Sidebar };
    Q_ENUM(Mode)

    using ResolvedStyleOf::ResolvedStyleOf;

    NavigationBarStyle* bar() const { return bar_; }
    void setBar(NavigationBarStyle* bar);
    int index() const { return inputs_.states.index.value_or(-1); }
    void setIndex(int index);
    GlassNavigationTrack* track() const { return track_; }
    void setTrack(GlassNavigationTrack* track);
    Mode mode() const { return Mode(int(inputs_.mode)); }
    void setMode(Mode mode);
    int indicator() const { return indicator_; }
    void setIndicator(int indicator);
    QVariant enabled() const;
    void setEnabled(const QVariant& enabled);
    bool hasPressHandler() const { return inputs_.states.hasPressHandler; }
    void setHasPressHandler(bool on);
    bool selected() const { return inputs_.states.selected; }
    void setSelected(bool on);
    bool hovered() const { return inputs_.states.hovered; }
    void setHovered(bool on);
    bool focused() const { return inputs_.states.focused; }
    void setFocused(bool on);
    bool pressed() const { return inputs_.states.pressed; }
    void setPressed(bool on);
    QString label() const { return inputs_.label; }
    void setLabel(const QString& label);
    QString tooltip() const { return inputs_.tooltip; }
    void setTooltip(const QString& tooltip);
    bool dotMark() const { return inputs_.dotMark; }
    void setDotMark(bool on);
    bool hasBadge() const { return inputs_.hasBadge; }
    void setHasBadge(bool on);
    void setStyle(const std::optional<vexa_core::CoreNavigationBarStyle>& style) { update(style_, style); }
    void componentComplete() override;

signals:
    void inputsChanged();

protected:
    NavigationItemLook resolve(const ThemeData& theme) const override;

private:
    template <class T>
    void setInput(T& field, const T& value)
    {
        if (field == value)
            return;
        update(field, value);
        emit inputsChanged();
    }

    NavigationItemInputs inputs_;
    int indicator_ = -1;
    QPointer<NavigationBarStyle> bar_;
    QPointer<GlassNavigationTrack> track_;
    QMetaObject::Connection barLink_;
    QMetaObject::Connection trackLink_;
    std::optional<vexa_core::CoreNavigationBarStyle> style_;
    QPointer<ScopeLink<ReducedMotionValue>> reducedMotion_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::NavigationItemLook)
