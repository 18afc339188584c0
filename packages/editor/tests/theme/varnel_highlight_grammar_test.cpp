/*
 * Runs each grammar table over short fixtures and compares the spans it marks with an expected
 * string. Text is fed line by line, and one VarnelLineState passes from each line to the next,
 * which is how comments, strings and heredocs go on across line ends. The same fixtures are used a
 * second time to check that the theme knows each class the grammars give out. A new fixture in the
 * table is therefore covered by both tests.
 */
#include "editor/theme/varnel_editor_theme.h"
#include "editor/theme/varnel_highlight_grammar.h"
#include "editor/theme/varnel_highlight_modes.h"

#include <gtest/gtest.h>

namespace varnel::editor {
namespace {

// Every span of a text as "text=class", line by line ("|" between lines), each line starting in the
// end state of the one before.
QString grammarSpansOf(VarnelHighlightGrammar grammar, const QString& text)
{
    const VarnelHighlightGrammarTable& table = VarnelHighlightGrammarTable::of(grammar);
    // Starts as the default state, meaning outside any construct. highlightLine reads it as the
    // start of the line and leaves the line's end state in it, so it must be declared outside the
    // loop.
    VarnelLineState state;
    QStringList lines;
    // Empty lines are kept by split and add an empty entry, which shows as two bars with nothing
    // but spaces between them.
    for (const QString& line : text.split(u'\n')) {
        QStringList spans;
        // Text without a class has no span and so is missing from the result. In "var t = 1;" the
        // name t does not appear.
        for (const VarnelHighlightSpan& span : table.highlightLine(line, state))
            spans.append(line.mid(span.start, span.length) + u'=' + span.cls);
        lines.append(spans.join(u' '));
    }
    return lines.join(QStringLiteral(" | "));
}

// One fixture: the name becomes part of the test's name, text is the source with its line breaks,
// and spans is the result in the form grammarSpansOf writes.
struct GrammarCase {
    const char* name;
    VarnelHighlightGrammar grammar;
    const char* text;
    const char* spans;
};

class GrammarSpans : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(GrammarSpans, MarkTheFixture)
{
    const GrammarCase& c = GetParam();
    // Both sides are compared as std::string so that a failure prints readable text.
    EXPECT_EQ(grammarSpansOf(c.grammar, QString::fromUtf8(c.text)).toStdString(), std::string(c.spans));
}

using G = VarnelHighlightGrammar;

// In the expected strings the class follows the last equals sign of a span, so "==operator" is the
// text "=" with class operator, and "<<=operator" is "<<". Neighbouring characters of one class
// can form a single span, as in "]}=punctuation". Spaces inside a span are kept, so " c`=string"
// after the joining space shows two spaces. Many fixtures cross a line end on purpose: in
// DartUnterminatedStringEndsAtLineEnd the string must stop there, while in
// DartTripleQuotedStringCrossesLines it must go on.
const GrammarCase kGrammarCases[] = {
    {"DartBlockCommentThenRawString", G::dart, "/* a\n b */ final x = r'\\d';",
     "/* a=comment |  b */=comment final=keyword ==operator r'\\d'=string ;=punctuation"},
    {"DartInterpolationAndClass", G::dart, "class Foo {\n  String get s => 'a${b}c$d';\n}",
     "class=keyword Foo=title {=punctuation | String=built_in get=keyword =>=operator 'a=string ${b}=subst "
     "c=string $d=subst '=string ;=punctuation | }=punctuation"},
    {"DartUnterminatedStringEndsAtLineEnd", G::dart, "var s = 'open\nvar t = 1;",
     "var=keyword ==operator 'open=string | var=keyword ==operator 1=number ;=punctuation"},
    {"DartTripleQuotedStringCrossesLines", G::dart, "'''one\ntwo''' // done",
     "'''one=string | two'''=string // done=comment"},
    {"JavaScriptTemplateSubstitution", G::javascript, "`a ${b} c`", "`a =string ${b}=subst  c`=string"},
    {"JavaScriptTemplateAcrossLines", G::javascript, "let s = `one\ntwo ${x + 1}`;",
     "let=keyword ==operator `one=string | two =string ${x + 1}=subst `=string ;=punctuation"},
    {"JavaScriptRegexAndFunction", G::javascript, "function f(a) { return a.match(/b+/g); }",
     "function=keyword f=function-title (=punctuation )=punctuation {=punctuation return=keyword .=punctuation "
     "match=function-title (=punctuation /b+/g=regexp );=punctuation }=punctuation"},
    {"TypeScriptTypes", G::typescript, "interface P { name: string; }\n/* c */ let n: number = 0x1F;",
     "interface=keyword P=title {=punctuation :=operator string=type ;=punctuation }=punctuation | "
     "/* c */=comment let=keyword :=operator number=type ==operator 0x1F=number ;=punctuation"},
    {"Json", G::json, "{\"a\": [1.5, true, null, \"s\"]}",
     "{=punctuation \"a\"=attr :=punctuation [=punctuation 1.5=number ,=punctuation true=literal ,=punctuation "
     "null=literal ,=punctuation \"s\"=string ]}=punctuation"},
    {"XmlCommentAndCdataAcrossLines", G::xml, "<a x=\"1\"><!-- c\nd --><![CDATA[<\n>]]></a>",
     "<=tag a=name x=attr ==operator \"1\"=string >=tag <!-- c=comment | d -->=comment <![CDATA[<=string | "
     ">]]>=string </=tag a=name >=tag"},
    {"Css", G::css, ".box, #main > p {\n  color: #fff; /* c */\n  width: 10px !important;\n}",
     ".box=selector-class ,=operator #main=selector-id >=operator p=selector-tag {=punctuation | "
     "color=property :=punctuation #fff=number ;=punctuation /* c */=comment | width=property :=punctuation "
     "10px=number !important=keyword ;=punctuation | }=punctuation"},
    {"PythonTripleQuotedStringAcrossThreeLines", G::python, "x = \"\"\"one\ntwo\nthree\"\"\" # c",
     "==operator \"\"\"one=string | two=string | three\"\"\"=string # c=comment"},
    {"PythonDefinitions", G::python, "@dec\ndef run(self):\n    return None",
     "@dec=meta | def=keyword run=function-title (=punctuation self=built_in )=punctuation :=operator | "
     "return=keyword None=literal"},
    {"BashHeredoc", G::bash, "cat <<EOF > out\nhello $USER\nEOF\necho ok # c",
     "<<=operator EOF=string >=operator | hello $USER=string | EOF=string | echo=built_in # c=comment"},
    {"BashStringsAndVariables", G::bash, "if [ \"$x\" = 'y' ]; then\n  echo ${x}\nfi",
     "if=keyword \"=string $x=variable \"=string ==operator 'y'=string ;=operator then=keyword | echo=built_in "
     "${x}=subst | fi=keyword"},
    {"Dockerfile", G::dockerfile, "# base\nFROM debian:12 AS build\nRUN apt-get install -y --no-install-recommends $PKG",
     "# base=comment | FROM=keyword 12=number AS=keyword | RUN=keyword --no-install-recommends=attr $PKG=variable"},
    {"Sql", G::sql, "SELECT count(*) FROM t -- all\nWHERE name = 'it''s' /* a\nb */;",
     "SELECT=keyword count=built_in (=punctuation *=operator )=punctuation FROM=keyword -- all=comment | "
     "WHERE=keyword ==operator 'it''s'=string /* a=comment | b */=comment ;=punctuation"},
    {"YamlBlockScalarStaysOneScalar", G::yaml, "key: |\n  line: one\n  # not a comment\n\nnext: 1",
     "key=attr :=punctuation |=punctuation |   line: one=string |   # not a comment=string |  | next=attr "
     ":=punctuation 1=number"},
    {"YamlListsAndLiterals", G::yaml, "---\n- name: \"a\" # c\n  on: true",
     "---=meta | - =punctuation name=attr :=punctuation \"a\"=string # c=comment | on=attr :=punctuation "
     "true=literal"},
    {"MarkdownFenceKeepsHeadingsOut", G::markdown, "# Title\n```dart\n# not a heading\n```\n## Next `code`",
     "# Title=title | ```dart=string | # not a heading=string | ```=string | ## Next `code`=title"},
    {"MarkdownInline", G::markdown, "- see [docs](http://x) and `run`\n> quoted",
     "-=punctuation docs=string http://x=variable `run`=string | > quoted=quote"},
};

// The fixture's name replaces the index in the test name, giving
// EveryGrammar/GrammarSpans.MarkTheFixture/Json. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(EveryGrammar, GrammarSpans, ::testing::ValuesIn(kGrammarCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrammarSpans, EmitOnlyClassesTheThemeColours)
{
    // Collects the class names that have a role in the theme. A class outside this set would reach
    // the editor without a colour from the scheme.
    QSet<QString> known;
    for (const auto& [cls, role] : VarnelEditorTheme::highlightClasses())
        known.insert(cls);
    for (const GrammarCase& c : kGrammarCases) {
        const VarnelHighlightGrammarTable& table = VarnelHighlightGrammarTable::of(c.grammar);
        // A fresh state for each fixture keeps an open string or comment in one from leaking into
        // the next.
        VarnelLineState state;
        for (const QString& line : QString::fromUtf8(c.text).split(u'\n'))
            for (const VarnelHighlightSpan& span : table.highlightLine(line, state))
                EXPECT_TRUE(known.contains(span.cls)) << c.name << ": " << span.cls.toStdString();
    }
}

TEST(GrammarSpans, PlaintextHasNoGrammar)
{
    // An empty mode list is how plain text avoids highlighting; there is no grammar value to ask
    // for.
    EXPECT_TRUE(varnelHighlightModesOf(QStringLiteral("plaintext")).isEmpty());
}

} // namespace
} // namespace varnel::editor
