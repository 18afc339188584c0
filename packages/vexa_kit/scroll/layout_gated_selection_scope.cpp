/*
 * Links a gated registrar to whatever registrar lies above and republishes the right one below.
 * Completion finds the link above, and its change signal reruns the same decision.
 */
#include "vexa_kit/scroll/layout_gated_selection_scope.h"

namespace varnel::vexa_kit {

LayoutGatedSelectionScope::LayoutGatedSelectionScope(QQuickItem* parent) : QQuickItem(parent), frames_(this) {}

LayoutGatedSelectionScope::~LayoutGatedSelectionScope()
{
    if (registrar_)
        registrar_->dispose();
}

LayoutGatedSelectionRegistrar& LayoutGatedSelectionScope::registrar()
{
    // The registrar keeps a reference to this scheduler, so setFrameScheduler() has to come before
    // the first call here.
    if (!registrar_)
        registrar_ = std::make_unique<LayoutGatedSelectionRegistrar>(frames_.scheduler());
    return *registrar_;
}

void LayoutGatedSelectionScope::componentComplete()
{
    QQuickItem::componentComplete();
    above_ = ScopeLink<SelectionRegistrarValue>::at(this);
    if (above_)
        connect(above_, &ScopeLinkBase::changed, this, &LayoutGatedSelectionScope::dependenciesChanged);
    dependenciesChanged();
}

SelectionRegistrar* LayoutGatedSelectionScope::parentRegistrar() const
{
    return above_ ? above_->value() : nullptr;
}

void LayoutGatedSelectionScope::dependenciesChanged()
{
    SelectionRegistrar* above = parentRegistrar();
    const bool aboveIsGated = dynamic_cast<LayoutGatedSelectionRegistrar*>(above) != nullptr;
    // The target is set before publishing, so items reacting to the publication find it in place.
    // Under a gated scope the own registrar gets no target, which keeps pieces from passing
    // through two gates.
    registrar().setTarget(aboveIsGated ? nullptr : above);
    published_.set(!above ? nullptr : aboveIsGated ? above : &registrar());
}

SelectionRegistrar* LayoutGatedSelectionScope::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<SelectionRegistrarValue>::nearest(item);
    return publication ? publication->value() : nullptr;
}

} // namespace varnel::vexa_kit
