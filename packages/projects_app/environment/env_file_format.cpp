/*
 * Reads and rewrites .env text line by line. Reading splits the text into lines, trims each one,
 * matches it against the assignment pattern and decodes the value part; any line that is not
 * blank, a comment or an assignment fails the whole parse. Rewriting uses the same splitting and
 * pattern, but swaps only the lines whose name has a pending change and passes the others through
 * untrimmed. The quoting on the way out and the decoding on the way in are a pair: an escape added
 * to one needs its counterpart in the other.
 */
#include "projects_app/environment/env_file_format.h"

#include "base/failures.h"

#include <QRegularExpression>

namespace varnel::projects_app {

namespace {

// Group 1 is the name, group 2 the raw value without leading white space; callers trim the line
// first. The Unicode option widens `\s` beyond ASCII white space.
const QRegularExpression& assignmentPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(?:export\\s+)?([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*(.*)$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& namePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

// A final line break ends the last line rather than opening an empty one.
QStringList envLinesOf(const QString& text)
{
    QStringList lines;
    QString current;
    bool open = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == u'\r') {
            lines.append(current);
            current.clear();
            open = false;
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        current.append(c);
        open = true;
    }
    if (open)
        lines.append(current);
    return lines;
}

// Unicode white space and the byte-order mark, which editors leave at the start of a file.
bool isEnvBlank(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

QString trimEnv(const QString& line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isEnvBlank(line.at(start)))
        ++start;
    while (end > start && isEnvBlank(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

QString trimEnvEnd(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && isEnvBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

QString trimEnvStart(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && isEnvBlank(text.at(start)))
        ++start;
    return text.mid(start);
}

} // namespace

// An unquoted value ends at the first `#`, with or without a space before it, so `a#b` reads as
// `a`. Quoted values keep `#`.
QString environmentValueOf(const QString& raw)
{
    if (raw.isEmpty())
        return {};
    const QChar quote = raw.at(0);
    if (quote != u'"' && quote != u'\'') {
        const qsizetype hash = raw.indexOf(u'#');
        return trimEnvEnd(hash < 0 ? raw : raw.left(hash));
    }
    QString value;
    for (qsizetype i = 1; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == quote) {
            // Only white space or a comment may follow the closing quote: `"a" # note` reads as
            // `a`, while `"a"b` raises.
            const QString rest = trimEnvStart(raw.mid(i + 1));
            if (!rest.isEmpty() && !rest.startsWith(u'#'))
                throw FormatError(kUnclosedEnvValue);
            return value;
        }
        // Escapes count only inside double quotes; single quotes keep the backslash as it stands.
        // An unknown escape keeps both characters, so `"\d"` reads as `\d`. An escaped quote does
        // not close the value, so `"abc\"` runs to the end and raises.
        if (quote == u'"' && c == u'\\' && i + 1 < raw.size()) {
            const QChar next = raw.at(++i);
            if (next == u'n')
                value.append(u'\n');
            else if (next == u'r')
                value.append(u'\r');
            else if (next == u't')
                value.append(u'\t');
            else if (next == u'"' || next == u'\\' || next == u'$')
                value.append(next);
            else
                value.append(c).append(next);
            continue;
        }
        value.append(c);
    }
    throw FormatError(kUnclosedEnvValue);
}

EnvironmentValues parseEnvironmentText(const QString& text)
{
    EnvironmentValues values;
    for (const QString& line : envLinesOf(text)) {
        const QString trimmed = trimEnv(line);
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch match = assignmentPattern().match(trimmed);
        if (!match.hasMatch())
            throw FormatError(kUnsupportedEnvLine);
        const QString name = match.captured(1);
        // Refusing repeated names leaves one line per name, which the rewrite relies on: it
        // applies a change to the first matching line only.
        if (environmentValue(values, name))
            throw FormatError(kUnsupportedEnvLine);
        values.append({name, environmentValueOf(match.captured(2))});
    }
    return values;
}

QString quoteEnvironmentValue(const QString& value)
{
    QString escaped = value;
    // The backslash has to go first. Done later, it would double the backslashes the other
    // replacements add, and `"` would come out as `\\"` instead of `\"`.
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'"', QStringLiteral("\\\""))
        .replace(u'$', QStringLiteral("\\$"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\t', QStringLiteral("\\t"));
    return u'"' + escaped + u'"';
}

QString replaceEnvironmentValues(const QString& text, const EnvironmentChanges& changes)
{
    for (const auto& [name, value] : changes) {
        if (!namePattern().match(name).hasMatch() || (value && value->contains(QChar(0))))
            throw FormatError(kInvalidEnvChange);
    }
    EnvironmentChanges pending = changes;
    // One CRLF anywhere makes every line of the result end in CRLF.
    const QString lineBreak = text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    // Two levels of optional: the outer one is empty when the name has no change, the inner one
    // when the change deletes it. Taking the entry out leaves only unmatched names in `pending`.
    const auto takePending = [&pending](const QString& name) -> std::optional<std::optional<QString>> {
        for (qsizetype i = 0; i < pending.size(); ++i) {
            if (pending.at(i).first == name)
                return pending.takeAt(i).second;
        }
        return std::nullopt;
    };
    QStringList lines;
    for (const QString& line : envLinesOf(text)) {
        const QRegularExpressionMatch match = assignmentPattern().match(trimEnv(line));
        const std::optional<std::optional<QString>> change =
            match.hasMatch() ? takePending(match.captured(1)) : std::nullopt;
        // A replaced line is built anew, so `export A=1 # x` set to 2 becomes `A="2"`, without
        // `export` or the comment.
        if (!change)
            lines.append(line);
        else if (*change)
            lines.append(match.captured(1) + u'=' + quoteEnvironmentValue(**change));
    }
    // Names the text did not hold go to the end in the order given; deleting such a name does
    // nothing.
    for (const auto& [name, value] : pending) {
        if (value)
            lines.append(name + u'=' + quoteEnvironmentValue(*value));
    }
    return lines.isEmpty() ? QString() : lines.join(lineBreak) + lineBreak;
}

// An empty value still counts as found: after `A=` the result holds an empty string, not nullopt.
std::optional<QString> environmentValue(const EnvironmentValues& values, const QString& name)
{
    for (const auto& [known, value] : values) {
        if (known == name)
            return value;
    }
    return std::nullopt;
}

} // namespace varnel::projects_app
