#pragma once
// One face of a measured device: the display at its true logical size with the app in the window a
// capture recorded, the display's corners, camera cut-outs, system bars, measurement marks and, for
// foldables, the fold reported to the app as a display feature; the whole body scaled afterwards to
// the requested width. The app therefore lays itself out exactly as on the device.
//
// For QML: `MockupProfileFaceStyle` resolves the body and geometry in the ambient theme,
// `MockupFaceScreenStyle` the screen's colours in the screen's own theme (declared under the face's
// brightness scope), `MockupFaceMetrics` hands the content its simulated metrics, and
// `MockupMeasurementPainter` draws the marks.

#include "vexa_kit/media/media_data_scope.h"
#include "vexa_kit/mockup/mockup_device_parts.h"
#include "vexa_kit/surface/surface_painter_item.h"
#include "vexa_kit/theme/resolved_style.h"

#include "vexa_core/mockup/mockup_measurement_geometry.h"
#include "vexa_core/mockup/mockup_profile_selection.h"
#include "vexa_core/mockup/mockup_viewport.h"
#include "vexa_core/viewport/core_fold_layout.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace varnel::vexa_kit {

// A resolved profile for QML to pass along; compares by identity, as a face repaints its marks only
// for another viewport.
struct MockupFaceViewport {
    Q_GADGET
    Q_PROPERTY(bool present READ present)

public:
    std::shared_ptr<const vexa_core::MockupViewport> viewport;

    static MockupFaceViewport of(const vexa_core::MockupProfileSelection& selection,
                                 std::optional<double> foldAngle = std::nullopt);
    bool present() const { return viewport != nullptr; }
    bool operator==(const MockupFaceViewport& other) const { return viewport == other.viewport; }
};

// Display geometry in the display's logical pixels; `bodySize` and the seal in the body's.
struct MockupProfileFaceLook {
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(QPointF bodyOffset MEMBER bodyOffset)
    Q_PROPERTY(QSizeF bodySize MEMBER bodySize)
    Q_PROPERTY(varnel::vexa_kit::ResolvedOutlinedContainer body MEMBER body)
    Q_PROPERTY(varnel::vexa_kit::MockupPart seal MEMBER seal)
    Q_PROPERTY(QRectF screenRect MEMBER screenRect)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners screenCorners MEMBER screenCorners)
    Q_PROPERTY(QRectF windowRect MEMBER windowRect)
    Q_PROPERTY(bool roundedWindow MEMBER roundedWindow)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners windowCorners MEMBER windowCorners)
    Q_PROPERTY(QRectF contentRect MEMBER contentRect)
    Q_PROPERTY(varnel::vexa_kit::MediaData media MEMBER media)
    // QRectF values, shown bands only, over the window's edges.
    Q_PROPERTY(QVariantList bands MEMBER bands)
    // MockupPart values.
    Q_PROPERTY(QVariantList cameras MEMBER cameras)
    Q_PROPERTY(bool marks MEMBER marks)

public:
    bool present = false;
    double width = 0;
    double height = 0;
    double scale = 0;
    QPointF bodyOffset;
    QSizeF bodySize;
    ResolvedOutlinedContainer body;
    MockupPart seal;
    QRectF screenRect;
    SurfaceCorners screenCorners;
    QRectF windowRect;
    bool roundedWindow = false;
    SurfaceCorners windowCorners;
    // Relative to the window.
    QRectF contentRect;
    MediaData media;
    QVariantList bands;
    QVariantList cameras;
    bool marks = false;
    bool operator==(const MockupProfileFaceLook&) const = default;
};

struct MockupProfileFaceOptions {
    std::optional<double> height;
    bool live = true;
    bool showCamera = true;
    bool showStatusBar = true;
    bool showGestureBar = true;
    bool measurements = false;
    std::optional<vexa_core::CoreFoldState> foldState;
};

MockupProfileFaceLook resolveMockupProfileFace(const ThemeData& theme, const vexa_core::MockupViewport& viewport,
                                               double width, const ResolvedMockupDevice& device,
                                               const MockupProfileFaceOptions& options = {});

// The folds a face reports to its content: the capture's hinges and fold lines (a fold line thinned to
// its middle line), else one fold through the middle of the display; only those crossing the content
// rect, clipped to it and in its coordinates.
QList<DisplayFeature> mockupFaceDisplayFeatures(const vexa_core::MockupViewport& viewport,
                                                const QList<vexa_core::MockupRegion>& regions,
                                                const QRectF& contentRect, vexa_core::CoreFoldState state);

class MockupProfileFaceStyle : public ResolvedStyleOf<MockupProfileFaceLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::MockupProfileFaceLook value READ value NOTIFY valueChanged)
    // A MockupFaceViewport; undefined resolves nothing.
    Q_PROPERTY(QVariant viewport READ viewportValue WRITE setViewportValue NOTIFY inputsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    // Undefined: the body's aspect.
    Q_PROPERTY(QVariant height READ height WRITE setHeight NOTIFY inputsChanged)
    // A MockupDeviceLook.
    Q_PROPERTY(QVariant device READ deviceValue WRITE setDeviceValue NOTIFY inputsChanged)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY inputsChanged)
    Q_PROPERTY(bool showCamera READ showCamera WRITE setShowCamera NOTIFY inputsChanged)
    Q_PROPERTY(bool showStatusBar READ showStatusBar WRITE setShowStatusBar NOTIFY inputsChanged)
    Q_PROPERTY(bool showGestureBar READ showGestureBar WRITE setShowGestureBar NOTIFY inputsChanged)
    // Measurement values; empty marks nothing.
    Q_PROPERTY(QVariantList measurements READ measurements WRITE setMeasurements NOTIFY inputsChanged)
    // Undefined, or a FoldState value.
    Q_PROPERTY(QVariant foldState READ foldState WRITE setFoldState NOTIFY inputsChanged)

public:
    enum FoldState { Flat, HalfOpened };
    Q_ENUM(FoldState)
    // In the order of the core's measurement kinds.
    enum Measurement { SafeArea, Insets, DisplayCutout, CornerRadius };
    Q_ENUM(Measurement)

    explicit MockupProfileFaceStyle(QObject* parent = nullptr);

    MockupFaceViewport viewport() const { return viewport_; }
    void setViewport(const MockupFaceViewport& viewport) { set(viewport_, viewport); }
    QVariant viewportValue() const { return QVariant::fromValue(viewport_); }
    void setViewportValue(const QVariant& value) { setViewport(value.value<MockupFaceViewport>()); }
    double width() const { return width_; }
    void setWidth(double width) { set(width_, width); }
    QVariant height() const { return height_ ? QVariant(*height_) : QVariant(); }
    void setHeight(const QVariant& height);
    MockupDeviceLook device() const { return device_; }
    void setDevice(const MockupDeviceLook& device) { set(device_, device); }
    QVariant deviceValue() const { return QVariant::fromValue(device_); }
    void setDeviceValue(const QVariant& value) { setDevice(value.value<MockupDeviceLook>()); }
    bool live() const { return live_; }
    void setLive(bool live) { set(live_, live); }
    bool showCamera() const { return showCamera_; }
    void setShowCamera(bool show) { set(showCamera_, show); }
    bool showStatusBar() const { return showStatusBar_; }
    void setShowStatusBar(bool show) { set(showStatusBar_, show); }
    bool showGestureBar() const { return showGestureBar_; }
    void setShowGestureBar(bool show) { set(showGestureBar_, show); }
    QVariantList measurements() const { return measurements_; }
    void setMeasurements(const QVariantList& kinds) { set(measurements_, kinds); }
    static QSet<vexa_core::MockupMeasurement> kindsOf(const QVariantList& kinds);
    QVariant foldState() const;
    void setFoldState(const QVariant& state);

signals:
    void inputsChanged();

protected:
    MockupProfileFaceLook resolve(const ThemeData& theme) const override;

private:
    template <class T>
    void set(T& input, const T& value)
    {
        if (input == value)
            return;
        update(input, value);
        emit inputsChanged();
    }

    MockupFaceViewport viewport_;
    double width_ = 0;
    std::optional<double> height_;
    MockupDeviceLook device_;
    bool live_ = true;
    bool showCamera_ = true;
    bool showStatusBar_ = true;
    bool showGestureBar_ = true;
    QVariantList measurements_;
    std::optional<vexa_core::CoreFoldState> foldState_;
};

struct MockupFaceScreenLook {
    Q_GADGET
    Q_PROPERTY(QColor screenColor MEMBER screenColor)
    Q_PROPERTY(QColor barColor MEMBER barColor)

public:
    QColor screenColor;
    QColor barColor;
    bool operator==(const MockupFaceScreenLook&) const = default;
};

class MockupFaceScreenStyle : public ResolvedStyleOf<MockupFaceScreenLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::MockupFaceScreenLook value READ value NOTIFY valueChanged)
    // A MockupDeviceLook.
    Q_PROPERTY(QVariant device READ deviceValue WRITE setDeviceValue NOTIFY inputsChanged)
    // Undefined: the device's screen colour in this theme.
    Q_PROPERTY(QVariant backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY inputsChanged)

public:
    explicit MockupFaceScreenStyle(QObject* parent = nullptr);
    MockupDeviceLook device() const { return device_; }
    void setDevice(const MockupDeviceLook& device);
    QVariant deviceValue() const { return QVariant::fromValue(device_); }
    void setDeviceValue(const QVariant& value) { setDevice(value.value<MockupDeviceLook>()); }
    QVariant backgroundColor() const { return background_ ? QVariant(*background_) : QVariant(); }
    void setBackgroundColor(const QVariant& colour);

signals:
    void inputsChanged();

protected:
    MockupFaceScreenLook resolve(const ThemeData& theme) const override;

private:
    MockupDeviceLook device_;
    std::optional<QColor> background_;
};

// Publishes the face's metrics to its content: the ambient ones with the given size, pixel ratio,
// padding, view padding and display features. Each child is laid out over the whole item: the
// padding is reported, never applied.
class MockupFaceMetrics : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::MediaData media READ media WRITE setMedia NOTIFY mediaChanged)

public:
    explicit MockupFaceMetrics(QQuickItem* parent = nullptr);
    ~MockupFaceMetrics() override;
    MediaData media() const { return media_; }
    void setMedia(const MediaData& media);

signals:
    void mediaChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void republish();
    void layOut(QQuickItem* child) const;

    ScopePublication<MediaDataValue> published_{this, MediaData{}};
    QPointer<ScopeLink<MediaDataValue>> above_;
    QMetaObject::Connection aboveChanges_;
    MediaData media_;
};

class MockupMeasurementPainter : public SurfacePainterItem {
    Q_OBJECT
    QML_ELEMENT
    // A MockupFaceViewport.
    Q_PROPERTY(QVariant viewport READ viewportValue WRITE setViewportValue NOTIFY valuesChanged)
    // MockupProfileFaceStyle.Measurement values.
    Q_PROPERTY(QVariantList measurements READ measurements WRITE setMeasurements NOTIFY valuesChanged)

public:
    explicit MockupMeasurementPainter(QQuickItem* parent = nullptr);
    MockupFaceViewport viewport() const { return viewport_; }
    void setViewport(const MockupFaceViewport& viewport) { setValue(viewport_, viewport); }
    QVariant viewportValue() const { return QVariant::fromValue(viewport_); }
    void setViewportValue(const QVariant& value) { setViewport(value.value<MockupFaceViewport>()); }
    QVariantList measurements() const { return measurements_; }
    void setMeasurements(const QVariantList& kinds) { setValue(measurements_, kinds); }
    static QColor colorOf(vexa_core::MockupMeasurement kind);
    void paint(QPainter* painter) override;

private:
    MockupFaceViewport viewport_;
    QVariantList measurements_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::MockupFaceViewport)
Q_DECLARE_METATYPE(varnel::vexa_kit::MockupProfileFaceLook)
Q_DECLARE_METATYPE(varnel::vexa_kit::MockupFaceScreenLook)
