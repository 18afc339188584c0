/*
 * Plays an agent host in memory, with conversations kept in a list that the test shares and can
 * alter directly. Sending, starting and stopping are recorded in public lists for the test to
 * inspect, and they emit changed once their effect is in place. No agent runs behind it: a sent
 * turn gets no reply, and the phase stays whatever the test set.
 */
#include "project_builder_app/testing/fake_managed_agent_host.h"

#include "base/failures.h"

namespace varnel::project_builder_app::testing {

// The list and the caller share one object, so fields the test sets on it are seen by the host's
// lookups. No change is emitted here; the test calls announce when it wants one.
std::shared_ptr<FakeManagedConversation> FakeManagedAgentHost::add(const QString& id, const QString& project)
{
    auto conversation = std::make_shared<FakeManagedConversation>(id, project);
    conversations_.append(conversation);
    return conversation;
}

bool FakeManagedAgentHost::addScreenFeedback(QString conversationId, QList<Selection> selections,
                                             std::optional<project_builder::ScreenFeedbackContext> context)
{
    for (const std::shared_ptr<FakeManagedConversation>& conversation : conversations_) {
        if (conversation->id() != conversationId)
            continue;
        if (conversation->shutDown_ || selections.isEmpty())
            return false;
        // The first selections create the pending feedback and later ones are appended to it. Only
        // one branch runs, so the context is moved once.
        conversation->feedback_ = conversation->feedback_ ? conversation->feedback_->append(selections, std::move(context))
                                                          : project_builder::PendingScreenFeedback(std::move(context), selections);
        emit changed();
        return true;
    }
    return false;
}

// Matches by address, not by id, so a removed conversation is refused even if another with the
// same id is in the list.
bool FakeManagedAgentHost::canSend(const ManagedAgentConversation& conversation) const
{
    for (const std::shared_ptr<FakeManagedConversation>& known : conversations_)
        if (known.get() == &conversation)
            return acceptsTurns && !known->shutDown_ && known->phase_ == ManagedAgentPhase::idle;
    return false;
}

QCoro::Task<void> FakeManagedAgentHost::send(QString conversationId, QString text,
                                             std::optional<ManagedEditorContext> editorContext,
                                             std::optional<project_builder::PendingScreenFeedback> screenFeedback)
{
    for (const std::shared_ptr<FakeManagedConversation>& conversation : conversations_) {
        // An unknown id, a conversation that cannot take a turn and blank text all fall through to
        // the same error. As this is a coroutine, the caller meets it when awaiting the task, not
        // at the call.
        if (conversation->id() != conversationId || !canSend(*conversation) || text.trimmed().isEmpty())
            continue;
        sent.append({conversationId, text, std::move(editorContext), screenFeedback.has_value()});
        // Pending feedback is dropped only when the turn carried some; a turn without it leaves it
        // waiting.
        if (screenFeedback)
            conversation->feedback_.reset();
        emit changed();
        co_return;
    }
    throw StateError(QStringLiteral("Managed session cannot accept this turn"));
}

void FakeManagedAgentHost::remove(const QString& id)
{
    conversations_.removeIf([&](const auto& conversation) { return conversation->id() == id; });
}

ManagedAgentRequestContext FakeManagedAgentHost::contextOf(const FakeManagedConversation& conversation) const
{
    // A weak pointer keeps the check from prolonging the conversation's life. The check fails once
    // the conversation is shut down or destroyed, and from the start if the host does not list it.
    // Removal alone does not end it while the test still holds the pointer.
    std::weak_ptr<FakeManagedConversation> watched;
    for (const auto& known : conversations_) {
        if (known.get() == &conversation)
            watched = known;
    }
    auto check = [watched]() -> QCoro::Task<void> {
        const auto conversation = watched.lock();
        if (!conversation || conversation->isShutDown())
            throw StateError(QStringLiteral("The conversation has ended."));
        co_return;
    };
    return ManagedAgentRequestContext(setup_.ownerId, conversation.project(), conversation.id(),
                                      QStringLiteral("task-") + conversation.id(), false,
                                      conversation.requestGeneration(), check);
}

QList<std::shared_ptr<ManagedAgentConversation>> FakeManagedAgentHost::conversations() const
{
    return {conversations_.begin(), conversations_.end()};
}

QCoro::Task<std::shared_ptr<ManagedAgentConversation>> FakeManagedAgentHost::start(std::optional<ManagedEditorContext>,
                                                                                    QString project, QString,
                                                                                    bool)
{
    started.append(project);
    // The number is the list's size plus one: an empty list gives "c1", and two conversations give
    // "c3".
    auto conversation = add(QStringLiteral("c%1").arg(conversations_.size() + 1), project);
    emit changed();
    co_return conversation;
}

QCoro::Task<void> FakeManagedAgentHost::stop(QString conversationId)
{
    // Recorded before the wait, so a test can see that a stop was asked for while the gate still
    // holds it.
    stopped.append(conversationId);
    if (stopGate) {
        // The copy stays with this coroutine, so the test may clear or replace stopGate during the
        // wait.
        const varnel::Completer<> gate = *stopGate;
        co_await gate.future();
    }
    // Runs after the wait and so works on the list as it is then. An unknown id marks nothing, yet
    // changed is still emitted.
    for (const auto& conversation : std::as_const(conversations_)) {
        if (conversation->id() == conversationId)
            conversation->shutDown_ = true;
    }
    emit changed();
}

QCoro::Task<void> FakeManagedAgentHost::close()
{
    // Only counted; the conversations stay listed and are not shut down.
    ++closes;
    co_return;
}

QCoro::Task<void> FakeManagedAgentHost::refreshProviders()
{
    ++refreshes;
    co_return;
}

} // namespace varnel::project_builder_app::testing
