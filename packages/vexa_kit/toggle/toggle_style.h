#pragma once
// The toggle's resolved style for QML: resolveToggle for the theme where it is declared, the
// reduced-motion rule of the item it sits in, and the size and caller's style. The track surface of
// the present state (enabled, on, hovered, pressed) and the lens surface are handed to the outlined
// containers QML gives it (`track`, `lens`); the thumb colour follows the same state.

#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/surface/surface_corners.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/toggle/toggle_resolver.h"

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct ToggleLook {
    Q_GADGET
    Q_PROPERTY(double trackWidth READ trackWidth)
    Q_PROPERTY(double trackHeight READ trackHeight)
    Q_PROPERTY(double thumbSize READ thumbSize)
    Q_PROPERTY(double thumbTravel READ thumbTravel)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve curve READ curve)
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList thumbShadows READ thumbShadows)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners thumbCorners READ thumbCorners)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline READ focusOutline)
    Q_PROPERTY(QVariant pressStyle READ pressStyle)
    Q_PROPERTY(double lensX READ lensX)
    Q_PROPERTY(double lensY READ lensY)

public:
    ResolvedToggle resolved;

    double trackWidth() const { return resolved.trackWidth; }
    double trackHeight() const { return resolved.trackHeight; }
    double thumbSize() const { return resolved.thumbSize; }
    double thumbTravel() const { return resolved.thumbTravel; }
    double paddingLeft() const { return resolved.padding.left(); }
    double paddingTop() const { return resolved.padding.top(); }
    double paddingRight() const { return resolved.padding.right(); }
    double paddingBottom() const { return resolved.padding.bottom(); }
    int durationMs() const { return int(resolved.duration.count()); }
    QEasingCurve curve() const { return resolved.curve; }
    BoxShadowList thumbShadows() const { return BoxShadowList{resolved.thumbShadows}; }
    SurfaceCorners thumbCorners() const;
    FocusOutlineLook focusOutline() const;
    QVariant pressStyle() const;
    // The lens's place relative to the thumb.
    double lensX() const { return resolved.lensOffset.x() - resolved.padding.left(); }
    double lensY() const { return resolved.lensOffset.y() - resolved.padding.top(); }

    bool operator==(const ToggleLook&) const = default;
};

class ToggleStyle : public ResolvedStyleOf<ToggleLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ToggleLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(bool toggleEnabled READ toggleEnabled WRITE setToggleEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool on READ on WRITE setOn NOTIFY inputsChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY inputsChanged)
    Q_PROPERTY(QColor thumbColor READ thumbColor NOTIFY thumbColorChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* track READ track WRITE setTrack NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* lens READ lens WRITE setLens NOTIFY inputsChanged)

public:
    // In the design core's order; xs takes the sm row.
    enum Size { Xs, Sm, Md, Lg, Xl, Xl2 };
    Q_ENUM(Size)

    explicit ToggleStyle(QObject* parent = nullptr);

    Size size() const { return size_; }
    void setSize(Size size);
    bool toggleEnabled() const { return enabled_; }
    void setToggleEnabled(bool on) { setState(enabled_, on); }
    bool on() const { return on_; }
    void setOn(bool on) { setState(on_, on); }
    bool hovered() const { return hovered_; }
    void setHovered(bool on) { setState(hovered_, on); }
    bool pressed() const { return pressed_; }
    void setPressed(bool on) { setState(pressed_, on); }
    QColor thumbColor() const { return value().resolved.thumbColor(enabled_, on_); }
    OutlinedContainerStyle* track() const { return track_; }
    void setTrack(OutlinedContainerStyle* track);
    OutlinedContainerStyle* lens() const { return lens_; }
    void setLens(OutlinedContainerStyle* lens);
    // The caller's style, last in the chain; C++ owners set it.
    void setStyle(const std::optional<vexa_core::CoreToggleStyle>& style);
    // The style object of a Toggle view; null for anything else.
    static ToggleStyle* of(QQuickItem* toggle);
    // The lens opacity at `t` of the lens animation.
    Q_INVOKABLE double lensOpacity(double t) const { return value().resolved.lensOpacity(t); }
    // Whether `view`'s signal `signature` has a handler: a toggle without one for `changed` is read-only.
    Q_INVOKABLE bool handles(QObject* view, const QString& signature) const;

signals:
    void inputsChanged();
    void thumbColorChanged();

protected:
    ToggleLook resolve(const ThemeData& theme) const override;

private:
    void setState(bool& flag, bool on);
    void handOver();

    Size size_ = Md;
    bool enabled_ = true;
    bool on_ = false;
    bool hovered_ = false;
    bool pressed_ = false;
    QPointer<OutlinedContainerStyle> track_;
    QPointer<OutlinedContainerStyle> lens_;
    std::optional<vexa_core::CoreToggleStyle> style_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::ToggleLook)
