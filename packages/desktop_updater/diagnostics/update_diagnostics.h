#pragma once
// The update controller's short history of what it did, and the problem report every failure turns
// into: a snapshot of that history with the versions involved, as plain text with credentials and
// authorization headers replaced by "<redacted>".

#include "base/clock.h"
#include "base/enum_text.h"

#include <QList>
#include <QString>
#include <exception>
#include <optional>

namespace varnel::desktop_updater {

VARNEL_ENUM(UpdateDiagnosticLevel, info, warning, error)
VARNEL_ENUM(UpdateDiagnosticStage, check, policy, descriptor, download, verify, stage, install, cleanup)

struct UpdateDiagnosticEntry {
    varnel::Timestamp timestamp{};
    UpdateDiagnosticStage stage = UpdateDiagnosticStage::check;
    UpdateDiagnosticLevel level = UpdateDiagnosticLevel::info;
    QString message;
    std::exception_ptr error;
};

struct UpdateProblemReport {
    varnel::Timestamp generatedAt{};
    QString packageVersion;
    QString platform;
    QString channel;
    std::optional<QString> appVersion;
    std::optional<QString> updateVersion;
    std::optional<QString> stagingPath;
    std::exception_ptr failure;
    // At most the 80 newest, in order.
    QList<UpdateDiagnosticEntry> entries;
    qint64 omittedCount = 0;

    QString toPlainText() const;
};

class UpdateDiagnosticsRecorder {
public:
    static constexpr qsizetype capacity = 80;

    explicit UpdateDiagnosticsRecorder(varnel::Clock& clock = varnel::SystemClock::instance());

    void record(UpdateDiagnosticLevel level, const QString& message, UpdateDiagnosticStage stage, std::exception_ptr error = nullptr);
    void clear();
    UpdateProblemReport buildReport(std::optional<QString> appVersion, std::exception_ptr failure, std::optional<QString> stagingPath,
                                    std::optional<QString> updateVersion) const;
    const QList<UpdateDiagnosticEntry>& entries() const { return entries_; }
    qint64 droppedCount() const { return dropped_; }

    // A report from given entries: the newest 80, counting the rest as omitted with the dropped ones.
    static UpdateProblemReport reportOf(varnel::Timestamp generatedAt, QList<UpdateDiagnosticEntry> entries, qint64 dropped,
                                        std::optional<QString> appVersion, std::exception_ptr failure,
                                        std::optional<QString> stagingPath, std::optional<QString> updateVersion);

private:
    varnel::Clock& clock_;
    QList<UpdateDiagnosticEntry> entries_;
    qint64 dropped_ = 0;
};

// Credential assignments and authorization header values replaced by "<redacted>".
QString redactUpdateText(const QString& text);

} // namespace varnel::desktop_updater
