/*
 * Masks credentials in two passes. redactSecrets first runs a fixed list of regular expressions
 * over the whole text, then redactAssignments finds each key with its separator and masks the
 * value behind it by hand. The list has to go first: it turns `authorization: Bearer abc` into
 * `authorization: Bearer ***`, and the second pass then masks the word `Bearer`; the other way
 * round, `abc` would stay readable. The patterns are built once, on first use, and shared by later
 * calls.
 */
#include "project_builder/feedback/redact_secrets.h"

#include "project_builder/feedback/text_patterns.h"
#include "project_builder/feedback/vendor_token_shapes.h"

#include <QList>
#include <QRegularExpression>

namespace varnel::project_builder {

namespace {

using detail::VendorTokenShapes;

struct SecretPair {
    QRegularExpression pattern;
    QString replacement;
};

QRegularExpression secretPattern(const QString& source, bool ignoreCase)
{
    QRegularExpression pattern(source, ignoreCase ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption);
    // Compiles the pattern now rather than during its first matches, so the cost falls in the
    // one-time set-up of the statics below.
    pattern.optimize();
    return pattern;
}

const QList<SecretPair>& secretPairs()
{
    static const QList<SecretPair> pairs = [] {
        const QString space = QStringLiteral("[") + detail::whiteSpace + QStringLiteral("]");
        const QString nonSpace = QStringLiteral("[^") + detail::whiteSpace + QStringLiteral("]");
        const auto shape = [](const char* prefix) { return QString::fromLatin1(prefix); };
        return QList<SecretPair>{
            // Starts at the beginning of a run of scheme characters only, so that a long run costs one
            // attempt rather than one per character; the leading digits or signs are kept as they were.
            {secretPattern(QStringLiteral("(?<![A-Za-z0-9+.\\-])([0-9+.\\-]*+[A-Za-z][A-Za-z0-9+.\\-]*+://)[^") + detail::whiteSpace
                               + QStringLiteral("/@]++@"),
                           true),
             QStringLiteral("\\1***@")},
            {secretPattern(QStringLiteral("\\b(?:") + shape(VendorTokenShapes::hostingTokenPrefix) + QStringLiteral("[A-Za-z0-9]*+|")
                               + shape(VendorTokenShapes::hostingFineGrainedPrefix) + QStringLiteral("[A-Za-z0-9_]*+)"),
                           false),
             QStringLiteral("***")},
            {secretPattern(QStringLiteral("\\b") + shape(VendorTokenShapes::aiKeyPrefix) + shape(VendorTokenShapes::aiKeySubPrefixes)
                               + QStringLiteral("?[A-Za-z0-9_\\-]*+"),
                           false),
             QStringLiteral("***")},
            {secretPattern(QStringLiteral("\\b") + shape(VendorTokenShapes::cloudApiKeyPrefix) + QStringLiteral("[A-Za-z0-9_\\-]*+"), false),
             QStringLiteral("***")},
            {secretPattern(QStringLiteral("\\b") + shape(VendorTokenShapes::cloudAccessKeyPrefix) + QStringLiteral("[A-Z0-9]++\\b"), false),
             QStringLiteral("***")},
            {secretPattern(QStringLiteral("\\b(bearer") + space + QStringLiteral("++)") + nonSpace + QStringLiteral("++"), true),
             QStringLiteral("\\1***")},
        };
    }();
    return pairs;
}

// A match ends where the value begins, after the separator and its white space. No word boundary
// is asked for before the key, so `accessToken=` matches from `Token` on; a closing quote, escaped
// or not, may stand between key and separator.
const QRegularExpression& secretAssignment()
{
    // A quote before the key is taken only at the start of its backslash run: a start inside the run
    // could match nothing the run's start does not, and would cost a pass over the run per backslash.
    static const QRegularExpression pattern = secretPattern(
        QStringLiteral("(?:(?<!\\\\)\\\\*+[\"'])?(?:token|secret|password|passwd|authorization|api[_\\-]?key)(?:\\\\*+[\"'])?[")
            + detail::whiteSpace + QStringLiteral("]*+[:=][") + detail::whiteSpace + QStringLiteral("]*+"),
        true);
    return pattern;
}

qsizetype backslashRun(const QString& text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && text.at(end) == u'\\')
        ++end;
    return end - from;
}

QString redactAssignments(const QString& text)
{
    const QString mask = QStringLiteral("***");
    QString out;
    qsizetype cursor = 0;
    QRegularExpressionMatchIterator matches = secretAssignment().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Matches come from the unmasked text, so one can start inside a value already masked, as
        // `secret=` does in `token=a;secret=b`; slicing up to its end would ask for a negative
        // length.
        if (match.capturedStart() < cursor)
            continue;
        const qsizetype end = match.capturedEnd();
        out += QStringView(text).sliced(cursor, end - cursor);
        const qsizetype escapes = backslashRun(text, end);
        const qsizetype after = end + escapes;
        const bool quoted = after < text.size() && (text.at(after) == u'"' || text.at(after) == u'\'');
        // An unquoted value runs to the next white space, punctuation included. The mask is
        // written even when nothing follows the separator: `token=` becomes `token=***`.
        if (!quoted) {
            qsizetype stop = end;
            while (stop < text.size() && !detail::isWhiteSpace(text.at(stop)))
                ++stop;
            out += mask;
            cursor = stop;
            continue;
        }
        const QChar quote = text.at(after);
        out += QStringView(text).sliced(end, escapes + 1);
        out += mask;
        qsizetype at = after + 1;
        while (true) {
            const qsizetype run = backslashRun(text, at);
            // The quote never closes, so the end of the value is unknown and everything after the
            // mask is dropped.
            if (at + run >= text.size())
                return out;
            // The backslashes before the opening quote decide what closes it. After a plain quote,
            // `"a\"b"` runs past the middle quote, whose run is 1, and ends at the last, whose run
            // is 0. After `\"`, only a quote with exactly one backslash closes.
            const bool closes = text.at(at + run) == quote && (escapes > 0 ? run == escapes : run % 2 == 0);
            if (closes) {
                out += QStringView(text).sliced(at, run + 1);
                cursor = at + run + 1;
                break;
            }
            at += run + 1;
        }
    }
    out += QStringView(text).sliced(cursor);
    return out;
}

} // namespace

QString redactSecrets(const QString& text)
{
    // Has to precede the patterns: QRegularExpression reports no match at all on a subject that is
    // not valid UTF-16.
    QString out = detail::withPairedSurrogates(text);
    for (const SecretPair& pair : secretPairs())
        out.replace(pair.pattern, pair.replacement);
    return redactAssignments(out);
}

} // namespace varnel::project_builder
