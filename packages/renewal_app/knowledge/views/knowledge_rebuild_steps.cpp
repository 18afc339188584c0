/*
 * Derives the rebuild card from one progress report, without keeping anything between calls. The
 * candidate list is cut at the done count into files read, the one being read and those remaining,
 * and each part supplies its own step lines. Titles come from the source text where it is
 * available, and from the file name otherwise.
 */
#include "renewal_app/knowledge/views/knowledge_rebuild_steps.h"

#include <QRegularExpression>
#include <algorithm>

namespace varnel::renewal_app {
namespace {

using knowledge_graph::KnowledgeReadProgress;
using Status = KnowledgeRebuildStep::Status;

QString fileName(const QString& path) { return path.section(u'/', -1); }

// Looks at the file name only, so digits in a folder name don't count; "docs/03-rules.md" gives
// "03".
std::optional<QString> leadingDigits(const QString& path)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{2}"));
    const QRegularExpressionMatch match = digits.match(fileName(path));
    return match.hasMatch() ? std::optional(match.captured()) : std::nullopt;
}

} // namespace

QString knowledgeRemainingLabel(const QStringList& remaining)
{
    const QString count = QStringLiteral("남은 문서 %1개").arg(remaining.size());
    if (remaining.isEmpty())
        return count;
    QStringList digits;
    for (const QString& path : remaining) {
        const std::optional<QString> number = leadingDigits(path);
        // One file without a number makes a range misleading, so the whole label falls back to the
        // count.
        if (!number)
            return count;
        digits.append(*number);
    }
    // 03 to 07 spans 7 - 3 + 1 = 5, which must equal the number of files; with 05 absent there are
    // 4, and the count is shown.
    if (digits.last().toInt() - digits.first().toInt() + 1 != remaining.size())
        return count;
    return digits.first() + u'~' + digits.last();
}

QString knowledgeRebuildTitle(const KnowledgeReadProgress& progress, const QString& path)
{
    // Whitespace must follow the single #, so "## Part" doesn't match; the multiline option lets
    // the heading sit on any line.
    static const QRegularExpression heading(QStringLiteral("^#\\s+(.+)$"), QRegularExpression::MultilineOption);
    const auto source = std::find_if(progress.sources.begin(), progress.sources.end(),
                                     [&](const auto& candidate) { return candidate.path == path; });
    if (source != progress.sources.end())
        if (const QRegularExpressionMatch match = heading.match(source->text); match.hasMatch())
            return match.captured(1);
    QString name = fileName(path);
    if (name.endsWith(QStringLiteral(".md"), Qt::CaseInsensitive))
        name.chop(3);
    return name;
}

KnowledgeRebuildCardState knowledgeRebuildCard(const std::optional<KnowledgeReadProgress>& progress)
{
    const QStringList paths = progress ? progress->candidates : QStringList{};
    const int count = int(paths.size());
    // Capped at the number of candidates, so the cuts below and paths[done] stay within the list.
    const int done = progress ? int(std::min<qsizetype>(progress->done, count)) : 0;
    const QStringList read = paths.mid(0, done);
    // Skips the file at index done, which is the one being read: with 10 candidates and 4 done, 0
    // to 3 are read, 4 is current and 5 to 9 remain.
    const QStringList remaining = paths.mid(done + 1);
    const bool hasCurrent = progress && !progress->readComplete && done < count;

    KnowledgeRebuildCardState card;
    // A count above zero implies a report, so progress can be dereferenced in that branch.
    card.heading = count > 0 ? QStringLiteral("정리 중 · %1 / %2").arg(progress->done).arg(count) : QStringLiteral("문서를 찾는 중…");
    if (count > 0)
        card.value = std::clamp(double(progress->done) / count, 0.0, 1.0);
    // The last three read: with 5 read it starts at index 2, and max keeps the start at 0 when
    // there are fewer than three.
    for (const QString& path : read.mid(std::max(0, int(read.size()) - 3))) {
        const bool skipped = progress->skipped.contains(path);
        card.steps.append({.title = knowledgeRebuildTitle(*progress, path),
                           .status = skipped ? Status::failed : Status::done,
                           .note = skipped ? QStringLiteral("읽지 못함") : QString(),
                           .icon = skipped ? QString() : QStringLiteral("read")});
    }
    if (hasCurrent)
        card.steps.append({.title = knowledgeRebuildTitle(*progress, paths[done]), .status = Status::current, .note = {},
                           .icon = QStringLiteral("reading")});
    if (!remaining.isEmpty() && (!progress || !progress->readComplete))
        card.steps.append({.title = knowledgeRemainingLabel(remaining), .status = Status::todo, .note = QStringLiteral("대기"),
                           .icon = QStringLiteral("pending")});
    // Candidates exist but none is being read, so the files are through and only the linking is
    // left to report.
    if (count > 0 && !hasCurrent)
        card.notes.append(QStringLiteral("문서 사이의 연결을 정리하고 있어요."));
    card.notes.append(QStringLiteral("다른 화면으로 가도 계속 정리하고, 다 되면 지식 지도로 바뀌어요"));
    if (progress && progress->limited)
        card.notes.append(QStringLiteral("문서 300개까지만 반영해요."));
    return card;
}

} // namespace varnel::renewal_app
