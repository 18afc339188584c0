/*
 * Holds selectables back until they have a layout, then passes them to a registrar. The gate sorts
 * pieces into admitted at once or pending, and a post-frame check admits pending ones as they
 * become ready. The registrar wraps a lazily made gate, whose callbacks maintain the admitted list
 * and tell the current target.
 */
#include "vexa_kit/scroll/layout_gate.h"

namespace varnel::vexa_kit {

bool itemHasBeenLaidOut(const QQuickItem* item)
{
    // One positive side is enough: an item 100 wide and 0 high counts as laid out.
    return item && (item->width() > 0 || item->height() > 0);
}

LayoutGate::LayoutGate(Callback admit, Callback withdraw, FrameScheduler& scheduler)
    : admit_(std::move(admit)), withdraw_(std::move(withdraw)), scheduler_(scheduler)
{
}

void LayoutGate::add(GatedSelectable* selectable)
{
    if (selectable->hasBeenLaidOut()) {
        admit_(selectable);
        return;
    }
    if (!pending_.contains(selectable))
        pending_.append(selectable);
    scheduleRecheck();
}

void LayoutGate::remove(GatedSelectable* selectable)
{
    if (pending_.removeAll(selectable) > 0)
        return;
    withdraw_(selectable);
}

void LayoutGate::dispose()
{
    disposed_ = true;
    pending_.clear();
}

void LayoutGate::scheduleRecheck()
{
    if (recheckScheduled_)
        return;
    recheckScheduled_ = true;
    // One check is queued at a time, and lifetime_ ties it to the gate because the lambda captures
    // this.
    scheduler_.addPostFrameCallbackWithoutFrame(&lifetime_, [this] { recheck(); });
}

void LayoutGate::recheck()
{
    // Cleared first, so an add() made from admit_ or the call at the end can queue the next check.
    recheckScheduled_ = false;
    if (disposed_)
        return;
    QList<GatedSelectable*> ready;
    for (GatedSelectable* selectable : std::as_const(pending_)) {
        if (selectable->hasBeenLaidOut())
            ready.append(selectable);
    }
    // Ready pieces leave pending_ before admit_ runs, so a remove() made from that callback
    // withdraws the piece instead of merely forgetting it. Iterating over the separate list also
    // lets callbacks change pending_.
    for (GatedSelectable* selectable : std::as_const(ready))
        pending_.removeAll(selectable);
    for (GatedSelectable* selectable : std::as_const(ready))
        admit_(selectable);
    if (!pending_.isEmpty())
        scheduleRecheck();
}

LayoutGatedSelectionRegistrar::LayoutGatedSelectionRegistrar(FrameScheduler& scheduler) : scheduler_(scheduler) {}

LayoutGate& LayoutGatedSelectionRegistrar::ensureGate()
{
    if (!gate_)
        gate_ = std::make_unique<LayoutGate>([this](GatedSelectable* s) { admit(s); },
                                             [this](GatedSelectable* s) { withdraw(s); }, scheduler_);
    return *gate_;
}

void LayoutGatedSelectionRegistrar::add(GatedSelectable* selectable)
{
    ensureGate().add(selectable);
}

void LayoutGatedSelectionRegistrar::remove(GatedSelectable* selectable)
{
    ensureGate().remove(selectable);
}

void LayoutGatedSelectionRegistrar::setTarget(SelectionRegistrar* target)
{
    if (target == target_)
        return;
    // target_ is switched before the loop, so a call to target() from either registrar already
    // sees the new one.
    SelectionRegistrar* old = std::exchange(target_, target);
    for (GatedSelectable* selectable : std::as_const(admitted_)) {
        if (old)
            old->remove(selectable);
        if (target_)
            target_->add(selectable);
    }
}

void LayoutGatedSelectionRegistrar::dispose()
{
    if (gate_)
        gate_->dispose();
}

void LayoutGatedSelectionRegistrar::admit(GatedSelectable* selectable)
{
    if (!admitted_.contains(selectable))
        admitted_.append(selectable);
    if (target_)
        target_->add(selectable);
}

void LayoutGatedSelectionRegistrar::withdraw(GatedSelectable* selectable)
{
    // A piece that was not admitted was not passed to the target by admit(), so there is nothing
    // to undo.
    if (admitted_.removeAll(selectable) == 0)
        return;
    if (target_)
        target_->remove(selectable);
}

} // namespace varnel::vexa_kit
