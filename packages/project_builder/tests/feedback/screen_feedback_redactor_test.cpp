#include "project_builder/feedback/screen_feedback_redactor.h"

#include "project_builder/tests/qstring_printer.h"

#include <gtest/gtest.h>
#include <optional>

using varnel::project_builder::ScreenFeedbackRedactor;

namespace {

const QString kHiddenMark = QStringLiteral("[제외됨]");

QString rt(const char* text)
{
    return QString::fromUtf8(text);
}

bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

struct RedactorCase {
    const char* name;
    QString input;
    QString expected;
};

} // namespace

TEST(ScreenFeedbackRedactor, LineFlattensBlanksAndDropsInvisibleCharacters)
{
    const RedactorCase cases[] = {
        {"tabs, breaks and space runs", rt("a\tb\nc   d\r\ne"), rt("a b c d e")},
        {"unicode spaces and trim", rt("\u00A0 x\u3000\u2028y \u2003"), rt("x y")},
        {"zero-width space and direction marks", rt("a\u200Bb\u200Ec\u202Ad\u2066e"), rt("abcde")},
        {"joiners kept", rt("👩\u200D💻 क\u200Cष"), rt("👩\u200D💻 क\u200Cष")},
        {"next line is a control, not a blank", rt("a\u0085b\u0001c"), rt("abc")},
        {"unpaired surrogates", QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00), rt("ab")},
        {"byte-order mark", rt("\uFEFFa"), rt("a")},
    };
    for (const RedactorCase& c : cases)
        EXPECT_EQ(ScreenFeedbackRedactor::line(c.input, false), c.expected) << c.name;
}

TEST(ScreenFeedbackRedactor, LineClipsByCodePointsWithoutSplittingPairs)
{
    const QString emoji = rt("😀");
    struct ClipCase {
        const char* name;
        QString input;
        int max;
        QString expected;
    };
    const ClipCase cases[] = {
        {"100 characters to 79 and an ellipsis", QString(100, u'a'), 80, QString(79, u'a') + rt("…")},
        {"80 characters unchanged", QString(80, u'a'), 80, QString(80, u'a')},
        {"80 code points with emoji unchanged", QString(78, u'a') + emoji + emoji, 80, QString(78, u'a') + emoji + emoji},
        {"emoji kept whole before the cut", QString(78, u'a') + emoji + rt("bbb"), 80, QString(78, u'a') + emoji + rt("…")},
        {"emoji after the cut dropped whole", QString(79, u'a') + emoji + emoji, 80, QString(79, u'a') + rt("…")},
        {"trailing blank before the ellipsis removed", rt("abc def"), 5, rt("abc…")},
    };
    for (const ClipCase& c : cases) {
        const QString result = ScreenFeedbackRedactor::line(c.input, false, c.max);
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_FALSE(hasLoneSurrogate(result)) << c.name;
    }
}

TEST(ScreenFeedbackRedactor, EachRuleHidesItsShapeAndKeepsItsNearMiss)
{
    const QString key16 = rt("abcdefghij123456");
    const RedactorCase cases[] = {
        {"1 file URL", rt("see file:///etc/passwd now"), rt("see ") + kHiddenMark + rt(" now")},
        {"1 web socket, any case", rt("WSS://host:9/x"), kHiddenMark},
        {"1 after a scheme character", rt("xfile://a"), rt("xfile://a")},
        {"2 loopback with path", rt("http://127.0.0.1:8080/x"), kHiddenMark},
        {"2 localhost up to a stop", rt("(http://localhost/a?b)"), rt("(") + kHiddenMark + rt(")")},
        {"2 IPv6 loopback", rt("https://[::1]:3000/api"), kHiddenMark},
        {"2 loopback without path", rt("http://127.0.0.1:8080/"), rt("http://127.0.0.1:8080/")},
        {"2 other host", rt("https://example.com/a"), rt("https://example.com/a")},
        {"3 drive path", rt("at C:\\Users\\me\\f.txt"), rt("at ") + kHiddenMark},
        {"3 after a letter", rt("aC:\\x"), rt("aC:\\x")},
        {"4 network share", rt("\\\\server\\share\\f"), kHiddenMark},
        {"4 share name alone", rt("\\\\server"), rt("\\\\server")},
        {"5 system path", rt("open /Users/a/b.txt"), rt("open ") + kHiddenMark},
        {"5 temporary folder", rt("/tmp/x"), kHiddenMark},
        {"5 after a letter", rt("x/Users/a"), rt("x/Users/a")},
        {"6 home path with two segments", rt("/home/u/p/x"), kHiddenMark},
        {"6 home path with one segment", rt("/home/u/x"), rt("/home/u/x")},
        {"7 tilde path", rt("~/x/y"), kHiddenMark},
        {"7 after a letter", rt("a~/x"), rt("a~/x")},
        {"8 AI key", rt("sk-") + key16, kHiddenMark},
        {"8 too short", rt("sk-abcdefghij12345"), rt("sk-abcdefghij12345")},
        {"8 not at a word start", rt("ask-") + key16, rt("ask-") + key16},
        {"9 payment key", rt("rk_test_0123456789"), kHiddenMark},
        {"9 other mode word", rt("sk_prod_0123456789"), rt("sk_prod_0123456789")},
        {"10 hosting token", rt("ghp_") + QString(20, u'a'), kHiddenMark},
        {"10 other type letter", rt("ghx_") + QString(20, u'a'), rt("ghx_") + QString(20, u'a')},
        {"11 fine-grained token", rt("github_pat_") + QString(20, u'a'), kHiddenMark},
        {"11 too short", rt("github_pat_") + QString(19, u'a'), rt("github_pat_") + QString(19, u'a')},
        {"12 chat token", rt("xoxb-0123456789"), kHiddenMark},
        {"12 other type letter", rt("xoxz-0123456789"), rt("xoxz-0123456789")},
        {"13 access key id", rt("id AKIA0123456789ABCDEF."), rt("id ") + kHiddenMark + rt(".")},
        {"13 longer than sixteen", rt("AKIA0123456789ABCDEFG"), rt("AKIA0123456789ABCDEFG")},
        {"14 cloud API key", rt("AIza") + QString(30, u'b'), kHiddenMark},
        {"14 too short", rt("AIza") + QString(29, u'b'), rt("AIza") + QString(29, u'b')},
        {"15 web token", rt("t=eyJhbGciOiJI.eyJzdWIiOjEy.sig-_9"), rt("t=") + kHiddenMark},
        {"15 two segments", rt("eyJhbGciOiJI.eyJzdWIiOjEy"), rt("eyJhbGciOiJI.eyJzdWIiOjEy")},
        {"16 bearer, any case", rt("BEARER abcdefghijkl"), kHiddenMark},
        {"16 too short", rt("Bearer abcdefghijk"), rt("Bearer abcdefghijk")},
        {"17 private key block", rt("-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END RSA PRIVATE KEY-----\nafter"), kHiddenMark + rt("\nafter")},
        {"17 unterminated block", rt("x -----BEGIN PRIVATE KEY-----\nabc\ndef"), rt("x ") + kHiddenMark},
        {"17 public key", rt("-----BEGIN PUBLIC KEY-----\nabc"), rt("-----BEGIN PUBLIC KEY-----\nabc")},
    };
    for (const RedactorCase& c : cases)
        EXPECT_EQ(ScreenFeedbackRedactor::scrub(c.input, false), c.expected) << c.name;
}

TEST(ScreenFeedbackRedactor, KeyedValuesAreHiddenQuotedOrNot)
{
    const RedactorCase cases[] = {
        {"five characters kept", rt("token: abcde"), rt("token: abcde")},
        {"six characters kHiddenMark", rt("token: abcdef"), rt("token: ") + kHiddenMark},
        {"value ends at a comma", rt("API_KEY=abcdef1,next"), rt("API_KEY=") + kHiddenMark + rt(",next")},
        {"longer word ending in a key", rt("mytoken=abcdef123 x"), rt("mytoken=") + kHiddenMark + rt(" x")},
        {"double-quoted value", rt("password: \"hunter2x\""), rt("password: \"") + kHiddenMark + rt("\"")},
        {"single-quoted value with an escaped quote", rt("api-key = 'a\\'b' rest"), rt("api-key = '") + kHiddenMark + rt("' rest")},
        {"unterminated quote hides the rest", rt("secret: \"abc def\nmore"), rt("secret: \"") + kHiddenMark},
        {"no separator", rt("token abcdef"), rt("token abcdef")},
    };
    for (const RedactorCase& c : cases)
        EXPECT_EQ(ScreenFeedbackRedactor::scrub(c.input, false), c.expected) << c.name;
}

TEST(ScreenFeedbackRedactor, OpaqueRunsNeedTheSwitchLettersAndDigits)
{
    const QString mixed = QString(20, u'a') + QString(20, u'7');
    struct OpaqueCase {
        const char* name;
        QString input;
        bool opaque;
        QString expected;
    };
    const OpaqueCase cases[] = {
        {"40 letters and digits, on", rt("x ") + mixed + rt(" y"), true, rt("x ") + kHiddenMark + rt(" y")},
        {"40 letters and digits, off", mixed, false, mixed},
        {"40 letters only", QString(40, u'q'), true, QString(40, u'q')},
        {"39 letters and digits", mixed.mid(1), true, mixed.mid(1)},
        {"directly after a slash", rt("/") + mixed, true, rt("/") + mixed},
        {"directly before a slash", mixed + rt("/"), true, mixed + rt("/")},
    };
    for (const OpaqueCase& c : cases)
        EXPECT_EQ(ScreenFeedbackRedactor::scrub(c.input, c.opaque), c.expected) << c.name;
    EXPECT_EQ(ScreenFeedbackRedactor::line(mixed, true), kHiddenMark);
    EXPECT_EQ(ScreenFeedbackRedactor::line(mixed, false), mixed);
}

TEST(ScreenFeedbackRedactor, BlockKeepsLinesAndAtMostOneBlankLine)
{
    const QString mixed = QString(20, u'a') + QString(20, u'7');
    const RedactorCase cases[] = {
        {"every line break form", rt("a\r\nb\rc\u2028d\u2029e\u0085f"), rt("a\nb\nc\nd\ne\nf")},
        {"five blank lines become one", rt("x\r\n\r\n\r\n\r\n\r\n\r\ny"), rt("x\n\ny")},
        {"trailing blanks and outer blank lines", rt("\n\n  a  \nb\t\n\n"), rt("a\nb")},
        {"vertical tab and form feed", rt("a\vb\fc"), rt("a b c")},
        {"controls and invisibles", rt("a\u0001\u200Bb"), rt("ab")},
        {"opaque always on", mixed, kHiddenMark},
        {"paths kHiddenMark per line", rt("see /tmp/a\nthen"), rt("see ") + kHiddenMark + rt("\nthen")},
    };
    for (const RedactorCase& c : cases)
        EXPECT_EQ(ScreenFeedbackRedactor::block(c.input), c.expected) << c.name;
}

TEST(ScreenFeedbackRedactor, RelativePathAcceptsOnlyCleanProjectPaths)
{
    struct PathCase {
        const char* name;
        std::optional<QString> input;
        std::optional<QString> expected;
    };
    const PathCase cases[] = {
        {"backslashes and dot segments", rt("a\\b/./c"), rt("a/b/c")},
        {"leading dot and doubled slash", rt("./lib//a.dart"), rt("lib/a.dart")},
        {"trimmed", rt("  lib/a.dart "), rt("lib/a.dart")},
        {"300 units", QString(300, u'a'), QString(300, u'a')},
        {"301 units", QString(301, u'a'), std::nullopt},
        {"none", std::nullopt, std::nullopt},
        {"blank", rt("   "), std::nullopt},
        {"only dots", rt("./."), std::nullopt},
        {"parent segment", rt("../x"), std::nullopt},
        {"inner parent segment", rt("a/../x"), std::nullopt},
        {"absolute", rt("/x"), std::nullopt},
        {"absolute with backslash", rt("\\x"), std::nullopt},
        {"tilde", rt("~/x"), std::nullopt},
        {"drive letter", rt("C:x"), std::nullopt},
        {"scheme", rt("file:x"), std::nullopt},
        {"line separator", rt("a\u2028b"), std::nullopt},
        {"format character", rt("a\u200Bb"), std::nullopt},
        {"tab", rt("a\tb"), std::nullopt},
        {"token shape", rt("lib/sk-abcdefghij123456.dart"), std::nullopt},
        {"keyed value", rt("lib/token=abcdefgh"), std::nullopt},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(ScreenFeedbackRedactor::relativePath(c.input), c.expected) << c.name;
}

TEST(ScreenFeedbackRedactor, ScrubHidesBesideAnUnpairedSurrogate)
{
    const QString lone = QString(QChar(0xDC00));
    EXPECT_EQ(ScreenFeedbackRedactor::scrub(QStringLiteral("/tmp/a ") + lone + QStringLiteral(" token: abcdef"), false),
              kHiddenMark + QStringLiteral(" \uFFFD token: ") + kHiddenMark);
}

TEST(ScreenFeedbackRedactor, HidesAnUnterminatedKeyBlockOfAMegabyte)
{
    const QString body = QStringLiteral("abcdefghij\n").repeated(100000);
    EXPECT_EQ(ScreenFeedbackRedactor::scrub(QStringLiteral("x\n-----BEGIN RSA PRIVATE KEY-----\n") + body, false),
              QStringLiteral("x\n") + kHiddenMark);
    EXPECT_EQ(ScreenFeedbackRedactor::scrub(QStringLiteral("-----BEGIN PRIVATE KEY-----\n") + body
                                                + QStringLiteral("-----END PRIVATE KEY-----\nafter"),
                                            false),
              kHiddenMark + QStringLiteral("\nafter"));
}
