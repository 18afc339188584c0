/*
 * Builds the failure text from the owner's name and a fixed ending.
 */
#include "base/lifetime.h"

namespace varnel {

ObjectDestroyedError::ObjectDestroyedError(const QString& owner)
    : StateError(owner + QStringLiteral(" was destroyed before this work finished"))
{
}

} // namespace varnel
