#pragma once
// The clip of a panel that grows out of its trigger as a liquid drop: from the spring's start until
// it settles, each frame traces the morph shape at the elapsed time into an outline. Then the ticker
// stops and the content is shown whole. The outline is computed but not applied: only the popover
// of a surface style with a morph spring would place one, and the default style every window uses
// has none.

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

class LiquidMorphClip : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    explicit LiquidMorphClip(QQuickItem* parent = nullptr);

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

signals:
    void settledChanged();
    void outlineChanged();

protected:
    void componentComplete() override;

private:
    void handleTick();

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
};

} // namespace varnel::vexa_kit
