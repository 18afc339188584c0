#pragma once
// The state behind one drag scope: the design core's drag runtime over a registry of its own, the
// per-item drag-end callbacks and owners, and the announcements a drag makes. Changes of the drag
// state reach listeners of `changed`: at once between frames, after the frame when they happen
// inside one (and only if someone still listens then). Owned by the view that uses the scope; the
// scope installs the announce hook while it is attached and clears it when it goes.

#include "vexa_kit/animation/frame_scheduler.h"

#include "vexa_core/drag/core_drag_announcement.h"
#include "vexa_core/drag/core_drag_auto_scroll.h"
#include "vexa_core/drag/core_drag_runtime.h"
#include "vexa_core/drag/core_drop_zone_details.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::vexa_kit {

class DragScopeController : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using Announce = std::function<void(vexa_core::CoreDragAnnouncement)>;

    explicit DragScopeController(QObject* parent = nullptr);
    ~DragScopeController() override;

    const vexa_core::CoreDragState& state() const { return runtime_->state(); }
    std::optional<vexa_core::CoreDragSession> session() const;
    std::optional<vexa_core::CoreDragId> activeId() const { return runtime_->activeId(); }
    std::optional<vexa_core::CoreDragId> overId() const;
    vexa_core::CoreDragRegistry& registry() { return registry_; }
    const vexa_core::CoreDragRegistry& registry() const { return registry_; }
    vexa_core::CoreDragRuntime& runtime() { return *runtime_; }
    const vexa_core::CoreDragAutoScrollConfig& autoScrollConfig() const { return autoScroll_; }

    // Empty: announcements are dropped.
    void setAnnounceHook(Announce announce) { announce_ = std::move(announce); }
    bool hasAnnounceHook() const { return bool(announce_); }

    // A later registration of the same id replaces the earlier one, owner included.
    void registerItem(const vexa_core::CoreDragId& id, const vexa_core::DragItemCallbacks& callbacks,
                      const QVariant& node, vexa_core::CoreDragRegistry::Owner owner);
    // Only the owner stored for `id` removes it; a drag or pending press of it is cancelled.
    void unregisterItem(const vexa_core::CoreDragId& id, vexa_core::CoreDragRegistry::Owner owner);
    vexa_core::CoreDropZoneDetails detailsForZone(const vexa_core::CoreDragId& id) const;

    // Cancels any drag, forgets every item and zone; nobody is told of anything afterwards.
    void dispose();

    // Not owned; must outlive the controller. Default: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler) { scheduler_ = scheduler; }

signals:
    void changed();

private:
    void notifyListeners();
    void announce(vexa_core::CoreDragAnnouncement announcement);
    FrameScheduler* scheduler() const;

    vexa_core::CoreDragRegistry registry_;
    std::unique_ptr<vexa_core::CoreDragRuntime> runtime_;
    Announce announce_;
    std::optional<vexa_core::CoreDragId> lastOver_;
    vexa_core::CoreDragAutoScrollConfig autoScroll_;
    vexa_core::CoreDragIdMap<vexa_core::DragItemCallbacks> callbacks_;
    vexa_core::CoreDragIdMap<vexa_core::CoreDragRegistry::Owner> owners_;
    FrameScheduler* scheduler_ = nullptr;
    bool disposed_ = false;
};

} // namespace varnel::vexa_kit
