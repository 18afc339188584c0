#pragma once
// The pointer region of the kit's Hover view (qml/Hover.qml): hover events feed a HoverController,
// whose debounced report is the view's `hover` signal, and the effect the view shows while the
// pointer is inside (scale up or down, fade, brighten, the content's drop shadow) is resolved here.
// On a GPU renderer the view draws brighten through the kit's colour-matrix shader and the shadow as
// the content's blurred, tinted silhouette (HoverDropShadow); without shaders brighten changes
// nothing and the box-shadow painter draws the shadow under the content's box.

#include "vexa_kit/convert/toolkit_box_shadow.h"
#include "vexa_kit/surface/box_shadow_list.h"
#include "vexa_kit/motion/reduced_motion_scope.h"
#include "vexa_kit/theme/theme.h"

#include <QEasingCurve>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::vexa_kit {

class HoverController;

struct HoverLook {
    Q_GADGET
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(double opacity MEMBER opacity)
    Q_PROPERTY(int durationMs MEMBER durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    // The red, green and blue factor of the brighten filter; 1 draws no filter.
    Q_PROPERTY(double brighten MEMBER brighten)
    // The drop shadow's layers ({color, red, green, blue, alpha, x, y, sigma}), present while the effect is the
    // shadow so that it can fade out; shown while `shadowShown`.
    Q_PROPERTY(QVariantList shadowLayers MEMBER shadowLayers)
    Q_PROPERTY(bool shadowShown MEMBER shadowShown)
    // The same layers for the box-shadow painter, where no shader runs (same offset, colour and sigma).
    Q_PROPERTY(varnel::vexa_kit::BoxShadowList paintedShadows MEMBER paintedShadows)

public:
    double scale = 1;
    double opacity = 1;
    int durationMs = 0;
    QEasingCurve curve;
    double brighten = 1;
    QVariantList shadowLayers;
    bool shadowShown = false;
    BoxShadowList paintedShadows;

    bool operator==(const HoverLook&) const = default;
};

class HoverArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* view READ view WRITE setView)
    Q_PROPERTY(Effect effect READ effect WRITE setEffect NOTIFY lookChanged)
    // Milliseconds; unset (undefined): 500 to enter, 200 to leave.
    Q_PROPERTY(QVariant enterDelay READ enterDelay WRITE setEnterDelay NOTIFY lookChanged)
    Q_PROPERTY(QVariant exitDelay READ exitDelay WRITE setExitDelay NOTIFY lookChanged)
    Q_PROPERTY(bool inside READ inside NOTIFY lookChanged)
    Q_PROPERTY(varnel::vexa_kit::HoverLook look READ look NOTIFY lookChanged)

public:
    // The design core's hover effects, in their order.
    enum class Effect { None, ScaleUp, ScaleDown, Fade, Brighten, Shadow };
    Q_ENUM(Effect)

    explicit HoverArea(QQuickItem* parent = nullptr);
    ~HoverArea() override;

    QObject* view() const { return view_; }
    void setView(QObject* view) { view_ = view; }
    Effect effect() const { return effect_; }
    void setEffect(Effect effect);
    QVariant enterDelay() const { return enterDelay_; }
    void setEnterDelay(const QVariant& ms);
    QVariant exitDelay() const { return exitDelay_; }
    void setExitDelay(const QVariant& ms);
    bool inside() const;
    HoverLook look() const;

    HoverController& controller() { return *controller_; }

signals:
    void lookChanged();

protected:
    void componentComplete() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    void resolve();

    std::unique_ptr<HoverController> controller_;
    QPointer<QObject> view_;
    Effect effect_ = Effect::None;
    QVariant enterDelay_;
    QVariant exitDelay_;
    int effectDurationMs_ = 0;
    QEasingCurve curve_;
    QList<ToolkitBoxShadow> shadows_;
    QPointer<ScopeLink<ThemeValue>> theme_;
    QPointer<ScopeLink<ReducedMotionValue>> reducedMotion_;
};

} // namespace varnel::vexa_kit
