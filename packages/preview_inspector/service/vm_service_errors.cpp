/*
 * Builds the one-line failure texts from the stored fields, as in "RPCError(-32000): Service
 * connection disposed".
 */
#include "preview_inspector/service/vm_service_errors.h"

namespace varnel::preview_inspector {

QString VmServiceRpcError::text() const
{
    // The message goes in last, so a percent sign in it is not taken for a placeholder.
    return QStringLiteral("RPCError(%1): %2").arg(code_).arg(message_);
}

QString VmServiceSentinel::text() const
{
    return QStringLiteral("Sentinel(%1)").arg(kind_);
}

QString VmServiceTimeout::text() const
{
    return QStringLiteral("TimeoutException: %1 after %2 ms").arg(what_).arg(milliseconds_);
}

} // namespace varnel::preview_inspector
