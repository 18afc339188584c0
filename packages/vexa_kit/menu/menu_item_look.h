/*
 * Gives QML one value that holds everything a menu row needs to draw itself. The view writes its
 * flags, size, tone and item style into a MenuItemStyle, whose setters all pass through `update`;
 * `resolve` turns them into a MenuItemLook, read back as `value`. Sizes and motion come straight
 * from the resolved item, while colours and text styles have already been chosen for the row's
 * state.
 */
#pragma once
// The menu row's resolved look for QML in the row's present state, in the theme where it is
// declared. The row's flags are inputs; the menu's item style record comes as `itemStyle`.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/menu/menu_item_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct MenuItemLook {
    // The macro leaves the access private, so the `public:` after the properties is needed even in
    // a struct.
    Q_GADGET
    Q_PROPERTY(double minHeight READ minHeight)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double radius READ radius)
    Q_PROPERTY(double gap READ gap)
    Q_PROPERTY(double lineGap READ lineGap)
    Q_PROPERTY(double markSlotWidth READ markSlotWidth)
    Q_PROPERTY(double leadingIconSize READ leadingIconSize)
    Q_PROPERTY(double markIconSize READ markIconSize)
    Q_PROPERTY(double chevronSize READ chevronSize)
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor wash MEMBER wash)
    Q_PROPERTY(bool hasWash MEMBER hasWash)
    Q_PROPERTY(QColor contentColor MEMBER contentColor)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle label MEMBER label)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle description MEMBER description)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve curve READ curve)
    Q_PROPERTY(varnel::vexa_kit::ClickablePressStyle pressStyle READ pressStyle)

public:
    // Holds the values for every state; the members below are the choice made for one state, so
    // changing this alone leaves them out of step.
    ResolvedMenuItem resolved;
    QColor fill;
    QColor wash;
    // False when the state has no wash; `wash` is then the content colour with zero alpha, not an
    // unset colour.
    bool hasWash = false;
    QColor contentColor;
    DisplayTextStyle label;
    DisplayTextStyle description;

    // The height, padding, radius and mark slot width already include the theme's scaling. The
    // gaps and the leading and mark icon sizes do not: at a scaling of 1.5 a small row with no
    // style of its own has a height of 48 but a gap of 8.
    double minHeight() const { return resolved.minHeight; }
    double paddingLeft() const { return resolved.padding.left(); }
    double paddingTop() const { return resolved.padding.top(); }
    double paddingRight() const { return resolved.padding.right(); }
    double paddingBottom() const { return resolved.padding.bottom(); }
    double radius() const { return resolved.radius; }
    double gap() const { return resolved.gap; }
    double lineGap() const { return resolved.lineGap; }
    double markSlotWidth() const { return resolved.markSlotWidth; }
    double leadingIconSize() const { return resolved.leadingIconSize; }
    double markIconSize() const { return resolved.markIconSize; }
    double chevronSize() const { return resolved.chevronSize; }
    int durationMs() const { return int(resolved.duration.count()); }
    QEasingCurve curve() const { return resolved.curve; }
    ClickablePressStyle pressStyle() const { return resolved.pressStyle; }

    // Compares the whole resolved item too, so a change in a value without a member here, such as
    // the gap, makes two looks differ.
    bool operator==(const MenuItemLook&) const = default;
};

// The look of `resolved` for a row with `states`.
MenuItemLook menuItemLookOf(const ResolvedMenuItem& resolved, const MenuItemStates& states);

// Of its properties only `value` has a change signal. The inputs are there to be written by the
// row's view; a binding that reads one of them back is not told when it changes.
class MenuItemStyle : public ResolvedStyleOf<MenuItemLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::MenuItemLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(Size size READ size WRITE setSize)
    Q_PROPERTY(Tone tone READ tone WRITE setTone)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(bool selected READ selected WRITE setSelected)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered)
    Q_PROPERTY(bool focused READ focused WRITE setFocused)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed)
    Q_PROPERTY(bool glideHighlighted READ glideHighlighted WRITE setGlideHighlighted)
    // A CoreMenuItemStyle (a menu hands its rows one), or undefined.
    Q_PROPERTY(QVariant itemStyle READ itemStyle WRITE setItemStyle)

public:
    // Must match the order of CoreMenuItemSize, as `resolve` casts by number.
    enum Size { Sm, Md, Lg };
    Q_ENUM(Size)
    enum Tone { Neutral, Critical };
    Q_ENUM(Tone)

    using ResolvedStyleOf::ResolvedStyleOf;

    Size size() const { return size_; }
    void setSize(Size size) { update(size_, size); }
    Tone tone() const { return tone_; }
    void setTone(Tone tone) { update(tone_, tone); }
    bool enabled() const { return states_.enabled; }
    void setEnabled(bool on) { update(states_.enabled, on); }
    bool selected() const { return states_.selected; }
    void setSelected(bool on) { update(states_.selected, on); }
    bool hovered() const { return states_.hovered; }
    void setHovered(bool on) { update(states_.hovered, on); }
    bool focused() const { return states_.focused; }
    void setFocused(bool on) { update(states_.focused, on); }
    bool pressed() const { return states_.pressed; }
    void setPressed(bool on) { update(states_.pressed, on); }
    bool glideHighlighted() const { return states_.glideHighlighted; }
    void setGlideHighlighted(bool on) { update(states_.glideHighlighted, on); }
    QVariant itemStyle() const;
    void setItemStyle(const QVariant& style);
    // The typed way in, which `itemStyle` also ends in; no value means that the row goes by its
    // size and tone alone.
    void setStyle(const std::optional<vexa_core::CoreMenuItemStyle>& style) { update(style_, style); }

protected:
    MenuItemLook resolve(const ThemeData& theme) const override;

private:
    Size size_ = Sm;
    Tone tone_ = Neutral;
    MenuItemStates states_;
    std::optional<vexa_core::CoreMenuItemStyle> style_;
};

} // namespace varnel::vexa_kit

// Must stand outside the namespace and after the full types. Declaring CoreMenuItemStyle is what
// lets a QVariant carry it through `itemStyle`.
Q_DECLARE_METATYPE(varnel::vexa_kit::MenuItemLook)
Q_DECLARE_METATYPE(varnel::vexa_core::CoreMenuItemStyle)
