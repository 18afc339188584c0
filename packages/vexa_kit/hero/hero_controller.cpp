/*
 * Stores the factory that createRectTween calls for each new flight path.
 */
#include "vexa_kit/hero/hero_controller.h"

namespace varnel::vexa_kit {

HeroController::HeroController(RectTweenFactory factory, QObject* parent) : QObject(parent), factory_(std::move(factory))
{
}

} // namespace varnel::vexa_kit
