/*
 * Records published diagnostics in order and looks up the newest ones.
 */
#include "core/testing/recording_diagnostics_sink.h"

namespace varnel::testing {

void RecordingDiagnosticsSink::publish(const QUrl& uri, const QList<core::Diagnostic>& diagnostics)
{
    // latest() compares exact strings, so callers must pass the encoded form, with a space as %20.
    publications.append({uri.toString(QUrl::FullyEncoded), diagnostics});
}

std::optional<QList<core::Diagnostic>> RecordingDiagnosticsSink::latest(const QString& uri) const
{
    // Searches newest first; an empty list published last is returned as such, not as
    // std::nullopt.
    for (auto it = publications.crbegin(); it != publications.crend(); ++it)
        if (it->first == uri)
            return it->second;
    return std::nullopt;
}

std::optional<core::LanguageServerStatus> RecordingDiagnosticsSink::lastStatus() const
{
    if (statuses.isEmpty())
        return std::nullopt;
    return statuses.last();
}

} // namespace varnel::testing
