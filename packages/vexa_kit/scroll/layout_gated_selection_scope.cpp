#include "vexa_kit/scroll/layout_gated_selection_scope.h"

#include "vexa_kit/app/vexa_kit_services.h"

namespace varnel::vexa_kit {

LayoutGatedSelectionScope::LayoutGatedSelectionScope(QQuickItem* parent) : QQuickItem(parent) {}

LayoutGatedSelectionScope::~LayoutGatedSelectionScope()
{
    if (registrar_)
        registrar_->dispose();
}

void LayoutGatedSelectionScope::setFrameScheduler(FrameScheduler* scheduler)
{
    scheduler_ = scheduler;
}

LayoutGatedSelectionRegistrar& LayoutGatedSelectionScope::registrar()
{
    if (!registrar_) {
        if (!scheduler_)
            scheduler_ = VexaKitServices::of(this).frameScheduler();
        if (!scheduler_) {
            ownScheduler_ = std::make_unique<FrameScheduler>();
            scheduler_ = ownScheduler_.get();
        }
        registrar_ = std::make_unique<LayoutGatedSelectionRegistrar>(*scheduler_);
    }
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
    registrar().setTarget(aboveIsGated ? nullptr : above);
    published_.set(!above ? nullptr : aboveIsGated ? above : &registrar());
}

SelectionRegistrar* LayoutGatedSelectionScope::maybeOf(QQuickItem* item)
{
    auto* publication = ScopePublication<SelectionRegistrarValue>::nearest(item);
    return publication ? publication->value() : nullptr;
}

} // namespace varnel::vexa_kit
