#include "knowledge_graph/markdown/markdown_patterns.h"

#include "core/domain/ecma_regex.h"

namespace varnel::knowledge_graph::detail {

namespace {

QRegularExpression compiled(const QString& pattern)
{
    QRegularExpression expression = core::EcmaRegex::compile(pattern);
    expression.optimize();
    return expression;
}

// One attempt of `pattern` that must start exactly at `at`; look-behind still sees what precedes it.
std::optional<QRegularExpressionMatch> matchAt(const QRegularExpression& pattern, const QString& line, qsizetype at)
{
    QRegularExpressionMatch match =
        pattern.match(line, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!match.hasMatch())
        return std::nullopt;
    return match;
}

} // namespace

const MarkdownPatterns& markdownPatterns()
{
    static const MarkdownPatterns patterns{
        compiled(QStringLiteral(R"(^(#{1,6})\s+(.+))")),
        compiled(QStringLiteral(R"((?<!`)(`+)(?!`)(.+?)(?<!`)\1(?!`))")),
        compiled(QStringLiteral(
            R"((?<!!)\[[^\]]*\]\(\s*(?:<([^<>\n]+)>\s*(?:"[^"\n]*"|'[^'\n]*'|\([^()\n]*\))?\s*|<?([^)\s>]+)>?(?:\s+[^)]*)?)\))")),
        compiled(QStringLiteral(R"((?<!!)\[\[([^\]|#]+?)(?:\\?\|[^\]]*|#[^\]]*)?\]\])")),
        compiled(QStringLiteral(R"(^\s{0,3}\[[^\]]+\]:\s*(?:<([^<>\n]+)>(?=\s*(?:["'(]|$))|<?([^\s>]+)>?))")),
        compiled(QStringLiteral(R"(^([A-Za-z0-9_./\-]+\.[A-Za-z0-9]+)::([A-Za-z_]\w*(?:::[A-Za-z_]\w*)*)(?:\(\))?$)")),
        compiled(QStringLiteral(R"(^(?:[A-Za-z_]\w*\.)*([A-Za-z_]\w*)(?:\(\))?$)")),
        compiled(QStringLiteral(R"(%(?![0-9A-Fa-f]{2}))")),
    };
    return patterns;
}

// A match opens with "[" (not after "!"), and its bracket text holds no "]": the "]" it closes with is
// the first one after the "[", and "(" must follow it. Every "[" before that "]" shares what follows,
// so when the earliest fails they all do. A match also ends with ")", so none starts after the last.
QList<QRegularExpressionMatch> inlineLinkMatches(const QString& line)
{
    QList<QRegularExpressionMatch> matches;
    const qsizetype lastParen = line.lastIndexOf(u')');
    qsizetype at = 0;
    while (at < line.size()) {
        const qsizetype open = line.indexOf(u'[', at);
        if (open < 0 || open > lastParen)
            break;
        if (open > 0 && line.at(open - 1) == u'!') {
            at = open + 1;
            continue;
        }
        const qsizetype close = line.indexOf(u']', open + 1);
        if (close < 0)
            break;
        if (close + 1 >= line.size() || line.at(close + 1) != u'(') {
            at = close + 1;
            continue;
        }
        const auto match = matchAt(markdownPatterns().inlineLink, line, open);
        if (!match) {
            at = close + 1;
            continue;
        }
        matches.append(*match);
        at = match->capturedEnd(0);
    }
    return matches;
}

// A match opens with "[[" (not after "!") and its inside holds no "]", so the first "]" after the
// "[[" must be followed by a second one.
QList<QRegularExpressionMatch> wikilinkMatches(const QString& line)
{
    QList<QRegularExpressionMatch> matches;
    qsizetype at = 0;
    while (at < line.size()) {
        const qsizetype open = line.indexOf(QStringLiteral("[["), at);
        if (open < 0)
            break;
        const qsizetype close = line.indexOf(u']', open + 2);
        if (close < 0)
            break;
        if (close + 1 >= line.size() || line.at(close + 1) != u']') {
            at = close + 1;
            continue;
        }
        if (open > 0 && line.at(open - 1) == u'!') {
            at = open + 1;
            continue;
        }
        const auto match = matchAt(markdownPatterns().wikilink, line, open);
        if (!match) {
            at = open + 1;
            continue;
        }
        matches.append(*match);
        at = match->capturedEnd(0);
    }
    return matches;
}

QList<QRegularExpressionMatch> plainMatches(const QRegularExpression& pattern, const QString& line)
{
    QList<QRegularExpressionMatch> matches;
    auto it = pattern.globalMatch(line);
    while (it.hasNext())
        matches.append(it.next());
    return matches;
}

} // namespace varnel::knowledge_graph::detail
