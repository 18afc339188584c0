/*
 * Hashes a table size from its kind and its number, in step with the variant's equality.
 */
#include "vexa_core/component/contracts/table/core_table_size.h"

#include <QHashFunctions>

namespace varnel::vexa_core {

size_t qHash(const CoreTableSize& size, size_t seed)
{
    const double value = std::visit(
            [](const auto& kind) {
                // Intrinsic sizes have no value and count as 0.0; the index still separates them
                // from fixed 0, as (2, 0.0) against (1, 0.0).
                if constexpr (requires { kind.value; })
                    return kind.value;
                else
                    return 0.0;
            },
            size);
    return qHashMulti(seed, size.index(), value);
}

} // namespace varnel::vexa_core
