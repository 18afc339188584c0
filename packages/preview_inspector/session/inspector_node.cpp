/*
 * Builds a node, and on request its subtree, from inspector JSON. tryParse insists on the id, then
 * fills the other fields through small readers that answer null or a fallback for a missing or
 * wrongly typed value. Children go through tryParse again, so the same rules hold at each level.
 */
#include "preview_inspector/session/inspector_node.h"

#include <cmath>
#include <limits>

namespace varnel::preview_inspector {

namespace {

std::optional<int> leniently(const Json& value)
{
    if (value.is_number_integer()) {
        // Unsigned values are read as such: 18446744073709551615 would turn into -1 as qint64 and
        // pass the range test below.
        if (value.is_number_unsigned()) {
            const auto n = value.get<quint64>();
            return n <= quint64(std::numeric_limits<int>::max()) ? std::optional<int>(int(n)) : std::nullopt;
        }
        const auto n = value.get<qint64>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(n);
    }
    if (value.is_number_float()) {
        // Truncation comes before the range test, so 12.9 gives 12 and 2147483647.5 still fits.
        // The test must precede the cast, which is undefined for a double outside the range of
        // int.
        const double truncated = std::trunc(value.get<double>());
        if (!std::isfinite(truncated) || truncated < std::numeric_limits<int>::min() || truncated > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(truncated);
    }
    if (value.is_string()) {
        bool ok = false;
        const int n = fromStd(value.get<std::string>()).trimmed().toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }
    return std::nullopt;
}

// The pointer leads into `map` and is good only while that lives.
const Json* member(const Json& map, const char* key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &*found;
}

std::optional<QString> nonEmptyText(const Json& map, const char* key)
{
    const Json* value = member(map, key);
    if (!value || !value->is_string() || value->get_ref<const std::string&>().empty())
        return std::nullopt;
    return fromStd(value->get_ref<const std::string&>());
}

// The runtime type when given; else the description without a key suffix ("Foo-[<'k'>]" → "Foo"),
// unless the description is nothing but such a suffix.
QString typeName(const Json& map)
{
    if (auto runtime = nonEmptyText(map, "widgetRuntimeType"))
        return *runtime;
    if (auto description = nonEmptyText(map, "description")) {
        // indexOf gives 3 for "Foo-[<'k'>]", 0 for a bare suffix and -1 without one; the last two
        // keep the whole description.
        const qsizetype cut = description->indexOf(QStringLiteral("-["));
        return cut >= 1 ? description->left(cut) : *description;
    }
    return QStringLiteral("Widget");
}

} // namespace

std::optional<InspectorNode> InspectorNode::tryParse(const Json& json, bool withChildren)
{
    if (!json.is_object())
        return std::nullopt;
    auto valueId = nonEmptyText(json, "valueId");
    if (!valueId)
        return std::nullopt;
    InspectorNode node{.valueId = std::move(*valueId), .widgetType = typeName(json)};
    if (const Json* location = member(json, "creationLocation"); location && location->is_object()) {
        if (const Json* file = member(*location, "file"); file && !file->is_null()) {
            if (!file->is_string())
                return std::nullopt;
            node.file = fromStd(file->get_ref<const std::string&>());
        }
        // An unreadable line or column is left null and the node stays.
        if (const Json* line = member(*location, "line"))
            node.line = leniently(*line);
        if (const Json* column = member(*location, "column"))
            node.column = leniently(*column);
    }
    const Json* local = member(json, "createdByLocalProject");
    // Only a JSON true counts; the text "true" reads as false.
    node.createdByLocalProject = local && local->is_boolean() && local->get<bool>();
    if (withChildren) {
        if (const Json* children = member(json, "children"); children && children->is_array()) {
            node.children.reserve(qsizetype(children->size()));
            for (const Json& child : *children) {
                // A dropped child takes its own subtree with it; its siblings keep their order.
                if (auto parsed = tryParse(child, true))
                    node.children.append(std::move(*parsed));
            }
        }
    }
    return node;
}

} // namespace varnel::preview_inspector
