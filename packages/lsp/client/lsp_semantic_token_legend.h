#pragma once
// The server's names for token types and modifiers; the index in each list is the number the server
// sends. Reading never fails: malformed parts give shorter or empty lists.

#include "base/json.h"

#include <QList>
#include <QString>

namespace varnel::lsp {

struct LspSemanticTokenLegend {
    QList<QString> tokenTypes;
    QList<QString> tokenModifiers;

    bool isSupported() const { return !tokenTypes.isEmpty(); }
    bool operator==(const LspSemanticTokenLegend&) const = default;

    static LspSemanticTokenLegend fromJson(const varnel::Json& value);
};

} // namespace varnel::lsp
