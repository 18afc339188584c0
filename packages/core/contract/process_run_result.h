#pragma once
// A finished child's exit code and its two output streams as UTF-8 text. A non-zero exit is a
// result, not a failure; output that is not UTF-8 is (see `decode`).

#include "core/contract/raw_process_run_result.h"

#include <QHash>
#include <QString>

namespace varnel::core {

struct ProcessRunResult {
    int exitCode = 0;
    QString stdout;
    QString stderr;

    // Strict UTF-8 decoding of both streams; a malformed sequence raises FormatError naming the
    // stream and `executable`.
    static ProcessRunResult decode(const RawProcessRunResult& raw, const QString& executable);

    bool operator==(const ProcessRunResult&) const = default;
    // "ProcessRunResult(exitCode: 1, stdout: …, stderr: …)"
    QString toString() const;
};

size_t qHash(const ProcessRunResult& result, size_t seed = 0);
void PrintTo(const ProcessRunResult& result, std::ostream* out);

} // namespace varnel::core
