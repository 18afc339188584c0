/*
 * Compares the guarded scans for inline links and wikilinks with plain runs of the same patterns
 * on random lines, so that a shortcut in a scan cannot change what is matched.
 */
#include "knowledge_graph/markdown/markdown_patterns.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace varnel::knowledge_graph::detail {
namespace {

// Reduces a match to its start and first two groups; a group that took no part reads as empty.
QList<std::pair<qsizetype, QString>> spans(const QList<QRegularExpressionMatch>& matches)
{
    QList<std::pair<qsizetype, QString>> out;
    for (const auto& match : matches)
        out.append({match.capturedStart(0), match.captured(1) + u'|' + match.captured(2)});
    return out;
}

TEST(MarkdownPatterns, GuardedLinkScansGiveThePatternsOwnMatches)
{
    // Mostly delimiters, so that short lines often contain broken or nested links.
    const QList<QString> pieces{"[", "]", "(", ")", "!", "<", ">", "\"", "'", " ", "|", "#", "\\", "a", "b.md", "[[", "]]", "]("};
    QRandomGenerator random(1087);
    for (int round = 0; round < 20000; ++round) {
        QString line;
        const int length = random.bounded(16);
        for (int i = 0; i < length; ++i)
            line += pieces[random.bounded(int(pieces.size()))];
        ASSERT_EQ(spans(inlineLinkMatches(line)), spans(plainMatches(markdownPatterns().inlineLink, line)))
            << line.toStdString();
        ASSERT_EQ(spans(wikilinkMatches(line)), spans(plainMatches(markdownPatterns().wikilink, line)))
            << line.toStdString();
    }
}

} // namespace
} // namespace varnel::knowledge_graph::detail
