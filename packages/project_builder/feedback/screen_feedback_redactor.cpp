/*
 * Cleans strings from the previewed app before they are shown or sent on. line, block and
 * relativePath are the entry points for a single-line value, a multi-line request and a source
 * path; they share scrub, which applies the pattern rules, then hides the values of named keys
 * and, if asked, long opaque runs. line and block remove invisible characters before scrubbing, so
 * that one placed inside a token cannot keep a pattern from matching. They repair what they are
 * given, while relativePath refuses a doubtful path altogether.
 */
#include "project_builder/feedback/screen_feedback_redactor.h"

#include "project_builder/feedback/text_patterns.h"
#include "project_builder/feedback/vendor_token_shapes.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace varnel::project_builder {

namespace {

using detail::VendorTokenShapes;

QRegularExpression redactorPattern(const QString& source, bool ignoreCase = false)
{
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression pattern(source, options);
    pattern.optimize();
    return pattern;
}

// The 17 replacement rules, in the order they are applied.
const QList<QRegularExpression>& replacementRules()
{
    static const QList<QRegularExpression> rules = [] {
        const QString run = QStringLiteral("[^") + detail::stopCharacters + QStringLiteral("]");
        const QString notAfterScheme = QStringLiteral("(?<![A-Za-z0-9+.\\-])");
        // An absolute path may not begin in the middle of a relative one. In `lib/tmp/a.dart` the
        // `b` before `/tmp/` blocks the match; without this, relativePath would refuse such a
        // file, since it rejects whatever scrub changes.
        const QString notAfterPath = QStringLiteral("(?<![A-Za-z0-9_.~/\\\\\\-])");
        const QString space = QStringLiteral("[") + detail::whiteSpace + QStringLiteral("]");
        const auto shape = [](const char* prefix) { return QString::fromLatin1(prefix); };
        return QList<QRegularExpression>{
            redactorPattern(notAfterScheme + QStringLiteral("(?:file|wss?)://") + run + QStringLiteral("*+"), true),
            redactorPattern(notAfterScheme
                                + QStringLiteral("https?://(?:127\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}|localhost|\\[[0-9A-Fa-f:]+\\])"
                                                 "(?::[0-9]+)?/")
                                + run + QStringLiteral("++"),
                            true),
            redactorPattern(QStringLiteral("(?<![A-Za-z0-9])[A-Za-z]:[\\\\/]") + run + QStringLiteral("*+")),
            redactorPattern(QStringLiteral("\\\\\\\\[^") + detail::whiteSpace + QStringLiteral("\\\\/]++[\\\\/]") + run
                            + QStringLiteral("*+")),
            redactorPattern(notAfterPath + QStringLiteral("/(?:Users|Volumes|private|var|tmp|opt|root)/") + run
                            + QStringLiteral("*+")),
            redactorPattern(notAfterPath + QStringLiteral("/home/[^/") + detail::whiteSpace + QStringLiteral("]++/[^/")
                            + detail::whiteSpace + QStringLiteral("]++/") + run + QStringLiteral("*+")),
            redactorPattern(notAfterPath + QStringLiteral("~/") + run + QStringLiteral("*+")),
            redactorPattern(QStringLiteral("\\b") + shape(VendorTokenShapes::aiKeyPrefix) + QStringLiteral("[A-Za-z0-9_\\-]{16,}+")),
            redactorPattern(QStringLiteral("\\b") + shape(VendorTokenShapes::paymentKeyPrefix) + QStringLiteral("[A-Za-z0-9]{10,}+")),
            redactorPattern(QStringLiteral("\\b") + shape(VendorTokenShapes::hostingTokenPrefix) + QStringLiteral("[A-Za-z0-9]{20,}+")),
            redactorPattern(QStringLiteral("\\b") + shape(VendorTokenShapes::hostingFineGrainedPrefix)
                            + QStringLiteral("[A-Za-z0-9_]{20,}+")),
            redactorPattern(QStringLiteral("\\b") + shape(VendorTokenShapes::chatTokenPrefix) + QStringLiteral("[A-Za-z0-9\\-]{10,}+")),
            redactorPattern(QStringLiteral("\\b") + shape(VendorTokenShapes::cloudAccessKeyPrefix) + QStringLiteral("[A-Z0-9]{16}\\b")),
            redactorPattern(QStringLiteral("\\b") + shape(VendorTokenShapes::cloudApiKeyPrefix) + QStringLiteral("[A-Za-z0-9_\\-]{30,}+")),
            redactorPattern(QStringLiteral("\\beyJ[A-Za-z0-9_\\-]{8,4000}+\\.[A-Za-z0-9_\\-]{8,4000}+\\.[A-Za-z0-9_\\-]{0,4000}+")),
            redactorPattern(QStringLiteral("\\bbearer") + space + QStringLiteral("++[A-Za-z0-9._~+/=\\-]{12,}+"), true),
            redactorPattern(QStringLiteral("-----BEGIN (?:[A-Z]+ )*PRIVATE KEY-----[\\s\\S]*?(?:-----END (?:[A-Z]+ )*PRIVATE KEY-----|\\z)")),
        };
    }();
    return rules;
}

// A key, its separator and the start of its value; the value itself is read by hand so that an
// unterminated quote costs one pass over the text, however many keys precede it.
const QRegularExpression& keyedPattern()
{
    static const QRegularExpression pattern = redactorPattern(
        QStringLiteral("(?:secret|token|password|passwd|authorization|api[_\\-]?key)[") + detail::whiteSpace
            + QStringLiteral("]*+[:=][") + detail::whiteSpace + QStringLiteral("]*+"),
        true);
    return pattern;
}

// Commas, semicolons and quotes end a value too, so in `token=abcdef,size=2` only `abcdef` is
// hidden.
bool endsUnquotedValue(QChar c)
{
    return detail::isWhiteSpace(c) || c == u'"' || c == u'\'' || c == u',' || c == u';';
}

// A key's unquoted value of at least six characters, or its quoted value, becomes the marker; the
// key, the separator and the quotes stay. A quote that never closes hides the rest of the text.
QString hideKeyedValues(const QString& text)
{
    QString out;
    // `copied` is the end of the text already written to `out`, `from` the place where the next
    // search starts. They part only when a short value is passed over.
    qsizetype copied = 0;
    qsizetype from = 0;
    while (from < text.size()) {
        const QRegularExpressionMatch match = keyedPattern().match(text, from);
        if (!match.hasMatch())
            break;
        const qsizetype valueStart = match.capturedEnd();
        if (valueStart < text.size() && (text.at(valueStart) == u'"' || text.at(valueStart) == u'\'')) {
            const QChar quote = text.at(valueStart);
            qsizetype at = valueStart + 1;
            // An escaped character is stepped over together with its backslash, so `\"` does not
            // close the value. A backslash at the very end carries `at` one past the size, which
            // is why the test below is >= and not ==. Quoted values have no minimum length; even
            // an empty one receives the marker.
            while (at < text.size() && text.at(at) != quote)
                at += text.at(at) == u'\\' ? 2 : 1;
            out += QStringView(text).sliced(copied, valueStart + 1 - copied);
            out += ScreenFeedbackRedactor::marker;
            if (at >= text.size())
                return out;
            out += quote;
            copied = from = at + 1;
            continue;
        }
        qsizetype end = valueStart;
        while (end < text.size() && !endsUnquotedValue(text.at(end)))
            ++end;
        // Too short to hide, but the value may itself be the next key. In `token=token =abcdef`
        // the first value is the five letters `token`; searching again from one character after
        // the match start finds the second `token =` and hides `abcdef`. `copied` stays put, so
        // the text passed over is still written later.
        if (end - valueStart < 6) {
            from = match.capturedStart() + 1;
            continue;
        }
        out += QStringView(text).sliced(copied, valueStart - copied);
        out += ScreenFeedbackRedactor::marker;
        copied = from = end;
    }
    out += QStringView(text).sliced(copied);
    return out;
}

QString hideOpaqueRuns(const QString& text)
{
    // The run must be at least 40 characters and must not touch a slash, which leaves long path
    // segments alone. The possessive quantifier keeps a run that fails the lookahead from being
    // matched in part.
    static const QRegularExpression run = redactorPattern(
        QStringLiteral("(?<![A-Za-z0-9_+=/\\-])[A-Za-z0-9_+=\\-]{40,}+(?![A-Za-z0-9_+=/\\-])"));
    QString out;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = run.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // A run needs both an ASCII digit and an ASCII letter to be hidden, so a row of 40 dashes
        // or one long word stays.
        if (!ScreenFeedbackRedactor::looksOpaque(match.capturedView()))
            continue;
        out += QStringView(text).sliced(copied, match.capturedStart() - copied);
        out += ScreenFeedbackRedactor::marker;
        copied = match.capturedEnd();
    }
    // A replaced run ends at position 40 or later, so zero means that nothing was replaced.
    if (copied == 0)
        return text;
    out += QStringView(text).sliced(copied);
    return out;
}

// White-space controls are exempt, but U+0085 is not: dropUnseen deletes it unless it has been
// turned into a newline first, as block does.
bool isControl(char32_t c)
{
    return QChar::category(c) == QChar::Other_Control && !(c == u'\t' || c == u'\n' || c == 0x0B || c == u'\f' || c == u'\r');
}

// Goes by Unicode category, so the no-break space and the line and paragraph separators are blanks
// as well.
bool isBlank(char32_t c)
{
    if (c == u'\t' || c == u'\n' || c == 0x0B || c == u'\f' || c == u'\r' || c == 0xFEFF)
        return true;
    const QChar::Category category = QChar::category(c);
    return category == QChar::Separator_Space || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// Deletes control characters that are not white space and invisible ones (format characters but
// the two joiners, unpaired surrogates); optionally folds each run of blanks into one space.
QString dropUnseen(const QString& text, bool foldBlanks)
{
    QString out;
    out.reserve(text.size());
    bool inBlank = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        char32_t c = unit.unicode();
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, text.at(i + 1));
        } else if (unit.isSurrogate()) {
            continue;
        }
        const bool pair = c > 0xFFFF;
        // The two joiners stay because they shape visible text, such as joined emoji and some
        // scripts. For a character outside the basic plane the index also has to pass its low
        // surrogate. `inBlank` is left as it is, so two spaces with a dropped character between
        // them still fold into one.
        if (isControl(c) || (QChar::category(c) == QChar::Other_Format && c != 0x200C && c != 0x200D)) {
            i += pair ? 1 : 0;
            continue;
        }
        if (foldBlanks && isBlank(c)) {
            if (!inBlank)
                out += u' ';
            inBlank = true;
            continue;
        }
        inBlank = false;
        out += unit;
        if (pair)
            out += text.at(++i);
    }
    return out;
}

// Stricter than dropUnseen: tabs, line breaks and the joiners count as hidden here too, because a
// path holding one is refused, not repaired. A surrogate pair is decoded to learn its real
// category; an unpaired half is caught by the switch.
bool hasHidden(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            const char32_t c = QChar::surrogateToUcs4(unit, text.at(++i));
            const QChar::Category category = QChar::category(c);
            if (category == QChar::Other_Format)
                return true;
            continue;
        }
        switch (unit.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Trims the end only, so that block keeps the indentation of its lines.
QString trimEnd(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.first(end).toString();
}

} // namespace

QString ScreenFeedbackRedactor::scrub(const QString& text, bool opaque)
{
    QString out = detail::withPairedSurrogates(text);
    // The rules go before the keyed values. In `authorization: Bearer` followed by a long
    // credential, the bearer rule takes both words; hideKeyedValues alone would stop at the space
    // and hide just `Bearer`.
    for (const QRegularExpression& rule : replacementRules())
        out.replace(rule, marker);
    out = hideKeyedValues(out);
    return opaque ? hideOpaqueRuns(out) : out;
}

QString ScreenFeedbackRedactor::line(const QString& text, bool opaque, int max)
{
    const QString flat = dropUnseen(text, true).trimmed();
    // Clipping comes last: a token cut short beforehand could fall below the minimum length of its
    // rule and remain readable.
    return clip(scrub(flat, opaque).trimmed(), max);
}

QString ScreenFeedbackRedactor::block(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\x{2028}|\\x{2029}|\\x{85}"));
    static const QRegularExpression blankLines(QStringLiteral("\\n{3,}"));
    QString out = text;
    // `\r\n` is the first alternative, so a pair becomes one newline and not two.
    out.replace(lineBreak, QStringLiteral("\n"));
    out = dropUnseen(out, false);
    // Vertical tab and form feed survive dropUnseen when blanks are not folded, so they are made
    // spaces here.
    out.replace(QChar(0x0B), u' ').replace(u'\f', u' ');
    // Scrubs the text as a whole, not line by line, since a private key block spans several lines.
    out = scrub(out, true);
    QStringList lines = out.split(u'\n');
    // Has to precede the blank-line rule: lines holding only spaces would otherwise separate the
    // newlines and escape `\n{3,}`.
    for (QString& each : lines)
        each = trimEnd(each);
    out = lines.join(u'\n');
    out.replace(blankLines, QStringLiteral("\n\n"));
    return out.trimmed();
}

// Counts code points, so a surrogate pair is one and is not split. `cut` marks where the last
// permitted point begins, leaving room for the ellipsis: `abcdef` with max 4 gives `abc…`, while a
// text of exactly four points is returned unchanged. If max is zero or less, `cut` stays -1 and a
// non-empty text becomes the ellipsis alone.
QString ScreenFeedbackRedactor::clip(const QString& text, int max)
{
    qsizetype points = 0;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (points == max - 1)
            cut = i;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++points;
    }
    if (points <= max)
        return text;
    return trimEnd(QStringView(text).first(qMax<qsizetype>(cut, 0))) + QStringLiteral("…");
}

bool ScreenFeedbackRedactor::looksOpaque(QStringView text)
{
    bool digit = false;
    bool letter = false;
    for (const QChar c : text) {
        digit = digit || (c >= u'0' && c <= u'9');
        letter = letter || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    }
    return digit && letter;
}

std::optional<QString> ScreenFeedbackRedactor::relativePath(const std::optional<QString>& path)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
    if (!path)
        return std::nullopt;
    QString trimmed = path->trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 300 || hasHidden(trimmed))
        return std::nullopt;
    // Backslashes are converted before the checks, so that `\\host\x` and `..\x` are caught by the
    // same tests as their forward-slash forms. The scheme test also refuses drive letters such as
    // `C:/x`.
    trimmed.replace(u'\\', u'/');
    if (trimmed.startsWith(u'/') || trimmed.startsWith(u'~') || scheme.match(trimmed).hasMatch())
        return std::nullopt;
    QStringList segments;
    for (const QString& segment : trimmed.split(u'/')) {
        // Any parent step is refused, even one that would stay inside the project. Empty and `.`
        // segments just vanish: `lib//./a.dart` becomes `lib/a.dart`.
        if (segment == QStringLiteral(".."))
            return std::nullopt;
        if (!segment.isEmpty() && segment != QStringLiteral("."))
            segments.append(segment);
    }
    if (segments.isEmpty())
        return std::nullopt;
    const QString joined = segments.join(u'/');
    // A path that scrub would alter is dropped rather than masked, as a path with the marker in it
    // would no longer name the file. Opaque runs are not looked for, so a long generated file name
    // passes.
    if (scrub(joined, false) != joined)
        return std::nullopt;
    return joined;
}

} // namespace varnel::project_builder
