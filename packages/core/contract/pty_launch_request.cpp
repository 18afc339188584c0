/*
 * Describes and hashes a terminal launch by reusing the nested request's own text and hash.
 */
#include "core/contract/pty_launch_request.h"

#include <ostream>

namespace varnel::core {

QString PtyLaunchRequest::toString() const
{
    // The nested text goes in together with the numbers in one pass, so a %2 inside one of its
    // arguments is not taken for the row count.
    return QStringLiteral("PtyLaunchRequest(request: %1, rows: %2, columns: %3, loginShell: %4)")
        .arg(request.toString(), QString::number(rows), QString::number(columns),
             loginShell ? QStringLiteral("true") : QStringLiteral("false"));
}

size_t qHash(const PtyLaunchRequest& request, size_t seed)
{
    return qHashMulti(seed, request.request, request.rows, request.columns, request.loginShell);
}

void PrintTo(const PtyLaunchRequest& request, std::ostream* out) { *out << request.toString().toStdString(); }

} // namespace varnel::core
