#pragma once
// Selectable pieces inside a scroll view are made lazily and may register for selection before they
// have been laid out; a selection that asks such a piece for its geometry would meet a box without a
// size. A LayoutGate passes a piece on only once it has been laid out; pieces that are not ready
// wait and are checked again after each frame, without the gate asking for frames itself.
//
// Qt Quick has no selection registrar of its own, so the selectable and registrar here are the
// kit's small interfaces; LayoutGatedSelectionScope publishes a registrar to the items below it.

#include "vexa_kit/animation/frame_scheduler.h"

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <functional>
#include <memory>

namespace varnel::vexa_kit {

class GatedSelectable {
public:
    virtual ~GatedSelectable() = default;
    // A piece of text counts as laid out at once; a container once its item is (itemHasBeenLaidOut).
    virtual bool hasBeenLaidOut() const = 0;
};

// A container's item is laid out once it exists and has a size.
bool itemHasBeenLaidOut(const QQuickItem* item);

class SelectionRegistrar {
public:
    virtual ~SelectionRegistrar() = default;
    virtual void add(GatedSelectable* selectable) = 0;
    virtual void remove(GatedSelectable* selectable) = 0;
};

class LayoutGate {
public:
    using Callback = std::function<void(GatedSelectable*)>;

    // `scheduler` (not owned) must outlive the gate.
    LayoutGate(Callback admit, Callback withdraw, FrameScheduler& scheduler);
    LayoutGate(const LayoutGate&) = delete;
    LayoutGate& operator=(const LayoutGate&) = delete;

    // Admitted at once when laid out, else pending until a check after a frame finds it laid out.
    void add(GatedSelectable* selectable);
    // A pending one is only forgotten; any other is withdrawn.
    void remove(GatedSelectable* selectable);
    // Forgets the pending ones and stops checking; admitted ones stay with their target.
    void dispose();

    const QList<GatedSelectable*>& pending() const { return pending_; }

private:
    void scheduleRecheck();
    void recheck();

    Callback admit_;
    Callback withdraw_;
    FrameScheduler& scheduler_;
    QList<GatedSelectable*> pending_;
    bool recheckScheduled_ = false;
    bool disposed_ = false;
    // Drops a scheduled check when the gate goes away.
    QObject lifetime_;
};

// The registrar a gated scope hands down: pieces pass the gate into `admitted`, and admitted pieces
// are passed on to the target (the registrar above), which may change.
class LayoutGatedSelectionRegistrar final : public SelectionRegistrar {
public:
    explicit LayoutGatedSelectionRegistrar(FrameScheduler& scheduler);

    void add(GatedSelectable* selectable) override;
    void remove(GatedSelectable* selectable) override;

    SelectionRegistrar* target() const { return target_; }
    // Moves every admitted piece, in order, from the old target to the new one.
    void setTarget(SelectionRegistrar* target);
    const QList<GatedSelectable*>& admitted() const { return admitted_; }
    // None until the first add or remove.
    const LayoutGate* gate() const { return gate_.get(); }
    void dispose();

private:
    LayoutGate& ensureGate();
    void admit(GatedSelectable* selectable);
    void withdraw(GatedSelectable* selectable);

    FrameScheduler& scheduler_;
    std::unique_ptr<LayoutGate> gate_;
    QList<GatedSelectable*> admitted_;
    SelectionRegistrar* target_ = nullptr;
};

} // namespace varnel::vexa_kit
