/*
 * Reduces a selection to the parts that can be matched after a restart, dropping its id, text and
 * bounds, and gives the result its text and hash.
 */
#include "preview_inspector/selection/preview_resolve_query.h"

#include <QHashFunctions>

namespace varnel::preview_inspector {

std::optional<PreviewResolveQuery> PreviewResolveQuery::fromSelection(const PreviewSelection& selection)
{
    if (!selection.location)
        return std::nullopt;
    PreviewResolveQuery query{.widgetType = selection.widgetType, .location = *selection.location};
    // The order is kept, outermost first, so for a project widget the last entry is its own type.
    for (const PreviewPathNode& node : selection.path)
        query.pathTypes.append(node.widgetType);
    return query;
}

QString PreviewResolveQuery::toString() const
{
    return QStringLiteral("PreviewResolveQuery(") + widgetType + QStringLiteral(" @ ") + location.toString() + QLatin1Char(')');
}

size_t qHash(const PreviewResolveQuery& query, size_t seed)
{
    // The range hash depends on order, as the list comparison in equality does; toString() shows
    // no path types.
    return qHashMulti(seed, query.widgetType, qHash(query.location), qHashRange(query.pathTypes.begin(), query.pathTypes.end()));
}

void PrintTo(const PreviewResolveQuery& query, std::ostream* out)
{
    *out << query.toString().toStdString();
}

} // namespace varnel::preview_inspector
