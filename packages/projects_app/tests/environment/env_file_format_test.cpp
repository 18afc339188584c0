/*
 * Pins down the .env text format in both directions: parsing text into ordered name and value
 * pairs, and rewriting text with a set of changes. Tables of cases cover reading and replacing,
 * and plain tests cover refusals. A round trip ties the two together by parsing what the rewrite
 * produced.
 */
#include "projects_app/environment/env_file_format.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

// Only a FormatError is turned into its message; another exception escapes and fails the test. The
// marker text returned at the end differs from the real messages, so a missing failure shows up as
// a mismatch.
QString formatFailureOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const FormatError& error) {
        return error.message();
    }
    return QStringLiteral("<no failure>");
}

struct ReadCase {
    // Becomes the suffix of the generated test's name, so it must be unique in its list and use
    // only letters, digits or underscores.
    const char* name;
    const char* text;
    EnvironmentValues values;
};

class EnvFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(EnvFileRead, ReadsTheValuesInFileOrder)
{
    EXPECT_EQ(parseEnvironmentText(QString::fromUtf8(GetParam().text)), GetParam().values);
}

// An unquoted value is cut at a hash even with no space before it, and a lone CR ends a line just
// as CRLF does. An unknown escape such as \x keeps its backslash. The byte order mark literal is
// split before "A=1" because A is a hex digit and would otherwise be read as part of \xBF.
INSTANTIATE_TEST_SUITE_P(
    Lines, EnvFileRead,
    ::testing::Values(
        ReadCase{"ExportWithNote", "export  FOO = bar # note\n", {{"FOO", "bar"}}},
        ReadCase{"CommentsAndBlanks", "# top\n\n  A=1\n\t# indented\nB=\n", {{"A", "1"}, {"B", ""}}},
        ReadCase{"ByteOrderMarkAndCrLf", "\xEF\xBB\xBF" "A=1\r\nB=2\rC=3", {{"A", "1"}, {"B", "2"}, {"C", "3"}}},
        ReadCase{"UnquotedCutAtHash", "URL=https://a.example/#part\n", {{"URL", "https://a.example/"}}},
        ReadCase{"DoubleQuotedEscapes", R"(A="l1\nl2\t\"q\" \\ \$HOME \x")", {{"A", "l1\nl2\t\"q\" \\ $HOME \\x"}}},
        ReadCase{"SingleQuotedIsLiteral", R"(A='a\nb' # note)", {{"A", "a\\nb"}}},
        ReadCase{"HashInsideQuotes", "A=\"x # y\"", {{"A", "x # y"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A name assigned twice is refused as unsupported, with or without export. Text after a closing
// quote gets the same message as a quote left open, and a quoted value may not run over a line
// break.
TEST(EnvFileRead, RefusesWhatItCannotRewriteFaithfully)
{
    const QString unsupported = kUnsupportedEnvLine;
    const QString unclosed = kUnclosedEnvValue;
    const std::vector<std::pair<const char*, QString>> cases{
        {"NO_EQUALS\n", unsupported},
        {"1A=x\n", unsupported},
        {"A=1\nexport A=2\n", unsupported},
        {"A=\"open\n", unclosed},
        {"A=\"multi\nline\"\n", unclosed},
        {"A=\"x\" trailing\n", unclosed},
        {"A='x'y\n", unclosed},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(formatFailureOf([&] { parseEnvironmentText(QString::fromUtf8(text)); }), message) << text;
}

struct ReplaceCase {
    const char* name;
    const char* before;
    // An empty optional deletes the name; a string, even an empty one, sets it.
    EnvironmentChanges changes;
    const char* after;
};

class EnvFileReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(EnvFileReplace, ChangesOnlyTheNamedLines)
{
    EXPECT_EQ(replaceEnvironmentValues(QString::fromUtf8(GetParam().before), GetParam().changes).toUtf8(),
              QByteArray(GetParam().after));
}

// A changed line is rewritten whole as NAME="value", losing its export and note, while other lines
// keep their spacing and quotes. Any missing final break is added in the file's own style, so
// "A=1\r\nB=2" ends with CRLF, and a lone CR becomes LF. New names are appended in the order
// given, here Z before A, not sorted.
INSTANTIATE_TEST_SUITE_P(
    Files, EnvFileReplace,
    ::testing::Values(
        ReplaceCase{"CrLfKeptAfterEveryLine", "# c\r\nA=1\r\nB=2", {{"A", QString("x")}}, "# c\r\nA=\"x\"\r\nB=2\r\n"},
        ReplaceCase{"LfGetsOneFinalBreak", "A=1\nB=2", {{"B", QString("y")}}, "A=1\nB=\"y\"\n"},
        ReplaceCase{"LoneCrWrittenWithLf", "A=1\rB=2\r", {{"A", QString("x")}}, "A=\"x\"\nB=2\n"},
        ReplaceCase{"ExportAndNoteDropped", "export  FOO = bar # note\n", {{"FOO", QString("new")}}, "FOO=\"new\"\n"},
        ReplaceCase{"OthersSurviveByteForByte", "  # keep  \n\n  X = 'raw' # n\nA=1\n", {{"A", QString("2")}, {"N", QString("3")}},
                    "  # keep  \n\n  X = 'raw' # n\nA=\"2\"\nN=\"3\"\n"},
        ReplaceCase{"DeletingTheOnlyVariableEmptiesTheFile", "A=1\n", {{"A", std::nullopt}}, ""},
        ReplaceCase{"DeletingAMissingNameDoesNothing", "A=1\n", {{"B", std::nullopt}}, "A=1\n"},
        ReplaceCase{"NewNamesInTheOrderGiven", "", {{"Z", QString("1")}, {"A", QString("")}}, "Z=\"1\"\nA=\"\"\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnvFileReplace, EveryWrittenValueReadsBackUnchanged)
{
    // Each value holds something the format treats specially: quotes, backslashes, dollar signs,
    // breaks or a leading hash. Unless it is escaped on writing, parsing would cut, change or
    // refuse it.
    for (const QString& value : {QStringLiteral("plain"), QStringLiteral("q\"uote"), QStringLiteral("back\\slash\\n"),
                                 QStringLiteral("$HOME ${X}"), QStringLiteral("tab\there"), QStringLiteral("line\nbreak\r\n"),
                                 QStringLiteral("# not a note"), QStringLiteral("'single'"), QString()}) {
        const QString text = replaceEnvironmentValues(QString(), {{QStringLiteral("V"), value}});
        EXPECT_EQ(parseEnvironmentText(text), (EnvironmentValues{{QStringLiteral("V"), value}})) << text.toStdString();
    }
}

TEST(EnvFileReplace, RefusesBadNamesAndNulBeforeAnything)
{
    // The bad value in the third set follows a valid change, so checking only the first entry
    // would not be enough. The last set shows that names are checked for deletions too.
    for (const EnvironmentChanges& changes : {EnvironmentChanges{{"1A", QString("x")}}, EnvironmentChanges{{"A-B", QString("x")}},
                                              EnvironmentChanges{{"A", QString("x")}, {"B", QString(QChar(0))}},
                                              EnvironmentChanges{{"", std::nullopt}}})
        EXPECT_EQ(formatFailureOf([&] { replaceEnvironmentValues(QStringLiteral("A=1\n"), changes); }), kInvalidEnvChange);
}

} // namespace
} // namespace varnel::projects_app
