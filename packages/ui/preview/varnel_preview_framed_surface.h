#pragma once
// The preview pane's framed content: which frame surrounds the live surface and how large the
// surface may be. Devices with a measured profile go to the measured frame; the presets and plain
// devices get a phone or tablet mock-up sized by bisection to fit the room, a foldable held open, a
// browser window, or a plain rounded box. Size changes between devices animate.
//
// The sizing is plain functions over the mock-up resolvers (tests pass their own); the state item
// holds the animated size and what the frame's QML lays out.

#include "ui/preview/varnel_preview_device.h"
#include "ui/preview/varnel_preview_frame_services.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/mockup/mockup_browser_style.h"
#include "vexa_kit/mockup/mockup_device_style.h"
#include "vexa_kit/mockup/mockup_foldable_style.h"
#include "vexa_kit/theme/adaptive_scaling.h"

#include "base/clock.h"

#include <QColor>
#include <QEasingCurve>
#include <QMarginsF>
#include <QQuickItem>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::ui {

// The mock-ups as the frame resolves them, at a model width.
struct PreviewMockupResolvers {
    std::function<vexa_kit::ResolvedMockupDevice(vexa_core::CoreMockupDevice, vexa_core::CoreMockupOrientation, double width,
                                                 const vexa_core::CoreMockupDeviceStyle& style)>
            device;
    std::function<vexa_kit::ResolvedMockupFoldable(double width)> foldable;

    static PreviewMockupResolvers of(const vexa_kit::ThemeData& theme);
};

// What the frame is given besides the device and the room.
struct PreviewFrameInputs {
    QColor background = Qt::white;
    // The theme's size scaling as read inside the adaptive scaler.
    double themeScale = 1;
    // The adaptive scaling's size factor.
    double sizeFactor = 1;
    std::optional<double> maxDeviceScale;
    std::optional<vexa_core::CoreMockupDeviceStyle> mockupStyle;
};

// The style that blends a phone or tablet with the page: the page's colour as the screen, status
// glyphs dark on a light page and light on a dark one, and both width proportions following the
// screen's share of the device's logical width.
vexa_core::CoreMockupDeviceStyle previewChrome(const QColor& background, double screenWidth, double deviceWidth);

// The surface size a phone or tablet preset gets in `room`: the widest mock-up whose body fits the
// room's height, less its screen's top and bottom insets. 18 resolutions.
QSizeF previewDeviceTarget(const VarnelPreviewDevice& device, QSizeF room, const PreviewFrameInputs& in, const PreviewMockupResolvers& r);
// The open foldable's inner screen when its whole body fits `room`.
QSizeF previewFoldableScreen(QSizeF room, double themeScale, const PreviewMockupResolvers& r);
// The foldable's model width whose inner screen fits `size`.
double previewFoldableWidthFor(QSizeF size, const PreviewMockupResolvers& r);
// The browser frame's outline width, 1 when it has none.
double previewBrowserBorder(const vexa_kit::ResolvedMockupBrowser& browser);
// The page area of a browser window filling `room`.
QSizeF previewDesktopTarget(QSizeF room, double themeScale, const vexa_kit::ResolvedMockupBrowser& browser);
// The target of any device without a profile.
QSizeF previewFrameTarget(const VarnelPreviewDevice& device, QSizeF room, const PreviewFrameInputs& in, const PreviewMockupResolvers& r,
                          const vexa_kit::ResolvedMockupBrowser& browser);

// A phone or tablet mock-up whose screen comes out `size` wide, its status bar and gesture area
// added to the height.
struct PreviewDeviceFrame {
    vexa_core::CoreMockupDevice device = vexa_core::CoreMockupDevice::phone;
    vexa_core::CoreMockupOrientation orientation = vexa_core::CoreMockupOrientation::portrait;
    double modelWidth = 0;
    vexa_core::CoreMockupDeviceStyle style;
    QSizeF body;
};
PreviewDeviceFrame previewDeviceFrame(const VarnelPreviewDevice& device, QSizeF size, const PreviewFrameInputs& in,
                                      const PreviewMockupResolvers& r);

class VarnelPreviewFramedSurfaceState : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString deviceKey READ deviceKey WRITE setDeviceKey NOTIFY deviceChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY inputsChanged)
    // A number, or anything else for no cap.
    Q_PROPERTY(QVariant maxDeviceScale READ maxDeviceScaleValue WRITE setMaxDeviceScaleValue NOTIFY inputsChanged)
    // A CoreMockupDeviceStyle over the phone and tablet; anything else (the preview tab's "phone",
    // naming the stock look) for none.
    Q_PROPERTY(QVariant mockupStyle READ mockupStyleValue WRITE setMockupStyleValue NOTIFY inputsChanged)
    // An AdaptiveScaling, or a list of its three factors (radius, size, text).
    Q_PROPERTY(QVariant scaling READ scalingValue WRITE setScalingValue NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::AdaptiveScaling adaptiveScaling READ adaptiveScaling NOTIFY inputsChanged)
    // The largest size the frame may take.
    Q_PROPERTY(QSizeF room READ room WRITE setRoom NOTIFY inputsChanged)

    Q_PROPERTY(bool measured READ measured NOTIFY deviceChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY deviceChanged)
    Q_PROPERTY(QSizeF target READ target NOTIFY layoutChanged)
    // The surface's size at this step of the animation, held to the limit.
    Q_PROPERTY(QSizeF size READ size NOTIFY layoutChanged)
    // The frame's box round the surface.
    Q_PROPERTY(QSizeF box READ box NOTIFY layoutChanged)
    Q_PROPERTY(double modelWidth READ modelWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool tablet READ tablet NOTIFY layoutChanged)
    Q_PROPERTY(bool landscape READ landscape NOTIFY layoutChanged)
    // The browser's page padding and outline, for the desktop frame.
    Q_PROPERTY(QMarginsF contentInsets READ contentInsets NOTIFY layoutChanged)
    Q_PROPERTY(double border READ border NOTIFY layoutChanged)
    Q_PROPERTY(bool safeAreaGuide READ safeAreaGuide NOTIFY deviceChanged)

public:
    explicit VarnelPreviewFramedSurfaceState(QQuickItem* parent = nullptr);

    const VarnelPreviewDevice& device() const { return device_; }
    QString deviceKey() const { return device_.key(); }
    void setDeviceKey(const QString& key);
    void setDevice(const VarnelPreviewDevice& device);
    QColor background() const { return inputs_.background; }
    void setBackground(const QColor& colour);
    QVariant maxDeviceScaleValue() const { return inputs_.maxDeviceScale ? QVariant(*inputs_.maxDeviceScale) : QVariant(); }
    void setMaxDeviceScaleValue(const QVariant& value);
    QVariant mockupStyleValue() const { return mockupStyle_; }
    void setMockupStyleValue(const QVariant& value);
    QVariant scalingValue() const { return scalingValue_; }
    void setScalingValue(const QVariant& value);
    const vexa_kit::AdaptiveScaling& adaptiveScaling() const { return scaling_; }
    QSizeF room() const { return room_; }
    void setRoom(QSizeF room);

    bool measured() const { return device_.profileId.has_value(); }
    QString kind() const { return enumName(device_.kind); }
    QSizeF target() const { return target_; }
    QSizeF size() const { return size_; }
    QSizeF box() const { return box_; }
    double modelWidth() const { return frame_.modelWidth; }
    bool tablet() const { return frame_.device == vexa_core::CoreMockupDevice::tablet; }
    bool landscape() const { return frame_.orientation == vexa_core::CoreMockupOrientation::landscape; }
    QMarginsF contentInsets() const { return browser_.contentPadding; }
    double border() const { return previewBrowserBorder(browser_) * inputs_.themeScale; }
    bool safeAreaGuide() const { return device_.safeArea && !device_.profileId; }
    const PreviewDeviceFrame& deviceFrame() const { return frame_; }
    bool animating() const { return ticker_.isActive(); }

    // Hands the phone or tablet style to a MockupDevice's look.
    Q_INVOKABLE void applyStyle(QObject* look) const;


signals:
    void deviceChanged();
    void inputsChanged();
    void layoutChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;

private:
    void rebuild();
    void frame();
    void place();

    VarnelPreviewDevice device_ = VarnelPreviewDevice::desktop();
    PreviewFrameInputs inputs_;
    QVariant mockupStyle_;
    QVariant scalingValue_;
    vexa_kit::AdaptiveScaling scaling_;
    QSizeF room_;
    vexa_kit::ResolvedMockupBrowser browser_;

    QSizeF target_;
    QSizeF from_;
    QSizeF size_;
    QSizeF box_;
    PreviewDeviceFrame frame_;
    bool started_ = false;
    double progress_ = 1;
    std::chrono::microseconds duration_{0};
    varnel::Timestamp start_{};
    QEasingCurve curve_;
    // Before the ticker, which leaves the scheduler when it goes.
    PreviewFrameServices services_{this};
    vexa_kit::FrameTicker ticker_;
};

} // namespace varnel::ui
