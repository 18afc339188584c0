/*
 * Runs a real client against a scripted peer, with recording sinks, a fake document source and
 * fake time. A test starts an operation, which sends its request, then pushes the answer through
 * the peer and only then waits for the task with `runTask`. Document edits and server messages act
 * on the client directly, but token requests and time-outs happen only when the test advances the
 * time. Expectations look at both ends: the messages the peer recorded and the values the sinks
 * received.
 */
#include "lsp/client/varnel_lsp_client.h"

#include "base/failures.h"
#include "core/testing/fake_text_document_source.h"
#include "base/testing/fake_time.h"
#include "core/testing/recording_diagnostics_sink.h"
#include "core/testing/recording_semantic_token_sink.h"
#include "base/testing/run_task.h"
#include "scripted_lsp_peer.h"

#include <gtest/gtest.h>

using namespace varnel;
using varnel::Json;
using lsp::LspQuickFixResult;
using lsp::LspQuickFixStatus;
using lsp::VarnelLspClient;
using lsp::testing::ScriptedLspPeer;
using varnel::testing::runTask;

namespace {

const QString docUri = QStringLiteral("file:///w/lib/main.dart");

// Both ends lie on the same line; `from` and `to` are character offsets in it.
Json rangeJson(int line, int from, int to)
{
    return Json{{"start", Json{{"line", line}, {"character", from}}}, {"end", Json{{"line", line}, {"character", to}}}};
}

// An edit that inserts `text` at 0:0, since its range is empty. It uses the `changes` encoding,
// which names the file but no document version.
Json insertion(const std::string& uri, const char* text)
{
    return Json{{"changes", Json{{uri, Json::array({Json{{"newText", text}, {"range", rangeJson(0, 0, 0)}}})}}}};
}

// Holds one client and everything it talks to. The client is declared last so that it is destroyed
// first, while the peer, documents and time it points to still exist.
class LspClientTest : public ::testing::Test {
protected:
    // The legend decides what later token data means: type index 0 is "namespace", index 1 is
    // "function", and modifier bit 0 is "static". The argument is either a plain true or an
    // object, which can add `resolveProvider`.
    static Json capabilities(Json codeActionProvider = true)
    {
        Json legend{{"tokenTypes", Json::array({"namespace", "function"})}, {"tokenModifiers", Json::array({"static"})}};
        return Json{{"codeActionProvider", std::move(codeActionProvider)}, {"semanticTokensProvider", Json{{"legend", legend}, {"full", true}}}};
    }

    void startWith(Json capabilities)
    {
        auto started = client->start(QStringLiteral("file:///w"));
        // Ids count from 1 and initialize is a client's first request, so its id is known. The
        // reply must come after `start` was called, because an answer to a request not yet sent
        // matches nothing.
        peer.reply(1, Json{{"capabilities", std::move(capabilities)}});
        runTask(std::move(started));
    }

    // Publishes one diagnostic for the document and returns the Diagnostic the sink got.
    core::Diagnostic publishOne(Json element = Json{{"range", rangeJson(0, 1, 4)}, {"message", "bad"}, {"severity", 1}})
    {
        peer.push(Json{{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"},
                       {"params", Json{{"uri", varnel::toStd(docUri)}, {"diagnostics", Json::array({element})}}}});
        // The sink's copy is returned rather than one built by hand, because it carries the
        // client's mark, without which a quick-fix request is refused.
        return diagnostics->latest(docUri).value().at(0);
    }

    ScriptedLspPeer peer;
    std::shared_ptr<varnel::testing::RecordingDiagnosticsSink> diagnostics = std::make_shared<varnel::testing::RecordingDiagnosticsSink>();
    std::shared_ptr<varnel::testing::RecordingSemanticTokenSink> tokens = std::make_shared<varnel::testing::RecordingSemanticTokenSink>();
    varnel::testing::FakeTextDocumentSource documents;
    varnel::testing::FakeTime time;
    std::unique_ptr<VarnelLspClient> client = std::make_unique<VarnelLspClient>(diagnostics, &documents, tokens, peer.transport(), &time);
};

} // namespace

TEST_F(LspClientTest, InitializeSendsTheFixedCapabilitiesThenOpensDocuments)
{
    // The document exists before the client starts, so it must be opened by `start` itself and not
    // by a later change event.
    documents.preload({docUri, 4, QStringLiteral("void main() {}"), QStringLiteral("dart")});
    auto started = client->start(QStringLiteral("file:///w"));
    // Nothing may be sent ahead of the server's answer, so the waiting document has not been
    // opened yet.
    ASSERT_EQ(peer.all().size(), 1);
    // The comparison is on the dumped text, so it fixes the order of the members as well as their
    // values.
    const QByteArray expected =
        R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"processId":null,"rootUri":"file:///w","capabilities":{)"
        R"("general":{"positionEncodings":["utf-16"]},"workspace":{"workspaceEdit":{"documentChanges":true}},"textDocument":{)"
        R"("publishDiagnostics":{"dataSupport":true},"codeAction":{"dynamicRegistration":false,"codeActionLiteralSupport":{)"
        R"("codeActionKind":{"valueSet":["quickfix"]}},"disabledSupport":true,"dataSupport":true,"resolveSupport":{"properties":["edit"]}},)"
        R"("semanticTokens":{"requests":{"full":true},"tokenTypes":["namespace","type","class","enum","interface","struct",)"
        R"("typeParameter","parameter","variable","property","enumMember","event","function","method","macro","keyword","modifier",)"
        R"("comment","string","number","regexp","operator","decorator"],"tokenModifiers":["deprecated"],"formats":["relative"],)"
        R"("augmentsSyntaxTokens":true}}}}})";
    EXPECT_EQ(varnel::dumpJson(peer.all().at(0).json()), expected);
    EXPECT_TRUE(diagnostics->statuses.isEmpty());

    peer.reply(1, Json{{"capabilities", capabilities()}});
    runTask(std::move(started));
    // Reads the peer's record afresh on each call, so the same lambda serves before and after the
    // time is advanced.
    const auto methods = [&] {
        QStringList out;
        for (const auto& message : peer.all())
            out.append(varnel::fromStd(message.json().value("method", std::string())));
        return out;
    };
    EXPECT_EQ(methods(), (QStringList{"initialize", "initialized", "textDocument/didOpen"}));
    EXPECT_EQ(varnel::dumpJson(peer.all().at(2).json()["params"]),
              R"({"textDocument":{"uri":"file:///w/lib/main.dart","languageId":"dart","version":4,"text":"void main() {}"}})");
    EXPECT_EQ(diagnostics->statuses, (QList<core::LanguageServerStatus>{core::LanguageServerRunning{}}));
    // Opening a document counts as a change for its tokens: they are asked for after one quiet
    // interval, not together with didOpen.
    time.advance(VarnelLspClient::tokenQuietInterval);
    EXPECT_EQ(methods().last(), QStringLiteral("textDocument/semanticTokens/full"));
}

// Client and server number their requests independently, so equal ids say nothing. A message with
// a method is a request even if its id is the one the client is waiting for.
TEST_F(LspClientTest, ServerRequestsAreAnsweredAndNeverTakenAsResponses)
{
    auto started = client->start(QStringLiteral("file:///w"));
    // A server request that happens to carry the id of our pending initialize.
    peer.push(Json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "window/workDoneProgress/create"}, {"params", Json::object()}});
    // Had the server's request been taken for the answer to initialize, start would have finished
    // here.
    EXPECT_FALSE(started.isReady());
    const auto refused = peer.all().last().json();
    EXPECT_EQ(varnel::dumpJson(refused), R"({"jsonrpc":"2.0","id":1,"error":{"code":-32601,"message":"Method not found"}})");

    // The refresh is answered even before the client is ready, and a string id comes back as a
    // string.
    peer.push(Json{{"jsonrpc", "2.0"}, {"id", "r1"}, {"method", "workspace/semanticTokens/refresh"}});
    EXPECT_EQ(varnel::dumpJson(peer.all().last().json()), R"({"jsonrpc":"2.0","id":"r1","result":null})");
    peer.push(Json{{"jsonrpc", "2.0"}, {"method", "window/logMessage"}, {"params", Json::object()}});
    peer.push(Json{{"jsonrpc", "2.0"}, {"id", 99}, {"result", nullptr}}); // nobody asked
    // The three are initialize, the refusal and the null answer to the refresh.
    EXPECT_EQ(peer.all().size(), 3) << "notifications and stray responses get no answer";

    // A null result is a valid answer that announces no features: the client becomes ready, but
    // quick fixes are unsupported.
    peer.reply(1, nullptr); // a result without capabilities
    runTask(std::move(started));
    EXPECT_TRUE(client->isReady());
    // The empty diagnostic was never published by this client, yet the result is "unsupported", so
    // the server's ability is checked before the diagnostic.
    EXPECT_EQ(runTask(client->requestQuickFixes(docUri, core::Diagnostic{})), LspQuickFixResult::unsupported());
}

TEST_F(LspClientTest, AnInitializeAnswerWithoutAUsableResultFailsStart)
{
    documents.preload({docUri, 1, QStringLiteral("x"), QStringLiteral("dart")});
    // The rows separate three kinds of failure: a result of the wrong type, a proper refusal, and
    // an "error" member that is itself malformed. A refusal without a message falls back to the
    // dumped error object, so the reason is not lost.
    const struct {
        const char* name;
        Json answer;
        QString failure;
    } cases[] = {
        {"result of the wrong type", Json{{"id", 1}, {"result", Json::array()}},
         QStringLiteral("FormatException: initialize result must be an object or null.")},
        {"error answer", Json{{"id", 1}, {"error", Json{{"code", -32603}, {"message", "no"}}}},
         QStringLiteral("Bad state: The language server refused to initialize: no")},
        {"error without a message", Json{{"id", 1}, {"error", Json{{"code", -32603}}}},
         QStringLiteral("Bad state: The language server refused to initialize: {\"code\":-32603}")},
        {"error that is not an object", Json{{"id", 1}, {"error", "no"}},
         QStringLiteral("FormatException: LSP message \"error\" must be an object.")},
    };
    for (const auto& c : cases) {
        // Each row gets its own peer and client, so the answer's id 1 again matches that client's
        // initialize.
        ScriptedLspPeer server;
        VarnelLspClient refused(diagnostics, &documents, tokens, server.transport(), &time);
        auto started = refused.start(QStringLiteral("file:///w"));
        server.push(c.answer);
        try {
            runTask(std::move(started));
            ADD_FAILURE() << c.name << ": start succeeded";
        } catch (...) {
            EXPECT_EQ(varnel::currentExceptionText(std::current_exception()), c.failure) << c.name;
        }
        EXPECT_FALSE(refused.isReady()) << c.name;
        EXPECT_EQ(server.all().size(), 1) << c.name << ": nothing follows initialize, no initialized and no didOpen";
        runTask(refused.dispose());
    }
    // The sink is shared by all the rows, so this covers every one of them: a client that was
    // refused never reports the server as running.
    EXPECT_TRUE(diagnostics->statuses.isEmpty());
}

TEST_F(LspClientTest, OnlyTheLatestTokenRequestOfTheCurrentVersionIsPublished)
{
    startWith(capabilities());
    // Evaluated anew at each use, so the counts and ids below reflect the messages sent up to that
    // point.
    const auto tokenRequests = [&] { return peer.sent(QStringLiteral("textDocument/semanticTokens/full")); };
    const auto cancelledIds = [&] {
        QList<Json> ids;
        for (const auto& cancel : peer.sent(QStringLiteral("$/cancelRequest")))
            ids.append(cancel.json()["params"]["id"]);
        return ids;
    };
    documents.put(docUri, QStringLiteral("a"));
    time.advance(VarnelLspClient::tokenQuietInterval);
    ASSERT_EQ(tokenRequests().size(), 1);
    const Json first = tokenRequests().at(0).id();

    // Changes in quick succession all reach the server but share one token request, which cancels
    // the one still outstanding.
    documents.put(docUri, QStringLiteral("ab"));
    // Half an interval puts the next edit inside the wait that this one started.
    time.advance(VarnelLspClient::tokenQuietInterval / 2);
    documents.put(docUri, QStringLiteral("abc"));
    const auto changes = peer.sent(QStringLiteral("textDocument/didChange"));
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(varnel::dumpJson(changes.at(1).json()["params"]),
              R"({"textDocument":{"uri":"file:///w/lib/main.dart","version":3},"contentChanges":[{"text":"abc"}]})");
    // With an interval of 200 ms, the edits came at 0 and 100. The wait begun at 0 ends at 200,
    // finds that another change came in, and starts a whole new interval. So there is still no new
    // request at 300, but there is one by 500.
    time.advance(VarnelLspClient::tokenQuietInterval);
    EXPECT_EQ(tokenRequests().size(), 1) << "the document has not been quiet for a whole interval yet";
    time.advance(VarnelLspClient::tokenQuietInterval);
    ASSERT_EQ(tokenRequests().size(), 2);
    EXPECT_EQ(cancelledIds(), QList<Json>{first});
    // The cancelled request stops counting at once, without waiting for the server to confirm.
    EXPECT_EQ(client->pendingRequestCount(), 1);

    // Two groups and a leftover "x" that completes no third group and is ignored. The first gives
    // 0:0 with length 3, type 1 "function" and bit 0 "static"; the second moves one line down to
    // character 2, with length 2 and type 0 "namespace".
    peer.reply(tokenRequests().at(1).id(), Json{{"data", Json::array({0, 0, 3, 1, 1, 1, 2, 2, 0, 0, "x"})}});
    // The id is no longer pending, so the answer finds no taker, and the batch count below stays
    // at one.
    peer.reply(first, Json{{"data", Json::array({0, 0, 1, 0, 0})}}); // cancelled, answered anyway
    ASSERT_EQ(tokens->batches.size(), 1);
    const auto& batch = tokens->batches.at(0);
    EXPECT_EQ(batch.version, 3);
    ASSERT_EQ(batch.tokens.size(), 2);
    EXPECT_EQ(batch.tokens.at(0), (core::SemanticToken{0, 0, 3, QStringLiteral("function"), {QStringLiteral("static")}}));
    EXPECT_EQ(batch.tokens.at(1), (core::SemanticToken{1, 2, 2, QStringLiteral("namespace"), {}}));

    // An answer for a version the document has left behind is dropped.
    documents.put(docUri, QStringLiteral("abcd"));
    time.advance(VarnelLspClient::tokenQuietInterval);
    // This request was made for version 4. The next edit makes the document version 5 while the
    // request is still open, so its answer describes text that is gone.
    const Json stale = tokenRequests().last().id();
    documents.put(docUri, QStringLiteral("abcde"));
    peer.reply(stale, Json{{"data", Json::array({0, 0, 1, 0, 0})}});
    EXPECT_EQ(tokens->batches.size(), 1);

    // Closed while waiting for quiet, or while its request is outstanding: nothing more is asked or published.
    time.advance(VarnelLspClient::tokenQuietInterval);
    // By now the quiet interval of the previous edit has passed and version 5 has a request open.
    // The edit that follows adds a quiet wait, so closing has both to end.
    const Json outstanding = tokenRequests().last().id();
    documents.put(docUri, QStringLiteral("abcdef"));
    documents.close(docUri);
    // The cancel goes out before didClose, which the next check finds as the last message.
    EXPECT_EQ(cancelledIds().last(), outstanding);
    EXPECT_EQ(varnel::dumpJson(peer.all().last().json()["params"]), R"({"textDocument":{"uri":"file:///w/lib/main.dart"}})");
    EXPECT_EQ(tokens->cleared, QList<QString>{docUri});
    peer.reply(outstanding, Json{{"data", Json::array({0, 0, 1, 0, 0})}});
    // Two intervals are enough for the wait started by the last edit to run out; if closing had
    // not ended it, a request for a closed document would appear here.
    time.advance(VarnelLspClient::tokenQuietInterval * 2);
    EXPECT_EQ(tokens->batches.size(), 1);
    EXPECT_EQ(tokenRequests().last().id(), outstanding);
    EXPECT_EQ(client->pendingRequestCount(), 0);
    // The document is no longer open at the server, so a second close must not send another
    // didClose.
    documents.close(docUri);
    EXPECT_EQ(peer.sent(QStringLiteral("textDocument/didClose")).size(), 1);
}

// Edits alternate between two documents while no token request is ever answered. Old requests must
// therefore go away through cancelling alone, and the last ones through their time-out.
TEST_F(LspClientTest, TokenRequestsStayBoundedAgainstAServerThatNeverAnswersThem)
{
    startWith(capabilities());
    const QString other = QStringLiteral("file:///w/b.dart");
    for (int edit = 0; edit < 500; ++edit) {
        documents.put(edit % 2 ? other : docUri, QString::number(edit));
        // Every other edit comes after a pause long enough for a request.
        if (edit % 4 >= 2)
            time.advance(VarnelLspClient::tokenQuietInterval * 2);
        // Two documents with at most one request each. This is checked after each edit, so a
        // temporary pile-up is caught too.
        ASSERT_LE(client->pendingRequestCount(), 2) << "after edit " << edit;
    }
    const auto requests = peer.sent(QStringLiteral("textDocument/semanticTokens/full"));
    const auto cancels = peer.sent(QStringLiteral("$/cancelRequest"));
    // Guards against an empty success: without many requests having been sent, the bounds would
    // hold trivially.
    ASSERT_GE(requests.size(), 200);
    // The difference of two is the latest request of each document, still open because nothing
    // replaced it.
    ASSERT_EQ(cancels.size(), requests.size() - 2);
    // Each document's requests were cancelled in order, all but its latest.
    for (const QString& uri : {docUri, other}) {
        QList<Json> sent;
        for (const auto& request : requests)
            if (request.json()["params"]["textDocument"]["uri"] == varnel::toStd(uri))
                sent.append(request.id());
        QList<Json> cancelled;
        for (const auto& cancel : cancels)
            if (sent.contains(cancel.json()["params"]["id"]))
                cancelled.append(cancel.json()["params"]["id"]);
        // The lists are compared in order, so a cancel that is missing, doubled or aimed at the
        // latest request fails here.
        EXPECT_EQ(cancelled, sent.mid(0, sent.size() - 1));
    }
    // Works out as 2 * 10 s / 200 ms + 2 = 102 sleepers, well under the 500 edits. If each edit
    // left a wait of its own behind, the count would exceed this.
    EXPECT_LE(time.sleepers(), 2 * VarnelLspClient::tokenRequestTimeout / VarnelLspClient::tokenQuietInterval + 2)
        << "waits are bounded by time, not by the number of edits";

    // The last two time out: they are cancelled at the server too, and nothing waits any more.
    time.advance(VarnelLspClient::tokenRequestTimeout);
    EXPECT_EQ(client->pendingRequestCount(), 0);
    // The cancels now equal the requests: a time-out also tells the server to stop, rather than
    // only giving up on the client's side.
    EXPECT_EQ(peer.sent(QStringLiteral("$/cancelRequest")).size(), requests.size());
    EXPECT_TRUE(tokens->batches.isEmpty());
}

TEST_F(LspClientTest, TokenRefreshRequestRefetchesEveryOpenDocument)
{
    startWith(capabilities());
    documents.put(docUri, QStringLiteral("a"));
    documents.put(QStringLiteral("file:///w/b.dart"), QStringLiteral("b"));
    // The time has not moved since the edits, so both documents are still in their quiet wait when
    // the refresh arrives.
    const auto before = peer.sent(QStringLiteral("textDocument/semanticTokens/full")).size();
    peer.push(Json{{"jsonrpc", "2.0"}, {"id", 40}, {"method", "workspace/semanticTokens/refresh"}});
    const auto requests = peer.sent(QStringLiteral("textDocument/semanticTokens/full"));
    // Both requests go out at once, with no quiet interval first, and follow the order in which
    // the documents were opened.
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests.at(before).json()["params"]["textDocument"]["uri"], varnel::toStd(docUri));
    EXPECT_EQ(requests.at(before + 1).json()["params"]["textDocument"]["uri"], "file:///w/b.dart");

    // A server without a token legend is never asked.
    ScriptedLspPeer plainPeer;
    // Shares the document source, so the two documents already there are opened by its start. That
    // shows it does follow documents and leaves out only the token requests.
    VarnelLspClient plain(diagnostics, &documents, tokens, plainPeer.transport(), &time);
    auto started = plain.start(QStringLiteral("file:///w"));
    plainPeer.reply(1, Json{{"capabilities", Json::object()}});
    runTask(std::move(started));
    time.advance(VarnelLspClient::tokenQuietInterval * 2);
    EXPECT_TRUE(plainPeer.sent(QStringLiteral("textDocument/semanticTokens/full")).isEmpty());
    EXPECT_EQ(plainPeer.sent(QStringLiteral("textDocument/didOpen")).size(), 2);
    runTask(plain.dispose());
}

// Seven elements go in and five come out. Only a missing range or a message that is not a string
// drops an element; other defects fall back to defaults.
TEST_F(LspClientTest, PublishedDiagnosticsBecomeValues)
{
    startWith(capabilities());
    // The number 12 becomes the text "12", while an array as code becomes empty. The element with
    // a bad line and an empty end keeps its message with range 0:0-0:0, and its missing severity
    // reads as info.
    const Json elements = Json::array({
        Json{{"range", rangeJson(2, 1, 5)}, {"message", "e"}, {"severity", 1}, {"code", 12}},
        Json{{"range", rangeJson(0, 0, 1)}, {"message", "w"}, {"severity", 2}, {"code", "unused"}},
        Json{{"range", rangeJson(0, 0, 1)}, {"message", "i"}, {"severity", 3}, {"code", Json::array()}},
        Json{{"range", rangeJson(0, 0, 1)}, {"message", "h"}, {"severity", 4}},
        Json{{"range", Json{{"start", Json{{"line", "x"}}}, {"end", Json::object()}}}, {"message", "none"}},
        Json{{"range", rangeJson(0, 0, 1)}, {"message", 5}},
        Json{{"message", "no range"}},
    });
    peer.push(Json{{"method", "textDocument/publishDiagnostics"}, {"params", Json{{"uri", varnel::toStd(docUri)}, {"diagnostics", elements}}}});
    const auto published = diagnostics->latest(docUri).value();
    QStringList texts;
    for (const auto& diagnostic : published)
        texts.append(diagnostic.toString());
    EXPECT_EQ(texts, (QStringList{"Diagnostic(DiagnosticSeverity.error DiagnosticRange(2:1-2:5) 12 e)",
                                  "Diagnostic(DiagnosticSeverity.warning DiagnosticRange(0:0-0:1) unused w)",
                                  "Diagnostic(DiagnosticSeverity.info DiagnosticRange(0:0-0:1)  i)",
                                  "Diagnostic(DiagnosticSeverity.hint DiagnosticRange(0:0-0:1)  h)",
                                  "Diagnostic(DiagnosticSeverity.info DiagnosticRange(0:0-0:0)  none)"}));

    peer.push(Json{{"method", "textDocument/publishDiagnostics"}, {"params", Json{{"uri", varnel::toStd(docUri)}, {"diagnostics", Json::array()}}}});
    // An empty list is published as such and replaces the earlier one, which is how a server
    // withdraws its diagnostics.
    EXPECT_EQ(diagnostics->latest(docUri), QList<core::Diagnostic>{});
    const auto count = diagnostics->publications.size();
    // This and the next two pushes must leave no trace: a URI with a broken percent escape, params
    // that are not an object, and params without a diagnostics list. Treating the last as an empty
    // list would wrongly wipe the document's diagnostics.
    peer.push(Json{{"method", "textDocument/publishDiagnostics"}, {"params", Json{{"uri", "file:///w/a b%zz"}, {"diagnostics", Json::array()}}}});
    peer.push(Json{{"method", "textDocument/publishDiagnostics"}, {"params", Json::array()}});
    peer.push(Json{{"method", "textDocument/publishDiagnostics"}, {"params", Json{{"uri", varnel::toStd(docUri)}}}});
    EXPECT_EQ(diagnostics->publications.size(), count);
}

TEST_F(LspClientTest, QuickFixesKeepQuickfixKindsInServerOrder)
{
    startWith(capabilities());
    const core::Diagnostic diagnostic = publishOne();
    auto asked = client->requestQuickFixes(docUri, diagnostic);
    const auto request = peer.lastSent(QStringLiteral("textDocument/codeAction")).value();
    // The context repeats the diagnostic as the server published it, so the server can recognise
    // its own element.
    EXPECT_EQ(varnel::dumpJson(request.json()["params"]),
              R"({"textDocument":{"uri":"file:///w/lib/main.dart"},"range":{"start":{"line":0,"character":1},"end":{"line":0,"character":4}},)"
              R"("context":{"diagnostics":[{"range":{"start":{"line":0,"character":1},"end":{"line":0,"character":4}},"message":"bad","severity":1}],)"
              R"("only":["quickfix"],"triggerKind":1}})");
    const std::string uri = varnel::toStd(docUri);
    // Kinds match by prefix: "quickfix.dart" is kept as a sub-kind, and "refactor.extract" is
    // dropped although its edit is valid. D has no kind and is kept, but its command disables it,
    // so the user still sees why it cannot be applied.
    peer.reply(request.id(), Json::array({
                                 Json{{"title", "A"}, {"kind", "quickfix"}, {"edit", insertion(uri, "a")}},
                                 Json{{"title", "B"}, {"kind", "quickfix.dart"}, {"edit", insertion(uri, "b")}},
                                 Json{{"title", "C"}, {"kind", "refactor.extract"}, {"edit", insertion(uri, "c")}},
                                 Json{{"title", "D"}, {"command", Json{{"command", "x"}}}},
                             }));
    const LspQuickFixResult result = runTask(std::move(asked));
    ASSERT_EQ(result.status, LspQuickFixStatus::success);
    QStringList titles;
    for (const auto& fix : result.fixes)
        titles.append(fix.title);
    EXPECT_EQ(titles, (QStringList{"A", "B", "D"}));
    EXPECT_TRUE(result.fixes.at(0).isEnabled());
    EXPECT_EQ(result.fixes.at(2).disabledReason, QStringLiteral("Command-bearing actions are not supported."));
}

TEST_F(LspClientTest, ActionsWithoutEditsAreResolvedWhenTheServerCan)
{
    startWith(capabilities(Json{{"resolveProvider", true}}));
    const core::Diagnostic diagnostic = publishOne();
    // Has no edit, so it would be disabled unless the client resolves it. The "data" value is what
    // the server would use to find the action again.
    const Json bare{{"title", "Add import"}, {"kind", "quickfix"}, {"data", 7}};
    const std::string uri = varnel::toStd(docUri);
    // The replies are pushed while the client is still inside its transport's `send`, so an answer
    // has to be matched even when it arrives that early. The resolve answer takes the expected
    // title only if "data" came back as 7.
    peer.onMessage = [&](const lsp::LspMessage& message) {
        const std::string method = message.json().value("method", std::string());
        if (method == "textDocument/codeAction")
            peer.reply(message.id(), Json::array({bare}));
        else if (method == "codeAction/resolve")
            peer.reply(message.id(), Json{{"title", message.json()["params"]["data"] == 7 ? "Add import" : "Other"}, {"edit", insertion(uri, "import")}});
    };
    const auto resolved = runTask(client->requestQuickFixes(docUri, diagnostic));
    ASSERT_EQ(resolved.status, LspQuickFixStatus::success);
    EXPECT_EQ(resolved.fixes.at(0).edits.at(0).newText, QStringLiteral("import"));
    // The whole action is sent back unchanged, including members the client has no use for.
    EXPECT_EQ(varnel::dumpJson(peer.lastSent(QStringLiteral("codeAction/resolve"))->json()["params"]), varnel::dumpJson(bare));

    // The resolved action now has another title and no edit. The request as a whole fails; the
    // unresolved action is not offered instead.
    peer.onMessage = [&](const lsp::LspMessage& message) {
        if (message.json().value("method", std::string()) == "textDocument/codeAction")
            peer.reply(message.id(), Json::array({bare}));
        else if (message.json().value("method", std::string()) == "codeAction/resolve")
            peer.reply(message.id(), Json{{"title", "Renamed"}});
    };
    const auto mismatched = runTask(client->requestQuickFixes(docUri, diagnostic));
    EXPECT_EQ(mismatched, LspQuickFixResult::failure(QStringLiteral("Quick Fix request failed: FormatException: Invalid resolved CodeAction.")));
}

TEST_F(LspClientTest, QuickFixRefusalsAndFailures)
{
    // The client has not been started, and this is reported as a result, not thrown.
    EXPECT_EQ(runTask(client->requestQuickFixes(docUri, core::Diagnostic{})),
              LspQuickFixResult::failure(QStringLiteral("The language server is not ready.")));
    startWith(capabilities());
    const core::Diagnostic diagnostic = publishOne();

    // A diagnostic of an earlier client, or of another document, is no longer the server's.
    ScriptedLspPeer otherPeer;
    // A second client on the same sinks and documents, also ready and able to give quick fixes, so
    // only the origin of the diagnostic can make it refuse.
    VarnelLspClient other(diagnostics, &documents, tokens, otherPeer.transport(), &time);
    auto otherStart = other.start(QStringLiteral("file:///w"));
    otherPeer.reply(1, Json{{"capabilities", capabilities()}});
    runTask(std::move(otherStart));
    const auto gone = LspQuickFixResult::failure(QStringLiteral("The selected server diagnostic is no longer available."));
    EXPECT_EQ(runTask(other.requestQuickFixes(docUri, diagnostic)), gone);
    EXPECT_EQ(runTask(client->requestQuickFixes(QStringLiteral("file:///w/other.dart"), diagnostic)), gone);
    // Range, severity and message are equal to the published diagnostic's, but the last two fields
    // are empty. Looking the same is not enough to be recognised as the server's.
    EXPECT_EQ(runTask(client->requestQuickFixes(docUri, core::Diagnostic{diagnostic.range, diagnostic.severity, diagnostic.message, {}, {}})), gone);

    auto errored = client->requestQuickFixes(docUri, diagnostic);
    peer.push(Json{{"id", peer.lastSent(QStringLiteral("textDocument/codeAction"))->id()}, {"error", Json{{"code", 1}, {"message", "no"}}}});
    // The server's error keeps its method name and its full object in the text, and arrives as a
    // failure result although it was an exception inside.
    EXPECT_EQ(runTask(std::move(errored)).message,
              QStringLiteral("Quick Fix request failed: Bad state: textDocument/codeAction: {\"code\":1,\"message\":\"no\"}"));

    auto notAList = client->requestQuickFixes(docUri, diagnostic);
    peer.reply(peer.lastSent(QStringLiteral("textDocument/codeAction"))->id(), Json::object());
    EXPECT_EQ(runTask(std::move(notAList)).message,
              QStringLiteral("Quick Fix request failed: FormatException: CodeAction result must be a list or null."));

    auto none = client->requestQuickFixes(docUri, diagnostic);
    peer.reply(peer.lastSent(QStringLiteral("textDocument/codeAction"))->id(), nullptr);
    // Null means the server has nothing to offer, which is a success with no fixes; only another
    // type that is not a list, like the object above, is an error.
    EXPECT_EQ(runTask(std::move(none)), LspQuickFixResult::success({}));

    auto silent = client->requestQuickFixes(docUri, diagnostic);
    const auto silentId = peer.lastSent(QStringLiteral("textDocument/codeAction"))->id();
    // One millisecond short of `quickFixTimeout`, which is 10 s, so the request must still be
    // waiting; the next millisecond ends it.
    time.advance(std::chrono::milliseconds(9999));
    EXPECT_FALSE(silent.isReady());
    time.advance(std::chrono::milliseconds(1));
    const auto timedOut = runTask(std::move(silent));
    EXPECT_EQ(timedOut.status, LspQuickFixStatus::failure);
    EXPECT_TRUE(timedOut.message->startsWith(QStringLiteral("Quick Fix request failed: "))) << timedOut.message->toStdString();
    // The request was removed when it timed out, so this answer matches nothing and must not
    // disturb the client.
    peer.reply(silentId, Json::array()); // too late: ignored
    runTask(other.dispose());
}

TEST_F(LspClientTest, ServersOutsideUtf16GetNoQuickFixes)
{
    Json caps = capabilities();
    // Initialize offered only UTF-16, but a server may answer otherwise. Its character offsets
    // could then not be used as they are, so quick fixes are refused while the connection itself
    // stays up.
    caps["positionEncoding"] = "utf-8";
    startWith(caps);
    EXPECT_EQ(runTask(client->requestQuickFixes(docUri, publishOne())),
              LspQuickFixResult::failure(QStringLiteral("The server does not use UTF-16 positions.")));
}

TEST_F(LspClientTest, DisposeDuringInitializeFailsStartAndClosesTheTransport)
{
    documents.preload({docUri, 1, QStringLiteral("x"), QStringLiteral("dart")});
    auto started = client->start(QStringLiteral("file:///w"));
    // Initialize is still unanswered here. Without failing the pending request, the start task
    // below would wait for ever.
    runTask(client->dispose());
    try {
        runTask(std::move(started));
        ADD_FAILURE() << "start succeeded";
    } catch (const varnel::StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("LSP 통로가 닫혀 응답을 받지 못했다"));
    }
    EXPECT_EQ(peer.closes(), 1);
    runTask(client->dispose());
    // The second dispose finds the work already done, so the transport is closed exactly once.
    EXPECT_EQ(peer.closes(), 1);
    // A disposed client cannot be started again; a restart needs a new client with a new
    // transport.
    EXPECT_THROW(runTask(client->start(QStringLiteral("file:///w"))), varnel::StateError);
    EXPECT_EQ(runTask(client->requestQuickFixes(docUri, core::Diagnostic{})).message, QStringLiteral("The language server is not ready."));
    EXPECT_TRUE(diagnostics->statuses.isEmpty());
}

TEST_F(LspClientTest, DisposeClearsTheTokensOfOpenDocuments)
{
    startWith(capabilities());
    // Both edits leave a quiet wait running, which the dispose below has to end along with the
    // open documents.
    documents.put(docUri, QStringLiteral("a"));
    documents.put(QStringLiteral("file:///w/b.dart"), QStringLiteral("b"));
    runTask(client->dispose());
    EXPECT_EQ(tokens->cleared, (QList<QString>{docUri, QStringLiteral("file:///w/b.dart")}));
    // The source lives on and keeps reporting changes, but the client no longer listens; the time
    // then advances past any wait that was left.
    documents.put(docUri, QStringLiteral("after"));
    time.advance(VarnelLspClient::tokenQuietInterval * 2);
    EXPECT_TRUE(peer.sent(QStringLiteral("textDocument/didChange")).isEmpty());
    EXPECT_TRUE(peer.sent(QStringLiteral("textDocument/semanticTokens/full")).isEmpty()) << "the documents' waits ended with the client";
}

// The server going away has its own error, distinct from the one for a dispose, so the owner can
// tell a lost server from a client it closed itself.
TEST_F(LspClientTest, EndOfTheServersOutputFailsPendingRequests)
{
    auto started = client->start(QStringLiteral("file:///w"));
    peer.endStream();
    try {
        runTask(std::move(started));
        ADD_FAILURE() << "start succeeded";
    } catch (const varnel::StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("The language server closed its response stream."));
    }
    EXPECT_FALSE(client->isReady());
}

TEST_F(LspClientTest, AServerThatNeverCompletesAFrameIsCutOff)
{
    auto started = client->start(QStringLiteral("file:///w"));
    // Announces a body of 900 million bytes that never completes, so the decoder would have to go
    // on buffering.
    peer.pushBytes("Content-Length: 900000000\r\n\r\n");
    const QByteArray mebibyte(1024 * 1024, 'x');
    // At most 64 MiB are sent, far less than announced. The loop stops as soon as start has
    // failed, so the client has to give up within that amount.
    for (int i = 0; i < 64 && !started.isReady(); ++i)
        peer.pushBytes(mebibyte);
    EXPECT_TRUE(started.isReady());
    EXPECT_THROW(runTask(std::move(started)), lsp::LspFrameOverflow);
    // No test code called `dispose` here: the client closed the transport on its own after the
    // overflow.
    EXPECT_EQ(peer.closes(), 1);
}
