#pragma once
// The editor's store of semantic tokens per document URI, as roles the views colour. A batch older
// than the last one accepted for its document is ignored (one of the same version replaces it);
// tokens whose type names no role are dropped. `changed` fires after every accepted batch and after
// a clearing that removed something.

#include "core/contract/semantic_token_sink.h"
#include "editor/diagnostics/varnel_role_token.h"

#include <QHash>
#include <QList>
#include <QObject>

namespace varnel::editor {

class VarnelSemanticTokenSink : public QObject, public core::SemanticTokenSink {
    Q_OBJECT
public:
    using QObject::QObject;

    void acceptTokens(const core::SemanticTokenBatch& batch) override;
    void clearTokens(const QString& uri) override;
    // Empty when none.
    QList<VarnelRoleToken> tokensOf(const QString& uri) const { return tokens_.value(uri); }

signals:
    void changed();

private:
    QHash<QString, QList<VarnelRoleToken>> tokens_;
    QHash<QString, qint64> versions_;
};

} // namespace varnel::editor
