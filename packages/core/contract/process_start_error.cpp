/*
 * Keeps what was to be started and why it failed; the error code is left out of the text.
 */
#include "core/contract/process_start_error.h"

namespace varnel::core {

ProcessStartError::ProcessStartError(QString executable, QList<QString> arguments, QString message, int errorCode)
    : executable_(std::move(executable)), arguments_(std::move(arguments)), message_(std::move(message)), errorCode_(errorCode) {}

QString ProcessStartError::text() const
{
    // Joined by spaces without quoting, so git with the arguments log and "a b" reads git log a b.
    QStringList command{executable_};
    command.append(arguments_);
    return QStringLiteral("ProcessException: ") + message_ + QStringLiteral("\n  Command: ") + command.join(QLatin1Char(' '));
}

} // namespace varnel::core
