#pragma once
// What is needed to find a picked widget again in a restarted app, whose ids are all new: its type,
// its creation place and the types of its project ancestors.

#include "preview_inspector/selection/preview_selection.h"
#include "preview_inspector/selection/preview_source_location.h"

#include <QList>
#include <QString>
#include <optional>
#include <ostream>

namespace varnel::preview_inspector {

struct PreviewResolveQuery {
    QString widgetType;
    PreviewSourceLocation location;
    // The widget type of each path node, outermost first.
    QList<QString> pathTypes;

    // None for a selection without a location (nothing to find it by).
    static std::optional<PreviewResolveQuery> fromSelection(const PreviewSelection& selection);
    // "PreviewResolveQuery(<widgetType> @ <location>)"
    QString toString() const;
    bool operator==(const PreviewResolveQuery&) const = default;
};

size_t qHash(const PreviewResolveQuery& query, size_t seed = 0);
void PrintTo(const PreviewResolveQuery& query, std::ostream* out);

} // namespace varnel::preview_inspector
