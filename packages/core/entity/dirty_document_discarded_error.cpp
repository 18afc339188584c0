/*
 * Builds the error's text from its class name, the document's path and a fixed Korean explanation.
 */
#include "core/entity/dirty_document_discarded_error.h"

namespace varnel::core {

QString DirtyDocumentDiscardedError::text() const
{
    return QStringLiteral("DirtyDocumentDiscardedError: ") + path_
        + QStringLiteral(" 는 저장되지 않은 편집을 갖고 있다. 처분(저장 · 폐기)을 고르기 전에는 버릴 수 없다 — Seed §3 불변식 (2)");
}

} // namespace varnel::core
