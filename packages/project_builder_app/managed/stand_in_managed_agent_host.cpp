/*
 * Keeps managed conversations in memory without running an agent behind them. Starting one checks
 * the input, appends an idle conversation and announces the change; stopping or closing only marks
 * conversations as shut down, and they stay in the list. Closing refuses later starts, while
 * disposing also silences the change signal for good.
 */
#include "project_builder_app/managed/managed_agent_host.h"

#include "base/failures.h"

namespace varnel::project_builder_app {

namespace {

// The phase is derived from one flag: idle until the shutdown, stopped afterwards. Nothing sets
// the flag back, so a stopped conversation stays stopped.
class StandInConversation final : public ManagedAgentConversation {
public:
    StandInConversation(QString id, QString project) : id_(std::move(id)), project_(std::move(project)) {}
    QString id() const override { return id_; }
    QString project() const override { return project_; }
    ManagedAgentPhase phase() const override { return shutDown_ ? ManagedAgentPhase::stopped : ManagedAgentPhase::idle; }
    QList<ManagedPendingRequest> pendingRequests() const override { return {}; }
    bool startPending() const override { return false; }
    bool isShutDown() const override { return shutDown_; }
    quint64 requestGeneration() const override { return 0; }
    void shutDown() { shutDown_ = true; }

private:
    QString id_;
    QString project_;
    bool shutDown_ = false;
};

class StandInManagedAgentHost final : public ManagedAgentHost {
public:
    explicit StandInManagedAgentHost(ManagedAgentHostSetup setup) : setup_(std::move(setup)) {}

    QList<std::shared_ptr<ManagedAgentConversation>> conversations() const override
    {
        // The range constructor converts each pointer to the base type. The caller gets its own
        // list, but the conversations in it are shared with the host.
        return {conversations_.begin(), conversations_.end()};
    }
    QMap<ManagedProviderKey, core::AgentProvider> providers() const override { return {}; }
    void choose(ManagedProviderKey key) override
    {
        chosen_ = std::move(key);
        announce();
    }

    QCoro::Task<std::shared_ptr<ManagedAgentConversation>> start(std::optional<ManagedEditorContext>, QString project,
                                                                 QString prompt, bool) override
    {
        // The checks come before the counter is raised, so a refused start uses up no id and
        // announces nothing. Being thrown inside a coroutine, the errors reach the caller when it
        // awaits the task.
        if (closed_)
            throw StateError(QStringLiteral("The managed agent host is closed."));
        if (prompt.trimmed().isEmpty())
            throw StateError(QStringLiteral("The prompt is blank."));
        if (project.isEmpty())
            throw StateError(QStringLiteral("The project is empty."));
        // The counter is raised before use, so the first id is "managed-1". It never goes down, so
        // ids stay unique within this host even after a stop.
        auto conversation = std::make_shared<StandInConversation>(QStringLiteral("managed-%1").arg(++started_), project);
        conversations_.append(conversation);
        announce();
        co_return conversation;
    }

    QCoro::Task<void> stop(QString conversationId) override
    {
        // An unknown id or a conversation already shut down matches nothing, so a repeated stop is
        // harmless and emits no signal.
        for (const auto& conversation : std::as_const(conversations_)) {
            if (conversation->id() == conversationId && !conversation->isShutDown()) {
                conversation->shutDown();
                announce();
            }
        }
        co_return;
    }

    QCoro::Task<void> close() override
    {
        // Set before the announcement, so a listener that reacts by starting a session is refused.
        closed_ = true;
        for (const auto& conversation : std::as_const(conversations_))
            conversation->shutDown();
        announce();
        co_return;
    }

    // Shuts down as close does, but without a task to await and without a signal. The
    // conversations are marked before the flag that silences announcements is set.
    void dispose() override
    {
        closed_ = true;
        for (const auto& conversation : std::as_const(conversations_))
            conversation->shutDown();
        disposed_ = true;
    }

    QCoro::Task<void> refreshProviders() override { co_return; }

private:
    // The one way to the change signal. After disposal it does nothing, so a late choose, stop or
    // close still updates state but reaches no listener.
    void announce()
    {
        if (!disposed_)
            emit changed();
    }

    ManagedAgentHostSetup setup_;
    QList<std::shared_ptr<StandInConversation>> conversations_;
    std::optional<ManagedProviderKey> chosen_;
    int started_ = 0;
    bool closed_ = false;
    bool disposed_ = false;
};

} // namespace

std::unique_ptr<ManagedAgentHost> makeStandInManagedAgentHost(ManagedAgentHostSetup setup)
{
    return std::make_unique<StandInManagedAgentHost>(std::move(setup));
}

} // namespace varnel::project_builder_app
