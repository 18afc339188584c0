#pragma once
// A finished child's exit code and its output exactly as it wrote it, for callers that decode the
// bytes themselves (file names on Linux need not be UTF-8).

#include <QByteArray>
#include <QString>

namespace varnel::core {

struct RawProcessRunResult {
    int exitCode = 0;
    QByteArray stdout;
    QByteArray stderr;

    bool operator==(const RawProcessRunResult&) const = default;
    // "RawProcessRunResult(exitCode: 0, stdout: 12 bytes, stderr: 0 bytes)"
    QString toString() const;
};

void PrintTo(const RawProcessRunResult& result, std::ostream* out);

} // namespace varnel::core
