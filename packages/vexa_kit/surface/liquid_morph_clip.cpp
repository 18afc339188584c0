#include "vexa_kit/surface/liquid_morph_clip.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/convert/core_liquid_morph_outline_to_toolkit.h"
#include "vexa_kit/motion/motion_rules.h"

#include "vexa_core/shape/core_liquid_morph_outline.h"

namespace varnel::vexa_kit {

namespace {

// A NaN extent counts as one.
bool morphBlobHasExtent(const vexa_core::CoreMorphBlob& blob)
{
    return !(blob.halfWidth <= 0) && !(blob.halfHeight <= 0);
}

} // namespace

LiquidMorphClip::LiquidMorphClip(QQuickItem* parent) : QQuickItem(parent), ticker_([this] { handleTick(); }) {}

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
    settled_ = double(elapsed_.count()) / 1'000'000 >= spring_.settleSeconds();
    emit outlineChanged();
    if (settled_) {
        ticker_.stop();
        emit settledChanged();
    }
}

std::optional<QPainterPath> LiquidMorphClip::clipperFor() const
{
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
