#include "vexa_kit/surface/surface_blur.h"

#include "vexa_kit/app/surface_refraction_program.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/surface/fade_shadows.h"
#include "vexa_kit/surface/outlined_container_internal.h"

namespace varnel::vexa_kit {

SurfaceBlur::SurfaceBlur(QQuickItem* parent)
    : SurfaceDepth(parent),
      box_(new SurfaceFadeBox(this)),
      bevel_(new InsetShadowPainter(this)),
      sheenPainter_(new SurfaceSheenPainter(this))
{
    box_->setObjectName(QStringLiteral("varnel.vexa_kit.surfaceBlur.content"));
    bevel_->setObjectName(QStringLiteral("varnel.vexa_kit.surfaceBlur.bevel"));
    sheenPainter_->setObjectName(QStringLiteral("varnel.vexa_kit.surfaceBlur.sheen"));
    bevel_->setZ(1);
    sheenPainter_->setZ(2);
    restack();
}

QQmlListProperty<QObject> SurfaceBlur::content()
{
    return QQmlListProperty<QObject>(this, nullptr, &SurfaceBlur::appendContent, &SurfaceBlur::contentCount,
                                     &SurfaceBlur::contentAt, nullptr);
}

void SurfaceBlur::appendContent(QQmlListProperty<QObject>* list, QObject* object)
{
    auto* self = static_cast<SurfaceBlur*>(list->object);
    if (auto* item = qobject_cast<QQuickItem*>(object))
        item->setParentItem(self->box_);
    object->setParent(self->box_);
}

qsizetype SurfaceBlur::contentCount(QQmlListProperty<QObject>* list)
{
    return static_cast<SurfaceBlur*>(list->object)->box_->childItems().size();
}

QObject* SurfaceBlur::contentAt(QQmlListProperty<QObject>* list, qsizetype index)
{
    return static_cast<SurfaceBlur*>(list->object)->box_->childItems().value(index);
}

void SurfaceBlur::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    updateDepth();
    restack();
    emit valuesChanged();
}

void SurfaceBlur::setBlur(std::optional<double> blur)
{
    blur_ = blur;
}

void SurfaceBlur::setBlurValue(const QVariant& blur)
{
    setBlur(blur.isValid() && !blur.isNull() ? std::optional(blur.toDouble()) : std::nullopt);
}

void SurfaceBlur::setSheenValue(const QVariant& sheen)
{
    setSheen(sheen.canConvert<ResolvedSurfaceSheen>() ? std::optional(sheen.value<ResolvedSurfaceSheen>()) : std::nullopt);
}

void SurfaceBlur::updateDepth()
{
    setDepth(SurfaceDepth::of(this) + (active_ ? 1 : 0));
}

void SurfaceBlur::setRefraction(const std::optional<vexa_core::CoreSurfaceRefraction>& refraction)
{
    refraction_ = refraction;
    loadRefractionIfPossible();
}

void SurfaceBlur::setSheen(const std::optional<ResolvedSurfaceSheen>& sheen)
{
    sheen_ = sheen;
    restack();
}

void SurfaceBlur::setFadeProgress(std::optional<double> progress)
{
    if (progress == fadeProgress_)
        return;
    fadeProgress_ = progress;
    restack();
    emit valuesChanged();
}

void SurfaceBlur::setFadeProgressValue(const QVariant& progress)
{
    setFadeProgress(progress.isValid() && !progress.isNull() ? std::optional(progress.toDouble()) : std::nullopt);
}

void SurfaceBlur::setCorners(const SurfaceCorners& corners)
{
    if (corners == sheenPainter_->corners())
        return;
    sheenPainter_->setCorners(corners);
    bevel_->setCorners(corners);
    emit valuesChanged();
}

std::optional<double> SurfaceBlur::drawnBlur() const
{
    return surfaceDrawnBlur(blur_, refraction_);
}

void SurfaceBlur::loadRefractionIfPossible()
{
    // A program is asked for only where shader filters can run, which is nowhere here.
    if (!refraction_ || refractionRequested_ || !SurfaceRefractionProgram::debugIsShaderFilterSupported())
        return;
    refractionRequested_ = true;
    VexaKitServices::of(this).refractionProgram().warmUp();
}

void SurfaceBlur::restack()
{
    const bool sheen = active_ && sheen_;
    box_->setProgress(active_ ? fadeProgress_.value_or(1) : 1);
    bevel_->setVisible(sheen && !sheen_->bevelLayers.isEmpty());
    sheenPainter_->setVisible(sheen);
    if (sheen) {
        bevel_->setShadows(fadeShadows(sheen_->bevelLayers, fadeProgress_));
        sheenPainter_->setSheen(*sheen_);
        sheenPainter_->setSheenOpacity(fadeProgress_.value_or(1));
    }
}

void SurfaceBlur::componentComplete()
{
    SurfaceDepth::componentComplete();
    updateDepth();
}

void SurfaceBlur::itemChange(ItemChange change, const ItemChangeData& value)
{
    SurfaceDepth::itemChange(change, value);
    if (change == ItemParentHasChanged)
        updateDepth();
}

void SurfaceBlur::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    SurfaceDepth::geometryChange(newGeometry, oldGeometry);
    for (QQuickItem* layer : {static_cast<QQuickItem*>(box_), static_cast<QQuickItem*>(bevel_),
                              static_cast<QQuickItem*>(sheenPainter_)})
        layer->setSize(newGeometry.size());
}

} // namespace varnel::vexa_kit
