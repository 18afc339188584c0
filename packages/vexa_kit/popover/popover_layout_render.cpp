/*
 * Sizes, places and scales one panel item. A changed config, another panel, a new implicit size of
 * the panel or a resize of this item each ask for a polish, and updatePolish then runs
 * layoutPanel. That takes the size and placement from the plain layout functions, applies them to
 * the panel and has report queue the changes for listeners after the frame.
 */
#include "vexa_kit/popover/popover_layout_render.h"

#include <cmath>

namespace varnel::vexa_kit {

PopoverLayoutRender::PopoverLayoutRender(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
}

void PopoverLayoutRender::setConfig(const PopoverLayoutConfig& config)
{
    if (config == config_)
        return;
    config_ = config;
    polish();
}

void PopoverLayoutRender::setPanel(QQuickItem* panel)
{
    if (panel == panel_)
        return;
    disconnect(panelWidth_);
    disconnect(panelHeight_);
    panel_ = panel;
    if (panel_) {
        panel_->setParentItem(this);
        // The position formula in layoutPanel holds only while scaling leaves the panel's top left
        // corner in place.
        panel_->setTransformOrigin(QQuickItem::TopLeft);
        panelWidth_ = connect(panel_, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        panelHeight_ = connect(panel_, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    }
    polish();
}

void PopoverLayoutRender::updatePolish()
{
    layoutPanel();
}

void PopoverLayoutRender::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void PopoverLayoutRender::layoutPanel()
{
    if (!panel_)
        return;
    const QSizeF room = size();
    const QSizeF natural(panel_->implicitWidth(), panel_->implicitHeight());
    const QSizeF panelSize = popoverPanelConstraints(config_, room).constrain(natural);
    panel_->setSize(panelSize);
    placement_ = placePopoverPanel(config_, room, panelSize);

    // A scale about the pivot is the panel scaled about its own corner and moved towards the pivot.
    const double scale = config_.scale;
    // A scale that is 0 or not finite hides the panel, which keeps its last scale and position;
    // the placement is still reported.
    const bool drawable = std::isfinite(scale) && scale != 0;
    panel_->setVisible(drawable);
    if (drawable) {
        panel_->setScale(scale);
        // With the pivot at x 100, the offset at 40 and a scale of 0.9, the panel goes to 100 +
        // (40 - 100) * 0.9 = 46 and the pivot stays at 100.
        panel_->setPosition(placement_.pivot + (placement_.offset - placement_.pivot) * scale);
    }
    report();
}

void PopoverLayoutRender::report()
{
    FrameScheduler* scheduler = nullptr;
    if (onFlip_) {
        const std::pair flip{placement_.flippedHorizontally, placement_.flippedVertically};
        if (reportedFlip_ != flip) {
            // Remembered when queued, not when delivered, so another layout before the frame ends
            // does not queue the same flip again.
            reportedFlip_ = flip;
            scheduler = &frames_.scheduler();
            scheduler->addPostFrameCallback(this, [this, callback = onFlip_, flip] {
                if (window())
                    callback(flip.first, flip.second);
            });
        }
    }
    if (onGeometry_) {
        const PanelGeometry geometry{placement_.offset, panel_->size()};
        if (reportedGeometry_ != geometry) {
            reportedGeometry_ = geometry;
            scheduler = &frames_.scheduler();
            scheduler->addPostFrameCallback(this, [this, callback = onGeometry_, geometry] {
                if (window())
                    callback(geometry);
            });
        }
    }
}

} // namespace varnel::vexa_kit
