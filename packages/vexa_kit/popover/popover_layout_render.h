#pragma once
// The item that places one floating panel inside the root overlay (popover_layout.h does the
// arithmetic): it fills the overlay, lays its panel out within the constraints at its natural size,
// puts it where the placement says and scales it about the pivot for the entry and exit animation.
// Only the panel can be hit; the item itself takes no pointer, so a press beside the panel reaches
// what lies beneath. Flip and geometry reports are deduplicated and made after the frame, so a
// listener may rebuild without disturbing the layout that is running.

#include "vexa_kit/popover/popover_layout.h"
#include "vexa_kit/scroll/kit_frame_link.h"

#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <optional>
#include <utility>

namespace varnel::vexa_kit {

class PopoverLayoutRender : public QQuickItem {
    Q_OBJECT

public:
    using FlipCallback = std::function<void(bool invertedHorizontally, bool invertedVertically)>;
    using GeometryCallback = std::function<void(const PanelGeometry& geometry)>;

    explicit PopoverLayoutRender(QQuickItem* parent = nullptr);

    const PopoverLayoutConfig& config() const { return config_; }
    // Lays out again only when a value differs.
    void setConfig(const PopoverLayoutConfig& config);
    // The one child; its implicit size is its natural size.
    QQuickItem* panel() const { return panel_; }
    void setPanel(QQuickItem* panel);
    // Replaced without a new layout.
    void setFlipCallback(FlipCallback callback) { onFlip_ = std::move(callback); }
    void setGeometryCallback(GeometryCallback callback) { onGeometry_ = std::move(callback); }

    // Not owned; must outlive the item. Default: the services' scheduler of the engine that made it.
    void setFrameScheduler(FrameScheduler* scheduler) { frames_.setFrameScheduler(scheduler); }

    // The placement of the last layout.
    const PopoverPlacement& placement() const { return placement_; }
    // Lays the panel out now (the item does it when it is polished).
    void layoutPanel();

protected:
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void report();

    PopoverLayoutConfig config_;
    QPointer<QQuickItem> panel_;
    QMetaObject::Connection panelWidth_;
    QMetaObject::Connection panelHeight_;
    FlipCallback onFlip_;
    GeometryCallback onGeometry_;
    PopoverPlacement placement_;
    std::optional<std::pair<bool, bool>> reportedFlip_;
    std::optional<PanelGeometry> reportedGeometry_;
    KitFrameLink frames_{this};
};

} // namespace varnel::vexa_kit
