#pragma once
// The extractor's line patterns, compiled once (worker threads share them), and the link scans that
// run a pattern only where a cheap look at the line shows it can match. As written, the link patterns
// retry from every "[" of a line and take minutes on a long line of brackets; the guarded scans give
// exactly the patterns' own matches.

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace varnel::knowledge_graph::detail {

struct MarkdownPatterns {
    QRegularExpression heading;
    QRegularExpression codeSpan;
    QRegularExpression inlineLink;
    QRegularExpression wikilink;
    QRegularExpression referenceDefinition;
    QRegularExpression pathMention;
    QRegularExpression bareMention;
    QRegularExpression strayPercent;
};

const MarkdownPatterns& markdownPatterns();

// Every match of the inline-link or wiki-link pattern on the line, left to right, without overlaps.
QList<QRegularExpressionMatch> inlineLinkMatches(const QString& line);
QList<QRegularExpressionMatch> wikilinkMatches(const QString& line);
// Every match of `pattern`, as a global match would give them; for the comparison in tests.
QList<QRegularExpressionMatch> plainMatches(const QRegularExpression& pattern, const QString& line);

} // namespace varnel::knowledge_graph::detail
