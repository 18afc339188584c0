#pragma once
// The app state's owner of the managed agent sessions of one scope. It makes the host, opens one
// file bridge per project root and runs every managed write of a root inside that root's mutation
// lane, so managed writes never interleave with human edits. Roots are canonical (links resolved)
// everywhere: in every map and set and in the project of every conversation and request.
//
// Coroutines of this object may still be suspended when the app state disposes it; each one checks
// the disposed flag and a QPointer to itself after every co_await before it touches the object.

#include "core/contract/agent_request.h"
#include "project_builder_app/managed/managed_agent_parts.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

#include "base/async.h"

namespace varnel::app {

// A file a responding session is writing, and who writes it.
struct ManagedEditingFile {
    QString path;
    QString provider;
    bool operator==(const ManagedEditingFile&) const = default;
};

class ManagedWorkspaceSessions : public QObject {
    Q_OBJECT
    Q_PROPERTY(int writesInProgress READ writesInProgress NOTIFY changed)
public:
    using Conversation = std::shared_ptr<project_builder_app::ManagedAgentConversation>;
    using Bridge = std::shared_ptr<project_builder_app::ManagedAgentFileBridge>;
    using Context = project_builder_app::ManagedAgentRequestContext;

    // The owner label of managed sessions shown to the user.
    static const QString ownerLabel;

    ManagedWorkspaceSessions(std::function<bool()> localAllowed, QString managedOwner,
                             std::function<QCoro::Task<void>(Context)> requireManagedAccess,
                             project_builder_app::ManagedBeforeWrite beforeManagedWrite,
                             std::shared_ptr<core::AgentRuntime> runtime,
                             std::function<bool()> unmanagedBusy,
                             project_builder_app::ManagedAgentParts parts = project_builder_app::ManagedAgentParts::program(),
                             QObject* parent = nullptr);
    ~ManagedWorkspaceSessions() override;

    // The absolute path with every symbolic link resolved; FileSystemError when it cannot be resolved.
    static QString canonicalRoot(const QString& root);
    // The same key, or the normalised absolute path when resolving fails (a folder removed while it
    // was open still has to be closed).
    static QString keyOf(const QString& root);

    project_builder_app::ManagedAgentHost& host() const { return *host_; }

    QCoro::Task<Conversation> start(std::optional<project_builder_app::ManagedEditorContext> editorContext, QString root,
                                    QString prompt, project_builder_app::ManagedProviderKey providerKey,
                                    bool requireApproval);
    Conversation activeFor(const QString& root) const;
    // StateError, and nothing changes, unless exactly one conversation has the id.
    void select(const QString& conversationId);
    void showBuilder(const QString& root);
    Bridge bridgeFor(const project_builder_app::ManagedAgentConversation& conversation) const;
    QList<QString> ownedNames(const QString& root) const;
    QList<ManagedEditingFile> editingFiles(const QString& root) const;
    QCoro::Task<void> refresh();
    // Takes the root's sessions down; completes after the last write queued in the root's lane.
    QCoro::Task<void> closeProject(QString root);
    void finishedDeparture(const QString& root);
    QCoro::Task<void> close();
    void dispose();

    // The app state treats the sessions as writing while this is above 0.
    int writesInProgress() const { return writes_; }

signals:
    void changed();

private:
    struct Opening {
        varnel::SharedOperation<Bridge> operation;
        quint64 number = 0;
    };
    using Self = QPointer<ManagedWorkspaceSessions>;

    static bool gone(const Self& self) { return !self || self->disposed_; }
    static QCoro::Task<void> handle(Self self, Context context, std::shared_ptr<core::AgentRequestBase> request);
    static QCoro::Task<Bridge> bridge(Self self, Context context);
    static QCoro::Task<Bridge> openBridge(Self self, Context context);
    using Write = std::function<QCoro::Task<core::FileEditResult>()>;
    static QCoro::Task<core::FileEditResult> exclusive(Self self, Context context, Write action);
    static QCoro::Task<core::FileEditResult> exclusiveStep(Self self, Context context, Write action);
    static QCoro::Task<void> stopRequests(Self self, Context context);
    // The root's bridge once its opening settled; null when there is none or the opening failed.
    static QCoro::Task<Bridge> settledBridge(Self self, QString root);

    bool blocksWrites(const QString& root) const;
    void notify();
    void forget(const QString& root, const Bridge& bridge);

    std::function<bool()> localAllowed_;
    QString owner_;
    project_builder_app::ManagedBeforeWrite beforeManagedWrite_;
    std::shared_ptr<core::AgentRuntime> runtime_;
    std::function<bool()> unmanagedBusy_;
    project_builder_app::ManagedAgentFileBridgeFactory makeBridge_;
    std::unique_ptr<project_builder_app::ManagedAgentHost> host_;

    QHash<QString, Opening> opening_;
    QHash<QString, Bridge> open_;
    QHash<QString, QString> selected_;
    QSet<QString> departing_;
    quint64 openings_ = 0;
    int writes_ = 0;
    bool closed_ = false;
    bool disposed_ = false;
};

} // namespace varnel::app
