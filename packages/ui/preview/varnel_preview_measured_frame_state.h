#pragma once
// What a measured device frame keeps and derives: the device and its selection, the measurements
// shown with it, the (fold angle, quarter turns) pair animated over 420 ms on the kit's frame clock
// (keyed by the profile id, so another profile starts at its own values), the in-motion flag the
// foldable reports, and for every step the geometry and its fit into the frame's space. The frame's
// QML lays out what this hands it; tests drive the clock and frames by hand.

#include "ui/preview/varnel_preview_device.h"
#include "ui/preview/varnel_preview_frame_geometry.h"
#include "ui/preview/varnel_preview_frame_services.h"
#include "vexa_kit/animation/frame_scheduler.h"

#include "base/clock.h"

#include <QColor>
#include <QEasingCurve>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace varnel::ui {

class VarnelPreviewMeasuredFrameState : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // A device key (VarnelPreviewDevice::key) of a device with a profile; any other clears the frame.
    Q_PROPERTY(QString deviceKey READ deviceKey WRITE setDeviceKey NOTIFY deviceChanged)
    // A number, or anything else for no cap.
    Q_PROPERTY(QVariant maxScale READ maxScaleValue WRITE setMaxScaleValue NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF space READ space WRITE setSpace NOTIFY layoutChanged)
    Q_PROPERTY(QString profileId READ profileId NOTIFY deviceChanged)
    Q_PROPERTY(bool foldable READ foldable NOTIFY deviceChanged)
    Q_PROPERTY(bool inMotion READ inMotion NOTIFY layoutChanged)
    Q_PROPERTY(int refreshes READ refreshes NOTIFY layoutChanged)

    Q_PROPERTY(bool empty READ empty NOTIFY layoutChanged)
    Q_PROPERTY(double angle READ angle NOTIFY layoutChanged)
    Q_PROPERTY(double rotationDegrees READ rotationDegrees NOTIFY layoutChanged)
    Q_PROPERTY(bool projected READ projected NOTIFY layoutChanged)
    Q_PROPERTY(double scale READ fitScale NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF stack READ stack NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF body READ body NOTIFY layoutChanged)
    Q_PROPERTY(QRectF deviceRect READ deviceRect NOTIFY layoutChanged)
    Q_PROPERTY(QRectF windowRect READ windowRect NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF windowSize READ windowSize NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList faces READ faces NOTIFY layoutChanged)
    Q_PROPERTY(double screenScale READ screenScale NOTIFY layoutChanged)
    Q_PROPERTY(QColor cameraColor READ cameraColor NOTIFY layoutChanged)
    // The display under the window and its cut-outs, in window pixels × screenScale:
    // {display: rect, corners: [tl, tr, br, bl], windowCorners: [..] or undefined, cutouts: [rect]}.
    Q_PROPERTY(QVariantMap screen READ screen NOTIFY layoutChanged)
    Q_PROPERTY(QVariant measurements READ measurementsValue NOTIFY layoutChanged)
    Q_PROPERTY(QVariant insets READ insets NOTIFY layoutChanged)
    // For the mock-ups: the phone's MockupFaceViewport, the foldable's MockupFoldProfile.
    Q_PROPERTY(QVariant faceViewport READ faceViewport NOTIFY deviceChanged)
    Q_PROPERTY(QVariant foldProfile READ foldProfile NOTIFY layoutChanged)

public:
    explicit VarnelPreviewMeasuredFrameState(QQuickItem* parent = nullptr);

    QString deviceKey() const { return device_ ? device_->key() : QString(); }
    void setDeviceKey(const QString& key);
    const std::optional<VarnelPreviewDevice>& device() const { return device_; }
    void setDevice(std::optional<VarnelPreviewDevice> device);
    QVariant maxScaleValue() const { return maxScale_ ? QVariant(*maxScale_) : QVariant(); }
    void setMaxScaleValue(const QVariant& value);
    QSizeF space() const { return space_; }
    void setSpace(QSizeF space);
    QString profileId() const { return device_ && device_->profileId ? *device_->profileId : QString(); }
    bool foldable() const { return geometry_.foldable; }
    bool inMotion() const { return inMotion_; }
    // The foldable mock-up's motion notices land here.
    Q_INVOKABLE void setInMotion(bool moving);
    int refreshes() const { return refreshes_; }
    // Bumps the refresh counter and builds again.
    Q_INVOKABLE void refresh();
    // The foldable mock-up follows the frame's own animation step by step: its fold jumps.
    Q_INVOKABLE void stillFold(QObject* foldableController) const;

    bool empty() const { return layout_.empty(); }
    double angle() const { return angle_; }
    double rotationDegrees() const { return theta_ * 180 / M_PI; }
    bool projected() const { return geometry_.projected; }
    double fitScale() const { return layout_.scale; }
    QSizeF stack() const { return layout_.stack; }
    QSizeF body() const { return QSizeF(geometry_.bodyWidth, geometry_.bodyHeight); }
    QRectF deviceRect() const { return layout_.device; }
    QRectF windowRect() const { return layout_.window; }
    QSizeF windowSize() const { return geometry_.windowSize; }
    QVariantList faces() const;
    double screenScale() const { return layout_.screenScale; }
    QColor cameraColor() const { return geometry_.cameraColor; }
    QVariantMap screen() const;
    QVariant measurementsValue() const;
    QVariant insets() const;
    QVariant faceViewport() const;
    QVariant foldProfile() const;
    const VarnelPreviewFrameGeometry& geometry() const { return geometry_; }
    const VarnelPreviewFrameLayout& layout() const { return layout_; }

    bool animating() const { return ticker_.isActive(); }

signals:
    void deviceChanged();
    void layoutChanged();

protected:
    void componentComplete() override;

private:
    void build();
    void step();
    void frame();

    std::optional<VarnelPreviewDevice> device_;
    std::optional<vexa_core::MockupProfileSelection> selection_;
    std::optional<VarnelPreviewMeasurements> measurements_;
    std::optional<double> maxScale_;
    QSizeF space_;
    bool inMotion_ = false;
    int refreshes_ = 0;

    // The animated pair: from → to over the run, keyed by the profile id.
    QString animationKey_;
    double fromAngle_ = 180;
    double fromTurns_ = 0;
    double toAngle_ = 180;
    double toTurns_ = 0;
    double progress_ = 1;
    varnel::Timestamp start_{};
    QEasingCurve curve_{QEasingCurve::InOutCubic};
    // Before the ticker, which leaves the scheduler when it goes.
    PreviewFrameServices services_{this};
    vexa_kit::FrameTicker ticker_;

    double angle_ = 180;
    double theta_ = 0;
    VarnelPreviewFrameGeometry geometry_;
    VarnelPreviewFrameLayout layout_;

};

} // namespace varnel::ui
