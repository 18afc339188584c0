/*
 * Builds the error text by putting the given transaction id into a fixed message.
 */
#include "editor/webeditor/varnel_monaco_transaction_unresolved.h"

namespace varnel::editor {

VarnelMonacoTransactionUnresolved::VarnelMonacoTransactionUnresolved(const QString& id)
    : varnel::StateError(QStringLiteral("Native transaction outcome is unresolved (%1).").arg(id)) {}

} // namespace varnel::editor
