/*
 * Pairs the answers arriving on one WebSocket with the requests that wait for them. request()
 * files a completer under a fresh id, sends the message and returns a task; onMessage() takes that
 * completer out and settles it, or passes a notification on as eventReceived. The typed calls wrap
 * the task in small coroutines that pick fields out of the answer. open() has to finish before the
 * first request, which otherwise fails at once. A closed socket and dispose() meet in onClosed(),
 * which fails whatever still waits.
 */
#include "preview_inspector/service/vm_service_client.h"

#include "base/failures.h"
#include "preview_inspector/service/vm_service_errors.h"
#include "preview_inspector/service/vm_service_frame.h"

namespace varnel::preview_inspector {

namespace {

// Past this the socket itself gives up on a message, which bounds what a runaway app can make us
// hold; answers between the refusal size and this are refused one by one.
constexpr quint64 kSocketMessageLimit = 4 * quint64(kMaxVmServiceAnswerBytes);

// A missing key, a value that is not a string and a map that is not an object all give an empty
// string, so callers need no checks of their own.
QString textOf(const Json& map, const char* key)
{
    const auto found = map.find(key);
    return found != map.end() && found->is_string() ? fromStd(found->get<std::string>()) : QString();
}

// A Sentinel arrives as a normal result, not as an error answer, so it is turned into an exception
// here. Only the top level of the result is looked at.
QCoro::Task<Json> unlessSentinel(QCoro::Task<Json> answer)
{
    Json result = co_await std::move(answer);
    if (result.is_object() && textOf(result, "type") == QLatin1String("Sentinel"))
        throw VmServiceSentinel(textOf(result, "kind"), textOf(result, "valueAsString"));
    co_return result;
}

// This and the helpers below are free coroutines that own the task they wait for, so their frames
// hold no pointer to the client.
QCoro::Task<QList<VmIsolateRef>> isolatesOf(QCoro::Task<Json> answer)
{
    const Json vm = co_await std::move(answer);
    QList<VmIsolateRef> isolates;
    if (const auto list = vm.find("isolates"); vm.is_object() && list != vm.end() && list->is_array()) {
        for (const Json& isolate : *list) {
            // An isolate without an id could not be addressed later and is skipped; one without a
            // name is kept with an empty name.
            if (isolate.is_object() && !textOf(isolate, "id").isEmpty())
                isolates.append({textOf(isolate, "id"), textOf(isolate, "name")});
        }
    }
    co_return isolates;
}

QCoro::Task<QList<QString>> extensionsOf(QCoro::Task<Json> answer)
{
    const Json isolate = co_await std::move(answer);
    QList<QString> names;
    if (const auto list = isolate.find("extensionRPCs"); isolate.is_object() && list != isolate.end() && list->is_array()) {
        for (const Json& name : *list) {
            if (name.is_string())
                names.append(fromStd(name.get<std::string>()));
        }
    }
    co_return names;
}

QCoro::Task<void> ignoringResult(QCoro::Task<Json> answer)
{
    co_await std::move(answer);
}

} // namespace

VmServiceClient::VmServiceClient(QObject* parent) : QObject(parent)
{
    socket_.setMaxAllowedIncomingMessageSize(kSocketMessageLimit);
    connect(&socket_, &QWebSocket::textMessageReceived, this, &VmServiceClient::onMessage);
    connect(&socket_, &QWebSocket::disconnected, this, &VmServiceClient::onClosed);
}

VmServiceClient::~VmServiceClient()
{
    // The socket is a member and is destroyed after this body, so its signals are cut first; a
    // late disconnected would otherwise run onClosed() on a half-destroyed client. Destruction
    // thus emits no done() of its own.
    socket_.disconnect(this);
    failPending();
}

QCoro::Task<void> VmServiceClient::open(const QUrl& uri)
{
    if (disposed_)
        throw StateError(QStringLiteral("Service connection disposed"));
    // The handlers share this completer and are hooked up before the socket starts opening, so no
    // outcome can slip past them.
    Completer<> opened;
    auto onOpen = connect(&socket_, &QWebSocket::connected, this, [opened]() mutable { opened.complete(); });
    auto onError = connect(&socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, opened](QAbstractSocket::SocketError) mutable {
        opened.fail(std::make_exception_ptr(StateError(QStringLiteral("WebSocket: ") + socket_.errorString())));
    });
    auto onClose = connect(&socket_, &QWebSocket::disconnected, this, [opened]() mutable {
        opened.fail(std::make_exception_ptr(StateError(QStringLiteral("WebSocket closed while opening"))));
    });
    socket_.open(uri);
    // The handlers are dropped by whichever way the wait ends; the completer outlives this frame.
    struct Unhook {
        QList<QMetaObject::Connection> connections;
        ~Unhook()
        {
            for (const auto& c : connections)
                QObject::disconnect(c);
        }
    } unhook{{onOpen, onError, onClose}};
    co_await opened.future();
}

// Not a coroutine itself: the message is sent before this returns, whether or not the caller
// awaits the task. Failures also travel through the task instead of being thrown from here.
QCoro::Task<Json> VmServiceClient::request(const QString& method, Json params)
{
    Completer<Json> answer;
    if (disposed_ || socket_.state() != QAbstractSocket::ConnectedState) {
        answer.fail(std::make_exception_ptr(VmServiceRpcError(-32000, QString::fromUtf16(kConnectionDisposed))));
        return unlessSentinel(answer.future());
    }
    const QString id = QString::number(++nextId_);
    // Filed before sending, so the answer finds its entry. The first request waits under "1", the
    // text that its answer must carry back.
    pending_.insert(id, answer);
    Json message = Json::object();
    message["jsonrpc"] = "2.0";
    message["id"] = toStd(id);
    message["method"] = toStd(method);
    message["params"] = std::move(params);
    socket_.sendTextMessage(QString::fromUtf8(dumpJson(message)));
    // Nothing of this object is touched after the wait, so the client may go while an answer is out.
    return unlessSentinel(answer.future());
}

QCoro::Task<QList<VmIsolateRef>> VmServiceClient::getVM()
{
    return isolatesOf(request(QStringLiteral("getVM")));
}

QCoro::Task<QList<QString>> VmServiceClient::getIsolate(const QString& isolateId)
{
    return extensionsOf(request(QStringLiteral("getIsolate"), Json{{"isolateId", toStd(isolateId)}}));
}

QCoro::Task<void> VmServiceClient::streamListen(const QString& streamId)
{
    return ignoringResult(request(QStringLiteral("streamListen"), Json{{"streamId", toStd(streamId)}}));
}

QCoro::Task<Json> VmServiceClient::callServiceExtension(const QString& method, const QString& isolateId,
                                                        const QMap<QString, QString>& args)
{
    Json params = Json::object();
    params["isolateId"] = toStd(isolateId);
    // Arguments are written after isolateId, so one with that name would replace it.
    for (auto it = args.begin(); it != args.end(); ++it)
        params[toStd(it.key())] = toStd(it.value());
    return request(method, std::move(params));
}

void VmServiceClient::dispose()
{
    if (disposed_)
        return;
    // Set before the waiting requests fail, so that a caller reacting with a new request is
    // refused and not added to the map.
    disposed_ = true;
    failPending();
    socket_.abort();
    // Called directly too, because a socket that was not connected may report no disconnect; if it
    // did report one, this second run finds nothing left to do.
    onClosed();
}

void VmServiceClient::onMessage(const QString& message)
{
    VmServiceFrame frame = readVmServiceFrame(message.toUtf8());
    if (auto* response = std::get_if<VmServiceResponse>(&frame)) {
        // Taking removes the entry, so an id is answered once. An unknown id yields a fresh
        // completer that nobody waits on, and the answer is dropped.
        auto waiting = pending_.take(response->id);
        if (response->error)
            waiting.fail(std::make_exception_ptr(VmServiceRpcError(response->error->first, response->error->second)));
        else
            waiting.complete(std::move(*response->result));
    } else if (auto* notification = std::get_if<VmServiceNotification>(&frame)) {
        const Json& event = notification->event;
        emit eventReceived({notification->streamId, textOf(event, "kind"), textOf(event, "extensionRPC"),
                            textOf(event, "extensionKind")});
    }
}

void VmServiceClient::onClosed()
{
    failPending();
    if (doneSent_)
        return;
    // Set before the signal, so a handler that calls dispose() does not cause a second done(). It
    // is not reset afterwards.
    doneSent_ = true;
    emit done();
}

void VmServiceClient::failPending()
{
    // The map is emptied before the loop, so a waiter that gets back into the client cannot change
    // what is being iterated.
    const auto waiting = std::exchange(pending_, {});
    for (auto answer : waiting)
        answer.fail(std::make_exception_ptr(VmServiceRpcError(-32000, QString::fromUtf16(kConnectionDisposed))));
}

std::shared_ptr<VmServiceClient> makeVmServiceClient()
{
    // Dropping the last reference only schedules the deletion, which lets a running signal handler
    // of the client return first.
    return std::shared_ptr<VmServiceClient>(new VmServiceClient, [](VmServiceClient* client) { client->deleteLater(); });
}

} // namespace varnel::preview_inspector
