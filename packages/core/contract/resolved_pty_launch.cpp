/*
 * Renders and hashes a launch that is ready for the spawner.
 */
#include "core/contract/resolved_pty_launch.h"

#include <ostream>

namespace varnel::core {

QString ResolvedPtyLaunch::toString() const
{
    // An absent working directory prints as null, just as a directory of that name would.
    return QStringLiteral("ResolvedPtyLaunch(executable: %1, arguments: [%2], workingDirectory: %3, environment: %4, "
                          "rows: %5, columns: %6)")
        .arg(executable, arguments.join(QStringLiteral(", ")), workingDirectory.value_or(QStringLiteral("null")),
             environment.toString(), QString::number(rows), QString::number(columns));
}

size_t qHash(const ResolvedPtyLaunch& launch, size_t seed)
{
    // An absent and an empty working directory hash alike but compare unequal; a hash only has to
    // agree for equal launches, and operator== separates the rest.
    return qHashMulti(seed, launch.executable, launch.arguments, launch.workingDirectory.value_or(QString()),
                      launch.environment, launch.rows, launch.columns);
}

void PrintTo(const ResolvedPtyLaunch& launch, std::ostream* out) { *out << launch.toString().toStdString(); }

} // namespace varnel::core
