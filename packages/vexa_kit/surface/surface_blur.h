#pragma once
// The glass layer under a surface: it tells the views below that one more glass surface encloses
// them (their SurfaceDepth is this one's + 1), fades its content with a fade progress, draws the
// sheen and bevel over it when given, and, on a GPU renderer, draws the backdrop pass under its
// content (BackdropPass: blur, colour matrix, refraction once the program is loaded), clipped to its
// outline. A fade whose alpha is 0 draws no pass; a partial one draws the pass dissolved. Under the
// software renderer no pass is made: the surface shows its fill.
//
// Children declared in QML go into the layer's fade box.

#include "vexa_kit/surface/inset_shadow.h"
#include "vexa_kit/surface/outlined_container_style.h"
#include "vexa_kit/surface/surface_backdrop.h"
#include "vexa_kit/surface/surface_fade_box.h"
#include "vexa_kit/surface/surface_sheen_painter.h"
#include "vexa_kit/theme/surface_depth.h"

#include "vexa_kit/app/surface_refraction_program.h"

#include "vexa_core/quality/core_surface_backdrop_pass.h"
#include "vexa_core/quality/core_surface_refraction.h"

#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

class SurfaceBlur : public SurfaceDepth {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "content")
    Q_PROPERTY(QQmlListProperty<QObject> content READ content)
    // A fade progress handed over by a fading overlay; none (undefined) when no fade applies.
    Q_PROPERTY(QVariant fadeProgress READ fadeProgressValue WRITE setFadeProgressValue NOTIFY valuesChanged)
    Q_PROPERTY(varnel::vexa_kit::SurfaceCorners borderRadius READ corners WRITE setCorners NOTIFY valuesChanged)
    // Off: the layer is a plain box (no depth step, no fade, no sheen), for surfaces that are not glass.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY valuesChanged)
    Q_PROPERTY(QVariant blur READ blurValue WRITE setBlurValue NOTIFY valuesChanged)
    Q_PROPERTY(QVariant sheen READ sheenValue WRITE setSheenValue NOTIFY valuesChanged)
    // The backdrop's saturation and brightness (undefined: 1) and refraction (undefined: none).
    Q_PROPERTY(QVariant saturation READ saturationValue WRITE setSaturationValue NOTIFY valuesChanged)
    Q_PROPERTY(QVariant backdropBrightness READ brightnessValue WRITE setBrightnessValue NOTIFY valuesChanged)
    Q_PROPERTY(QVariant refraction READ refractionValue WRITE setRefractionValue NOTIFY valuesChanged)
    Q_PROPERTY(bool drawsBackdropPass READ drawsBackdropPass NOTIFY valuesChanged)

public:
    explicit SurfaceBlur(QQuickItem* parent = nullptr);

    QQmlListProperty<QObject> content();

    bool active() const { return active_; }
    void setActive(bool active);

    void setBlur(std::optional<double> blur);
    std::optional<double> blur() const { return blur_; }
    void setSaturation(std::optional<double> saturation);
    void setBackdropBrightness(std::optional<double> brightness);
    void setRefraction(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction);
    void setSheen(const std::optional<ResolvedSurfaceSheen>& sheen);
    void setFadeProgress(std::optional<double> progress);
    std::optional<double> fadeProgress() const { return fadeProgress_; }
    SurfaceCorners corners() const { return sheenPainter_->corners(); }
    void setCorners(const SurfaceCorners& corners);

    // The blur the backdrop pass would draw; none when it draws none.
    std::optional<double> drawnBlur() const;
    // The pass at the present fade: none while no pass is drawn.
    std::optional<vexa_core::CoreSurfaceBackdropPass> pass() const;
    // Whether a backdrop pass is drawn (its item exists).
    bool drawsBackdropPass() const { return passItem_ != nullptr; }
    QQuickItem* passItem() const { return passItem_; }
    const SurfaceBackdrop& backdrop() const { return backdrop_; }
    // Whether the layer asked for the refraction program (once, never again), and holds one.
    bool refractionRequested() const { return refractionRequested_; }
    bool holdsProgram() const { return program_.has_value(); }

    SurfaceFadeBox* fadeBox() const { return box_; }

signals:
    void valuesChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QVariant fadeProgressValue() const { return fadeProgress_ ? QVariant(*fadeProgress_) : QVariant(); }
    void setFadeProgressValue(const QVariant& progress);
    QVariant blurValue() const { return blur_ ? QVariant(*blur_) : QVariant(); }
    void setBlurValue(const QVariant& blur);
    QVariant sheenValue() const { return sheen_ ? QVariant::fromValue(*sheen_) : QVariant(); }
    void setSheenValue(const QVariant& sheen);
    QVariant saturationValue() const { return saturation_ ? QVariant(*saturation_) : QVariant(); }
    void setSaturationValue(const QVariant& saturation);
    QVariant brightnessValue() const { return backdropBrightness_ ? QVariant(*backdropBrightness_) : QVariant(); }
    void setBrightnessValue(const QVariant& brightness);
    QVariant refractionValue() const { return refraction_ ? QVariant::fromValue(*refraction_) : QVariant(); }
    void setRefractionValue(const QVariant& refraction);
    void updateDepth();
    void loadRefractionIfPossible();
    QCoro::Task<> loadRefraction();
    void restack();
    void placePass();
    static void appendContent(QQmlListProperty<QObject>* list, QObject* object);
    static qsizetype contentCount(QQmlListProperty<QObject>* list);
    static QObject* contentAt(QQmlListProperty<QObject>* list, qsizetype index);

    std::optional<double> blur_;
    std::optional<double> saturation_;
    std::optional<double> backdropBrightness_;
    std::optional<vexa_core::CoreSurfaceRefraction> refraction_;
    std::optional<ResolvedSurfaceSheen> sheen_;
    std::optional<double> fadeProgress_;
    std::optional<BakedShader> program_;
    SurfaceBackdrop backdrop_;
    QQuickItem* passItem_ = nullptr;
    bool refractionRequested_ = false;
    bool active_ = true;
    SurfaceFadeBox* box_;
    InsetShadowPainter* bevel_;
    SurfaceSheenPainter* sheenPainter_;
};

} // namespace varnel::vexa_kit
