/*
 * Holds the one throw behind the header's size lookup, so the template itself needs no error code.
 */
#include "vexa_core/size/core_component_size.h"

#include "base/failures.h"

namespace varnel::vexa_core::detail {

void throwEmptySizeTable()
{
    throw varnel::StateError(QStringLiteral("size table has no entry for any CoreComponentSize"));
}

} // namespace varnel::vexa_core::detail
