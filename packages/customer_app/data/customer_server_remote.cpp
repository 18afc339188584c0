// Editor conversations and remote apps: one call each, sending exactly the members the service
// reads. Polling, idempotency and overtaking belong to the controllers that call these.

#include "customer_app/data/customer_server_service.h"
#include "customer_app/model/customer_json_fields.h"

namespace varnel::customer_app {

namespace {

// Each endpoint name becomes the first segment of the request path, so listing conversations posts
// to customerConversation/list, resolved against the API base.
const QString conversationEndpoint = QStringLiteral("customerConversation");
// throwMappedError compares the endpoint with this same text to turn coded errors and an uncoded
// 404 into CustomerRemoteException. Changing it here alone would leave remote callers with the
// general exceptions.
const QString remoteEndpoint = QStringLiteral("customerRemote");

// The conversation travels as "id" here, while sendRemoteTurn sends it as "conversationId". Pin
// and rename add their own member to the returned object before they send it.
Json conversationKey(const QString& projectId, const QString& conversationId)
{
    return Json{{"projectId", toStd(projectId)}, {"id", toStd(conversationId)}};
}

} // namespace

// Serves the methods whose reply is one whole conversation. The arguments are taken by value so
// that the coroutine frame owns them while it is suspended; references to a caller's temporaries
// could dangle by then.
QCoro::Task<CustomerConversation> CustomerServerService::conversationCall(QString method, Json request)
{
    Json reply;
    reply = co_await call(conversationEndpoint, method, request);
    co_return CustomerConversation::fromJson(reply);
}

// Starting, polling, cancelling and reverting all get a turn back and end here, so a change to how
// a turn is parsed reaches all of them.
QCoro::Task<CustomerRemoteTurn> CustomerServerService::remoteTurnCall(QString method, Json request)
{
    Json reply;
    reply = co_await call(remoteEndpoint, method, request);
    co_return CustomerRemoteTurn::fromJson(reply);
}

// Opening, polling and closing share this path, so closing also hands back a session instead of
// nothing.
QCoro::Task<CustomerRemoteSession> CustomerServerService::remoteSessionCall(QString method, Json request)
{
    Json reply;
    reply = co_await call(remoteEndpoint, method, request);
    co_return CustomerRemoteSession::fromJson(reply);
}

QCoro::Task<QList<CustomerConversation>> CustomerServerService::conversations(QString projectId)
{
    const QString method = QStringLiteral("list");
    const Json request{{"projectId", toStd(projectId)}};
    Json reply;
    reply = co_await call(conversationEndpoint, method, request);
    QList<CustomerConversation> list;
    // Entries keep the order of the reply. If one of them fails to parse, the exception leaves the
    // coroutine and the caller gets no partial list.
    for (const Json& conversation : customerObjectArray(reply, "conversations", "conversation list"))
        list.append(CustomerConversation::fromJson(conversation));
    co_return list;
}

QCoro::Task<CustomerConversation> CustomerServerService::conversation(QString projectId, QString conversationId)
{
    const QString method = QStringLiteral("read");
    const Json request = conversationKey(projectId, conversationId);
    co_return co_await conversationCall(method, request);
}

// The caller chooses the id of the new conversation. The request has the same members as a read,
// and only the method name tells the two apart.
QCoro::Task<CustomerConversation> CustomerServerService::createConversation(QString projectId, QString conversationId)
{
    const QString method = QStringLiteral("create");
    const Json request = conversationKey(projectId, conversationId);
    co_return co_await conversationCall(method, request);
}

QCoro::Task<void> CustomerServerService::deleteConversation(QString projectId, QString conversationId)
{
    const QString method = QStringLiteral("delete");
    const Json request = conversationKey(projectId, conversationId);
    // The reply is dropped. An empty or "null" success body arrives from call as an empty object,
    // so a method without a result needs no parsing, and a failure still reaches the caller as an
    // exception.
    co_await call(conversationEndpoint, method, request);
}

QCoro::Task<void> CustomerServerService::pinConversation(QString projectId, QString conversationId, bool pinned)
{
    const QString method = QStringLiteral("pin");
    Json request = conversationKey(projectId, conversationId);
    // Sends the wanted state and not a toggle, so repeating the call with the same value asks for
    // the same outcome.
    request["pinned"] = pinned;
    co_await call(conversationEndpoint, method, request);
}

QCoro::Task<void> CustomerServerService::renameConversation(QString projectId, QString conversationId, QString title)
{
    const QString method = QStringLiteral("rename");
    Json request = conversationKey(projectId, conversationId);
    request["title"] = toStd(title);
    co_await call(conversationEndpoint, method, request);
}

QCoro::Task<CustomerRemoteSnapshot> CustomerServerService::remoteSnapshot()
{
    const QString method = QStringLiteral("snapshot");
    Json reply;
    reply = co_await call(remoteEndpoint, method, Json::object());
    co_return CustomerRemoteSnapshot::fromJson(reply);
}

QCoro::Task<CustomerRemoteHistory> CustomerServerService::remoteHistory(QString projectId)
{
    const QString method = QStringLiteral("history");
    const Json request{{"projectId", toStd(projectId)}};
    Json reply;
    reply = co_await call(remoteEndpoint, method, request);
    co_return CustomerRemoteHistory::fromJson(reply);
}

QCoro::Task<CustomerRemoteSession> CustomerServerService::openRemoteSession(QString projectId, QString requestKey)
{
    const QString method = QStringLiteral("openSession");
    // The key is part of the payload, so when request repeats a call after a 401 and a token
    // refresh, the second attempt carries the same key as the first.
    const Json request{{"projectId", toStd(projectId)}, {"requestKey", toStd(requestKey)}};
    co_return co_await remoteSessionCall(method, request);
}

QCoro::Task<CustomerRemoteSession> CustomerServerService::remoteSessionStatus(QString sessionId)
{
    const QString method = QStringLiteral("sessionStatus");
    const Json request{{"sessionId", toStd(sessionId)}};
    co_return co_await remoteSessionCall(method, request);
}

QCoro::Task<CustomerRemoteSession> CustomerServerService::closeRemoteSession(QString sessionId)
{
    const QString method = QStringLiteral("closeSession");
    const Json request{{"sessionId", toStd(sessionId)}};
    co_return co_await remoteSessionCall(method, request);
}

QCoro::Task<CustomerRemoteTurn> CustomerServerService::remoteTurnStatus(QString turnId, qint64 afterSeq)
{
    const QString method = QStringLiteral("turnStatus");
    // afterSeq is sent as a JSON number, not as text: turn "t1" with 7 gives
    // {"turnId":"t1","afterSeq":7}.
    const Json request{{"turnId", toStd(turnId)}, {"afterSeq", afterSeq}};
    co_return co_await remoteTurnCall(method, request);
}

QCoro::Task<CustomerRemoteTurn> CustomerServerService::cancelRemoteTurn(QString turnId)
{
    const QString method = QStringLiteral("cancelTurn");
    const Json request{{"turnId", toStd(turnId)}};
    co_return co_await remoteTurnCall(method, request);
}

// Answers with a turn and not with a project, in the same shape that sendRemoteTurn and
// revertRemoteProject return.
QCoro::Task<CustomerRemoteTurn> CustomerServerService::createRemoteProject(QString name, QString requestKey)
{
    const QString method = QStringLiteral("createProject");
    const Json request{{"name", toStd(name)}, {"requestKey", toStd(requestKey)}};
    co_return co_await remoteTurnCall(method, request);
}

// The confirmation name is passed on as given, with no comparison here. The reply is a whole
// snapshot, parsed as in remoteSnapshot, so the caller needs no second call to get one.
QCoro::Task<CustomerRemoteSnapshot> CustomerServerService::deleteRemoteProject(QString projectId, QString confirmationName)
{
    const QString method = QStringLiteral("deleteProject");
    const Json request{{"projectId", toStd(projectId)}, {"confirmationName", toStd(confirmationName)}};
    Json reply;
    reply = co_await call(remoteEndpoint, method, request);
    co_return CustomerRemoteSnapshot::fromJson(reply);
}

QCoro::Task<CustomerRemoteTurn> CustomerServerService::sendRemoteTurn(QString projectId, QString instruction, QString requestKey,
                                                                      std::optional<QString> conversationId)
{
    const QString method = QStringLiteral("sendTurn");
    Json request{{"projectId", toStd(projectId)}, {"instruction", toStd(instruction)}, {"requestKey", toStd(requestKey)}};
    // Without a conversation the member is left out altogether instead of being sent as null. An
    // id that is present but empty is still sent, as an empty string.
    if (conversationId)
        request["conversationId"] = toStd(*conversationId);
    co_return co_await remoteTurnCall(method, request);
}

QCoro::Task<CustomerRemoteTurn> CustomerServerService::revertRemoteProject(QString projectId, QString commit, QString requestKey)
{
    const QString method = QStringLiteral("revert");
    const Json request{{"projectId", toStd(projectId)}, {"commit", toStd(commit)}, {"requestKey", toStd(requestKey)}};
    co_return co_await remoteTurnCall(method, request);
}

} // namespace varnel::customer_app
