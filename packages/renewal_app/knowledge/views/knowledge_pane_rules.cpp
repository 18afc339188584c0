/*
 * Stateless functions that decide what the knowledge page shows before anything is painted. The
 * document functions work as a pair: given the list sorted by knowledgeDocumentOrder,
 * knowledgeCurrentDocument falls back to the lowest-keyed document. The layout functions compare a
 * width or size with a threshold that depends on the text scale.
 */
#include "renewal_app/knowledge/views/knowledge_pane_rules.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace varnel::renewal_app {
namespace {

int orderKey(const KnowledgeDocument& document)
{
    // Neither search word contains a space, so a match can't straddle the join between path and
    // title.
    const QString words = document.path + u' ' + document.title;
    if (words.contains(QStringLiteral("용어집"), Qt::CaseInsensitive) || words.contains(QStringLiteral("glossary"), Qt::CaseInsensitive))
        return 8;
    return document.section();
}

} // namespace

QList<KnowledgeDocument> knowledgeDocumentOrder(const QList<KnowledgeDocument>& documents)
{
    // Keys are computed once per document here, so the sort doesn't repeat the text searches at
    // every comparison.
    QList<std::pair<int, KnowledgeDocument>> keyed;
    for (const KnowledgeDocument& document : documents)
        keyed.append({orderKey(document), document});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // Documents equal in both key and path keep their input order, because the sort is stable.
        return a.first != b.first ? a.first < b.first : a.second.path < b.second.path;
    });
    QList<KnowledgeDocument> sorted;
    for (const auto& [key, document] : keyed)
        sorted.append(document);
    return sorted;
}

std::optional<KnowledgeDocument> knowledgeCurrentDocument(const QList<KnowledgeDocument>& documents,
                                                          const std::optional<KnowledgeDocument>& selected)
{
    if (documents.isEmpty())
        return std::nullopt;
    // Matching is by path alone and returns the list's own entry, so a title changed since the
    // selection comes through.
    if (selected)
        for (const KnowledgeDocument& document : documents)
            if (document.path == selected->path)
                return document;
    return documents.first();
}

// The width limit doesn't scale; the text limit is reached at scale 1.5, where 14 × 1.5 = 21 still
// passes.
bool knowledgeDocumentsUseNavigation(double width, double textScale) { return width >= 720 && 14 * textScale <= 21; }

QString knowledgeQuestionAnswerKey(const QString& documentPath, const KnowledgeOpenQuestion& question)
{
    // Without an id or line, two questions of one document with the same text share a key.
    const QString which = question.id ? *question.id : question.line ? QString::number(*question.line) : question.text;
    return QStringLiteral("knowledge.question.answer.") + documentPath + u'.' + which;
}

KnowledgeQuestionBadge knowledgeQuestionBadge(const KnowledgeOpenQuestion& question)
{
    if (!question.status)
        return {.problem = false, .tone = {}, .label = question.statusLabel()};
    QString tone;
    switch (*question.status) {
    case KnowledgeQuestionStatus::blocked:
        tone = QStringLiteral("danger");
        break;
    case KnowledgeQuestionStatus::needsAnswer:
        tone = QStringLiteral("warning");
        break;
    case KnowledgeQuestionStatus::suggested:
        tone = QStringLiteral("info");
        break;
    }
    return {.problem = true, .tone = tone, .label = question.statusLabel()};
}

bool knowledgeQuestionOneLine(double width, double textScale) { return width >= 600 * textScale; }

QString knowledgeAvatarText(const QString& title)
{
    if (title.isEmpty())
        return QStringLiteral("?");
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, title);
    const qsizetype end = graphemes.toNextBoundary();
    // toNextBoundary gives -1 when there is no further boundary; the whole title is then used.
    return title.left(end > 0 ? end : title.size());
}

bool knowledgeToolbarOneRow(double width, double textScale) { return width >= 960 * textScale; }

// 1.4 × 14 is 19.6, so 32 wins at scale 1 and 39.2 at scale 2.
double knowledgeTabItemSize(double textScale) { return std::max(32.0, 1.4 * 14 * textScale); }

} // namespace varnel::renewal_app
