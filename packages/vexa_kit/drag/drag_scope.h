#pragma once
// Binds a subtree to one DragScopeController: items, zones and the overlay below find it with
// `DragScope::maybeOf`. While attached it speaks the controller's announcements through the kit's
// announcer in the kit's texts, measures its own box as the drag container after each change, and
// while a drag runs inside a kit scroll view above it, scrolls that view when the pointer nears its
// edges (the runtime's auto-scroll rule) and moves the drag by the distance scrolled. All points
// the runtime gets are relative to the scope's own top-left corner.

#include "vexa_kit/drag/drag_scope_controller.h"
#include "vexa_kit/scroll/kit_frame_link.h"
#include "vexa_kit/theme/scope_link.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <chrono>

namespace varnel::vexa_kit {

struct DragScopeValue {
    using Value = DragScopeController*;
};

class DragScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Owned by the caller; the scope never disposes it.
    Q_PROPERTY(varnel::vexa_kit::DragScopeController* controller READ controller WRITE setController NOTIFY controllerChanged)

public:
    explicit DragScope(QQuickItem* parent = nullptr);
    ~DragScope() override;

    DragScopeController* controller() const { return controller_; }
    void setController(DragScopeController* controller);
    // Whether the auto-scroll ticker runs.
    bool autoScrolling() const { return ticker_.isActive(); }

    // The controller in force at `item`; null outside any scope.
    static DragScopeController* maybeOf(QQuickItem* item);
    // The scope's own box; null outside any scope.
    static DragScope* scopeOf(QQuickItem* item);

    // Not owned; must outlive the scope. Defaults: the engine's services.
    void setFrameScheduler(FrameScheduler* scheduler) { frames_.setFrameScheduler(scheduler); }
    void setClock(const varnel::Clock* clock) { frames_.setClock(clock); }

signals:
    void controllerChanged();
    // The controller's drag state changed.
    void dragChanged();

private:
    void detach();
    void runtimeChanged();
    void announce(vexa_core::CoreDragAnnouncement announcement);
    void syncAutoScroll();
    void autoScrollTick();
    QQuickItem* enclosingScrollView() const;
    void measureContainer();

    QPointer<DragScopeController> controller_;
    QMetaObject::Connection listening_;
    ScopePublication<DragScopeValue> published_{this, nullptr};
    FrameTicker ticker_;
    KitFrameLink frames_;
    varnel::Timestamp tickerStarted_;
    std::chrono::microseconds lastTick_{0};
};

} // namespace varnel::vexa_kit
