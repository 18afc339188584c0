#include "workspace/ignore/gitignore_rule.h"

#include "core/domain/ecma_regex.h"

namespace varnel::workspace {

namespace {

QString translate(const QString& text)
{
    QString body;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'*' && i + 1 < text.size() && text.at(i + 1) == u'*') {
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
        } else if (c == u'[' && text.indexOf(u']', i + 1) > i) {
            const qsizetype close = text.indexOf(u']', i + 1);
            body += text.mid(i, close + 1 - i);
            i = close + 1;
        } else {
            body += core::EcmaRegex::escape(QString(c));
            ++i;
        }
    }
    return body;
}

} // namespace

GitignoreRule GitignoreRule::parse(const QString& line)
{
    QString text = line;
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);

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
