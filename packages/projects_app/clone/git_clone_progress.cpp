/*
 * Turns one line of git's clone output into a phase with a percentage, and that value into what a
 * screen can show: a fraction of the whole clone, a label and a text of counts. A line passes
 * through parse first, and the other methods read only the fields it filled. overall and label
 * compare the phase with git's exact English wording, so a change in that wording drops a line out
 * of both mappings.
 */
#include "projects_app/clone/git_clone_progress.h"

#include <QHashFunctions>
#include <QRegularExpression>
#include <ostream>

namespace varnel::projects_app {

namespace {

// Drops commas wherever they stand, so "1,000" gives 1000. Text of commas alone becomes empty and
// fails to convert, as does a number beyond 64 bits; both give none.
std::optional<qint64> countOf(QString digits)
{
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<GitCloneProgress> GitCloneProgress::parse(const QString& line)
{
    // The optional prefix stays outside the first capture, so "remote: Counting objects:  45%
    // (9/20)" gives the phase "Counting objects" and 45.
    static const QRegularExpression head(QStringLiteral("^(?:remote:\\s*)?([A-Za-z][A-Za-z ]*?):\\s+(\\d{1,3})%"));
    static const QRegularExpression pair(QStringLiteral("\\(([\\d,]+)/([\\d,]+)\\)"));
    const QString text = line.trimmed();
    const QRegularExpressionMatch matched = head.match(text);
    if (!matched.hasMatch())
        return std::nullopt;
    const int percent = matched.captured(2).toInt();
    // Three digits let the pattern match up to 999, so the upper bound is checked here.
    if (percent > 100)
        return std::nullopt;
    GitCloneProgress progress{.phase = matched.captured(1), .percent = percent};
    // The pair is optional: when it is absent or fails the checks below, the phase and percentage
    // are still returned.
    if (const QRegularExpressionMatch counts = pair.match(text); counts.hasMatch()) {
        const std::optional<qint64> done = countOf(counts.captured(1));
        const std::optional<qint64> total = countOf(counts.captured(2));
        // Both counts are set together or not at all, which countsText and qHash rely on.
        if (done && total && *total >= 1 && *total >= *done) {
            progress.done = done;
            progress.total = total;
        }
    }
    return progress;
}

std::optional<double> GitCloneProgress::overall() const
{
    // The shares join without a gap: receiving covers 0 to 0.8, resolving 0.8 to 0.95, writing
    // files 0.95 to 1. "Resolving deltas" at 50% gives 0.8 + 0.5 * 0.15 = 0.875.
    const double fraction = percent / 100.0;
    if (phase == u"Receiving objects")
        return fraction * 0.8;
    if (phase == u"Resolving deltas")
        return 0.8 + fraction * 0.15;
    if (phase == u"Updating files" || phase == u"Checking out files")
        return 0.95 + fraction * 0.05;
    return std::nullopt;
}

QString GitCloneProgress::label() const
{
    // A phase not listed below keeps git's own wording.
    QString word = phase;
    if (phase == u"Enumerating objects" || phase == u"Counting objects" || phase == u"Compressing objects")
        word = QStringLiteral("원격 준비 중");
    else if (phase == u"Receiving objects")
        word = QStringLiteral("받는 중");
    else if (phase == u"Resolving deltas")
        word = QStringLiteral("정리 중");
    else if (phase == u"Updating files" || phase == u"Checking out files")
        word = QStringLiteral("파일 쓰는 중");
    return word + QLatin1Char(' ') + QString::number(percent) + QLatin1Char('%');
}

std::optional<QString> GitCloneProgress::countsText() const
{
    if (!done || !total)
        return std::nullopt;
    return QStringLiteral("objects ") + groupedThousands(*done) + QStringLiteral(" / ") + groupedThousands(*total);
}

QString GitCloneProgress::toString() const
{
    return QStringLiteral("GitCloneProgress(") + phase + QLatin1Char(' ') + QString::number(percent) + QStringLiteral("%)");
}

QString groupedThousands(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Working from the right keeps the remaining positions valid: for 1234567 commas go in at 4,
    // then at 1. Stopping at 0 avoids a leading comma in "123,456".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

size_t qHash(const GitCloneProgress& progress, size_t seed)
{
    // Absent counts hash as -1, and the flag tells them apart from a real -1. One flag is enough
    // because the counts come in pairs.
    return qHashMulti(seed, progress.phase, progress.percent, progress.done.value_or(-1), progress.total.value_or(-1),
                      progress.done.has_value());
}

void PrintTo(const GitCloneProgress& progress, std::ostream* out)
{
    *out << progress.toString().toStdString();
}

} // namespace varnel::projects_app
