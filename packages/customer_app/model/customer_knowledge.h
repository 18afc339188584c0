#pragma once
// The four knowledge documents of one customer app, as the service sends them: several values as
// texts, and the documents as the JSON text of a list. A reply that breaks a rule is refused whole.

#include "base/json.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace varnel::customer_app {

struct CustomerKnowledgeDocument {
    // "overview", "usage", "rules" or "staff".
    QString id;
    QString title;
    QString summary;
    QString content;
    bool outdated = false;
    bool published = false;

    // Fails with "Invalid knowledge document" for another id or a published staff document.
    static CustomerKnowledgeDocument fromJson(const Json& object);
    // The staff document is for the company only and is never published.
    bool internal() const { return id == u"staff"; }
    bool empty() const { return content.trimmed().isEmpty(); }
    bool operator==(const CustomerKnowledgeDocument&) const = default;
};

struct CustomerKnowledge {
    QString projectId;
    qint64 version = 0;
    bool canWrite = false;
    std::optional<QString> sourceRevisionId;
    std::optional<QUrl> publicUrl;
    QList<CustomerKnowledgeDocument> documents;

    // Fails with "Invalid knowledge response"; a version that is no number with the number
    // parser's "Invalid number: <text>".
    static CustomerKnowledge fromJson(const Json& object);
    bool operator==(const CustomerKnowledge&) const = default;
};

} // namespace varnel::customer_app
