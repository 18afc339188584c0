#pragma once
// The composer's unsent text, kept per conversation in the conversations controller's drafts while
// the customer moves between conversations of one app. Text typed before any conversation is shown
// goes with the first one that is, unless that one has unsent text of its own.

#include <QString>
#include <optional>

namespace varnel::customer_app {

class CustomerConversationsController;

class CustomerEditorDrafts {
public:
    // The conversation whose draft the composer holds; none until one is shown.
    const std::optional<QString>& conversationId() const { return conversationId_; }

    // A newly connected conversations controller: the composer belongs to no conversation yet.
    void reset() { conversationId_.reset(); }

    // The composer's text changed; it is kept, also when empty, for the conversation it belongs to.
    void save(CustomerConversationsController* conversations, const QString& composerText);

    // The conversations announced a change. When another conversation (or none) is now shown, returns
    // the text the composer takes; otherwise none, and the composer keeps what it has.
    std::optional<QString> follow(CustomerConversationsController* conversations, const QString& composerText);

private:
    std::optional<QString> conversationId_;
};

} // namespace varnel::customer_app
