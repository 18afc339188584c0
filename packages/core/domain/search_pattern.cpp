/*
 * Builds search expressions and adapts replacement text to the case of a match. Literal queries
 * are escaped first, so both kinds of query go through EcmaRegex::compile.
 */
#include "core/domain/search_pattern.h"

#include "core/domain/ecma_regex.h"

namespace varnel::core {

namespace {

// The boundary characters as class members, escaped once.
const QString& boundaryClass()
{
    static const QString text = [] {
        QString out;
        for (char16_t c = 0x21; c < 0x7f; ++c) {
            const QChar ch(c);
            if (ch.isLetterOrNumber() || c == u'_')
                continue;
            // Unescaped, these could end, nest, negate or form a range in the class.
            if (c == u'\\' || c == u']' || c == u'[' || c == u'^' || c == u'-')
                out += u'\\';
            out += ch;
        }
        return out + QStringLiteral(" \\t\\r\\n");
    }();
    return text;
}

// Equal counts give piecewise lists of equal length, which its indexing relies on.
bool splitsAlike(const QString& a, const QString& b, QChar separator)
{
    return a.contains(separator) && b.contains(separator) && a.count(separator) == b.count(separator);
}

QString piecewise(const QString& matched, const QString& replacement, QChar separator)
{
    const QList<QString> left = matched.split(separator);
    const QList<QString> right = replacement.split(separator);
    QList<QString> out;
    for (qsizetype i = 0; i < left.size(); ++i)
        out.append(preserveCaseOf(left.at(i), right.at(i)));
    return out.join(separator);
}

} // namespace

QRegularExpression searchPatternOf(const QString& query, bool isRegex, bool matchCase, bool wholeWord)
{
    const QString body = isRegex ? query : EcmaRegex::escape(query);
    // Compiled even for whole-word searches, so that a bad query fails by itself: "a)(b" is
    // invalid but would become valid inside the group below.
    QRegularExpression plain = EcmaRegex::compile(body, matchCase);
    if (!wholeWord)
        return plain;
    const QString& b = boundaryClass();
    // Each side needs a non-word neighbour, the text's edge, or a boundary character at that end
    // of the match itself. So "cat" is found in "cat," but not in "concat", while "-x" is found in
    // "a-x". The group around the body keeps an alternation such as "a|b" between both checks.
    return EcmaRegex::compile(QStringLiteral("(?:(?<![^") + b + QStringLiteral("])|(?=[") + b + QStringLiteral("]))")
                                  + QStringLiteral("(?:") + body + QStringLiteral(")")
                                  + QStringLiteral("(?:(?![^") + b + QStringLiteral("])|(?<=[") + b + QStringLiteral("]))"),
                              matchCase);
}

QString preserveCaseOf(const QString& matched, const QString& replacement)
{
    if (matched.isEmpty())
        return replacement;
    const bool byHyphen = splitsAlike(matched, replacement, u'-');
    const bool byUnderscore = splitsAlike(matched, replacement, u'_');
    // "Foo-BAR" with "one-two" gives "One-TWO". If both separators split alike, neither is used
    // and the text is treated as a whole.
    if (byHyphen && !byUnderscore)
        return piecewise(matched, replacement, u'-');
    if (byUnderscore && !byHyphen)
        return piecewise(matched, replacement, u'_');
    // Text without cased letters, such as "123", also equals its upper-case form and is settled
    // here.
    if (matched == matched.toUpper())
        return replacement.toUpper();
    if (matched == matched.toLower())
        return replacement.toLower();
    if (replacement.isEmpty())
        return replacement;
    const QString first = matched.left(1);
    // The second comparison rules out a caseless first character, so "1aB" leaves the replacement
    // as it is.
    const bool lower = first == first.toLower() && first != first.toUpper();
    const bool upper = first == first.toUpper() && first != first.toLower();
    if (lower)
        return replacement.left(1).toLower() + replacement.mid(1);
    if (upper)
        return replacement.left(1).toUpper() + replacement.mid(1);
    return replacement;
}

} // namespace varnel::core
