/*
 * Checks that BytePattern, which searches raw UTF-8 bytes, finds the same matches as the regular
 * expression from core::searchPatternOf finds in the decoded text. Each query of the table runs
 * over every line in kLines by both routes. byteMatches() turns byte positions into UTF-16 columns
 * and lengths, so that its list can be compared directly with the one from expectedMatches(). The
 * table also fixes which queries may use the plain byte scan, and a last test covers expressions
 * that must be refused.
 */
#include "workspace/search/byte_pattern.h"

#include "base/failures.h"
#include "core/domain/search_pattern.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace varnel::workspace {
namespace {

struct Query {
    const char* text;
    bool isRegex;
    bool matchCase;
    bool wholeWord;
    bool scansBytes; // whether the plain byte scan stands in for the expression
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing parameter
// readably.
void PrintTo(const Query& q, std::ostream* out)
{
    *out << q.text << (q.isRegex ? " regex" : "") << (q.matchCase ? " case" : "") << (q.wholeWord ? " word" : "");
}

// Lines with what byte-wise matching could get wrong: a byte-order mark, characters outside the
// Basic Multilingual Plane, Korean next to words, and the Kelvin sign and long s, which ignoring
// case matches with "k" and "s".
const char* const kLines[] = {
    "QString foo QSTRING qstring QStrin",
    "Kelvin \xe2\x84\xaa k K, long \xc5\xbf s S",
    "\xef\xbb\xbf" "foo(a.b) axb A.B",
    "\xf0\x9f\x98\x80x\xf0\x9f\x98\x80 \xea\xb0\x92" "abc abc-\xea\xb0\x92",
    "aab b ab\r",
    "",
};

QString decode(const QByteArray& bytes)
{
    // ConvertInitialBom keeps a leading byte-order mark as U+FEFF. By default the decoder drops
    // it, and the columns after it would be one too small.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Every match of a line as (column, length) in UTF-16 units, resuming after an empty match one
// code unit later but never between the halves of a surrogate pair.
QList<std::pair<qsizetype, qsizetype>> expectedMatches(const QRegularExpression& pattern, const QString& line)
{
    QList<std::pair<qsizetype, qsizetype>> out;
    qsizetype offset = 0;
    // The bound includes line.size(), so an empty match at the very end counts and the empty line
    // is tried once.
    while (offset <= line.size()) {
        const auto match = pattern.match(line, offset);
        if (!match.hasMatch())
            break;
        out.append({match.capturedStart(0), match.capturedLength(0)});
        offset = match.capturedLength(0) ? match.capturedEnd(0) : match.capturedStart(0) + 1;
        if (offset < line.size() && line.at(offset).isLowSurrogate())
            ++offset;
    }
    return out;
}

QList<std::pair<qsizetype, qsizetype>> byteMatches(BytePattern& pattern, const QByteArray& line)
{
    QList<std::pair<qsizetype, qsizetype>> out;
    qsizetype offset = 0;
    while (offset <= line.size()) {
        const auto match = pattern.find(line.constData(), line.size(), offset);
        if (!match)
            break;
        // Decoding the bytes before the match gives its column. For "x" right after a leading
        // emoji, the start is byte 4 and the column is 2, as the emoji takes four bytes but two
        // UTF-16 units.
        out.append({decode(line.left(match->start)).size(), decode(line.mid(match->start, match->end - match->start)).size()});
        offset = match->end > match->start ? match->end : match->start + 1;
        // Bytes of the form 10xxxxxx continue a character. After an empty match at byte 0 before
        // an emoji, the offset goes from 1 to 4, just as expectedMatches() goes from unit 1 to 2;
        // without this the two lists would drift apart.
        while (offset < line.size() && (uchar(line.at(offset)) & 0xC0) == 0x80)
            ++offset;
    }
    return out;
}

class BytePatternTable : public ::testing::TestWithParam<Query> {};

TEST_P(BytePatternTable, FindsWhatTheExpressionFindsInTheDecodedLine)
{
    const Query q = GetParam();
    const QString query = QString::fromUtf8(q.text);
    BytePattern pattern(query, q.isRegex, q.matchCase, q.wholeWord);
    // Equal matches alone wouldn't show which route was taken, so the choice is checked
    // separately.
    EXPECT_EQ(pattern.isLiteral(), q.scansBytes);
    const QRegularExpression expression = core::searchPatternOf(query, q.isRegex, q.matchCase, q.wholeWord);
    for (const char* line : kLines) {
        const QByteArray bytes(line);
        EXPECT_EQ(byteMatches(pattern, bytes), expectedMatches(expression, decode(bytes))) << line;
    }
}

// Regular expressions and whole-word queries are expected to go to the expression. When case is
// ignored, so are queries with "k", "s" or a character outside ASCII: "FOO(A" and "a.B" keep the
// byte scan, while "qstring" and the emoji with "X" don't.
INSTANTIATE_TEST_SUITE_P(Queries, BytePatternTable,
    ::testing::Values(
        Query{"QString", false, true, false, true},
        Query{"FOO(A", false, false, false, true},
        Query{"qstring", false, false, false, false},
        Query{"a.B", false, false, false, true},
        Query{"\xea\xb0\x92" "abc", false, true, false, true},
        Query{"\xf0\x9f\x98\x80", false, true, false, true},
        Query{"b\r", false, true, false, true},
        Query{"K", false, false, false, false},
        Query{"S", false, false, false, false},
        Query{"\xf0\x9f\x98\x80X", false, false, false, false},
        Query{"abc", false, true, true, false},
        Query{"foo", false, false, true, false},
        Query{"Q[A-Z][a-z]+", true, true, false, false},
        Query{"x*", true, true, false, false},
        Query{"[\xf0\x9f\x98\x80]", true, true, false, false},
        Query{".", true, false, false, false},
        Query{"(a)?\\1b", true, true, false, false},
        Query{"^\\S+", true, true, false, false},
        Query{"\\bk", true, false, true, false}));

TEST(BytePattern, RefusesAnInvalidExpressionAsTheSearchDoes)
{
    // The constructor itself throws, before any line is searched. The first expression lacks its
    // closing bracket; the second repeats a lookbehind, which ECMAScript syntax doesn't allow.
    EXPECT_THROW(BytePattern(QStringLiteral("(a"), true, true, false), varnel::FormatError);
    EXPECT_THROW(BytePattern(QStringLiteral("(?<=a)*"), true, true, true), varnel::FormatError);
}

} // namespace
} // namespace varnel::workspace
