/*
 * Wraps the detail in a fixed sentence: "timeout" gives "Native transaction outcome is unresolved
 * (timeout)."
 */
#include "language_app/problems/varnel_monaco_transaction_unresolved.h"

namespace varnel::language_app {

VarnelMonacoTransactionUnresolved::VarnelMonacoTransactionUnresolved(const QString& detail)
    : varnel::StateError(QStringLiteral("Native transaction outcome is unresolved (%1).").arg(detail)) {}

} // namespace varnel::language_app
