/*
 * Talks JSON-RPC with one language server: it shakes hands, mirrors open documents to the server,
 * and passes diagnostics, semantic tokens and quick fixes back. Outgoing requests wait in
 * `pending_` under their id until `receive` and `dispatch` settle the matching entry, which
 * resumes the waiting coroutine. Document changes lead through a quiet wait to a token request,
 * and published diagnostics keep their origin so that `requestQuickFixes` can send them back
 * later. Settling a response may resume code that drops the client, so coroutines that use members
 * after a wait check a lifetime guard first.
 */
#include "lsp/client/varnel_lsp_client.h"

#include "base/async.h"
#include "base/failures.h"
#include "lsp/client/lsp_quick_fix_decoder.h"
#include "lsp/client/lsp_semantic_token_decoder.h"

#include <QUrl>
#include <atomic>

namespace varnel::lsp {

namespace {
using varnel::Json;

const QString closedChannel = QStringLiteral("LSP 통로가 닫혀 응답을 받지 못했다");
const QString disposedMessage = QStringLiteral("The LSP client is disposed.");

// What a client keeps of each diagnostic it made, to ask the server about it later.
struct LspDiagnosticOrigin final : core::DiagnosticOrigin {
    LspDiagnosticOrigin(quint64 client, Json json, QString uri) : client(client), json(std::move(json)), uri(std::move(uri)) {}
    // Serial of the client that made the diagnostic. `requestQuickFixes` compares it with its own,
    // so a diagnostic from another client is refused instead of being sent to a server that never
    // reported it.
    const quint64 client;
    // The whole element as the server sent it, including members this client does not read,
    // because the code action request has to return it unchanged.
    const Json json;
    const QString uri;
};

quint64 nextClientSerial()
{
    // Atomic, so clients created on different threads still get different serials; the first one
    // is 1.
    static std::atomic<quint64> serial{0};
    return ++serial;
}

std::exception_ptr stateError(const QString& message) { return std::make_exception_ptr(varnel::StateError(message)); }

Json textDocument(const QString& uri) { return Json{{"uri", varnel::toStd(uri)}}; }

// Treats an absent member, a null member and a non-object parent alike, which lets callers chain
// lookups without checking each level. The pointer leads into `object` and must not outlive it.
const Json* present(const Json& object, const char* name)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Announces only what the rest of the client can handle. A capability added here invites messages
// that `dispatch`, `quickFixes` or the decoders must then understand.
Json initializeParams(const QString& rootUri)
{
    Json codeAction = Json::object();
    codeAction["dynamicRegistration"] = false;
    // Without literal support a server may answer with bare commands, which could only end up as
    // disabled fixes.
    codeAction["codeActionLiteralSupport"] = Json{{"codeActionKind", Json{{"valueSet", Json::array({"quickfix"})}}}};
    codeAction["disabledSupport"] = true;
    codeAction["dataSupport"] = true;
    // Allows the server to leave out `edit` at first; `quickFixes` then fetches it with a resolve
    // request.
    codeAction["resolveSupport"] = Json{{"properties", Json::array({"edit"})}};

    Json semanticTokens = Json::object();
    semanticTokens["requests"] = Json{{"full", true}};
    // These are the names the client knows. The numbers in token data are not indexes into this
    // list but into the legend the server returns, which `adoptCapabilities` stores.
    semanticTokens["tokenTypes"] = Json::array({"namespace", "type", "class", "enum", "interface", "struct", "typeParameter", "parameter",
                                                "variable", "property", "enumMember", "event", "function", "method", "macro", "keyword",
                                                "modifier", "comment", "string", "number", "regexp", "operator", "decorator"});
    semanticTokens["tokenModifiers"] = Json::array({"deprecated"});
    semanticTokens["formats"] = Json::array({"relative"});
    semanticTokens["augmentsSyntaxTokens"] = true;

    Json document = Json::object();
    document["publishDiagnostics"] = Json{{"dataSupport", true}};
    document["codeAction"] = std::move(codeAction);
    document["semanticTokens"] = std::move(semanticTokens);

    Json capabilities = Json::object();
    // UTF-16 is the only encoding offered, since positions are passed on without conversion. If a
    // server picks another one anyway, `requestQuickFixes` refuses to work.
    capabilities["general"] = Json{{"positionEncodings", Json::array({"utf-16"})}};
    capabilities["workspace"] = Json{{"workspaceEdit", Json{{"documentChanges", true}}}};
    capabilities["textDocument"] = std::move(document);

    Json params = Json::object();
    // Null gives the server no parent process to watch.
    params["processId"] = nullptr;
    params["rootUri"] = varnel::toStd(rootUri);
    params["capabilities"] = std::move(capabilities);
    return params;
}

// A missing or non-integer coordinate becomes 0 instead of costing the whole diagnostic.
qint64 integerOr0(const Json& position, const char* name)
{
    const auto found = position.find(name);
    return found != position.end() && found->is_number_integer() ? found->get<qint64>() : 0;
}

// Number 3, a missing severity, an unknown number such as 9 and a non-integer value all end as
// info.
core::DiagnosticSeverity severityOf(const Json& element)
{
    const auto found = element.find("severity");
    if (found != element.end() && found->is_number_integer()) {
        switch (found->get<qint64>()) {
        case 1: return core::DiagnosticSeverity::error;
        case 2: return core::DiagnosticSeverity::warning;
        case 4: return core::DiagnosticSeverity::hint;
        default: break;
        }
    }
    return core::DiagnosticSeverity::info;
}

std::optional<QString> codeOf(const Json& element)
{
    const auto found = element.find("code");
    if (found == element.end())
        return std::nullopt;
    if (found->is_string())
        return varnel::fromStd(found->get<std::string>());
    // Must come before the signed test, which is true for unsigned numbers as well: read as
    // signed, 18446744073709551615 would turn into -1.
    if (found->is_number_unsigned())
        return QString::number(found->get<quint64>());
    if (found->is_number_integer())
        return QString::number(found->get<qint64>());
    return std::nullopt;
}

// Guards the unchecked member access in `publishDiagnostics`: indexing a constant JSON object with
// a missing key is undefined, so `range`, `start`, `end` and `message` have to be verified here
// first.
bool qualifies(const Json& element)
{
    const Json* range = present(element, "range");
    const Json* message = present(element, "message");
    return range && range->is_object() && present(*range, "start") && (*range)["start"].is_object() && present(*range, "end")
           && (*range)["end"].is_object() && message && message->is_string();
}

// Accepts the kind itself and its sub-kinds: "quickfix.import" passes, "quickfixes" does not,
// because the prefix includes the dot.
bool isQuickFixKind(const std::string& kind) { return kind == "quickfix" || kind.rfind("quickfix.", 0) == 0; }

// The element with the resolved object's members laid over it; new members are appended.
Json overlay(Json element, const Json& resolved)
{
    // Members the resolve answer leaves out keep their first value, so an answer with just `title`
    // and `edit` does not lose `kind` or `data`. `element` is a copy, and the caller's action
    // stays as it was.
    for (const auto& [name, value] : resolved.items())
        element[name] = value;
    return element;
}

// Holds no reference to the client, so it may wake after the client is gone; `timers` must live
// that long. An answer does not stop the timer, so by the time it fires the response may long be
// settled.
QCoro::Task<void> expireAfter(varnel::TimerSource& timers, std::chrono::milliseconds timeout, varnel::Completer<LspMessage> response,
                              QString method)
{
    co_await timers.sleep(timeout);
    response.fail(stateError(QStringLiteral("%1 got no answer within %2 ms.").arg(method).arg(timeout.count())));
}

// The server's own message of an error answer, or the whole error when it has none.
QString errorMessage(const Json& error)
{
    const auto message = error.find("message");
    if (message != error.end() && message->is_string())
        return varnel::fromStd(message->get<std::string>());
    return QString::fromUtf8(varnel::dumpJson(error));
}

// For background work nobody waits for: its failure, be it a timeout, a cancelled request or a
// lost connection, has no one to report to and ends here.
QCoro::Task<void> swallow(QCoro::Task<void> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
    }
}
} // namespace

// Without `timers` the shared real-time source is used. `documents` may be null too, and then no
// document is ever announced to the server.
VarnelLspClient::VarnelLspClient(std::shared_ptr<core::DiagnosticsSink> diagnostics, core::TextDocumentSource* documents,
                                 std::shared_ptr<core::SemanticTokenSink> tokens, std::unique_ptr<LspTransport> transport,
                                 varnel::TimerSource* timers)
    : diagnostics_(std::move(diagnostics)), documents_(documents), tokens_(std::move(tokens)), transport_(std::move(transport)),
      timers_(timers ? *timers : varnel::RealTimerSource::instance()), serial_(nextClientSerial())
{
}

VarnelLspClient::~VarnelLspClient()
{
    // Work resumed by the failures below ends instead of touching the client.
    lifetime_.end();
    if (disposed_)
        return;
    disposed_ = true;
    ready_ = false;
    // Listening begins in `start`, so before that there is no subscription to cancel.
    if (started_)
        transport_->incoming()->cancel();
    documentSubscriptions_.reset();
    failPending(stateError(closedChannel));
}

// ---- messages out ----------------------------------------------------------------------------

void VarnelLspClient::send(const Json& message) { transport_->send(LspMessageDecoder::encode(message)); }

// Carries no id, which marks it as a notification: the server sends no answer and nothing is added
// to `pending_`.
void VarnelLspClient::notify(const char* method, Json params)
{
    Json message = Json::object();
    message["jsonrpc"] = "2.0";
    message["method"] = method;
    message["params"] = std::move(params);
    send(message);
}

// Exactly one of `error` and `result` is written, as JSON-RPC demands. The id goes back with the
// type it came in, since servers may use strings as well as integers.
void VarnelLspClient::answer(const Json& id, Json outcome, bool isError)
{
    Json message = Json::object();
    message["jsonrpc"] = "2.0";
    message["id"] = id;
    message[isError ? "error" : "result"] = std::move(outcome);
    send(message);
}

// Sending and waiting are separate steps so that `refreshSemanticTokens` can record the id between
// them; callers that need no id use this shortcut.
QCoro::Task<LspMessage> VarnelLspClient::request(QString method, Json params, std::optional<std::chrono::milliseconds> timeout)
{
    varnel::Completer<LspMessage> response;
    const qint64 id = sendRequest(method, std::move(params), timeout, response);
    co_return co_await awaitResponse(id, response);
}

// Registers the request as pending and sends it; the answer is awaited with `awaitResponse`.
qint64 VarnelLspClient::sendRequest(const QString& method, Json params, std::optional<std::chrono::milliseconds> timeout,
                                    varnel::Completer<LspMessage> response)
{
    if (disposed_)
        throw varnel::StateError(disposedMessage);
    const qint64 id = nextId_++;
    // Registered before sending, so that even an answer arriving during `send` finds its entry.
    pending_.insert(id, response);
    QByteArray frame;
    try {
        Json message = Json::object();
        message["jsonrpc"] = "2.0";
        message["id"] = id;
        message["method"] = varnel::toStd(method);
        message["params"] = std::move(params);
        frame = LspMessageDecoder::encode(message);
    } catch (...) {
        // Encoding can fail, for example on text that is not valid UTF-8. Nothing has been sent
        // then, so the entry would wait for an answer that cannot come.
        pending_.remove(id);
        throw;
    }
    transport_->send(frame);
    if (timeout)
        varnel::detach(expireAfter(timers_, *timeout, response, method), method);
    return id;
}

QCoro::Task<LspMessage> VarnelLspClient::awaitResponse(qint64 id, varnel::Completer<LspMessage> response)
{
    // Ids are never reused, so the entry can go by id once the answer has settled either way.
    struct Settled {
        // The coroutine can end after the client is destroyed, when `pending` points to a dead
        // table, so the guard is asked before the pointer is used.
        varnel::LifetimeGuard alive;
        QHash<qint64, varnel::Completer<LspMessage>>* pending;
        qint64 id;
        // An answered or cancelled request has already left the table and the removal does
        // nothing. It matters after a timeout, which fails the response but leaves its entry
        // behind.
        ~Settled()
        {
            if (alive.alive())
                pending->remove(id);
        }
    } settled{lifetime_.guard(), &pending_, id};
    co_return co_await response.future();
}

// Tells the server the answer is no longer wanted and lets its waiter go at once.
void VarnelLspClient::cancelRequest(qint64 id)
{
    notify("$/cancelRequest", Json{{"id", id}});
    const auto found = pending_.find(id);
    if (found == pending_.end())
        return;
    // Taken out of the table before it is failed, because failing may resume code that changes
    // `pending_` and would invalidate the iterator.
    varnel::Completer<LspMessage> response = found.value();
    pending_.erase(found);
    response.fail(stateError(QStringLiteral("Request %1 was cancelled.").arg(id)));
}

// The result of a response, or the failure its error member stands for.
QCoro::Task<Json> VarnelLspClient::resultOf(QString method, Json params)
{
    const std::optional<std::chrono::milliseconds> timeout = quickFixTimeout;
    const LspMessage response = co_await request(method, std::move(params), timeout);
    if (response.has("error"))
        throw varnel::StateError(method + QStringLiteral(": ") + QString::fromUtf8(varnel::dumpJson(response.json()["error"])));
    if (!response.has("result"))
        throw varnel::FormatError(method + QStringLiteral(" response has no result."));
    co_return response.result();
}

// ---- messages in -----------------------------------------------------------------------------

void VarnelLspClient::listenToServer()
{
    transport_->incoming()->listen([this](const QByteArray& chunk) { receive(chunk); },
                                   [this] { connectionLost(stateError(QStringLiteral("The language server closed its response stream."))); });
}

// One chunk may complete several messages or none, so chunk borders say nothing about message
// borders. Messages are dispatched in the order they arrived.
void VarnelLspClient::receive(const QByteArray& chunk)
{
    if (disposed_)
        return;
    QList<LspMessage> messages;
    try {
        messages = decoder_.decode(chunk);
    } catch (const LspFrameOverflow&) {
        // A server that never completes a frame is ended like one that closed its output. Failing
        // the pending requests comes last: it may resume code that drops this client.
        const std::exception_ptr overflow = std::current_exception();
        transport_->incoming()->cancel();
        varnel::detach(transport_->close(), QStringLiteral("closing an overflowing language server"));
        connectionLost(overflow);
        return;
    }
    const varnel::LifetimeGuard alive = lifetime_.guard();
    for (const LspMessage& message : messages) {
        // A completed request may resume code that disposes or even drops this client.
        if (!alive.alive() || disposed_)
            return;
        dispatch(message);
    }
}

void VarnelLspClient::dispatch(const LspMessage& message)
{
    const Json& json = message.json();
    const Json id = message.id();
    // A server request may reuse an id of ours; only a message without a method is a response.
    if (!json.contains("method")) {
        if (id.is_number_integer()) {
            // An unknown id is ignored: it belongs to a request that has timed out or been
            // cancelled, and the server's late answer is of no use.
            const auto found = pending_.find(id.get<qint64>());
            if (found != pending_.end()) {
                varnel::Completer<LspMessage> response = found.value();
                // Erased before completing, since the resumed coroutine may send new requests and
                // so change the table under the iterator.
                pending_.erase(found);
                response.complete(message);
            }
        }
        return;
    }
    std::optional<QString> method;
    try {
        method = message.method();
    } catch (const varnel::FormatError&) {
        return;
    }
    // A message with a method but no integer or string id is a notification, and those must not be
    // answered.
    const bool isRequest = id.is_number_integer() || id.is_string();
    if (method == QStringLiteral("textDocument/publishDiagnostics")) {
        publishDiagnostics(message);
    } else if (method == QStringLiteral("workspace/semanticTokens/refresh")) {
        // The server gets its answer first; the new token requests follow as separate messages.
        if (isRequest)
            answer(id, nullptr, false);
        refreshAllInBackground();
    } else if (isRequest) {
        // The server would otherwise wait for an answer to a request this client does not support.
        // -32601 is the JSON-RPC code for an unknown method. Unknown notifications are dropped.
        answer(id, Json{{"code", -32601}, {"message", "Method not found"}}, true);
    }
}

void VarnelLspClient::publishDiagnostics(const LspMessage& message)
{
    std::optional<Json> params;
    try {
        params = message.params();
    } catch (const varnel::FormatError&) {
        return;
    }
    const Json* uri = params ? present(*params, "uri") : nullptr;
    const Json* elements = params ? present(*params, "diagnostics") : nullptr;
    if (!uri || !uri->is_string() || !elements || !elements->is_array())
        return;
    const QString uriText = varnel::fromStd(uri->get<std::string>());
    const QUrl url(uriText, QUrl::StrictMode);
    if (!url.isValid())
        return;
    QList<core::Diagnostic> diagnostics;
    for (const Json& element : *elements) {
        // One malformed element costs only itself; the others are still published.
        if (!qualifies(element))
            continue;
        const Json& start = element["range"]["start"];
        const Json& end = element["range"]["end"];
        core::Diagnostic diagnostic;
        diagnostic.range = {integerOr0(start, "line"), integerOr0(start, "character"), integerOr0(end, "line"), integerOr0(end, "character")};
        diagnostic.severity = severityOf(element);
        diagnostic.message = varnel::fromStd(element["message"].get<std::string>());
        diagnostic.code = codeOf(element);
        // Keeps the URI as the server spelled it. `requestQuickFixes` compares strings, and a
        // round trip through QUrl could change the spelling.
        diagnostic.origin = std::make_shared<const LspDiagnosticOrigin>(serial_, element, uriText);
        diagnostics.append(std::move(diagnostic));
    }
    // An empty list is published too, because that is how a server withdraws the diagnostics of a
    // document.
    diagnostics_->publish(url, diagnostics);
}

// ---- lifecycle ---------------------------------------------------------------------------------

void VarnelLspClient::adoptCapabilities(const Json& result)
{
    const Json* capabilities = present(result, "capabilities");
    const Json* provider = capabilities ? present(*capabilities, "semanticTokensProvider") : nullptr;
    // Set before the early return below, so that an answer without capabilities leaves an empty
    // legend, which turns token requests off.
    legend_ = provider && provider->is_object() ? LspSemanticTokenLegend::fromJson(provider->value("legend", Json())) : LspSemanticTokenLegend{};
    if (!capabilities || !capabilities->is_object())
        return;
    const Json* codeAction = present(*capabilities, "codeActionProvider");
    // The provider may be a plain boolean or an options object. Only the object form can hold
    // `resolveProvider`, and for `true` the lookup below simply finds nothing.
    quickFixesSupported_ = codeAction && ((codeAction->is_boolean() && codeAction->get<bool>()) || codeAction->is_object());
    const Json* resolve = codeAction ? present(*codeAction, "resolveProvider") : nullptr;
    resolveSupported_ = resolve && resolve->is_boolean() && resolve->get<bool>();
    const Json* encoding = present(*capabilities, "positionEncoding");
    // A server that names no encoding uses UTF-16, the protocol's default.
    utf16Positions_ = !encoding || (encoding->is_string() && encoding->get<std::string>() == "utf-16");
}

QCoro::Task<void> VarnelLspClient::start(QString rootUri)
{
    if (disposed_)
        throw varnel::StateError(disposedMessage);
    if (started_)
        co_return;
    // Set before the first wait, so a second call returns at once, even while the handshake is
    // still running. It stays set after a failed handshake, so calling `start` again does not
    // retry.
    started_ = true;
    // Comes before the request, or the answer to `initialize` could go unheard.
    listenToServer();
    Json params = initializeParams(rootUri);
    // The handshake has no time limit; it ends with an answer, a lost connection or the client's
    // disposal.
    const std::optional<std::chrono::milliseconds> noTimeout;
    const varnel::LifetimeGuard alive = lifetime_.guard();
    const LspMessage response = co_await request(QStringLiteral("initialize"), std::move(params), noTimeout);
    alive.check();
    // An error answer carries no capabilities: the server refused, and nothing more is sent to it.
    if (const std::optional<Json> refusal = response.error())
        throw varnel::StateError(QStringLiteral("The language server refused to initialize: ") + errorMessage(*refusal));
    const Json result = response.result();
    if (!result.is_null() && !result.is_object())
        throw varnel::FormatError(QStringLiteral("initialize result must be an object or null."));
    adoptCapabilities(result);
    // The protocol wants this notification before any document message, so the open documents are
    // announced only afterwards.
    notify("initialized", Json::object());
    if (documents_)
        for (const core::TextDocumentSnapshot& snapshot : documents_->openDocuments())
            documentChanged(snapshot);
    // Subscribing last means that changes made during the handshake are not sent too early; they
    // are already part of the snapshots read above.
    listenToDocuments();
    ready_ = true;
    diagnostics_->serverStatus(core::LanguageServerRunning{});
}

void VarnelLspClient::listenToDocuments()
{
    if (!documents_)
        return;
    // Serves as the context of both connections: resetting it disconnects them together, so no
    // signal reaches the captured `this` afterwards.
    documentSubscriptions_ = std::make_unique<QObject>();
    QObject::connect(documents_.data(), &core::TextDocumentSource::changes, documentSubscriptions_.get(),
                     [this](const core::TextDocumentSnapshot& snapshot) { documentChanged(snapshot); });
    QObject::connect(documents_.data(), &core::TextDocumentSource::closedDocuments, documentSubscriptions_.get(),
                     [this](const QString& uri) { documentClosed(uri); });
}

QCoro::Task<void> VarnelLspClient::dispose()
{
    if (disposed_)
        co_return;
    // Set first, so that code resumed further down sees a disposed client and sends nothing more.
    // A second call returns at once, without waiting for the transport to close.
    disposed_ = true;
    ready_ = false;
    if (started_)
        transport_->incoming()->cancel();
    documentSubscriptions_.reset();
    for (const QString& uri : std::as_const(openOrder_))
        tokens_->clearTokens(uri);
    openOrder_.clear();
    versions_.clear();
    // With this table and `quietWaits_` empty, token requests and quiet waits that resume later
    // find no entry of their own and stop.
    tokenRequests_.clear();
    quietWaits_.clear();
    failPending(stateError(closedChannel));
    co_await transport_->close();
}

// Does not dispose the client: documents and tokens stay as they are, but with `ready_` off quick
// fixes are answered with a failure.
void VarnelLspClient::connectionLost(std::exception_ptr error)
{
    ready_ = false;
    failPending(std::move(error));
}

void VarnelLspClient::failPending(std::exception_ptr error)
{
    // The table is emptied before the first waiter resumes, and the loop works on locals only. A
    // waiter may therefore start a request or even drop the client without disturbing it.
    const auto pending = std::exchange(pending_, {});
    for (auto response : pending)
        response.fail(error);
}

// ---- documents and tokens ----------------------------------------------------------------------

void VarnelLspClient::documentChanged(const core::TextDocumentSnapshot& snapshot)
{
    if (disposed_)
        return;
    // `versions_` doubles as the set of documents the server has open: the first snapshot of a URI
    // becomes didOpen, later ones didChange.
    const bool known = versions_.contains(snapshot.uri);
    versions_.insert(snapshot.uri, snapshot.version);
    if (known) {
        Json document = Json::object();
        document["uri"] = varnel::toStd(snapshot.uri);
        document["version"] = snapshot.version;
        Json params = Json::object();
        params["textDocument"] = std::move(document);
        // A change without a range replaces the whole text, so no difference has to be computed.
        params["contentChanges"] = Json::array({Json{{"text", varnel::toStd(snapshot.text)}}});
        notify("textDocument/didChange", std::move(params));
    } else {
        openOrder_.append(snapshot.uri);
        Json document = Json::object();
        document["uri"] = varnel::toStd(snapshot.uri);
        document["languageId"] = varnel::toStd(snapshot.languageId);
        document["version"] = snapshot.version;
        document["text"] = varnel::toStd(snapshot.text);
        notify("textDocument/didOpen", Json{{"textDocument", std::move(document)}});
    }
    refreshWhenQuiet(snapshot.uri);
}

void VarnelLspClient::documentClosed(const QString& uri)
{
    if (disposed_ || !versions_.contains(uri))
        return;
    versions_.remove(uri);
    openOrder_.removeOne(uri);
    quietWaits_.remove(uri);
    // `take` gives 0 when no request is outstanding. Removing the entry before cancelling tells
    // the resumed `refreshSemanticTokens` that its answer is no longer wanted.
    if (const qint64 outstanding = tokenRequests_.take(uri))
        cancelRequest(outstanding);
    notify("textDocument/didClose", Json{{"textDocument", textDocument(uri)}});
    tokens_->clearTokens(uri);
}

// QCoro tasks start running when called and go on after the returned task is dropped, so nothing
// has to hold on to it.
void VarnelLspClient::refreshInBackground(const QString& uri) { swallow(refreshSemanticTokens(uri)); }

void VarnelLspClient::refreshAllInBackground()
{
    // Loops over a copy, as a refresh may cancel an older request and resume code that opens or
    // closes documents.
    const QList<QString> uris = openOrder_;
    for (const QString& uri : uris)
        refreshInBackground(uri);
}

void VarnelLspClient::refreshWhenQuiet(const QString& uri)
{
    if (!legend_.isSupported())
        return;
    const auto waiting = quietWaits_.find(uri);
    if (waiting != quietWaits_.end()) {
        *waiting = true;
        return;
    }
    // False means no change since the timer was started; a further change during the wait turns it
    // to true.
    quietWaits_.insert(uri, false);
    varnel::detach(awaitQuiet(uri), QStringLiteral("waiting for a quiet document"));
}

// One timer per waiting document: a change during a wait earns one more interval, so a burst of edits
// costs one request, sent one to two intervals after the last edit.
QCoro::Task<void> VarnelLspClient::awaitQuiet(QString uri)
{
    const varnel::LifetimeGuard alive = lifetime_.guard();
    for (;;) {
        co_await timers_.sleep(tokenQuietInterval);
        if (!alive.alive())
            co_return;
        // Looked up again after each sleep, because the table may have changed and an older
        // iterator would be invalid.
        const auto waiting = quietWaits_.find(uri);
        if (waiting == quietWaits_.end())
            co_return; // closed or disposed meanwhile
        // With an interval of T and edits at 0 and 0.5 T, the wake at T finds true and waits once
        // more; the wake at 2 T finds false and sends the request, 1.5 T after the last edit.
        if (!*waiting) {
            quietWaits_.erase(waiting);
            break;
        }
        *waiting = false;
    }
    refreshInBackground(uri);
}

QCoro::Task<void> VarnelLspClient::refreshSemanticTokens(QString uri)
{
    if (!legend_.isSupported() || !versions_.contains(uri))
        co_return;
    // Remembered now, because the answer describes the text as it is at this moment.
    const qint64 version = versions_.value(uri);
    // The newer request makes the answer to the outstanding one useless.
    if (const qint64 superseded = tokenRequests_.take(uri))
        cancelRequest(superseded);
    varnel::Completer<LspMessage> answer;
    const std::optional<std::chrono::milliseconds> timeout = tokenRequestTimeout;
    const qint64 id = sendRequest(QStringLiteral("textDocument/semanticTokens/full"), Json{{"textDocument", textDocument(uri)}}, timeout, answer);
    // Recorded as the document's newest request, which a later refresh, a close or the checks
    // after the wait recognise by its id.
    tokenRequests_.insert(uri, id);
    std::optional<LspMessage> response;
    std::exception_ptr failure;
    const varnel::LifetimeGuard alive = lifetime_.guard();
    try {
        response = co_await awaitResponse(id, answer);
    } catch (...) {
        failure = std::current_exception();
    }
    // Stops here if the client went away during the wait; members must not be read before this
    // point.
    alive.check();
    // A newer request, a close or the disposal has already taken this one out.
    const bool latest = !disposed_ && tokenRequests_.value(uri) == id;
    if (latest)
        tokenRequests_.remove(uri);
    if (failure) {
        // Timed out or the connection failed: the server may still be working on it.
        if (latest)
            cancelRequest(id);
        std::rethrow_exception(failure);
    }
    // If the request went out for version 3 and the document is now at 4, the positions no longer
    // fit. Nothing is lost, because that change began a quiet wait that asks again.
    if (!latest || response->error() || !versions_.contains(uri) || versions_.value(uri) != version)
        co_return;
    QList<qint64> data;
    const Json result = response->result();
    const Json* numbers = present(result, "data");
    // An unsigned number beyond the signed range becomes negative, and the decoder ignores
    // negative deltas, types and modifiers.
    if (numbers && numbers->is_array())
        for (const Json& n : *numbers)
            if (n.is_number_integer())
                data.append(n.is_number_unsigned() ? qint64(n.get<quint64>()) : n.get<qint64>());
    tokens_->acceptTokens(LspSemanticTokenDecoder::decode(data, legend_, uri, version));
}

// ---- quick fixes -------------------------------------------------------------------------------

QCoro::Task<LspQuickFixResult> VarnelLspClient::requestQuickFixes(QString uri, core::Diagnostic diagnostic)
{
    if (disposed_ || !ready_)
        co_return LspQuickFixResult::failure(QStringLiteral("The language server is not ready."));
    if (!quickFixesSupported_)
        co_return LspQuickFixResult::unsupported();
    if (!utf16Positions_)
        co_return LspQuickFixResult::failure(QStringLiteral("The server does not use UTF-16 positions."));
    const auto origin = std::dynamic_pointer_cast<const LspDiagnosticOrigin>(diagnostic.origin);
    // The cast gives null for diagnostics that did not come from a language server client. The
    // serial and the URI then make sure that this very client reported it for this document.
    if (!origin || origin->client != serial_ || origin->uri != uri)
        co_return LspQuickFixResult::failure(QStringLiteral("The selected server diagnostic is no longer available."));
    QString failure;
    try {
        // Nothing after this wait touches the client, so no lifetime check is needed here.
        QList<LspQuickFix> fixes = co_await quickFixes(uri, origin->json);
        co_return LspQuickFixResult::success(std::move(fixes));
    } catch (...) {
        failure = QStringLiteral("Quick Fix request failed: ") + varnel::currentExceptionText(std::current_exception());
    }
    co_return LspQuickFixResult::failure(failure);
}

QCoro::Task<QList<LspQuickFix>> VarnelLspClient::quickFixes(QString uri, Json raw)
{
    Json context = Json::object();
    context["diagnostics"] = Json::array({raw});
    // Only a request to the server, which may send other kinds all the same; the loop below
    // filters them out.
    context["only"] = Json::array({"quickfix"});
    context["triggerKind"] = 1;
    Json params = Json::object();
    params["textDocument"] = textDocument(uri);
    params["range"] = raw.contains("range") ? raw["range"] : Json();
    params["context"] = std::move(context);
    const varnel::LifetimeGuard alive = lifetime_.guard();
    const Json result = co_await resultOf(QStringLiteral("textDocument/codeAction"), std::move(params));
    alive.check();
    // Null is a regular answer meaning that there are no fixes, not a failure.
    if (result.is_null())
        co_return QList<LspQuickFix>{};
    if (!result.is_array())
        throw varnel::FormatError(QStringLiteral("CodeAction result must be a list or null."));
    QList<LspQuickFix> fixes;
    for (const Json& element : result) {
        // Unlike in diagnostics, one malformed item fails the whole request. An action without a
        // kind is accepted, and one of another kind is skipped.
        if (!element.is_object())
            throw varnel::FormatError(QStringLiteral("Invalid CodeAction result item."));
        if (element.contains("kind")) {
            if (!element["kind"].is_string())
                throw varnel::FormatError(QStringLiteral("Invalid CodeAction kind."));
            if (!isQuickFixKind(element["kind"].get<std::string>()))
                continue;
        }
        LspQuickFix fix = LspQuickFixDecoder::decode(element, uri);
        // Resolving is worth a round trip only when the action has nothing to show yet: no edit,
        // no reason for being disabled and no command. Actions are resolved one after another,
        // which keeps the server's order.
        if (resolveSupported_ && !present(element, "edit") && !present(element, "disabled") && !present(element, "command")) {
            const Json resolved = co_await resultOf(QStringLiteral("codeAction/resolve"), element);
            alive.check();
            // The title is the check that the answer belongs to this action; a missing or
            // different one fails the request.
            if (!resolved.is_object() || resolved.value("title", Json()) != element["title"])
                throw varnel::FormatError(QStringLiteral("Invalid resolved CodeAction."));
            fix = LspQuickFixDecoder::decode(overlay(element, resolved), uri);
        }
        fixes.append(std::move(fix));
    }
    co_return fixes;
}

} // namespace varnel::lsp
