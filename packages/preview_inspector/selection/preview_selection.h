#pragma once
// A widget picked in the previewed app, as the inspector assembled it. Its `valueId` is valid only
// for the inspector session that issued it; an app restart makes it meaningless.

#include "preview_inspector/selection/preview_bounds.h"
#include "preview_inspector/selection/preview_path_node.h"
#include "preview_inspector/selection/preview_source_location.h"

#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::preview_inspector {

struct PreviewSelection {
    QString valueId;
    QString widgetType;
    // At most 200 code points.
    std::optional<QString> text;
    // Set only for the project's own widgets.
    std::optional<PreviewSourceLocation> location;
    // Project ancestors, outermost first, ending with the widget itself; empty for other widgets.
    QList<PreviewPathNode> path;
    std::optional<PreviewBounds> bounds;
    bool isProject = false;
    // The type actually clicked, when a project ancestor stands in for it.
    std::optional<QString> substitutedFrom;

    // "PreviewSelection(<type>[ @ <location>][ (← <from>)][ \"<text>\"], path <n>)"
    QString toString() const;
    bool operator==(const PreviewSelection&) const = default;
};

size_t qHash(const PreviewSelection& selection, size_t seed = 0);
void PrintTo(const PreviewSelection& selection, std::ostream* out);

} // namespace varnel::preview_inspector
