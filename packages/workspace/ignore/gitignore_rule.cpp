#include "workspace/ignore/gitignore_rule.h"

#include "core/domain/ecma_regex.h"

namespace varnel::workspace {

namespace {

// Inside a bracket an escaped character is a plain member: letters and digits stand for themselves
// (git reads `[\d]` as "d", not as a digit class) and anything else keeps a backslash, so that `-`,
// `]` and `^` stay members.
QString classMember(QChar c)
{
    return c.isLetterOrNumber() ? QString(c) : QStringLiteral("\\") + c;
}

// The index of the "]" that closes a bracket opened at `open`, skipping escaped characters; -1 when
// there is none.
qsizetype closingBracket(const QString& text, qsizetype open)
{
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text.at(i) == u'\\')
            ++i;
        else if (text.at(i) == u']')
            return i;
    }
    return -1;
}

QString translate(const QString& text)
{
    QString body;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            // A lone backslash at the end escapes nothing, and git then matches no path at all.
            if (i + 1 == text.size())
                return QStringLiteral("(?!)");
            body += core::EcmaRegex::escape(QString(text.at(i + 1)));
            i += 2;
        } else if (c == u'*' && i + 1 < text.size() && text.at(i + 1) == u'*') {
            if (i + 2 < text.size() && text.at(i + 2) == u'/') {
                body += QStringLiteral(".*/?");
                i += 3;
            } else {
                body += QStringLiteral(".*");
                i += 2;
            }
        } else if (c == u'*') {
            body += QStringLiteral("[^/]*");
            ++i;
        } else if (c == u'?') {
            body += QStringLiteral("[^/]");
            ++i;
        } else if (const qsizetype close = c == u'[' ? closingBracket(text, i) : -1; close > i) {
            body += u'[';
            for (qsizetype j = i + 1; j < close; ++j) {
                if (text.at(j) == u'\\')
                    body += classMember(text.at(++j));
                else
                    body += text.at(j);
            }
            body += u']';
            i = close + 1;
        } else {
            body += core::EcmaRegex::escape(QString(c));
            ++i;
        }
    }
    return body;
}

bool endsInsideEscape(const QString& text)
{
    qsizetype backslashes = 0;
    while (backslashes < text.size() && text.at(text.size() - 1 - backslashes) == u'\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

// Trailing white space goes, except a character escaped by a backslash, which git keeps. The "\r"
// of a CRLF line goes first, as git drops it before looking at escapes.
QString withoutTrailingSpace(QString text)
{
    if (text.endsWith(u'\r'))
        text.chop(1);
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    if (end < text.size() && endsInsideEscape(text.left(end)))
        ++end;
    text.truncate(end);
    return text;
}

} // namespace

GitignoreRule GitignoreRule::parse(const QString& line)
{
    QString text = withoutTrailingSpace(line);

    GitignoreRule rule;
    if (text.startsWith(u'!')) {
        rule.negated_ = true;
        text.remove(0, 1);
    }
    if (text.endsWith(u'/')) {
        rule.directoryOnly_ = true;
        text.chop(1);
    }
    rule.anchored_ = text.contains(u'/');
    if (text.startsWith(u'/'))
        text.remove(0, 1);
    rule.pattern_ = core::EcmaRegex::compile(QStringLiteral("^") + translate(text) + QStringLiteral("$"));
    return rule;
}

bool GitignoreRule::matches(const QString& path, bool isDirectory) const
{
    if (directoryOnly_ && !isDirectory)
        return false;
    if (anchored_)
        return pattern_.match(path).hasMatch();
    // Every trailing run of segments, longest first: ‘a/b/c’, ‘b/c’, ‘c’.
    qsizetype from = 0;
    while (true) {
        if (pattern_.match(QStringView(path).mid(from)).hasMatch())
            return true;
        const qsizetype slash = path.indexOf(u'/', from);
        if (slash < 0)
            return false;
        from = slash + 1;
    }
}

} // namespace varnel::workspace
