#pragma once
// Talks to one language server over one transport: initialises it with a fixed set of capabilities,
// mirrors the editors' open documents with full-text synchronisation, turns published diagnostics
// into Diagnostic values, fetches semantic tokens, and asks for quick fixes of one diagnostic.
//
// It never sends shutdown or exit: the server ends when its transport is closed by `dispose`. Server
// requests get an answer (null to a token refresh, "method not found" to anything else) so that a
// server waiting for one never stalls. Owners call `dispose` before dropping the client; the
// destructor alone fails pending requests but leaves the transport open, and the client's own work
// suspended at that moment ends with ObjectDestroyedError when it resumes.
//
// Token requests stay bounded however fast a document changes and however slow the server is: changes
// are coalesced until the document has been quiet for `tokenQuietInterval`, a document has at most one
// token request in flight (a newer one cancels it at the server with `$/cancelRequest`, as does a
// close or a time-out), and only the answer for the document's current version reaches the sink.

#include "base/clock.h"
#include "base/completer.h"
#include "base/lifetime.h"
#include "base/json.h"
#include "core/contract/diagnostics_sink.h"
#include "core/contract/semantic_token_sink.h"
#include "core/contract/text_document_source.h"
#include "lsp/client/lsp_quick_fix_result.h"
#include "lsp/client/lsp_semantic_token_legend.h"
#include "lsp/wire/lsp_message_decoder.h"
#include "lsp/wire/lsp_transport.h"

#include <QHash>
#include <QPointer>
#include <chrono>
#include <memory>
#include <optional>

namespace varnel::lsp {

class VarnelLspClient {
public:
    static constexpr std::chrono::seconds quickFixTimeout{10};
    static constexpr std::chrono::milliseconds tokenQuietInterval{200};
    static constexpr std::chrono::seconds tokenRequestTimeout{10};

    // `timers` bounds the requests and coalesces document changes; default the real timers.
    VarnelLspClient(std::shared_ptr<core::DiagnosticsSink> diagnostics, core::TextDocumentSource* documents,
                    std::shared_ptr<core::SemanticTokenSink> tokens, std::unique_ptr<LspTransport> transport,
                    varnel::TimerSource* timers = nullptr);
    ~VarnelLspClient();
    VarnelLspClient(const VarnelLspClient&) = delete;
    VarnelLspClient& operator=(const VarnelLspClient&) = delete;

    // Initialises the server and opens the source's documents in it; completes once ready. Fails
    // when the initialize exchange fails or the server answers it with an error (the client then
    // stays not ready and has sent nothing after initialize).
    QCoro::Task<void> start(QString rootUri);
    // Never fails: every problem is a failure result with a message.
    QCoro::Task<LspQuickFixResult> requestQuickFixes(QString uri, core::Diagnostic diagnostic);
    QCoro::Task<void> refreshSemanticTokens(QString uri);
    // Idempotent: pending requests fail, the documents' tokens are cleared, the transport is closed.
    QCoro::Task<void> dispose();

    bool isReady() const { return ready_; }
    // Requests sent and still awaiting an answer.
    int pendingRequestCount() const { return int(pending_.size()); }

private:
    QCoro::Task<LspMessage> request(QString method, varnel::Json params, std::optional<std::chrono::milliseconds> timeout);
    qint64 sendRequest(const QString& method, varnel::Json params, std::optional<std::chrono::milliseconds> timeout,
                       varnel::Completer<LspMessage> response);
    QCoro::Task<LspMessage> awaitResponse(qint64 id, varnel::Completer<LspMessage> response);
    void cancelRequest(qint64 id);
    QCoro::Task<varnel::Json> resultOf(QString method, varnel::Json params);
    QCoro::Task<QList<LspQuickFix>> quickFixes(QString uri, varnel::Json raw);
    void notify(const char* method, varnel::Json params);
    void send(const varnel::Json& message);

    void listenToServer();
    void listenToDocuments();
    void receive(const QByteArray& chunk);
    void dispatch(const LspMessage& message);
    void answer(const varnel::Json& id, varnel::Json outcome, bool isError);
    void publishDiagnostics(const LspMessage& message);
    void adoptCapabilities(const varnel::Json& result);

    void documentChanged(const core::TextDocumentSnapshot& snapshot);
    void documentClosed(const QString& uri);
    void refreshInBackground(const QString& uri);
    void refreshAllInBackground();
    void refreshWhenQuiet(const QString& uri);
    QCoro::Task<void> awaitQuiet(QString uri);

    void connectionLost(std::exception_ptr error);
    void failPending(std::exception_ptr error);

    std::shared_ptr<core::DiagnosticsSink> diagnostics_;
    QPointer<core::TextDocumentSource> documents_;
    std::shared_ptr<core::SemanticTokenSink> tokens_;
    std::unique_ptr<LspTransport> transport_;
    varnel::TimerSource& timers_;

    LspMessageDecoder decoder_;
    QHash<qint64, varnel::Completer<LspMessage>> pending_;
    qint64 nextId_ = 1;
    // The documents the server has open, in opening order, with the version last sent.
    QList<QString> openOrder_;
    QHash<QString, qint64> versions_;
    // The one token request of a document still awaiting its answer, by request id.
    QHash<QString, qint64> tokenRequests_;
    // Documents waiting for a quiet interval before their tokens are fetched; true when another
    // change came in while waiting.
    QHash<QString, bool> quietWaits_;
    LspSemanticTokenLegend legend_;

    // Identifies the diagnostics this client made, across copies and after a restart's new client.
    const quint64 serial_;
    // Expires with the client, so callbacks still running on the stack can tell.
    // Every coroutine of the client checks it after each suspension; ended first on destruction.
    varnel::Lifetime lifetime_{QStringLiteral("the language client")};
    std::unique_ptr<QObject> documentSubscriptions_;

    bool started_ = false;
    bool ready_ = false;
    bool disposed_ = false;
    bool quickFixesSupported_ = false;
    bool resolveSupported_ = false;
    bool utf16Positions_ = true;
};

} // namespace varnel::lsp
