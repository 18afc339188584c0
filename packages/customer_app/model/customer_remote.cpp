// Readers of the remote-app replies, and how a held turn takes in a newer poll result.

#include "customer_app/model/customer_remote.h"

#include "customer_app/model/customer_json_fields.h"

#include <QSet>
#include <algorithm>

namespace varnel::customer_app {

namespace {

// A member that is an object or null: none for null.
const Json* remoteNullableObject(const Json& object, const char* key, const char* where)
{
    // A missing member still fails here, so callers for whom absence is fine test `contains`
    // first. The pointer returned leads into `object` and is valid only as long as that is.
    const Json& value = customerMember(object, key, where);
    if (value.is_null())
        return nullptr;
    if (!value.is_object())
        customerWrongType(key, where, "an object or null");
    return &value;
}

} // namespace

CustomerRemoteSession CustomerRemoteSession::fromJson(const Json& object)
{
    const char* where = "remote session";
    CustomerRemoteSession session;
    session.id = customerText(object, "id", where);
    session.projectId = customerText(object, "projectId", where);
    // Taken as sent: no list of known states is checked, so an unfamiliar one does not refuse the
    // session.
    session.state = customerText(object, "state", where);
    session.waitCode = customerOptionalText(object, "waitCode", where);
    session.queuePosition = customerOptionalInteger(object, "queuePosition", where);
    session.previewUrl = customerOptionalText(object, "previewUrl", where);
    session.errorCode = customerOptionalText(object, "errorCode", where);
    return session;
}

CustomerRemoteProject CustomerRemoteProject::fromJson(const Json& object)
{
    const char* where = "remote project";
    CustomerRemoteProject project;
    project.id = customerText(object, "id", where);
    project.name = customerText(object, "name", where);
    project.state = customerText(object, "state", where);
    project.headCommit = customerOptionalText(object, "headCommit", where);
    // The creation time must be present and readable, but its value is dropped.
    customerTime(customerText(object, "createdAt", where), "createdAt");
    // An absent and a null session both leave the field unset; any other type that is not an
    // object refuses the project.
    if (object.contains("session")) {
        if (const Json* session = remoteNullableObject(object, "session", where))
            project.session = CustomerRemoteSession::fromJson(*session);
    }
    return project;
}

CustomerRemoteTurnEvent CustomerRemoteTurnEvent::fromJson(const Json& object)
{
    const char* where = "remote turn event";
    // Braced values are evaluated from left to right, so when several members are bad, `seq` is
    // the one reported.
    return CustomerRemoteTurnEvent{customerInteger(object, "seq", where), customerText(object, "kind", where),
                                   customerText(object, "payload", where)};
}

CustomerRemoteTurn CustomerRemoteTurn::fromJson(const Json& object)
{
    const char* where = "remote turn";
    CustomerRemoteTurn turn;
    turn.id = customerText(object, "id", where);
    turn.projectId = customerText(object, "projectId", where);
    turn.conversationId = customerOptionalText(object, "conversationId", where);
    turn.kind = customerText(object, "kind", where);
    turn.state = customerText(object, "state", where);
    turn.instruction = customerText(object, "instruction", where);
    const auto cancel = object.find("cancelRequested");
    // Absent and null both keep the field's default; `customerFlag` on its own would refuse
    // either.
    if (cancel != object.end() && !cancel->is_null())
        turn.cancelRequested = customerFlag(object, "cancelRequested", where);
    turn.errorCode = customerOptionalText(object, "errorCode", where);
    turn.resultCommit = customerOptionalText(object, "resultCommit", where);
    turn.resultText = customerOptionalText(object, "resultText", where);
    turn.lastSeq = customerOptionalInteger(object, "lastSeq", where).value_or(0);
    const auto events = object.find("events");
    // Without events the list stays empty. One malformed event refuses the whole turn.
    if (events != object.end() && !events->is_null()) {
        for (const Json& event : customerObjectArray(object, "events", where))
            turn.events.append(CustomerRemoteTurnEvent::fromJson(event));
    }
    turn.createdAt = customerTime(customerText(object, "createdAt", where), "createdAt");
    return turn;
}

// Combines the held turn with a newer reading of it into a new value; neither input changes. Held
// events 1, 2, 3 and newer events 3, 4 give 1, 2, 3, 4, with 3 being the held copy.
CustomerRemoteTurn CustomerRemoteTurn::merged(const CustomerRemoteTurn& newer) const
{
    // Everything but the events comes from the newer turn, including fields that are unset there:
    // a result text held earlier is not carried over.
    CustomerRemoteTurn result = newer;
    result.events = events;
    QSet<qint64> collected;
    for (const CustomerRemoteTurnEvent& event : events)
        collected.insert(event.seq);
    for (const CustomerRemoteTurnEvent& event : newer.events) {
        if (collected.contains(event.seq))
            continue;
        // Recording the number at once also drops a repeat within the newer list itself.
        collected.insert(event.seq);
        result.events.append(event);
    }
    // An event may arrive late: held 1, 4 and newer 2 must become 1, 2, 4, because `answer` and
    // `progress` rely on list order. The stable sort leaves events with equal numbers in the order
    // they had.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const CustomerRemoteTurnEvent& a, const CustomerRemoteTurnEvent& b) { return a.seq < b.seq; });
    return result;
}

std::optional<QString> CustomerRemoteTurn::answer() const
{
    // A result text of nothing but spaces counts as none, so the events are searched instead.
    if (resultText && !resultText->trimmed().isEmpty())
        return resultText->trimmed();
    // Walks from the end to find the last text event that is not blank: payloads "a", "b" and " "
    // give "b".
    for (auto event = events.crbegin(); event != events.crend(); ++event) {
        if (event->kind == u"text" && !event->payload.trimmed().isEmpty())
            return event->payload.trimmed();
    }
    return std::nullopt;
}

QStringList CustomerRemoteTurn::progress() const
{
    QStringList payloads;
    for (const CustomerRemoteTurnEvent& event : events) {
        // Payloads are passed on untrimmed and in list order, blank ones included.
        if (event.kind == u"status")
            payloads << event.payload;
    }
    return payloads;
}

CustomerRemoteSnapshot CustomerRemoteSnapshot::fromJson(const Json& object)
{
    const char* where = "remote snapshot";
    CustomerRemoteSnapshot snapshot;
    for (const Json& project : customerObjectArray(object, "projects", where))
        snapshot.projects.append(CustomerRemoteProject::fromJson(project));
    // An absent turn and a null one both mean that no turn is active.
    if (object.contains("activeTurn")) {
        if (const Json* turn = remoteNullableObject(object, "activeTurn", where))
            snapshot.activeTurn = CustomerRemoteTurn::fromJson(*turn);
    }
    snapshot.dailyTurnLimit = customerInteger(object, "dailyTurnLimit", where);
    snapshot.dailyTurnsUsed = customerInteger(object, "dailyTurnsUsed", where);
    // These two are read only for their checks: a reply that lacks them or has another type there
    // is refused, and the values are dropped.
    customerInteger(object, "projectLimit", where);
    customerFlag(object, "hostAvailable", where);
    snapshot.unavailableCode = customerOptionalText(object, "unavailableCode", where);
    return snapshot;
}

qint64 CustomerRemoteSnapshot::dailyTurnsLeft() const
{
    // Kept between 0 and the limit: limit 10 with 3 used gives 7, with 12 used gives 0, and with
    // -2 used gives 10, not 12. The inner `max` covers a negative limit, since `clamp` needs an
    // upper bound that is not below the lower one.
    return std::clamp(dailyTurnLimit - dailyTurnsUsed, qint64(0), std::max(dailyTurnLimit, qint64(0)));
}

CustomerRemoteConversation CustomerRemoteConversation::fromJson(const Json& object)
{
    const char* where = "remote conversation";
    CustomerRemoteConversation conversation{customerText(object, "id", where), customerText(object, "title", where)};
    // Checked like a project's creation time: an unreadable one refuses the conversation, a
    // readable one is not kept.
    customerTime(customerText(object, "updatedAt", where), "updatedAt");
    return conversation;
}

CustomerRemoteHistory CustomerRemoteHistory::fromJson(const Json& object)
{
    const char* where = "remote history";
    CustomerRemoteHistory history;
    for (const Json& conversation : customerObjectArray(object, "conversations", where))
        history.conversations.append(CustomerRemoteConversation::fromJson(conversation));
    // Both lists must be present but may be empty. Turns are not matched against the conversations
    // read above.
    for (const Json& turn : customerObjectArray(object, "turns", where))
        history.turns.append(CustomerRemoteTurn::fromJson(turn));
    return history;
}

} // namespace varnel::customer_app
