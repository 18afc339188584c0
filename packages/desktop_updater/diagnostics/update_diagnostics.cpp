/*
 * Keeps a bounded history of diagnostics entries and turns it into problem reports. Entries are
 * appended until the capacity is reached, after which the oldest gives way and is only counted. A
 * report copies the entries together with the versions and the failure, so later recording or
 * clearing does not change it. Redaction happens when the report is written as text; the stored
 * entries and report fields keep their original wording.
 */
#include "desktop_updater/diagnostics/update_diagnostics.h"

#include "base/failures.h"
#include "base/iso_time.h"
#include "desktop_updater/feed/feed_json.h"

#include <QRegularExpression>

namespace varnel::desktop_updater {

namespace {

// Copied into reports by reportOf. Inside toPlainText the same name means the report's own field,
// not this constant.
const QString packageVersion = QStringLiteral("3.2.3");

QString failureText(const std::exception_ptr& error)
{
    return error ? varnel::currentExceptionText(error) : QString();
}

// An absent value and an empty one are treated alike: the whole line is left out.
void writeOptional(QString& out, const char* label, const std::optional<QString>& value)
{
    if (value && !value->isEmpty())
        out += QString::fromLatin1(label) + QStringLiteral(": ") + redactUpdateText(*value) + u'\n';
}

} // namespace

// Two passes, and their order matters. In "Authorization: Bearer abc token=xyz" the first pass
// replaces "Bearer abc" and stops before "token="; the second then replaces "xyz". With the second
// pass alone, only "Bearer" would go and "abc" would stay, because an assignment's value ends at
// the first space.
QString redactUpdateText(const QString& text)
{
    static const QString secretWords = QStringLiteral("token|signature|password|secret|credentials?|key");
    static const QRegularExpression authorizationHeader(
        QStringLiteral(R"(\b(authorization)\s*:\s*[^\r\n,;]+?(?=\s+[A-Za-z0-9_-]*(?:%1)[A-Za-z0-9_-]*\s*[=:]|[\r\n,;]|$))").arg(secretWords),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    // The name may have a secret word anywhere inside it, such as access_token. The value ends at
    // "&", white space, a comma or a semicolon, so in "token=abc&page=2" the page parameter
    // survives.
    static const QRegularExpression secretAssignment(
        QStringLiteral(R"(\b([A-Za-z0-9_-]*(?:%1|authorization)[A-Za-z0-9_-]*)\s*([=:])\s*[^&\s,;]+)").arg(secretWords),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(authorizationHeader, QStringLiteral("\\1: <redacted>"));
    QString result;
    qsizetype last = 0;
    // Rebuilt by hand because the separator decides the spacing: a colon is written with one space
    // after it, an equals sign with none. The text between matches is copied unchanged.
    auto matches = secretAssignment.globalMatch(out);
    while (matches.hasNext()) {
        const auto match = matches.next();
        result += out.mid(last, match.capturedStart() - last);
        result += match.captured(1) + (match.captured(2) == u":" ? QStringLiteral(": ") : QStringLiteral("=")) + QStringLiteral("<redacted>");
        last = match.capturedEnd();
    }
    result += out.mid(last);
    return result;
}

// Free text is redacted piece by piece as it is added, including the exception texts, which may
// quote addresses or process output.
QString UpdateProblemReport::toPlainText() const
{
    QString out;
    out += QStringLiteral("Update Problem Report\n");
    out += QStringLiteral("Generated: ") + varnel::formatIsoUtc(generatedAt) + u'\n';
    out += QStringLiteral("Package version: ") + redactUpdateText(packageVersion) + u'\n';
    out += QStringLiteral("Platform: ") + redactUpdateText(platform) + u'\n';
    out += QStringLiteral("Channel: ") + redactUpdateText(channel) + u'\n';
    writeOptional(out, "App version", appVersion);
    writeOptional(out, "Update version", updateVersion);
    writeOptional(out, "Staging path", stagingPath);
    out += QStringLiteral("Failure: ") + redactUpdateText(failureText(failure)) + u'\n';
    out += u'\n';
    out += QStringLiteral("Diagnostics:\n");
    if (omittedCount > 0)
        out += QStringLiteral("Entries omitted: %1 older entries\n").arg(omittedCount);
    for (const UpdateDiagnosticEntry& entry : entries) {
        out += u'[' + varnel::formatIsoUtc(entry.timestamp) + QStringLiteral("] ") + enumName(entry.level).toUpper() + u' '
            + enumName(entry.stage) + QStringLiteral(": ") + redactUpdateText(entry.message) + u'\n';
        if (entry.error)
            out += QStringLiteral("  Error: ") + redactUpdateText(failureText(entry.error)) + u'\n';
    }
    // Trims the end, so a report without entries finishes with "Diagnostics:" and no line feed.
    while (!out.isEmpty() && out.back().isSpace())
        out.chop(1);
    return out;
}

UpdateDiagnosticsRecorder::UpdateDiagnosticsRecorder(varnel::Clock& clock) : clock_(clock) {}

// Makes room before appending, so the list stays within capacity. The 81st entry pushes out the
// first and raises the dropped count to 1.
void UpdateDiagnosticsRecorder::record(UpdateDiagnosticLevel level, const QString& message, UpdateDiagnosticStage stage, std::exception_ptr error)
{
    if (entries_.size() >= capacity) {
        entries_.removeFirst();
        ++dropped_;
    }
    entries_.append(UpdateDiagnosticEntry{clock_.now(), stage, level, message, std::move(error)});
}

// The count is reset too, or the next report would claim omitted entries from a history that was
// discarded.
void UpdateDiagnosticsRecorder::clear()
{
    entries_.clear();
    dropped_ = 0;
}

// Keeps the tail of the list, where the newest entries are. With 100 entries and 5 dropped
// earlier, beyond is 20, entries 20 to 99 are kept and omittedCount is 25.
UpdateProblemReport UpdateDiagnosticsRecorder::reportOf(varnel::Timestamp generatedAt, QList<UpdateDiagnosticEntry> entries, qint64 dropped,
                                                        std::optional<QString> appVersion, std::exception_ptr failure,
                                                        std::optional<QString> stagingPath, std::optional<QString> updateVersion)
{
    UpdateProblemReport report;
    report.generatedAt = generatedAt;
    report.packageVersion = packageVersion;
    report.platform = QString::fromLatin1(clientPlatform);
    report.channel = QString::fromLatin1(clientChannel);
    report.appVersion = std::move(appVersion);
    report.updateVersion = std::move(updateVersion);
    report.stagingPath = std::move(stagingPath);
    report.failure = std::move(failure);
    const qsizetype beyond = std::max<qsizetype>(0, entries.size() - capacity);
    report.entries = entries.mid(beyond);
    report.omittedCount = dropped + beyond;
    return report;
}

UpdateProblemReport UpdateDiagnosticsRecorder::buildReport(std::optional<QString> appVersion, std::exception_ptr failure,
                                                           std::optional<QString> stagingPath, std::optional<QString> updateVersion) const
{
    return reportOf(clock_.now(), entries_, dropped_, std::move(appVersion), std::move(failure), std::move(stagingPath), std::move(updateVersion));
}

} // namespace varnel::desktop_updater
