#pragma once
// One project widget on the way from the app's root to a picked widget.

#include "preview_inspector/selection/preview_source_location.h"

#include <QString>
#include <optional>
#include <ostream>

namespace varnel::preview_inspector {

struct PreviewPathNode {
    QString valueId;
    QString widgetType;
    std::optional<PreviewSourceLocation> location;

    // "PreviewPathNode(<widgetType>)", with " @ <location>" before the parenthesis when there is one.
    QString toString() const;
    bool operator==(const PreviewPathNode&) const = default;
};

size_t qHash(const PreviewPathNode& node, size_t seed = 0);
void PrintTo(const PreviewPathNode& node, std::ostream* out);

} // namespace varnel::preview_inspector
