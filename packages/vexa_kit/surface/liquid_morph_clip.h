#pragma once
// The clip of a panel that grows out of its trigger as a liquid drop: from the spring's start until
// it settles, each frame traces the morph shape at the elapsed time into an outline, and on a GPU
// renderer the content is drawn multiplied by that outline's anti-aliased mask (LiquidMorphMask, a
// sibling over the clip). Then the ticker stops, the mask goes and the content is shown whole. No
// mask under reduced motion, without an outline, or under the software renderer, which runs no
// shaders: there the content shows whole throughout.

#include "base/clock.h"
#include "vexa_kit/animation/frame_scheduler.h"

#include "vexa_core/motion/core_morph_spring.h"
#include "vexa_core/shape/core_liquid_morph_shape.h"

#include <QPainterPath>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <optional>

namespace varnel::vexa_kit {

class PathMaskPainter;

class LiquidMorphClip : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    explicit LiquidMorphClip(QQuickItem* parent = nullptr);
    ~LiquidMorphClip() override;

    void setFrom(const vexa_core::CoreMorphBlob& from) { from_ = from; }
    void setTo(const vexa_core::CoreMorphBlob& to) { to_ = to; }
    void setSpring(const vexa_core::CoreMorphSpring& spring) { spring_ = spring; }
    // Not owned; must outlive the view. Defaults: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler);
    void setClock(const varnel::Clock* clock);

    bool settled() const { return settled_; }
    bool ticking() const { return ticker_.isActive(); }
    std::chrono::microseconds elapsed() const { return elapsed_; }
    int ticks() const { return ticks_; }
    // The clip outline for the present frame; none under reduced motion, once settled, for a body
    // without extent, or for an empty outline.
    std::optional<QPainterPath> clipperFor() const;
    // The mask drawn over the clip in its stead; null while none applies.
    QQuickItem* maskItem() const { return mask_; }

signals:
    void settledChanged();
    void outlineChanged();

protected:
    void componentComplete() override;

private:
    void handleTick();
    // Places, moves or removes the mask to match the present outline.
    void applyClip();

    vexa_core::CoreMorphBlob from_;
    vexa_core::CoreMorphBlob to_;
    vexa_core::CoreMorphSpring spring_;
    FrameTicker ticker_;
    FrameScheduler* scheduler_ = nullptr;
    const varnel::Clock* clock_ = nullptr;
    std::optional<varnel::Timestamp> start_;
    std::chrono::microseconds elapsed_{0};
    bool settled_ = false;
    int ticks_ = 0;
    QQuickItem* mask_ = nullptr;
    PathMaskPainter* maskPainter_ = nullptr;
};

} // namespace varnel::vexa_kit
