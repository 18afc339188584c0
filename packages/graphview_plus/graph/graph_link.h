#pragma once
// The caller's description of an edge, by node ids; `GraphController::setGraph` turns the links
// whose two ends exist into edges.

#include <QString>
#include <ostream>

namespace varnel::graphview_plus {

struct GraphLink {
    QString source;
    QString target;

    bool operator==(const GraphLink& other) const = default;
    QString toString() const;
};

size_t qHash(const GraphLink& link, size_t seed = 0);
void PrintTo(const GraphLink& link, std::ostream* out);

} // namespace varnel::graphview_plus
