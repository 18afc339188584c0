#pragma once
// A widget as the app's inspector describes it in JSON, read leniently: the app is outside code, so
// a malformed node is dropped (null) rather than raised.

#include "base/json.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnel::preview_inspector {

struct InspectorNode {
    // Never empty.
    QString valueId;
    QString widgetType;
    bool createdByLocalProject = false;
    // The creation file as a URI.
    std::optional<QString> file;
    std::optional<int> line;
    std::optional<int> column;
    // Empty unless parsed with children.
    QList<InspectorNode> children;

    // Null unless `json` is a map with a non-empty string "valueId"; a "creationLocation" whose "file"
    // is neither a string nor null fails the whole node. Children that do not parse are dropped.
    static std::optional<InspectorNode> tryParse(const Json& json, bool withChildren = false);
    bool operator==(const InspectorNode&) const = default;
};

} // namespace varnel::preview_inspector
