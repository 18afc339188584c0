/*
 * Turns batches of server tokens into role tokens and keeps the latest accepted batch per
 * document, with its version to tell late batches apart.
 */
#include "editor/diagnostics/varnel_semantic_token_sink.h"

namespace varnel::editor {

void VarnelSemanticTokenSink::acceptTokens(const core::SemanticTokenBatch& batch)
{
    const auto recorded = versions_.constFind(batch.uri);
    // With version 3 recorded, a batch of version 2 is dropped, while 3 or 4 replaces the tokens.
    if (recorded != versions_.cend() && batch.version < *recorded)
        return;
    versions_.insert(batch.uri, batch.version);
    QList<VarnelRoleToken> tokens;
    tokens.reserve(batch.tokens.size());
    for (const core::SemanticToken& token : batch.tokens) {
        const std::optional<VarnelSyntaxRole> role = syntaxRoleOfLspName(token.tokenType);
        if (!role)
            continue;
        tokens.append({.line = token.line,
                       .startCharacter = token.startCharacter,
                       .length = token.length,
                       .role = *role,
                       .deprecated = token.modifiers.contains(QStringLiteral("deprecated"))});
    }
    // Stored even when no token had a role, so that the tokens of the previous batch go.
    tokens_.insert(batch.uri, tokens);
    Q_EMIT changed();
}

void VarnelSemanticTokenSink::clearTokens(const QString& uri)
{
    // Both removals must run, so they are not joined in one condition, where || would skip the
    // second. Forgetting the version lets a reopened document start again at 1.
    const bool hadTokens = tokens_.remove(uri);
    const bool hadVersion = versions_.remove(uri);
    if (hadTokens || hadVersion)
        Q_EMIT changed();
}

} // namespace varnel::editor
