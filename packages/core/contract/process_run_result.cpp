/*
 * Turns a finished child's raw bytes into text and gives the result its description and hash. One
 * malformed stream fails the whole decode whatever the exit code was, so no partial result comes
 * back.
 */
#include "core/contract/process_run_result.h"

#include "base/failures.h"

#include <QStringDecoder>
#include <ostream>

namespace varnel::core {

namespace {
QString strictUtf8(const QByteArray& bytes, const char* stream, const QString& executable)
{
    // A leading byte-order mark is kept as text, as a strict decoder gives it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // decode() converts lazily, while its result is being turned into a QString; hasError() is
    // meaningful only after this line.
    QString text = decoder.decode(bytes);
    // The decoder is stateless, so a sequence cut off at the end, such as a lone E2 82, counts as
    // an error rather than waiting for more bytes.
    if (decoder.hasError())
        throw FormatError(QStringLiteral("Invalid UTF-8 in the %1 of %2").arg(QLatin1String(stream), executable));
    return text;
}
} // namespace

ProcessRunResult ProcessRunResult::decode(const RawProcessRunResult& raw, const QString& executable)
{
    // Braced initialisers run left to right: when both streams are malformed, the error names
    // stdout.
    return {raw.exitCode, strictUtf8(raw.stdout, "stdout", executable), strictUtf8(raw.stderr, "stderr", executable)};
}

QString ProcessRunResult::toString() const
{
    return QStringLiteral("ProcessRunResult(exitCode: %1, stdout: %2, stderr: %3)").arg(QString::number(exitCode), stdout, stderr);
}

size_t qHash(const ProcessRunResult& result, size_t seed) { return qHashMulti(seed, result.exitCode, result.stdout, result.stderr); }

void PrintTo(const ProcessRunResult& result, std::ostream* out) { *out << result.toString().toStdString(); }

} // namespace varnel::core
