#pragma once
// One opened floating panel: its two overlay entries (the barrier of a modal panel and the panel's
// focus scope), its futures, its entry and exit animation, and the follow ticker that keeps it on its
// anchor. Made by PopoverOverlayHandler::show and owned by the caller's handle.
//
// Opening → open → closing (closed, `future` completed, animation to 0) → removed (entries gone,
// `animationFuture` completed). The content is first built on the frame after opening; a panel
// closed before that goes after one frame. Removal and release act once each.

#include "vexa_kit/popover/popover_barrier.h"
#include "vexa_kit/popover/popover_layout.h"
#include "vexa_kit/popover/popover_overlay.h"
#include "vexa_kit/popover/popover_panel_scope.h"
#include "vexa_kit/scroll/kit_frame_link.h"

#include <QPointer>

namespace varnel::vexa_kit {

class PopoverLayoutRender;
class LiquidMorphClip;
class MediaDataScope;
class SurfaceFadeHost;
class TapRegion;

class PopoverOverlayEntry : public QObject {
    Q_OBJECT

public:
    PopoverOverlayEntry(QObject* owner, QPointF alignment, PopoverPanelBuilder builder, QQuickItem* anchor,
                        const PopoverShowOptions& options);
    ~PopoverOverlayEntry() override;

    PopoverFuture* result() const { return result_; }
    PopoverFuture* animationDone() const { return animationDone_; }

    // Closing asked for by the caller, an outside tap, the barrier or Escape; once.
    void requestDismissal();
    void dismissImmediately();
    void markNeedsBuild();

    bool closed() const { return closed_; }
    bool removed() const { return removed_; }
    // The animation's value: 0 closed, 1 fully open.
    double value() const { return value_; }
    PopoverBarrier* barrier() const { return barrier_; }
    PopoverPanelScope* scope() const { return scope_; }
    PopoverLayoutRender* layout() const { return layout_; }
    QQuickItem* content() const { return content_; }
    // The window's metrics as the panel's content reads them; null when the anchor reads none.
    MediaDataScope* media() const { return media_; }
    // Whether the morph runs: asked for, and the panel's theme has a morph spring.
    bool morphActive() const;
    // The panel's last reported place and size; reported only while the morph runs.
    const std::optional<PanelGeometry>& panelGeometry() const { return geometry_; }
    // The morph's clip round the content, once the content is built with an active morph.
    LiquidMorphClip* morphClip() const { return morph_; }

private slots:
    void requestDismissalSlot() { requestDismissal(); }

private:
    void measureAnchor();
    void updateLayout();
    // The fold segment the anchor lies in, in window coordinates; none with fewer than two.
    std::optional<QRectF> foldSegment() const;
    void onAnimationFrame();
    void buildFirst();
    void buildContent();
    void animateTo(double target, std::chrono::milliseconds duration, bool closing);
    void finishRun();
    void fitToOverlay();
    void takeInitialFocus();
    void remove();
    void onPanelGeometry(const PanelGeometry& geometry);

    QPointer<QQuickItem> anchor_;
    QPointer<QQuickItem> overlay_;
    PopoverPanelBuilder builder_;
    PopoverShowOptions options_;
    QPointF alignment_;
    QPointF anchorAlignment_;
    QPointF attachmentPoint_;
    QSizeF anchorSize_;

    PopoverFuture* result_;
    PopoverFuture* animationDone_;
    QPointer<PopoverBarrier> barrier_;
    QPointer<PopoverPanelScope> scope_;
    MediaDataScope* media_ = nullptr;
    PopoverLayoutRender* layout_ = nullptr;
    TapRegion* region_ = nullptr;
    SurfaceFadeHost* fade_ = nullptr;
    QPointer<QQuickItem> content_;
    LiquidMorphClip* morph_ = nullptr;
    std::optional<PanelGeometry> geometry_;
    bool morphStarted_ = false;

    bool closed_ = false;
    bool built_ = false;
    bool removed_ = false;

    // The running animation: from `from_` to `to_` over `duration_` since `start_`.
    double value_ = 0;
    double from_ = 0;
    double to_ = 1;
    bool closing_ = false;
    std::chrono::milliseconds duration_{0};
    varnel::Timestamp start_;
    FrameTicker animation_;
    FrameTicker follow_;
    KitFrameLink frames_;
};

} // namespace varnel::vexa_kit
