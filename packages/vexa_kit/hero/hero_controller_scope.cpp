/*
 * Lets an item find the hero controller published above it: maybeOf asks ScopeTree for the nearest
 * item that casts to this scope type and returns its controller, which may itself be null.
 */
#include "vexa_kit/hero/hero_controller_scope.h"

#include "vexa_kit/theme/scope_tree.h"

namespace varnel::vexa_kit {

HeroControllerScope::HeroControllerScope(QQuickItem* parent) : QQuickItem(parent) {}

void HeroControllerScope::setController(HeroController* controller)
{
    if (controller == controller_)
        return;
    controller_ = controller;
    emit controllerChanged();
}

HeroController* HeroControllerScope::maybeOf(QQuickItem* item)
{
    auto* scope = qobject_cast<HeroControllerScope*>(
            ScopeTree::nearest(item, [](QQuickItem* at) { return qobject_cast<HeroControllerScope*>(at) != nullptr; }));
    return scope ? scope->controller() : nullptr;
}

} // namespace varnel::vexa_kit
