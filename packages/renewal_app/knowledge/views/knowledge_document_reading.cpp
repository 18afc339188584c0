/*
 * Builds the texts around an opened knowledge document: the body split at a cited line range, the
 * line under its title, the warning about changed sources and the body without its leading title.
 * The functions are independent and keep no state; the caller passes the result of
 * knowledgeOrganizedText into knowledgeDocumentSubline.
 */
#include "renewal_app/knowledge/views/knowledge_document_reading.h"

#include "renewal_app/knowledge/documents/knowledge_document_changes.h"

#include <QRegularExpression>
#include <algorithm>

namespace varnel::renewal_app {

std::optional<KnowledgeTextSplit> knowledgeSplit(const QString& text, const std::optional<KnowledgeLineRange>& range)
{
    if (!range)
        return std::nullopt;
    const QStringList lines = text.split(u'\n');
    const int count = int(lines.size());
    if (range->start <= 0 || count < range->start)
        return std::nullopt;
    // An end before the start cites one line, and an end past the text stops at its last line.
    const int end = std::clamp(range->end, range->start, count);
    const auto join = [&](int from, int to) { return lines.mid(from - 1, std::max(0, to - from + 1)).join(u'\n'); };
    return KnowledgeTextSplit{.before = join(1, range->start - 1), .cited = join(range->start, end), .after = join(end + 1, count)};
}

QString knowledgeOrganizedText(const std::optional<Timestamp>& organizedAt, Timestamp now)
{
    if (!organizedAt)
        return {};
    return QStringLiteral(" · 마지막 정리 ") + knowledgeOrganizedAgo(*organizedAt, now);
}

// A cited range takes precedence over the rule summary, which needs reading mode as well.
QString knowledgeDocumentSubline(const QString& path, bool reading, const std::optional<KnowledgeRuleSummary>& summary,
                                 const QString& organizedText, const std::optional<KnowledgeLineRange>& range)
{
    if (range) {
        if (range->start < range->end)
            return QStringLiteral("%1 · %2–%3행").arg(path).arg(range->start).arg(range->end);
        return QStringLiteral("%1 · %2행").arg(path).arg(range->start);
    }
    if (reading && summary)
        return QStringLiteral("규칙 %1개 · 강제 %2 · 확인 필요 %3")
                       .arg(summary->ruleCount)
                       .arg(summary->enforcedCount)
                       .arg(summary->unconfirmedCount)
               + organizedText;
    return path;
}

// Names the first file without its folders and counts the rest: three sources give the first name
// and "외 2개".
QString knowledgeChangeWarning(const QStringList& changedSources)
{
    if (changedSources.isEmpty())
        return {};
    const QString name = changedSources.first().split(u'/').last();
    const QString files = changedSources.size() == 1 ? QStringLiteral(" 파일이")
                                                     : QStringLiteral(" 외 %1개 파일이").arg(changedSources.size() - 1);
    return name + files + QStringLiteral(" 변경됐어요. 문서의 내용을 확인해 주세요.");
}

// Strips one first-level title with its line break; a text starting with "##" is left as it is.
QString knowledgeBodyText(const QString& text)
{
    // Anchored at the very start: "^" without multi-line mode.
    static const QRegularExpression leadingTitle(QStringLiteral(R"(^#\s+[^\r\n]*(?:\r?\n|$))"));
    QString body = text;
    const QRegularExpressionMatch match = leadingTitle.match(body);
    if (match.hasMatch())
        body.remove(match.capturedStart(), match.capturedLength());
    return body;
}

// The text condition holds for scales above 1.5; exactly 1.5 gives 21 and is not yet tight.
bool knowledgeReadingTight(bool reading, double textScale, double screenHeight)
{
    return reading && (14 * textScale > 21 || screenHeight < 500);
}

} // namespace varnel::renewal_app
