/*
 * Turns the service's conversation JSON into records and prints those records as text. A
 * conversation reads its own members first and then hands each entry of "messages" to the message
 * reader. The first bad member throws out of both readers, so a caller gets a whole conversation
 * or none.
 */
#include "customer_app/model/customer_conversation.h"

#include "customer_app/model/customer_json_fields.h"

#include <QStringList>
#include <ostream>

namespace varnel::customer_app {

namespace {

// A required date-time member that the record does not keep.
void conversationCheckTime(const Json& object, const char* key, const char* where)
{
    // The parsed time is dropped; the call is made for the exceptions it throws.
    customerTime(customerText(object, key, where), key);
}

} // namespace

CustomerConversationMessage CustomerConversationMessage::fromJson(const Json& object)
{
    const char* where = "conversation message";
    CustomerConversationMessage message;
    message.id = customerText(object, "id", where);
    message.instruction = customerText(object, "instruction", where);
    message.kind = customerText(object, "kind", where);
    message.state = customerText(object, "state", where);
    conversationCheckTime(object, "createdAt", where);
    conversationCheckTime(object, "updatedAt", where);
    // Checked for its type and then dropped, like the two times above.
    customerNullableText(object, "errorCode", where);
    message.revisionId = customerOptionalText(object, "revisionId", where);
    return message;
}

CustomerConversation CustomerConversation::fromJson(const Json& object)
{
    const char* where = "conversation";
    CustomerConversation conversation;
    conversation.id = customerText(object, "id", where);
    conversation.title = customerText(object, "title", where);
    conversationCheckTime(object, "createdAt", where);
    conversation.updatedAt = customerTime(customerText(object, "updatedAt", where), "updatedAt");
    conversation.pinned = customerFlag(object, "pinned", where);
    // This is the service's own flag. It is not worked out from the messages' active() and is not
    // compared with it.
    conversation.active = customerFlag(object, "active", where);
    // The array's order is kept as it came; nothing here sorts the messages or checks their order.
    for (const Json& message : customerObjectArray(object, "messages", where))
        conversation.messages.append(CustomerConversationMessage::fromJson(message));
    return conversation;
}

QString CustomerConversationMessage::toString() const
{
    // One arg() call with all the texts fills the markers in a single pass, so an instruction that
    // contains "%2" is printed as it is.
    return QStringLiteral("CustomerConversationMessage(id: %1, instruction: %2, kind: %3, state: %4, revisionId: %5)")
        .arg(id, instruction, kind, state, revisionId.value_or(QStringLiteral("null")));
}

QString CustomerConversation::toString() const
{
    QStringList texts;
    for (const CustomerConversationMessage& message : messages)
        texts << message.toString();
    // The joined messages go in through the same single pass, so percent signs inside them stay
    // untouched. Without messages the text ends in "messages: [])".
    return QStringLiteral("CustomerConversation(id: %1, title: %2, updatedAt: %3, pinned: %4, active: %5, messages: [%6])")
        .arg(id, title, formatIsoUtc(updatedAt), pinned ? QStringLiteral("true") : QStringLiteral("false"),
             active ? QStringLiteral("true") : QStringLiteral("false"), texts.join(QStringLiteral(", ")));
}

// GoogleTest finds PrintTo through the argument's namespace, so both overloads must stay in the
// namespace of their types.
void PrintTo(const CustomerConversationMessage& message, std::ostream* out) { *out << message.toString().toStdString(); }
void PrintTo(const CustomerConversation& conversation, std::ostream* out) { *out << conversation.toString().toStdString(); }

} // namespace varnel::customer_app
