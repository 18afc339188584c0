#include "customer_app/editor/customer_editor_drafts.h"

#include "customer_app/conversations/customer_conversations_controller.h"

namespace varnel::customer_app {

void CustomerEditorDrafts::save(CustomerConversationsController* conversations, const QString& composerText)
{
    if (conversations && conversationId_)
        conversations->drafts().insert(*conversationId_, composerText);
}

std::optional<QString> CustomerEditorDrafts::follow(CustomerConversationsController* conversations, const QString& composerText)
{
    const std::optional<QString> shown = conversations ? conversations->selectedId() : std::nullopt;
    if (shown == conversationId_)
        return std::nullopt;
    // Only text typed before any conversation was shown travels; a conversation's own text stays its draft.
    const QString carry = conversationId_ ? QString() : composerText;
    conversationId_ = shown;
    if (!shown)
        return QString();
    QHash<QString, QString>& drafts = conversations->drafts();
    // An empty entry is what the composer left on its way through, not text of the conversation's own.
    if (!carry.isEmpty() && drafts.value(*shown).isEmpty())
        drafts.insert(*shown, carry);
    return drafts.value(*shown);
}

} // namespace varnel::customer_app
