#pragma once
// One check's test report, read from the test runner's JSON events line by line. Only "testDone",
// "done" and "error" events count; a line that begins like a JSON object but is not one marks the
// report malformed, while plain text lines (print output of the tests) are ignored.

#include <QHash>
#include <QSet>
#include <QString>

namespace varnel::agent_team_app {

class VerificationTestReport {
public:
    static constexpr qsizetype maxRecords = 200'000;

    // `recordBound`: the test records past which the report counts as overflowing.
    explicit VerificationTestReport(qsizetype recordBound = maxRecords) : recordBound_(recordBound) {}

    // A decoding failure other than a JSON syntax error is raised.
    void line(const QString& text);

    bool done() const { return done_; }
    bool error() const { return error_; }
    bool malformed() const { return malformed_; }
    bool overflow() const { return overflow_; }
    // Reported "success", neither hidden nor skipped.
    int passed() const;
    // Reported with another result, neither hidden nor skipped.
    int failed() const;
    // Skipped and not hidden.
    int skipped() const;

private:
    qsizetype recordBound_;
    QHash<qint64, QString> resultById_;
    QSet<qint64> hiddenIds_;
    QSet<qint64> skippedIds_;
    bool done_ = false;
    bool error_ = false;
    bool malformed_ = false;
    bool overflow_ = false;
};

} // namespace varnel::agent_team_app
