#pragma once
// A scheme source over one primitive palette and a set of semantic mappings. Nothing is cached: every
// read runs the mapping again. Equal to another source over the very same palette and equal mappings.

#include "vexa_core/color/core_scheme_source.h"
#include "vexa_core/color/core_semantic_mapping_set.h"
#include "vexa_core/color/primitive_colors.h"

#include <memory>

namespace varnel::vexa_core {

class CorePrimitiveSchemeSource : public CoreSchemeSource {
public:
    CorePrimitiveSchemeSource(std::shared_ptr<const PrimitiveColors> primitives, CoreSemanticMappingSet mappings);

    const std::shared_ptr<const PrimitiveColors>& primitives() const { return primitives_; }
    const CoreSemanticMappingSet& mappings() const { return mappings_; }

    CoreColorScheme light() const override;
    CoreColorScheme dark() const override;
    CoreColorScheme highContrastLight() const override;
    CoreColorScheme highContrastDark() const override;

    bool operator==(const CorePrimitiveSchemeSource& other) const
    {
        return primitives_ == other.primitives_ && mappings_ == other.mappings_;
    }

private:
    std::shared_ptr<const PrimitiveColors> primitives_;
    CoreSemanticMappingSet mappings_;
};

size_t qHash(const CorePrimitiveSchemeSource& source, size_t seed = 0);

} // namespace varnel::vexa_core
