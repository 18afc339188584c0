/*
 * Publishes a callback and, on an activation, runs the one held by the scope nearest to the item;
 * until setCallback replaces it, that callback emits the scope's own signal.
 */
#include "vexa_kit/interaction/clickable_activation_scope.h"

namespace varnel::vexa_kit {

ClickableActivationScope::ClickableActivationScope(QQuickItem* parent)
    : QQuickItem(parent),
      published_(this, std::make_shared<const std::function<void()>>([this] { emit activated(); }))
{
}

void ClickableActivationScope::setCallback(ClickableActivationValue::Value callback)
{
    published_.set(std::move(callback));
}

void ClickableActivationScope::activate(QQuickItem* item)
{
    auto* scope = ScopePublication<ClickableActivationValue>::nearest(item);
    // The shared pointer and the function inside it can each be empty, so both are tested before
    // the call.
    if (scope && scope->value() && *scope->value())
        (*scope->value())();
}

} // namespace varnel::vexa_kit
