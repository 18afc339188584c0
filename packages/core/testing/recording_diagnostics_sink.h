#pragma once
// A diagnostics sink for tests that keeps every call: the statuses in order and, per document, the
// lists published for it.

#include "core/contract/diagnostics_sink.h"

#include <QHash>
#include <QList>

namespace varnel::testing {

class RecordingDiagnosticsSink final : public core::DiagnosticsSink {
public:
    void publish(const QUrl& uri, const QList<core::Diagnostic>& diagnostics) override;
    void serverStatus(const core::LanguageServerStatus& status) override { statuses.append(status); }
    void clear() override { ++clears; }

    // The last list published for the document, or none.
    std::optional<QList<core::Diagnostic>> latest(const QString& uri) const;
    std::optional<core::LanguageServerStatus> lastStatus() const;

    QList<core::LanguageServerStatus> statuses;
    QList<std::pair<QString, QList<core::Diagnostic>>> publications;
    int clears = 0;
};

} // namespace varnel::testing
