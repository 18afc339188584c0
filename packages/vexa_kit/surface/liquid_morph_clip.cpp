/*
 * Clips an item to an outline that morphs between two blobs over time, using a mask item created
 * beside it. componentComplete() records the start time and starts the ticker; each tick updates
 * the elapsed time, and applyClip() passes the outline from clipperFor() to the mask's painter.
 * When there is no outline the mask is deleted and the item is left unclipped. Once the spring's
 * settle time has passed, the last tick removes the mask and stops the ticker.
 */
#include "vexa_kit/surface/liquid_morph_clip.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/convert/core_liquid_morph_outline_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"
#include "vexa_kit/surface/outlined_container_internal.h"
#include "vexa_kit/surface/path_mask_painter.h"

#include "vexa_core/shape/core_liquid_morph_outline.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

namespace varnel::vexa_kit {

namespace {

// A NaN extent counts as one.
bool morphBlobHasExtent(const vexa_core::CoreMorphBlob& blob)
{
    // Ordered comparisons with NaN are false, so the negated form lets it through where a plain ">
    // 0" would not.
    return !(blob.halfWidth <= 0) && !(blob.halfHeight <= 0);
}

// The clip may be made from C++ inside a QML scene: the engine is its nearest ancestor's.
QQmlEngine* engineAbove(const QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (QQmlEngine* engine = qmlEngine(item))
            return engine;
    return nullptr;
}

// One mask component per engine, made on the first morph.
QQmlComponent* maskComponentOf(QQmlEngine* engine)
{
    static const QString name = QStringLiteral("varnel.vexa_kit.liquidMorphClip.maskComponent");
    // The component is a child of the engine and found again by name, so it is deleted with the
    // engine and needs no pointer kept here.
    if (auto* component = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly))
        return component;
    auto* component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/varnel/vexa_kit/LiquidMorphMask.qml")),
                                        QQmlComponent::PreferSynchronous, engine);
    component->setObjectName(name);
    return component;
}

} // namespace

LiquidMorphClip::LiquidMorphClip(QQuickItem* parent) : QQuickItem(parent), ticker_([this] { handleTick(); }) {}

LiquidMorphClip::~LiquidMorphClip()
{
    // The mask's picture reads this item: let it go while this item is still whole.
    delete mask_;
}

void LiquidMorphClip::setFrameScheduler(FrameScheduler* scheduler)
{
    scheduler_ = scheduler;
    ticker_.setScheduler(scheduler);
}

void LiquidMorphClip::setClock(const varnel::Clock* clock)
{
    clock_ = clock;
}

void LiquidMorphClip::componentComplete()
{
    QQuickItem::componentComplete();
    const VexaKitServices& services = VexaKitServices::of(this);
    // A scheduler or clock set beforehand is kept; only missing ones come from the services. The
    // start time must be set before the ticker starts, since handleTick() ignores ticks without
    // it.
    if (!scheduler_)
        setFrameScheduler(services.frameScheduler());
    if (!clock_)
        clock_ = &services.clock();
    start_ = clock_->now();
    ticker_.start();
}

void LiquidMorphClip::handleTick()
{
    if (settled_ || !start_)
        return;
    ++ticks_;
    elapsed_ = std::chrono::duration_cast<std::chrono::microseconds>(clock_->now() - *start_);
    // Microseconds become seconds here, 250,000 giving 0.25. This is decided before applyClip(),
    // so the settling tick already finds no outline and drops the mask.
    settled_ = double(elapsed_.count()) / 1'000'000 >= spring_.settleSeconds();
    emit outlineChanged();
    applyClip();
    if (settled_) {
        ticker_.stop();
        emit settledChanged();
    }
}

std::optional<QPainterPath> LiquidMorphClip::clipperFor() const
{
    // Under reduced motion there is no outline, yet the ticker runs on until the settle time, so
    // settledChanged() is still emitted.
    if (settled_ || MotionRules::resolveReducedMotion(const_cast<LiquidMorphClip*>(this)))
        return std::nullopt;
    if (!morphBlobHasExtent(from_) || !morphBlobHasExtent(to_))
        return std::nullopt;
    const auto outline = vexa_core::CoreLiquidMorphOutline::of(
            vexa_core::morphShapeAt(from_, to_, double(elapsed_.count()) / 1'000'000));
    if (outline.isEmpty())
        return std::nullopt;
    return CoreLiquidMorphOutlineToToolkit::toValue(outline);
}

} // namespace varnel::vexa_kit

namespace varnel::vexa_kit {

void LiquidMorphClip::applyClip()
{
    // A missing window, parent item or shader filter support is handled like a finished morph: no
    // mask.
    const std::optional<QPainterPath> outline = window() && parentItem() && surfaceShaderFiltersSupported(this)
                                                        ? clipperFor()
                                                        : std::nullopt;
    if (!outline) {
        delete mask_;
        mask_ = nullptr;
        maskPainter_ = nullptr;
        return;
    }
    if (!mask_) {
        QQmlEngine* engine = engineAbove(this);
        // mask_ stays null when creation fails here or below, so the next tick tries again.
        if (!engine)
            return;
        QQmlContext* context = qmlContext(this) ? qmlContext(this) : engine->rootContext();
        QObject* made = maskComponentOf(engine)->createWithInitialProperties(
                {{QStringLiteral("content"), QVariant::fromValue(static_cast<QQuickItem*>(this))}}, context);
        auto* mask = qobject_cast<QQuickItem*>(made);
        auto* painter = mask ? mask->property("painter").value<PathMaskPainter*>() : nullptr;
        if (!painter) {
            // Deletes the created object itself, because mask is null when that object is not a
            // QQuickItem.
            delete made;
            return;
        }
        mask_ = mask;
        maskPainter_ = painter;
        mask_->setObjectName(QStringLiteral("varnel.vexa_kit.liquidMorphClip.maskLayer"));
        // This item owns the mask, but the mask is shown as its sibling, directly above it.
        // stackAfter() works only between siblings, so the parent item must be set first.
        mask_->setParent(this);
        mask_->setParentItem(parentItem());
        mask_->stackAfter(this);
    }
    // An existing mask is reused, so later ticks only replace its path.
    maskPainter_->setPath(*outline);
}

} // namespace varnel::vexa_kit
