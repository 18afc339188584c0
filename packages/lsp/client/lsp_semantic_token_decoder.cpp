/*
 * Walks the flat number list five at a time, carries a running line and character from group to
 * group, and looks names up in the legend by index.
 */
#include "lsp/client/lsp_semantic_token_decoder.h"

namespace varnel::lsp {

namespace {
// Wrapping addition: hostile deltas must not overflow into undefined behaviour.
qint64 add(qint64 a, qint64 b) { return qint64(quint64(a) + quint64(b)); }

QSet<QString> modifierNames(qint64 bits, const QList<QString>& names)
{
    QSet<QString> out;
    if (bits < 1)
        return out;
    // Bit i selects name i, so 5 (binary 101) gives names 0 and 2. Shifting by 64 or more would be
    // undefined.
    for (qsizetype i = 0; i < names.size() && i < 64; ++i)
        if (quint64(bits) & (quint64(1) << i))
            out.insert(names.at(i));
    return out;
}
} // namespace

core::SemanticTokenBatch LspSemanticTokenDecoder::decode(const QList<qint64>& data, const LspSemanticTokenLegend& legend,
                                                         const QString& uri, qint64 version)
{
    core::SemanticTokenBatch batch{uri, version, {}};
    qint64 line = 0;
    qint64 character = 0;
    for (qsizetype at = 0; at + 5 <= data.size(); at += 5) {
        const qint64 deltaLine = data[at], deltaStart = data[at + 1], length = data[at + 2];
        const qint64 type = data[at + 3], modifiers = data[at + 4];
        if (deltaLine < 0 || deltaStart < 0 || length < 0)
            continue;
        line = add(line, deltaLine);
        const qint64 start = deltaLine == 0 ? add(character, deltaStart) : deltaStart;
        // A group that emits nothing still moves the position, because the next group counts from
        // it.
        if (type >= 0 && type < legend.tokenTypes.size() && length != 0)
            batch.tokens.append({line, start, length, legend.tokenTypes.at(type), modifierNames(modifiers, legend.tokenModifiers)});
        character = start;
    }
    return batch;
}

} // namespace varnel::lsp
