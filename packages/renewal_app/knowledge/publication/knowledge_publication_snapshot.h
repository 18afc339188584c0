#pragma once
// One bundle of knowledge documents as the hosted service holds it: the draft under review or the
// published bundle.

#include "base/json.h"
#include "renewal_app/knowledge/publication/knowledge_publication_document.h"

#include <QList>
#include <QString>

namespace varnel::renewal_app {

struct KnowledgePublicationSnapshot {
    QString projectName;
    // 1 to 512, in the service's order.
    QList<KnowledgePublicationDocument> documents;
    // Passages the service masked in this bundle.
    qint64 redactions = 0;

    // Draft documents keep their ids, which must be unique and pass toRequest; published ones keep
    // none. FormatError "Invalid publication snapshot", "… document" or "… document count".
    static KnowledgePublicationSnapshot fromJson(const Json& value, bool isDraft);
    // Name, redactions and every document's title and content in order; ids are not compared.
    bool sameContent(const KnowledgePublicationSnapshot& other) const;
    bool operator==(const KnowledgePublicationSnapshot&) const = default;
};

} // namespace varnel::renewal_app
