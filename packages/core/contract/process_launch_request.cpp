/*
 * Turns a launch request into one line of text and into a hash over the same fields that
 * operator== compares, so equal requests hash alike.
 */
#include "core/contract/process_launch_request.h"

#include <ostream>

namespace varnel::core {

QString ProcessLaunchRequest::toString() const
{
    // All seven places are filled in one pass, so a % sign in a path stays literal. Arguments are
    // joined without quoting: [a, b] may be two arguments or a single one containing a comma.
    return QStringLiteral("ProcessLaunchRequest(executable: %1, profile: %2, arguments: [%3], workingDirectory: %4, "
                          "terminal: %5, environment: %6%7)")
        .arg(executable, core::toString(profile), arguments.join(QStringLiteral(", ")),
             workingDirectory.value_or(QStringLiteral("null")), terminal ? QStringLiteral("true") : QStringLiteral("false"),
             environment.toString(), ownSession ? QStringLiteral(", ownSession: true") : QString());
}

size_t qHash(const ProcessLaunchRequest& request, size_t seed)
{
    return qHashMulti(seed, request.executable, int(request.profile), request.arguments,
                      request.workingDirectory.has_value(), request.workingDirectory.value_or(QString()), request.terminal,
                      request.environment, request.ownSession);
}

void PrintTo(const ProcessLaunchRequest& request, std::ostream* out) { *out << request.toString().toStdString(); }

} // namespace varnel::core
