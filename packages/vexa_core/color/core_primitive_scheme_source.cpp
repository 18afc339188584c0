/*
 * Feeds one shared palette to the mapping function for the requested brightness and contrast.
 */
#include "vexa_core/color/core_primitive_scheme_source.h"

#include <QHashFunctions>

namespace varnel::vexa_core {

CorePrimitiveSchemeSource::CorePrimitiveSchemeSource(std::shared_ptr<const PrimitiveColors> primitives,
                                                     CoreSemanticMappingSet mappings)
    : primitives_(std::move(primitives)), mappings_(mappings)
{
}

// Each of the four reads dereferences the palette unchecked, so the source must be built with a
// non-null pointer.
CoreColorScheme CorePrimitiveSchemeSource::light() const { return mappings_.light(*primitives_); }
CoreColorScheme CorePrimitiveSchemeSource::dark() const { return mappings_.dark(*primitives_); }
CoreColorScheme CorePrimitiveSchemeSource::highContrastLight() const { return mappings_.highContrastLight(*primitives_); }
CoreColorScheme CorePrimitiveSchemeSource::highContrastDark() const { return mappings_.highContrastDark(*primitives_); }

size_t qHash(const CorePrimitiveSchemeSource& source, size_t seed)
{
    // Hashes the palette's address and not its colours, in line with operator==, which compares
    // the pointers.
    return qHashMulti(seed, quintptr(source.primitives().get()), qHash(source.mappings()));
}

} // namespace varnel::vexa_core
