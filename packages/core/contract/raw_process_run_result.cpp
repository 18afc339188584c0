/*
 * Describes a result by its exit code and stream sizes; the output bytes themselves do not appear
 * in the text.
 */
#include "core/contract/raw_process_run_result.h"

#include <ostream>

namespace varnel::core {

QString RawProcessRunResult::toString() const
{
    // Each chained arg fills the lowest place left, so the call order must follow the numbering.
    return QStringLiteral("RawProcessRunResult(exitCode: %1, stdout: %2 bytes, stderr: %3 bytes)")
        .arg(exitCode)
        .arg(stdout.size())
        .arg(stderr.size());
}

void PrintTo(const RawProcessRunResult& result, std::ostream* out) { *out << result.toString().toStdString(); }

} // namespace varnel::core
