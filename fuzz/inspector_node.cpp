// The widget inspector's nodes as the previewed app sends them: parsed with children, and placed
// against a project root. Whatever JSON arrives, the parse answers a node or nothing.
#include "base/failures.h"
#include "base/json.h"
#include "preview_inspector/session/inspector_node.h"
#include "preview_inspector/session/project_paths.h"

#include <cstdint>
#include <functional>

using namespace varnel;
using namespace varnel::preview_inspector;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Json json;
    try {
        json = parseJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const FormatError&) {
        return 0;
    }
    static const ProjectPaths paths(QStringLiteral("/p"));
    const std::optional<InspectorNode> node = InspectorNode::tryParse(json, true);
    if (!node)
        return 0;
    const std::function<void(const InspectorNode&)> visit = [&](const InspectorNode& n) {
        if (n.valueId.isEmpty())
            __builtin_trap();
        (void)paths.relativize(n.file);
        for (const InspectorNode& child : n.children)
            visit(child);
    };
    visit(*node);
    return 0;
}
