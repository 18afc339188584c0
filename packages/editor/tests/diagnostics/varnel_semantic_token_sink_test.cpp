/*
 * Checks the sink that turns batches of semantic tokens into tokens with a syntax role, stored per
 * document URI. A batch replaces the stored tokens unless its version is older than the one held.
 * Clearing a document forgets its version too, so numbering may start again.
 */
#include "editor/diagnostics/varnel_semantic_token_sink.h"

#include "editor/tests/signal_counter.h"
#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

core::SemanticTokenBatch tokenBatchOf(qint64 version, QList<core::SemanticToken> tokens)
{
    return {.uri = QStringLiteral("file:///a.dart"), .version = version, .tokens = std::move(tokens)};
}

core::SemanticToken semanticTokenOf(qint64 line, const QString& type, QSet<QString> modifiers = {})
{
    // Start and length are fixed, so expected tokens below read {line, 2, 3, role, flag} and the
    // line tells them apart.
    return {.line = line, .startCharacter = 2, .length = 3, .tokenType = type, .modifiers = std::move(modifiers)};
}

TEST(VarnelSemanticTokenSink, KeepsTheNewestBatchPerDocument)
{
    VarnelSemanticTokenSink sink;
    SignalCounter changes(&sink, &VarnelSemanticTokenSink::changed);
    const QString uri = QStringLiteral("file:///a.dart");

    sink.acceptTokens(tokenBatchOf(5, {semanticTokenOf(0, QStringLiteral("function"))}));
    sink.acceptTokens(tokenBatchOf(3, {semanticTokenOf(1, QStringLiteral("function"))}));
    EXPECT_EQ(sink.tokensOf(uri), (QList<VarnelRoleToken>{{0, 2, 3, VarnelSyntaxRole::function, false}}));
    EXPECT_EQ(changes.size(), 1);

    // An equal version is accepted and replaces the tokens; only a lower one is refused.
    sink.acceptTokens(tokenBatchOf(5, {semanticTokenOf(2, QStringLiteral("method"))}));
    EXPECT_EQ(sink.tokensOf(uri), (QList<VarnelRoleToken>{{2, 2, 3, VarnelSyntaxRole::method, false}}));
    EXPECT_EQ(changes.size(), 2);

    sink.clearTokens(uri);
    EXPECT_TRUE(sink.tokensOf(uri).isEmpty());
    // There is nothing left to clear, so this call adds no signal to the third one.
    sink.clearTokens(uri);
    EXPECT_EQ(changes.size(), 3);
    // The version went with the tokens.
    sink.acceptTokens(tokenBatchOf(1, {}));
    // Version 1 would have been refused while 5 was held. The batch is accepted and notifies even
    // though it has no tokens.
    EXPECT_EQ(changes.size(), 4);
}

TEST(VarnelSemanticTokenSink, GivesTokensTheirRoleInOrderAndDropsUnknownTypes)
{
    VarnelSemanticTokenSink sink;
    sink.acceptTokens(tokenBatchOf(1, {
                                     semanticTokenOf(0, QStringLiteral("label")),
                                     semanticTokenOf(1, QStringLiteral("class"), {QStringLiteral("deprecated"), QStringLiteral("static")}),
                                     semanticTokenOf(2, QStringLiteral("namespace")),
                                     semanticTokenOf(3, QStringLiteral("operator"), {QStringLiteral("readonly")}),
                                 }));
    // The "label" token has no role and is left out without disturbing the order of the rest. The
    // flag is true for the class token, marked deprecated and static, and false for the operator,
    // which is only readonly.
    EXPECT_EQ(sink.tokensOf(QStringLiteral("file:///a.dart")), (QList<VarnelRoleToken>{
                                                                   {1, 2, 3, VarnelSyntaxRole::classType, true},
                                                                   {2, 2, 3, VarnelSyntaxRole::namespace_, false},
                                                                   {3, 2, 3, VarnelSyntaxRole::operator_, false},
                                                               }));
    // A URI without any batch gives an empty list, the same answer as after clearing.
    EXPECT_TRUE(sink.tokensOf(QStringLiteral("file:///other.dart")).isEmpty());
}

} // namespace
} // namespace varnel::editor
