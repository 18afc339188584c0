#pragma once
// Turns the server's relative token numbers (groups of delta line, delta start, length, type,
// modifiers) into absolute tokens named by the legend. Never fails: a malformed group costs only
// itself, and no token outside the legend or of zero length is emitted.

#include "core/contract/semantic_token_batch.h"
#include "lsp/client/lsp_semantic_token_legend.h"

#include <QList>

namespace varnel::lsp {

class LspSemanticTokenDecoder {
public:
    static core::SemanticTokenBatch decode(const QList<qint64>& data, const LspSemanticTokenLegend& legend, const QString& uri,
                                           qint64 version);
};

} // namespace varnel::lsp
