/*
 * Hashes a mapping set by the addresses of its five functions, so sets that compare equal, naming
 * the same functions, also hash alike.
 */
#include "vexa_core/color/core_semantic_mapping_set.h"

#include <QHashFunctions>

namespace varnel::vexa_core {

namespace {

template <class Function>
quintptr address(Function function)
{
    return reinterpret_cast<quintptr>(function);
}

} // namespace

size_t qHash(const CoreSemanticMappingSet& set, size_t seed)
{
    return qHashMulti(seed, address(set.light), address(set.dark), address(set.highContrastLight),
                      address(set.highContrastDark), address(set.raiseContrast));
}

} // namespace varnel::vexa_core
