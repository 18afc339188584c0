#pragma once
// What the host builds the knowledge page with: the project root, the way back, a trace to show,
// the publication port, the registry's name of the project and the way to open a source file.

#include "knowledge_graph/trace/knowledge_trace.h"
#include "renewal_app/knowledge/publication/knowledge_publication_port.h"

#include <functional>
#include <memory>
#include <optional>

namespace varnel::renewal_app {

// A trace handed to the page to show; the serial number tells a new request from a repeated one.
struct KnowledgeTraceToShow {
    qint64 serial = 0;
    knowledge_graph::KnowledgeTrace trace;
    bool operator==(const KnowledgeTraceToShow&) const = default;
};

struct KnowledgePageInputs {
    std::optional<QString> root;
    std::function<void()> back;
    std::optional<KnowledgeTraceToShow> trace;
    // None: publishing is unavailable.
    std::shared_ptr<KnowledgePublicationPort> port;
    std::optional<QString> projectName;
    // (root-relative path, line); absent without a root.
    std::function<void(QString, int)> openSource;
};

} // namespace varnel::renewal_app
