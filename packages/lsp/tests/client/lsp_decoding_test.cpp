/*
 * Feeds hand-written JSON and integer lists straight into the quick-fix and semantic-token
 * decoders, with no client or transport in between. Tokens are checked by building a legend,
 * decoding groups of five integers against it and comparing the rendered text. A code action has
 * three possible outcomes, each with its own test: an enabled fix with edits, a disabled fix with
 * a reason and no edits, or a FormatError. The tables pair one input with one expected outcome, so
 * a failing row shows which rule changed.
 */
#include "base/failures.h"
#include "lsp/client/lsp_quick_fix_decoder.h"
#include "lsp/client/lsp_semantic_token_decoder.h"

#include <gtest/gtest.h>

using namespace varnel;
using varnel::Json;
using core::SemanticToken;
using lsp::LspQuickFix;
using lsp::LspQuickFixDecoder;
using lsp::LspSemanticTokenDecoder;
using lsp::LspSemanticTokenLegend;

namespace {

// The document the fixes are asked for. Edits to a different URI disable an action, so rows that
// should get past that check must name exactly this one.
const QString uri = QStringLiteral("file:///w/lib/main.dart");

QList<QString> texts(std::initializer_list<const char*> names)
{
    QList<QString> out;
    for (const char* name : names)
        out.append(QString::fromUtf8(name));
    return out;
}

// Renders a batch as one string, so a single comparison covers the number, order, position, length
// and type of its tokens. Modifiers are checked in a test of their own; the groups compared here
// all carry modifier bits of 0.
QString positions(const core::SemanticTokenBatch& batch)
{
    QStringList out;
    for (const auto& token : batch.tokens)
        out.append(token.toString());
    return out.join(u' ');
}

Json action(const char* text) { return Json::parse(text); }

} // namespace

// A member of the wrong shape is tolerated: "tokenModifiers" given as a string becomes an empty
// list, and the legend still counts as supported because it has token types. A legend that is not
// an object at all is unsupported rather than an error.
TEST(LspSemanticTokenLegend, ReadsStringNamesOnly)
{
    const auto legend = LspSemanticTokenLegend::fromJson(Json::parse(R"({"tokenTypes":["a",3,"b"],"tokenModifiers":"x"})"));
    EXPECT_EQ(legend.tokenTypes, texts({"a", "b"}));
    EXPECT_TRUE(legend.tokenModifiers.isEmpty());
    EXPECT_TRUE(legend.isSupported());
    EXPECT_FALSE(LspSemanticTokenLegend::fromJson(Json::array()).isSupported());
}

// A group holds line delta, start delta, length, type index and modifier bits. The start is
// relative to the previous token only on the same line: after 0:5, the deltas 0,4 give 0:9, while
// 2,1 give 2:1.
TEST(LspSemanticTokenDecoder, DecodesRelativeGroups)
{
    const LspSemanticTokenLegend legend{texts({"t", "u"}), texts({"a", "b", "c"})};
    // Skipped groups differ in whether they move the position. A type index of 2 has no name in
    // this two-entry legend, yet its group moves to 1:5, so the next start delta of 2 lands on
    // 1:7. The group 1,1,-1 has a negative length and does not move, so the following delta of 2
    // counts from 0:5 and gives 0:7. The two integers left over in the first row form no group and
    // are ignored.
    const struct {
        const char* name;
        QList<qint64> data;
        const char* tokens;
    } cases[] = {
        {"only whole groups", {0, 5, 3, 0, 0, 1, 1}, "SemanticToken(0:5 +3 t)"},
        {"same line accumulates, new line resets",
         {0, 5, 3, 0, 0, 0, 4, 2, 0, 0, 2, 1, 1, 1, 0},
         "SemanticToken(0:5 +3 t) SemanticToken(0:9 +2 t) SemanticToken(2:1 +1 u)"},
        {"type outside the legend still moves", {1, 5, 3, 2, 0, 0, 2, 1, 0, 0}, "SemanticToken(1:7 +1 t)"},
        {"zero length still moves", {0, 5, 0, 0, 0, 0, 2, 1, 0, 0}, "SemanticToken(0:7 +1 t)"},
        {"negative group skipped without moving", {0, 5, 3, 0, 0, 1, 1, -1, 0, 0, 0, 2, 1, 0, 0},
         "SemanticToken(0:5 +3 t) SemanticToken(0:7 +1 t)"},
        {"negative type emits nothing", {0, 5, 3, -1, 0}, ""},
    };
    for (const auto& c : cases) {
        const auto batch = LspSemanticTokenDecoder::decode(c.data, legend, uri, 4);
        EXPECT_EQ(positions(batch), QString::fromUtf8(c.tokens)) << c.name;
        EXPECT_EQ(batch.uri, uri);
        EXPECT_EQ(batch.version, 4);
    }
}

TEST(LspSemanticTokenDecoder, ModifierBitsNameTheLegend)
{
    // The name "a" stands at index 0 and again at index 3, so the value 9 (bits 0 and 3) selects
    // it twice and the set keeps one. The value 5 is bits 0 and 2, giving "a" and "c"; 16 is bit
    // 4, one past the last name.
    const LspSemanticTokenLegend legend{texts({"t"}), texts({"a", "b", "c", "a"})};
    // The single group has length 1 and a known type, so a token comes out whatever the bits are
    // and `at(0)` is valid.
    const auto modifiersOf = [&](qint64 bits) { return LspSemanticTokenDecoder::decode({0, 0, 1, 0, bits}, legend, uri, 1).tokens.at(0).modifiers; };
    EXPECT_TRUE(modifiersOf(0).isEmpty());
    EXPECT_TRUE(modifiersOf(-1).isEmpty());
    EXPECT_EQ(modifiersOf(5), (QSet<QString>{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(modifiersOf(9), (QSet<QString>{QStringLiteral("a")})) << "equal names collapse";
    EXPECT_EQ(modifiersOf(16), QSet<QString>{}) << "bits beyond the legend name nothing";
}

TEST(LspQuickFixDecoder, DisabledReasons)
{
    // The rows also fix which check wins. A server's own reason beats a present edit, and an empty
    // edit list for a second file disables the whole action even though the first file's edit is
    // valid. The annotated edit has the number 7 as its range and is still reported as annotated,
    // so that check runs before the range is read.
    const struct {
        const char* action;
        const char* reason;
    } cases[] = {
        {R"({"title":"T","disabled":{"reason":""}})", "The server disabled this action."},
        {R"({"title":"T","disabled":{"reason":"nope"},"edit":{"changes":{"file:///w/lib/main.dart":[]}}})", "nope"},
        {R"({"title":"T","command":{"command":"dart.other"},"edit":{"changes":{}}})", "Command-bearing actions are not supported."},
        {R"({"title":"T","command":{"command":"dart.logAction"}})", "Command-bearing actions are not supported."},
        {R"({"title":"T"})", "This action has no single-file text edits."},
        {R"({"title":"T","edit":{"changes":{}}})", "This action has no single-file text edits."},
        {R"({"title":"T","edit":{"changes":{},"documentChanges":[]}})", "An action with both edit encodings is not supported."},
        {R"({"title":"T","edit":{"changes":{"file:///w/lib/main.dart":[{"newText":"x","range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}}}],"file:///w/other.dart":[]}}})",
         "Edits to another file are not supported."},
        {R"({"title":"T","edit":{"documentChanges":[{"kind":"create","uri":"file:///w/new.dart"}]}})",
         "File creation, rename and deletion are not supported."},
        {R"({"title":"T","edit":{"documentChanges":[{"textDocument":{"uri":"file:///w/x.dart","version":1},"edits":[]}]}})",
         "Edits to another file are not supported."},
        {R"({"title":"T","edit":{"documentChanges":[{"textDocument":{"uri":"file:///w/lib/main.dart","version":7},"edits":[]},{"textDocument":{"uri":"file:///w/lib/main.dart","version":8},"edits":[]}]}})",
         "Edits for different document versions are not supported."},
        {R"({"title":"T","edit":{"changes":{"file:///w/lib/main.dart":[{"newText":"x","annotationId":"a","range":7}]}}})",
         "Annotated edits are not supported."},
    };
    for (const auto& c : cases) {
        const LspQuickFix fix = LspQuickFixDecoder::decode(action(c.action), uri);
        EXPECT_EQ(fix.disabledReason, QString::fromUtf8(c.reason)) << c.action;
        EXPECT_EQ(fix.title, QStringLiteral("T"));
        // A disabled fix is all or nothing: no edit may survive, not even one that was well
        // formed.
        EXPECT_TRUE(fix.edits.isEmpty()) << c.action;
        EXPECT_FALSE(fix.documentVersion.has_value());
        EXPECT_FALSE(fix.isEnabled());
    }
}

TEST(LspQuickFixDecoder, EnabledEditsKeepOrderAndVersion)
{
    // Two entries for the same file are joined in their order. The null version in the second does
    // not conflict with 7 and does not erase it, whereas 7 next to 8 would disable the action.
    const auto versioned = LspQuickFixDecoder::decode(action(R"({"title":"Fix","edit":{"documentChanges":[
        {"textDocument":{"uri":"file:///w/lib/main.dart","version":7},"edits":[{"newText":"a","range":{"start":{"line":1,"character":2},"end":{"line":1,"character":4}}}]},
        {"textDocument":{"uri":"file:///w/lib/main.dart","version":null},"edits":[{"newText":"b","range":{"start":{"line":3,"character":0},"end":{"line":3,"character":0}}}]}]}})"),
                                                      uri);
    EXPECT_TRUE(versioned.isEnabled());
    EXPECT_EQ(versioned.documentVersion, 7);
    EXPECT_EQ(versioned.edits, (QList<lsp::LspTextEdit>{{QStringLiteral("a"), {1, 2, 1, 4}}, {QStringLiteral("b"), {3, 0, 3, 0}}}));

    // This one command is accepted beside a real edit, though the same command alone disables an
    // action. The `changes` encoding carries no version, so none is reported.
    const auto logged = LspQuickFixDecoder::decode(action(R"({"title":"Fix","command":{"command":"dart.logAction"},"edit":{"changes":{"file:///w/lib/main.dart":[{"newText":"z","range":{"start":{"line":0,"character":0},"end":{"line":0,"character":1}}}]}}})"),
                                                   uri);
    EXPECT_TRUE(logged.isEnabled());
    EXPECT_FALSE(logged.documentVersion.has_value());
    EXPECT_EQ(logged.edits.size(), 1);
}

TEST(LspQuickFixDecoder, MalformedActionsFail)
{
    // A bare "range" member without enclosing braces, meant to be spliced into an edit after its
    // "newText".
    const char* edit = R"("range":{"start":{"line":0,"character":0},"end":{"line":0,"character":1}})";
    const auto changes = [&](const std::string& edits) {
        return R"({"title":"T","edit":{"changes":{"file:///w/lib/main.dart":)" + edits + "}}}";
    };
    // These inputs break the protocol's shape, so they throw instead of yielding a disabled fix.
    // The title is checked before "disabled", and "newText" before the range. The reversed range
    // runs from 1:0 to 0:4, so lines are compared before characters. In the last row a valid first
    // edit does not save the action from a malformed second one.
    const struct {
        std::string action;
        const char* message;
    } cases[] = {
        {R"({"title":""})", "CodeAction requires a non-empty title."},
        {R"({"disabled":{}})", "CodeAction requires a non-empty title."},
        {R"({"title":"T","disabled":{"reason":3}})", "Invalid CodeAction.disabled reason."},
        {R"({"title":"T","edit":[]})", "CodeAction.edit must be a WorkspaceEdit."},
        {R"({"title":"T","edit":{"changes":[]}})", "WorkspaceEdit.changes must be an object."},
        {R"({"title":"T","edit":{"documentChanges":{}}})", "WorkspaceEdit.documentChanges must be a list."},
        {R"({"title":"T","edit":{"documentChanges":[3]}})", "Invalid TextDocumentEdit."},
        {R"({"title":"T","edit":{"documentChanges":[{"textDocument":{}}]}})", "TextDocumentEdit requires a document URI."},
        {R"({"title":"T","edit":{"documentChanges":[{"textDocument":{"uri":"file:///w/lib/main.dart","version":"7"}}]}})",
         "Invalid TextDocumentEdit version."},
        {R"({"title":"T","edit":{"documentChanges":[{"textDocument":{"uri":"file:///w/lib/main.dart"},"edits":{}}]}})",
         "Text edits must be a list."},
        {changes("{}"), "Text edits must be a list."},
        {changes(R"([{"range":{}}])"), "Invalid TextEdit."},
        {changes(R"([{"newText":"x"}])"), "TextEdit requires a range."},
        {changes(R"([{"newText":"x","range":{"start":1,"end":{}}}])"), "Invalid TextEdit position."},
        {changes(R"([{"newText":"x","range":{"start":{"line":-1,"character":0},"end":{"line":0,"character":0}}}])"),
         "TextEdit positions must be non-negative integers."},
        {changes(R"([{"newText":"x","range":{"start":{"line":1,"character":0},"end":{"line":0,"character":4}}}])"),
         "TextEdit range is reversed."},
        {changes(std::string("[{\"newText\":\"x\",") + edit + "},{\"newText\":5}]"), "Invalid TextEdit."},
    };
    for (const auto& c : cases) {
        // Only FormatError is caught. An exception of another type leaves the loop and fails the
        // test, so the type is checked as well as the message.
        try {
            LspQuickFixDecoder::decode(Json::parse(c.action), uri);
            ADD_FAILURE() << "decoded " << c.action;
        } catch (const varnel::FormatError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.action;
        }
    }
}
