#pragma once
// Lays the measurement guides over the live surface and tells the surface about them through the
// guide scope it publishes: the page is asked to show the SVG itself, and while it has not said it
// does, the layer paints the same marks natively, stretched over its whole size.

#include "ui/preview/varnel_preview_guide_scope.h"
#include "ui/preview/varnel_preview_measurements.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::ui {

// Paints the marks scaled to its own size (the window's frame stretched over it); badge text stays
// at its own size.
class VarnelPreviewGuidesPainter : public QQuickPaintedItem {
    Q_OBJECT

public:
    explicit VarnelPreviewGuidesPainter(QQuickItem* parent = nullptr);

    const VarnelPreviewMeasurements& measurements() const { return measurements_; }
    // Repaints only when the document differs.
    void setMeasurements(const VarnelPreviewMeasurements& measurements);
    void paint(QPainter* painter) override;

private:
    VarnelPreviewMeasurements measurements_;
};

class VarnelPreviewMeasurementLayer : public VarnelPreviewGuideScope {
    Q_OBJECT
    QML_ELEMENT
    // A VarnelPreviewMeasurements, or anything else for none.
    Q_PROPERTY(QVariant measurements READ measurementsValue WRITE setMeasurementsValue NOTIFY measurementsChanged)
    // QMarginsF (left, top, right, bottom), or anything else for none.
    Q_PROPERTY(QVariant insets READ insetsValue WRITE setInsetsValue NOTIFY safeAreaChanged)
    Q_PROPERTY(bool pageShowsGuides READ pageShowsGuides NOTIFY pageShowsGuidesChanged)
    Q_PROPERTY(bool painting READ painting NOTIFY pageShowsGuidesChanged)

public:
    explicit VarnelPreviewMeasurementLayer(QQuickItem* parent = nullptr);
    ~VarnelPreviewMeasurementLayer() override;

    const std::optional<VarnelPreviewMeasurements>& measurements() const { return measurements_; }
    void setMeasurements(std::optional<VarnelPreviewMeasurements> measurements);
    QVariant measurementsValue() const;
    void setMeasurementsValue(const QVariant& value);
    QVariant insetsValue() const;
    void setInsetsValue(const QVariant& value);

    bool pageShowsGuides() const { return pageShowsGuides_; }
    // The native painter is up: there are measurements and the page does not show them.
    bool painting() const { return measurements_ && !pageShowsGuides_; }
    VarnelPreviewGuidesPainter* guidesPainter() const { return painter_; }

signals:
    void measurementsChanged();
    void pageShowsGuidesChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void setPageShowsGuides(bool shown);
    void arrangePainter();

    std::optional<VarnelPreviewMeasurements> measurements_;
    bool pageShowsGuides_ = false;
    // Cleared when the layer goes, so a surface calling the callback late finds nothing to set.
    std::shared_ptr<QPointer<VarnelPreviewMeasurementLayer>> self_;
    VarnelPreviewGuidesPainter* painter_ = nullptr;
};

} // namespace varnel::ui
