#pragma once
// A scriptable managed agent host: the test adds conversations and sets their phase and approvals,
// announces changes by hand, and can hold the stopping of conversations open.

#include "base/completer.h"
#include "project_builder_app/managed/managed_agent_host.h"

#include <optional>

namespace varnel::project_builder_app::testing {

class FakeManagedConversation final : public ManagedAgentConversation {
public:
    FakeManagedConversation(QString id, QString project) : id_(std::move(id)), project_(std::move(project)) {}

    QString id() const override { return id_; }
    QString project() const override { return project_; }
    ManagedAgentPhase phase() const override { return phase_; }
    QList<ManagedPendingRequest> pendingRequests() const override { return pending_; }
    bool startPending() const override { return startPending_; }
    bool isShutDown() const override { return shutDown_; }
    quint64 requestGeneration() const override { return generation_; }
    QList<QString> messageTexts() const override { return messages_; }
    QString agentDisplayName() const override { return agentName_; }
    std::optional<project_builder::PendingScreenFeedback> pendingFeedback() const override { return feedback_; }

    ManagedAgentPhase phase_ = ManagedAgentPhase::idle;
    QList<ManagedPendingRequest> pending_;
    bool startPending_ = false;
    bool shutDown_ = false;
    quint64 generation_ = 1;
    QList<QString> messages_;
    QString agentName_;
    std::optional<project_builder::PendingScreenFeedback> feedback_;

private:
    QString id_;
    QString project_;
};

class FakeManagedAgentHost final : public ManagedAgentHost {
public:
    explicit FakeManagedAgentHost(ManagedAgentHostSetup setup) : setup_(std::move(setup)) {}

    const ManagedAgentHostSetup& setup() const { return setup_; }

    std::shared_ptr<FakeManagedConversation> add(const QString& id, const QString& project);
    void remove(const QString& id);
    void announce() { emit changed(); }
    // A context of the conversation's present request; current while the conversation is not shut down.
    ManagedAgentRequestContext contextOf(const FakeManagedConversation& conversation) const;

    QList<std::shared_ptr<ManagedAgentConversation>> conversations() const override;
    QMap<ManagedProviderKey, core::AgentProvider> providers() const override { return {}; }
    void choose(ManagedProviderKey key) override { chosen = std::move(key); }
    QCoro::Task<std::shared_ptr<ManagedAgentConversation>> start(std::optional<ManagedEditorContext> editorContext,
                                                                 QString project, QString prompt, bool requireApproval) override;
    QCoro::Task<void> stop(QString conversationId) override;
    QCoro::Task<void> close() override;
    void dispose() override { ++disposals; }
    QCoro::Task<void> refreshProviders() override;
    // As the program's host: refused for an unknown or shut-down conversation and for no selection;
    // otherwise appended to the conversation's pending feedback.
    bool addScreenFeedback(QString conversationId, QList<Selection> selections,
                           std::optional<project_builder::ScreenFeedbackContext> context) override;
    // Only while `acceptsTurns`: an idle conversation that is not shut down takes a turn, which is
    // recorded in `sent` with its selection and ends at once, taking the pending feedback with it.
    bool canSend(const ManagedAgentConversation& conversation) const override;
    QCoro::Task<void> send(QString conversationId, QString text, std::optional<ManagedEditorContext> editorContext,
                           std::optional<project_builder::PendingScreenFeedback> screenFeedback) override;

    struct SentTurn {
        QString conversationId;
        QString text;
        std::optional<ManagedEditorContext> editorContext;
        bool withFeedback = false;
    };
    bool acceptsTurns = false;
    QList<SentTurn> sent;

    std::optional<ManagedProviderKey> chosen;
    QList<QString> started;
    QList<QString> stopped;
    int closes = 0;
    int disposals = 0;
    int refreshes = 0;
    // While set and not completed, every stop waits for it.
    std::optional<varnel::Completer<>> stopGate;

private:
    ManagedAgentHostSetup setup_;
    QList<std::shared_ptr<FakeManagedConversation>> conversations_;
};

} // namespace varnel::project_builder_app::testing
