/*
 * Builds publication states from small value helpers and feeds them to the code under test through
 * a port that does no real work. A test starts from a bare state, layers a draft or a published
 * snapshot on it, and queues the result in the list of the operation that should return it. Load,
 * prepare, publish and revoke record the call first and then share one coroutine that takes the
 * front answer, waits if it is held, and returns the state or throws. Opening and copying an
 * address have no queue; plain flags decide how they end.
 */
#pragma once
// A publication port that answers from a script: each operation takes the next scripted answer (a
// state, a failure, or either held until the test releases it) and records what it was sent.

#include "renewal_app/knowledge/publication/knowledge_publication_port.h"

#include "base/completer.h"
#include "base/failures.h"

#include <QList>
#include <memory>

namespace varnel::renewal_app::testing {

inline const QString kPublicationUser = QStringLiteral("user-1");
inline const QString kPublicationWorkspace = QString(48, u'a');
inline const QString kPublicationProject = QStringLiteral("project-identity-0001");

inline QString publicationKey(char digit) { return QString(48, QChar::fromLatin1(digit)); }

inline KnowledgePublicationDocument offeredDocument(const QString& id, const QString& title, bool internal = false)
{
    return {.id = id, .title = title, .content = title + QStringLiteral(" 본문"), .internalRecommended = internal};
}

inline KnowledgePublicationSnapshot snapshotOf(const QList<KnowledgePublicationDocument>& documents, bool withIds,
                                               qint64 redactions = 0, const QString& projectName = QStringLiteral("알파"))
{
    KnowledgePublicationSnapshot snapshot{.projectName = projectName, .redactions = redactions};
    // Taken by value because it is edited: the recommendation flag is always cleared, and the id
    // goes too unless withIds is set. The caller's list stays as it was.
    for (KnowledgePublicationDocument document : documents) {
        document.internalRecommended = false;
        if (!withIds)
            document.id.reset();
        snapshot.documents.append(document);
    }
    return snapshot;
}

inline KnowledgePublicationState publicationState(qint64 version)
{
    return {.userId = kPublicationUser, .workspaceId = kPublicationWorkspace, .projectId = kPublicationProject, .version = version};
}

// The draft keeps its document ids and gets the default project name of snapshotOf. The version
// stays as passed in, so a caller that wants a newer one must set it.
inline KnowledgePublicationState withDraft(KnowledgePublicationState state, const QList<KnowledgePublicationDocument>& documents,
                                           const QString& draftKey, Timestamp expiresAt, qint64 redactions = 0)
{
    state.draft = snapshotOf(documents, true, redactions);
    state.draftKey = draftKey;
    state.draftExpiresAt = expiresAt;
    return state;
}

inline KnowledgePublicationState withPublished(KnowledgePublicationState state, const KnowledgePublicationSnapshot& published,
                                               QUrl address = QUrl(QStringLiteral("https://kb.example.test/desktop/knowledge/")
                                                                   + publicationKey('b')))
{
    state.publicUrl = std::move(address);
    state.published = published;
    // The line above keeps the project name and redaction count; only the documents are rebuilt,
    // without ids, so a draft's snapshot can be passed in directly.
    state.published->documents = snapshotOf(published.documents, false, published.redactions).documents;
    return state;
}

class ScriptedPublicationPort final : public KnowledgePublicationPort {
public:
    // An empty state means failure. The hold is independent of it, so a held failure is a hold
    // with no state.
    struct Answer {
        std::optional<KnowledgePublicationState> state;
        // Released by the test; until then the call waits.
        std::shared_ptr<Completer<void>> hold;
    };
    static Answer answer(KnowledgePublicationState state) { return {std::move(state), nullptr}; }
    static Answer failure() { return {}; }

    struct Prepared {
        QString projectName;
        QList<KnowledgePublicationDocument> documents;
        qint64 expectedVersion = 0;
        QString requestKey;
    };

    QList<Answer> loads, prepares, publishes, revokes;
    int loadCalls = 0;
    QList<Prepared> prepareCalls;
    QList<std::pair<qint64, QString>> publishCalls;
    QList<qint64> revokeCalls;
    QList<QUrl> opened, copied;
    bool current = true;
    bool opens = true;
    bool copyFails = false;

    bool isCurrent() const override { return current; }
    QCoro::Task<KnowledgePublicationState> load() override
    {
        // A QCoro task runs at once up to its first suspension, so the count rises at the call
        // even while the answer is held.
        ++loadCalls;
        co_return co_await next(loads);
    }
    QCoro::Task<KnowledgePublicationState> prepare(QString projectName, QList<KnowledgePublicationDocument> documents,
                                                    qint64 expectedVersion, QString requestKey) override
    {
        prepareCalls.append({projectName, documents, expectedVersion, requestKey});
        co_return co_await next(prepares);
    }
    QCoro::Task<KnowledgePublicationState> publish(qint64 version, QString draftKey) override
    {
        publishCalls.append({version, draftKey});
        co_return co_await next(publishes);
    }
    QCoro::Task<KnowledgePublicationState> revoke(qint64 version) override
    {
        revokeCalls.append(version);
        co_return co_await next(revokes);
    }
    QCoro::Task<bool> open(QUrl url) override
    {
        opened.append(url);
        co_return opens;
    }
    QCoro::Task<void> copy(QUrl url) override
    {
        // A failed copy throws before the address is recorded, whereas open records the address
        // even when it returns false.
        if (copyFails)
            throw StateError(QStringLiteral("no clipboard"));
        copied.append(url);
        co_return;
    }
    void close() override { current = false; }

private:
    static QCoro::Task<KnowledgePublicationState> next(QList<Answer>& script)
    {
        if (script.isEmpty())
            throw StateError(QStringLiteral("unscripted call"));
        // Leaves the queue before the wait, so a second call made meanwhile gets the next answer.
        // The local copy also keeps the completer alive while suspended.
        const Answer taken = script.takeFirst();
        if (taken.hold)
            co_await taken.hold->future();
        if (!taken.state)
            throw StateError(QStringLiteral("scripted failure"));
        co_return *taken.state;
    }
};

} // namespace varnel::renewal_app::testing
