#pragma once
// How the knowledge views publish a project's documents: everything they send to the hosted service
// and open or copy goes through one port, which the application binds to a user, a team workspace
// and a project, so the views never decide where a publication lands.

#include "renewal_app/knowledge/publication/knowledge_publication_document.h"
#include "renewal_app/knowledge/publication/knowledge_publication_state.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

namespace varnel::renewal_app {

// Every asynchronous call fails (throws) when the port is not current before, during or after it,
// and answers only a state whose user, workspace and project are the port's own.
class KnowledgePublicationPort {
public:
    virtual ~KnowledgePublicationPort() = default;
    virtual bool isCurrent() const = 0;
    virtual QCoro::Task<KnowledgePublicationState> load() = 0;
    virtual QCoro::Task<KnowledgePublicationState> prepare(QString projectName, QList<KnowledgePublicationDocument> documents,
                                                            qint64 expectedVersion, QString requestKey) = 0;
    virtual QCoro::Task<KnowledgePublicationState> publish(qint64 version, QString draftKey) = 0;
    virtual QCoro::Task<KnowledgePublicationState> revoke(qint64 version) = 0;
    // Whether the address was handed to something that opens it.
    virtual QCoro::Task<bool> open(QUrl url) = 0;
    virtual QCoro::Task<void> copy(QUrl url) = 0;
    virtual void close() = 0;
};

} // namespace varnel::renewal_app
