#pragma once
// The knowledge page of a project, until the knowledge views land: it holds what the page is built
// with and shows nothing of its own, so the application's wiring can be built and checked now.

#include "knowledge_graph/trace/knowledge_trace.h"
#include "renewal_app/knowledge/publication/knowledge_publication_port.h"

#include <QQuickItem>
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

class KnowledgePage : public QQuickItem {
    Q_OBJECT
public:
    explicit KnowledgePage(KnowledgePageInputs inputs, QQuickItem* parent = nullptr);
    const KnowledgePageInputs& inputs() const { return inputs_; }

private:
    KnowledgePageInputs inputs_;
};

} // namespace varnel::renewal_app
