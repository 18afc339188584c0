#include "vexa_core/size/core_component_size.h"

#include "vexa_core/base/failures.h"

namespace varnel::vexa_core::detail {

void throwEmptySizeTable()
{
    throw varnel::vexa_core::StateError(QStringLiteral("size table has no entry for any CoreComponentSize"));
}

} // namespace varnel::vexa_core::detail
