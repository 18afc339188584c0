/*
 * Answers the inspector's JSON-RPC requests from state that a test scripts. A text frame enters at
 * onMessage, which records it and may hold it back; answer then lets a scripted failure win, and
 * otherwise takes the result from resultOf, which passes inspector extensions on to
 * extensionResult. Widgets go by key inside and by value id on the wire, and the generation number
 * that restart raises ties the two together. click looks for the summary widget in the tree set at
 * that moment, so setTree has to come first.
 */
#include "preview_inspector/testing/stand_in_debug_service.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QWebSocket>
#include <QWebSocketServer>
#include <functional>

namespace varnel::preview_inspector::testing {

namespace {

// resultOf recognises extension calls by this prefix, and extensionResult cuts it off to compare
// the short names.
const QString kPrefix = QStringLiteral("ext.flutter.inspector.");

// A missing parameter and one that is not a string both give a null QString, so callers need no
// check of their own before comparing.
QString param(const Json& params, const char* key)
{
    const auto found = params.find(key);
    return found != params.end() && found->is_string() ? fromStd(found->get<std::string>()) : QString();
}

// Tells an absent parameter from an empty one, which param cannot; the numbered argument loops and
// "show" depend on the difference.
bool hasParam(const Json& params, const char* key)
{
    return params.find(key) != params.end();
}

QByteArray text(const Json& value)
{
    return dumpJson(value);
}

// The pub roots as the app lists them: directory paths.
QString asPath(const QString& root)
{
    return root.startsWith(QLatin1String("file:")) ? QUrl(root).path() : root;
}

// Walks in pre-order until f returns true. f sees the ancestors outermost first, without the
// widget itself. When the walk stops early the list is not unwound, so each search starts with a
// fresh one.
bool visit(const StandInWidget& widget, const std::function<bool(const StandInWidget&, const QList<const StandInWidget*>&)>& f,
           QList<const StandInWidget*>& ancestors)
{
    if (f(widget, ancestors))
        return true;
    ancestors.append(&widget);
    for (const StandInWidget& child : widget.children) {
        if (visit(child, f, ancestors))
            return true;
    }
    ancestors.removeLast();
    return false;
}

} // namespace

QString ext(const QString& method)
{
    // Not through kPrefix: tests call this while their own statics are made.
    return QStringLiteral("ext.flutter.inspector.") + method;
}

StandInIsolate StandInIsolate::flutter(const QString& id, const QString& name)
{
    QList<QString> extensions;
    for (const char* method : {"show", "getSelectedSummaryWidget", "getSelectedWidget", "getRootWidgetSummaryTree",
                               "isWidgetCreationTracked", "addPubRootDirectories", "getPubRootDirectories",
                               "removePubRootDirectories", "isWidgetTreeReady", "setSelectionById", "getProperties",
                               "getLayoutExplorerNode", "disposeGroup"})
        extensions.append(ext(QString::fromLatin1(method)));
    return {id, name, extensions};
}

// Port 0 lets the system pick a free port, which uri() reads back from the server. The default
// isolate gives a test that scripts none an app with the inspector extensions.
StandInDebugService::StandInDebugService() : server_(std::make_unique<QWebSocketServer>(QStringLiteral("stand-in"), QWebSocketServer::NonSecureMode))
{
    code_ = QString::number(QRandomGenerator::global()->generate64(), 36) + QLatin1Char('=');
    if (!server_->listen(QHostAddress::LocalHost, 0))
        qFatal("the stand-in debug service could not listen on 127.0.0.1");
    connect(server_.get(), &QWebSocketServer::newConnection, this, &StandInDebugService::onConnection);
    isolates_ = {StandInIsolate::flutter()};
}

StandInDebugService::~StandInDebugService()
{
    // The list is emptied and the signals are cut before abort, so that the disconnected handler
    // cannot run here and schedule a second deletion of a socket that is deleted directly.
    for (QWebSocket* socket : std::exchange(sockets_, {})) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

QUrl StandInDebugService::uri() const
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/%2/ws").arg(server_->serverPort()).arg(code_));
}

void StandInDebugService::setIsolates(QList<StandInIsolate> isolates)
{
    isolates_ = std::move(isolates);
}

void StandInDebugService::setTree(StandInWidget root)
{
    tree_ = std::move(root);
    hasTree_ = true;
    // The cached answer describes the old tree; clearing it makes the next request serialise the
    // new one.
    treeText_.clear();
}

// With key "title" this gives "inspector-1-title" at first and "inspector-2-title" after one
// restart.
QString StandInDebugService::idOf(const QString& key) const
{
    return QStringLiteral("inspector-%1-%2").arg(generation_).arg(key);
}

// The pointer leads into tree_ and is good only until setTree replaces it. If keys repeat, the
// first widget in pre-order is found.
const StandInWidget* StandInDebugService::widgetByKey(const QString& key) const
{
    if (!hasTree_)
        return nullptr;
    const StandInWidget* found = nullptr;
    QList<const StandInWidget*> ancestors;
    visit(tree_, [&](const StandInWidget& w, const auto&) { return w.key == key ? (found = &w, true) : false; }, ancestors);
    return found;
}

// An id from before a restart carries another generation and finds nothing. The closing dash in
// the prefix matters: without it, generation 1 would also accept ids of generation 12.
const StandInWidget* StandInDebugService::widgetById(const QString& valueId) const
{
    const QString prefix = QStringLiteral("inspector-%1-").arg(generation_);
    return valueId.startsWith(prefix) ? widgetByKey(valueId.mid(prefix.size())) : nullptr;
}

std::optional<QString> StandInDebugService::summaryOf(const QString& key) const
{
    std::optional<QString> summary;
    QList<const StandInWidget*> ancestors;
    visit(tree_, [&](const StandInWidget& w, const QList<const StandInWidget*>& above) {
        if (w.key != key)
            return false;
        if (w.local)
            summary = w.key;
        // Goes from the innermost ancestor outwards. With a local A holding B holding C, neither
        // of them local, a click on C passes B and settles on A. With no local widget on the way
        // up, the summary stays empty.
        for (auto it = above.rbegin(); !summary && it != above.rend(); ++it) {
            if ((*it)->local)
                summary = (*it)->key;
        }
        return true;
    }, ancestors);
    return summary;
}

void StandInDebugService::click(const QString& key)
{
    rawKey_ = key;
    summaryKey_ = summaryOf(key);
}

void StandInDebugService::clearSelection()
{
    rawKey_.reset();
    summaryKey_.reset();
}

void StandInDebugService::setSelected(const std::optional<QString>& summaryKey, const std::optional<QString>& rawKey)
{
    summaryKey_ = summaryKey;
    rawKey_ = rawKey;
}

// The cached tree text goes too, because it contains value ids of the old generation. Pub roots
// outside the marker directory stay, as do scripted failures, held methods and the tree itself.
void StandInDebugService::restart()
{
    ++generation_;
    treeText_.clear();
    clearSelection();
    selectMode_ = false;
    pubRoots_.removeIf([](const QString& root) { return root.startsWith(QLatin1String("/__varnel_preview_inspector__/")); });
}

// The name must match the request's in full, so extensions need ext(). A method has one entry, so
// a later failMethod or sentinelFor replaces the earlier one.
void StandInDebugService::failMethod(const QString& method, int code, const QString& message)
{
    failures_.insert(method, {false, code, message});
}

void StandInDebugService::sentinelFor(const QString& method)
{
    failures_.insert(method, {true, 0, {}});
}

void StandInDebugService::clearFailures()
{
    failures_.clear();
}

void StandInDebugService::holdMethod(const QString& method)
{
    held_.insert(method);
}

// Answers are worked out now, from the present state, and not from the state when the request came
// in. They go out in the order of arrival.
void StandInDebugService::releaseHeld()
{
    held_.clear();
    for (const Held& request : std::exchange(heldRequests_, {})) {
        // The client may have disconnected while its request was held; its pointer is then only
        // compared, never used.
        if (sockets_.contains(request.socket))
            answer(request.socket, request.id, request.method, request.params);
    }
}

// Works for inspector extensions only and takes the place of extensionResult, so the method's
// usual effect and the isolate check do not happen. The text is inserted unparsed, and
// clearFailures does not remove it.
void StandInDebugService::setRawResult(const QString& method, const QByteArray& resultJson)
{
    rawResults_.insert(method, resultJson);
}

int StandInDebugService::calls(const QString& method) const
{
    return int(std::count_if(calls_.begin(), calls_.end(), [&](const StandInCall& call) { return call.method == method; }));
}

QList<StandInCall> StandInDebugService::callsOf(const QString& method) const
{
    QList<StandInCall> matching;
    for (const StandInCall& call : calls_) {
        if (call.method == method)
            matching.append(call);
    }
    return matching;
}

void StandInDebugService::onConnection()
{
    // One signal may find several connections waiting, so the queue is drained. A socket with the
    // wrong path is turned away before it is counted or listed.
    while (QWebSocket* socket = server_->nextPendingConnection()) {
        if (socket->requestUrl().path() != QLatin1Char('/') + code_ + QStringLiteral("/ws")) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            socket->deleteLater();
            continue;
        }
        ++connectionsEver_;
        sockets_.append(socket);
        connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString& message) { onMessage(socket, message); });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            // Forgetting the socket in both containers keeps later sends from reaching it;
            // deleteLater waits because the socket is still emitting this signal.
            sockets_.removeAll(socket);
            streams_.remove(socket);
            socket->deleteLater();
        });
    }
}

void StandInDebugService::closeConnections()
{
    for (QWebSocket* socket : sockets_)
        socket->close();
}

void StandInDebugService::sendRawFrame(const QString& frame)
{
    for (QWebSocket* socket : sockets_)
        socket->sendTextMessage(frame);
}

// Events reach only the sockets that have asked for this stream with streamListen, so a test that
// sends one earlier sees nothing arrive.
void StandInDebugService::notify(const QString& streamId, const Json& event)
{
    Json message{{"jsonrpc", "2.0"}, {"method", "streamNotify"}, {"params", {{"streamId", toStd(streamId)}, {"event", event}}}};
    for (QWebSocket* socket : sockets_) {
        if (streams_.value(socket).contains(streamId))
            socket->sendTextMessage(QString::fromUtf8(text(message)));
    }
}

void StandInDebugService::sendIsolateEvent(const QString& kind, const QString& extensionRPC)
{
    Json event{{"type", "Event"}, {"kind", toStd(kind)}};
    if (!extensionRPC.isEmpty())
        event["extensionRPC"] = toStd(extensionRPC);
    notify(QStringLiteral("Isolate"), event);
}

void StandInDebugService::sendExtensionEvent(const QString& extensionKind)
{
    notify(QStringLiteral("Extension"), Json{{"type", "Event"}, {"kind", "Extension"}, {"extensionKind", toStd(extensionKind)}});
}

void StandInDebugService::onMessage(QWebSocket* socket, const QString& message)
{
    Json request;
    try {
        request = parseJson(message.toUtf8());
    } catch (...) {
        // A frame that cannot be parsed gets no answer and is not recorded.
        return;
    }
    const QString id = fromStd(request.value("id", std::string()));
    const QString method = fromStd(request.value("method", std::string()));
    const Json params = request.value("params", Json::object());
    // Recorded before the hold check, so calls() also counts requests still waiting for release; a
    // test can use this to see that one has arrived.
    calls_.append({method, params});
    if (held_.contains(method)) {
        heldRequests_.append({socket, id, method, params});
        return;
    }
    answer(socket, id, method, params);
}

void StandInDebugService::answer(QWebSocket* socket, const QString& id, const QString& method, const Json& params)
{
    std::optional<std::pair<int, QString>> error;
    QByteArray result;
    // A scripted failure skips resultOf, so the method also changes no state. A Sentinel travels
    // as a successful "result", and only the other kind as an "error".
    if (const auto failure = failures_.find(method); failure != failures_.end()) {
        if (failure->sentinel)
            result = text(Json{{"type", "Sentinel"}, {"kind", "Collected"}, {"valueAsString", "<collected>"}});
        else
            error = std::pair{failure->code, failure->message};
    } else {
        result = resultOf(socket, method, params, error);
    }
    // The frame is joined as text so that raw results and the cached tree go in as they are,
    // without being parsed again.
    QByteArray frame = "{\"jsonrpc\":\"2.0\",\"id\":" + text(Json(toStd(id)));
    if (error)
        frame += ",\"error\":" + text(Json{{"code", error->first}, {"message", toStd(error->second)}}) + '}';
    else
        frame += ",\"result\":" + result + '}';
    socket->sendTextMessage(QString::fromUtf8(frame));
}

// Once error is set the caller ignores the returned bytes, which is why the failing branches
// return an empty array.
QByteArray StandInDebugService::resultOf(QWebSocket* socket, const QString& method, const Json& params,
                                         std::optional<std::pair<int, QString>>& error)
{
    if (method == QLatin1String("getVM")) {
        Json isolates = Json::array();
        for (const StandInIsolate& isolate : isolates_)
            isolates.push_back({{"type", "@Isolate"}, {"id", toStd(isolate.id)}, {"name", toStd(isolate.name)}});
        return text(Json{{"type", "VM"}, {"isolates", isolates}});
    }
    if (method == QLatin1String("getIsolate")) {
        for (const StandInIsolate& isolate : isolates_) {
            if (isolate.id != param(params, "isolateId"))
                continue;
            if (isolate.collected)
                return text(Json{{"type", "Sentinel"}, {"kind", "Collected"}, {"valueAsString", "<collected>"}});
            Json extensions = Json::array();
            for (const QString& name : isolate.extensions)
                extensions.push_back(toStd(name));
            return text(Json{{"type", "Isolate"}, {"id", toStd(isolate.id)}, {"extensionRPCs", extensions}});
        }
        error = std::pair{-32602, QStringLiteral("Invalid params: isolateId")};
        return {};
    }
    if (method == QLatin1String("streamListen")) {
        const QString stream = param(params, "streamId");
        // Subscriptions are kept per socket, so a new connection can listen to the same stream
        // again without error 103.
        if (streams_[socket].contains(stream)) {
            error = std::pair{103, QStringLiteral("Stream already subscribed")};
            return {};
        }
        streams_[socket].insert(stream);
        return text(Json{{"type", "Success"}});
    }
    if (method.startsWith(kPrefix)) {
        QByteArray inner = rawResults_.contains(method) ? rawResults_.value(method) : extensionResult(method, params, error);
        if (error)
            return {};
        // The object is left open for the result to complete it. For "show", {"enabled":"true"}
        // loses its first brace and its fields follow the comma directly; other results are nested
        // under "result" and need a closing brace.
        const QByteArray head = "{\"type\":\"_extensionType\",\"method\":" + text(Json(toStd(method)));
        // Like the app, "show" answers with its fields at the top, without "result".
        if (method == ext(QStringLiteral("show")) && !rawResults_.contains(method))
            return head + ',' + inner.mid(1);
        return head + ",\"result\":" + inner + '}';
    }
    error = std::pair{-32601, QStringLiteral("Method not found")};
    return {};
}

QByteArray StandInDebugService::extensionResult(const QString& method, const Json& params, std::optional<std::pair<int, QString>>& error)
{
    const QString name = method.mid(kPrefix.size());
    const StandInIsolate* isolate = nullptr;
    for (const StandInIsolate& candidate : isolates_) {
        if (candidate.id == param(params, "isolateId"))
            isolate = &candidate;
    }
    // The isolate has to list the extension by its full name, so a test can take one away by
    // leaving it out of the isolate's extensions.
    if (!isolate || !isolate->extensions.contains(method)) {
        error = std::pair{-32601, QStringLiteral("Method not found")};
        return {};
    }
    if (name == QLatin1String("isWidgetCreationTracked"))
        return text(Json(isolate->creationTracked));
    if (name == QLatin1String("addPubRootDirectories")) {
        // Reads arg0, arg1 and so on up to the first gap: with arg0 and arg2 only arg0 counts. A
        // root added twice is listed twice, and one removal drops both.
        for (int i = 0; hasParam(params, toStd(QStringLiteral("arg%1").arg(i)).c_str()); ++i)
            pubRoots_.append(asPath(param(params, toStd(QStringLiteral("arg%1").arg(i)).c_str())));
        return text(Json(nullptr));
    }
    if (name == QLatin1String("removePubRootDirectories")) {
        for (int i = 0; hasParam(params, toStd(QStringLiteral("arg%1").arg(i)).c_str()); ++i)
            pubRoots_.removeAll(asPath(param(params, toStd(QStringLiteral("arg%1").arg(i)).c_str())));
        return text(Json(nullptr));
    }
    if (name == QLatin1String("getPubRootDirectories")) {
        Json roots = Json::array();
        for (const QString& root : pubRoots_)
            roots.push_back(toStd(root));
        return text(roots);
    }
    if (name == QLatin1String("show")) {
        // Without "enabled" the call only reports the mode. The value is the text "true" or
        // "false", not a JSON boolean, in the request and in the answer.
        if (hasParam(params, "enabled"))
            selectMode_ = param(params, "enabled") == QLatin1String("true");
        const bool shown = selectMode_ && !refuseSelectMode_;
        return text(Json{{"enabled", shown ? "true" : "false"}});
    }
    if (name == QLatin1String("isWidgetTreeReady"))
        return text(Json(treeReady_));
    if (name == QLatin1String("getRootWidgetSummaryTree")) {
        if (!hasTree_)
            return text(Json(nullptr));
        // Serialised on first use and kept, so repeated requests for a large tree stay cheap.
        // Whatever changes the tree or the generation must clear treeText_.
        if (treeText_.isEmpty())
            treeText_ = text(nodeJson(tree_, true));
        return treeText_;
    }
    if (name == QLatin1String("getSelectedSummaryWidget") || name == QLatin1String("getSelectedWidget")) {
        const auto& key = name == QLatin1String("getSelectedWidget") ? rawKey_ : summaryKey_;
        // The key is looked up at each request, so a selected key that the present tree lacks
        // answers null. Children are left out of this node.
        const StandInWidget* widget = key ? widgetByKey(*key) : nullptr;
        return widget ? text(nodeJson(*widget, false)) : text(Json(nullptr));
    }
    if (name == QLatin1String("setSelectionById")) {
        const StandInWidget* widget = widgetById(param(params, "arg"));
        // Both selections become this widget, even one that is not local, without the ancestor
        // search that click does. An unknown or outdated id leaves the selection alone and answers
        // false.
        if (widget)
            setSelected(widget->key, widget->key);
        return text(Json(widget != nullptr));
    }
    if (name == QLatin1String("getProperties")) {
        Json properties = Json::array();
        if (const StandInWidget* widget = widgetById(param(params, "arg"))) {
            properties.push_back({{"name", "textAlign"}, {"description", "null"}});
            // The description wraps the text in quotes, so Hello arrives as "Hello" with the
            // quotes part of the value. It follows another property, so a reader has to look for
            // it by name.
            if (widget->text)
                properties.push_back({{"name", "data"}, {"description", toStd(QLatin1Char('"') + *widget->text + QLatin1Char('"'))}});
        }
        return text(properties);
    }
    if (name == QLatin1String("getLayoutExplorerNode")) {
        // This method takes its widget from "id", where the others here use "arg". No widget or no
        // scripted size gives an empty object, not an error.
        const StandInWidget* widget = widgetById(param(params, "id"));
        if (!widget || !widget->size)
            return text(Json::object());
        return text(Json{{"size", {{"width", toStd(widget->size->first)}, {"height", toStd(widget->size->second)}}}});
    }
    if (name == QLatin1String("disposeGroup"))
        return text(Json(nullptr));
    error = std::pair{-32601, QStringLiteral("Method not found")};
    return {};
}

// Optional facts are left out instead of being sent as false or null. With children a leaf still
// gets an empty array; without them the key is absent.
Json StandInDebugService::nodeJson(const StandInWidget& widget, bool withChildren) const
{
    Json node{{"description", toStd(widget.type)}, {"valueId", toStd(idOf(widget.key))}, {"widgetRuntimeType", toStd(widget.type)}};
    if (widget.local)
        node["createdByLocalProject"] = true;
    if (widget.file)
        node["creationLocation"] = {{"file", toStd(*widget.file)}, {"line", widget.line}, {"column", widget.column}};
    if (withChildren) {
        Json children = Json::array();
        for (const StandInWidget& child : widget.children)
            children.push_back(nodeJson(child, true));
        node["children"] = std::move(children);
    }
    return node;
}

} // namespace varnel::preview_inspector::testing
