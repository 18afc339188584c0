#pragma once
// The filter is a toggle group in other words: its style becomes a toggle-group style and its options
// become toggle-group options, one for one and in order.

#include "vexa_core/component/contracts/filter/core_filter_style.h"

#include <QVariantList>
#include <optional>

namespace varnel::vexa_kit {

struct ResolvedFilter {
    vexa_core::CoreToggleGroupStyle toggleGroupStyle;
    bool operator==(const ResolvedFilter&) const = default;
};

// There is no theme entry for filters: the chain is the caller's style alone.
ResolvedFilter resolveFilter(const std::optional<vexa_core::CoreFilterStyle>& style);

// Options as QML gives them ({value, label, icon, showLabel}) as toggle-group options: the same value,
// label and icon; `showLabel` absent is true, false makes the option icon-only in its place.
QVariantList filterToggleGroupItems(const QVariantList& options);

} // namespace varnel::vexa_kit
