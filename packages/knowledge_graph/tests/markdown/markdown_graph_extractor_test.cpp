/*
 * Specifies how one Markdown document becomes graph data: a page node, a node for each heading,
 * "contains" edges for the outline, "references" edges for links to known documents, and mentions
 * for inline code that looks like a symbol. Links can resolve just to paths in the set passed
 * along with the source, while mentions are returned unresolved with their owner and line. Tables
 * drive the link, mention and front matter rules, and a seeded random test checks that odd markup
 * still yields a page.
 */
#include "knowledge_graph/markdown/markdown_graph_extractor.h"

#include "knowledge_graph/graph/knowledge_ids.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

// The document's own path joins the known set, so a link to itself does resolve and has to be
// dropped for being a self-link, not for being unknown.
MarkdownExtraction extract(const QString& path, const QString& text, const QSet<QString>& known = {})
{
    QSet<QString> paths = known;
    paths.insert(path);
    return MarkdownGraphExtractor().extract(KnowledgeSource{path, text}, paths);
}

// Arguments follow the tests' reading order; the file moves to fourth place, where the aggregate
// expects it.
KnowledgeNode node(QString id, QString label, KnowledgeNodeKind kind, qint64 line, qint64 endLine, QString text,
                   QString file = "docs/a.md")
{
    return KnowledgeNode{std::move(id), std::move(label), kind, std::move(file), line, endLine, std::move(text)};
}

KnowledgeEdge contains(QString from, QString to)
{
    return KnowledgeEdge{std::move(from), std::move(to), "contains", KnowledgeConfidence::extracted};
}

TEST(MarkdownGraphExtractor, BuildsThePageAndTheHeadingOutline)
{
    const QString text = "---\n"
                         "title: # not a heading\n"
                         "---\n"
                         "Intro `build`\n"
                         "\n"
                         "# Setup\n"
                         "```\n"
                         "# in a fence\n"
                         "```\n"
                         "### Deep\n"
                         "text\n"
                         "\n"
                         "\n"
                         "# Setup\n"
                         "####### seven\n"
                         "#no space\n";
    const MarkdownExtraction result = extract("docs/a.md", text);
    // A section ends at its last non-blank line: Deep covers 10 to 11 although the next heading is
    // at 14. The page node covers the text before the first heading. The second Setup would repeat
    // an id, so its line number is added, giving docs_a_setup_14.
    const QList<KnowledgeNode> expected{
        node("docs_a", "a.md", KnowledgeNodeKind::page, 1, 4, "Intro `build`"),
        node("docs_a_setup", "Setup", KnowledgeNodeKind::heading, 6, 9, "```\n# in a fence\n```"),
        node("docs_a_deep", "Deep", KnowledgeNodeKind::heading, 10, 11, "text"),
        node("docs_a_setup_14", "Setup", KnowledgeNodeKind::heading, 14, 16, "####### seven\n#no space"),
    };
    EXPECT_EQ(result.nodes, expected);
    // A heading hangs under the nearest earlier one of a lower level, even across a gap: level 3
    // Deep sits under level 1 Setup. The second Setup closes both and returns to the page.
    const QList<KnowledgeEdge> edges{contains("docs_a", "docs_a_setup"), contains("docs_a_setup", "docs_a_deep"),
                                     contains("docs_a", "docs_a_setup_14")};
    EXPECT_EQ(result.edges, edges);
    ASSERT_EQ(result.mentions.size(), 1);
    EXPECT_EQ(result.mentions[0], (MarkdownMention{4, {"build"}, "docs_a", std::nullopt, "docs/a.md"}));
}

TEST(MarkdownGraphExtractor, FrontMatterIsClosedWithinTwoHundredLinesAfterTheOpeningOne)
{
    const auto withCloseOnLine = [](int closeLine, const QString& opening = "---") {
        QString text = opening + "\n";
        for (int line = 2; line < closeLine; ++line)
            text += "# Field\n";
        return text + "...\nbody\n";
    };
    const struct {
        QString text;
        qsizetype headings;
        QString pageText;
    } cases[] = {
        {withCloseOnLine(201), 0, "body"},
        {withCloseOnLine(202), 200, "---"},
        {withCloseOnLine(3, QString(QChar(0xfeff)) + "---"), 0, "body"},
        {withCloseOnLine(3, " --- "), 0, "body"},
        {"--\n# A\n---\n", 1, "--"},
    };
    for (const auto& c : cases) {
        const MarkdownExtraction result = extract("docs/a.md", c.text);
        // One is subtracted for the page node, which comes first.
        EXPECT_EQ(result.nodes.size() - 1, c.headings) << c.text.left(20).toStdString();
        EXPECT_EQ(result.nodes[0].rationale, c.pageText) << c.text.left(20).toStdString();
    }
}

TEST(MarkdownGraphExtractor, LineEndingsOfAnyKindGiveTheSameNodes)
{
    const QString lf = "intro\n\n# One\ntext `Foo.bar()`\n## Two\n\nmore\n";
    QString crlf = lf, cr = lf;
    crlf.replace("\n", "\r\n");
    cr.replace("\n", "\r");
    const MarkdownExtraction expected = extract("a.md", lf);
    ASSERT_EQ(expected.nodes.size(), 3);
    // Checked with fixed numbers because the loop below compares results only with each other: a
    // bare CR has to count as one line break and a CRLF pair as one, not two.
    EXPECT_EQ(expected.nodes[2].line, 5);
    EXPECT_EQ(expected.nodes[2].endLine, 7);
    for (const QString& text : {crlf, cr}) {
        const MarkdownExtraction result = extract("a.md", text);
        EXPECT_EQ(result.nodes, expected.nodes);
        EXPECT_EQ(result.mentions, expected.mentions);
    }
}

TEST(MarkdownGraphExtractor, HeadingSpaceIsUnicodeAndTitlesAreTrimmedOfIt)
{
    // U+3000 is the ideographic space; it serves here both as the separator after "#" and as
    // trailing space to trim.
    const MarkdownExtraction result = extract("a.md", QString("#") + QChar(0x3000) + "설정" + QChar(0x3000) + "\n");
    ASSERT_EQ(result.nodes.size(), 2);
    EXPECT_EQ(result.nodes[1].label, "설정");
    EXPECT_EQ(result.nodes[1].id, "a_설정");
}

TEST(MarkdownGraphExtractor, SectionTextKeepsItsFirstFourThousandCharacters)
{
    QString text = "# Long\n\n";
    // 27 rows fill the buffer past 4,000 characters; later ones are left out.
    const QString row = QString(150, u'x') + "\n";
    for (int i = 0; i < 40; ++i)
        text += row;
    text += "\n\nlast\n\n";
    const MarkdownExtraction result = extract("a.md", text);
    ASSERT_EQ(result.nodes.size(), 2);
    // A row is 151 characters with its line break: 26 rows give 3926, and the 27th reaches 4077,
    // which is cut to 4000.
    EXPECT_EQ(result.nodes[1].rationale, row.repeated(27).left(4000));
    EXPECT_EQ(result.nodes[1].endLine, 45);

    // A pair of surrogates straddling the cut goes whole.
    const QString pair = QString::fromUtf16(u"\U0001F600");
    const MarkdownExtraction straddling = extract("a.md", QString(3999, u'y') + pair + "tail\n");
    // The pair would occupy units 4000 and 4001, so keeping 4000 units would split it and the text
    // stops at 3999. With 3998 letters in front it fits exactly.
    EXPECT_EQ(straddling.nodes[0].rationale, QString(3999, u'y'));
    const MarkdownExtraction fits = extract("a.md", QString(3998, u'y') + pair + "tail\n");
    EXPECT_EQ(fits.nodes[0].rationale, QString(3998, u'y') + pair);
}

struct LinkCase {
    const char* name;
    QString source;
    QString text;
    // Paths that exist besides the source; a link to anything else gives no edge.
    QSet<QString> known;
    QList<QString> targets;  // paths of the pages linked, in order
};

TEST(MarkdownGraphExtractor, LinksToKnownDocumentsBecomeReferences)
{
    const QString decodedName = QString::fromUtf8("docs/my file é.md");
    // Several known sets hold decoys for a wrong resolution. "docs/http:/x/b.md" is where the
    // decoded http link would land if taken as a relative path, and "xGuide.md" ends like the wiki
    // target without being that file name. Among wiki candidates an exact path or one beside the
    // source wins, then the fewest folders, then alphabetical order: a/Guide.md beats b/Guide.md
    // and z/y/Guide.md. Queries and fragments are cut off, and a broken percent sequence leaves
    // the target as written.
    const LinkCase cases[] = {
        {"relative, repeated with ./ and #", "docs/a.md", "[b](b.md) and [again](./b.md#part)", {"docs/b.md"}, {"docs/b.md"}},
        {"image, scheme, mailto", "docs/a.md", "![i](b.md) [w](http://x/b.md) [m](mailto:b.md) [t](TEL:1)", {"docs/b.md"}, {}},
        {"front matter", "docs/a.md", "---\nsee: [b](b.md)\n---\n", {"docs/b.md"}, {"docs/b.md"}},
        {"in a fence none", "docs/a.md", "```\n[b](b.md)\n```\n", {"docs/b.md"}, {}},
        {"to itself none", "docs/a.md", "[me](a.md)", {}, {}},
        {"unknown none", "docs/a.md", "[x](x.md) [y](y.png)", {}, {}},
        {"no extension gets .md", "docs/a.md", "[b](b)", {"docs/b.md"}, {"docs/b.md"}},
        {"root-relative and ../", "docs/sub/a.md", "[r](/README.md) [u](../b.md) [n](.//x/../b.md?q=1)",
         {"README.md", "docs/b.md", "docs/sub/b.md"}, {"README.md", "docs/b.md", "docs/sub/b.md"}},
        {"angle brackets and title", "docs/a.md", "[x](<b c.md> \"T\") [y](b.md 'title')", {"docs/b c.md", "docs/b.md"},
         {"docs/b c.md", "docs/b.md"}},
        {"percent decoded", "docs/a.md", "[x](my%20file%20%C3%A9.md)", {decodedName}, {decodedName}},
        {"stray percent not decoded", "docs/a.md", "[x](100%25%.md) [y](100%.md)", {"docs/100%25%.md", "docs/100%.md"},
         {"docs/100%25%.md", "docs/100%.md"}},
        {"bad UTF-8 stays as written", "docs/a.md", "[x](b%FF.md)", {"docs/b%FF.md"}, {"docs/b%FF.md"}},
        {"decoded to external", "docs/a.md", "[x](http%3A%2F%2Fx%2Fb.md)", {"docs/http:/x/b.md"}, {}},
        {"reference definition", "docs/a.md", "  [ref]: <b c.md> \"Title\"\n[r2]: b.md", {"docs/b c.md"}, {"docs/b c.md"}},
        {"reference definition plain", "docs/a.md", "[r2]: ./b.md#x", {"docs/b.md"}, {"docs/b.md"}},
        {"wiki beside the source", "notes/a.md", "[[Guide]] [[Guide#Part|shown]]", {"notes/Guide.md", "Guide.md"},
         {"notes/Guide.md"}},
        {"wiki shallowest", "notes/a.md", "[[Guide]]", {"z/y/Guide.md", "b/Guide.md", "a/Guide.md", "xGuide.md"},
         {"a/Guide.md"}},
        {"wiki equal to the target", "notes/a.md", "[[Guide]]", {"a/Guide.md", "Guide.md"}, {"Guide.md"}},
        {"wiki retries with .md", "notes/a.md", "[[Release.notes]]", {"x/Release.notes.md"}, {"x/Release.notes.md"}},
        {"wiki not decoded, image none", "notes/a.md", "[[my%20page]] ![[b]]", {"my page.md", "b.md"}, {}},
    };
    for (const LinkCase& c : cases) {
        const MarkdownExtraction result = extract(c.source, c.text, c.known);
        QList<KnowledgeEdge> expected;
        for (const QString& target : c.targets)
            expected.append(KnowledgeEdge{KnowledgeIds::file(c.source), KnowledgeIds::file(target), "references",
                                          KnowledgeConfidence::extracted});
        // "contains" edges are filtered out; the lists are compared in order, so references must
        // follow the order of the links.
        QList<KnowledgeEdge> references;
        for (const KnowledgeEdge& edge : result.edges)
            if (edge.relation == "references")
                references.append(edge);
        EXPECT_EQ(references, expected) << c.name;
    }
}

struct MentionCase {
    QString span;
    QList<QString> names;  // empty: no mention
    std::optional<QString> path;
};

TEST(MarkdownGraphExtractor, InlineCodeThatNamesASymbolIsAMention)
{
    // A trailing call "()" is dropped, and "::" separates a file path from the names after it.
    // Names must be ASCII identifiers, so "9lives" and "a b" fail. "main.py" and "Config.Yaml"
    // count as file names whatever their case, while "x.y.z" is a dotted symbol.
    const MentionCase cases[] = {
        {"main.py", {}, std::nullopt},
        {"Foo.bar()", {"Foo", "bar"}, std::nullopt},
        {"lib/a.py::Foo::bar", {"Foo", "bar"}, "lib/a.py"},
        {"lib/a.py::Foo()", {"Foo"}, "lib/a.py"},
        {"build()", {"build"}, std::nullopt},
        {" spaced ", {"spaced"}, std::nullopt},
        {"a b", {}, std::nullopt},
        {"설정", {}, std::nullopt},
        {"Config.Yaml", {}, std::nullopt},
        {"x.y.z", {"x", "y", "z"}, std::nullopt},
        {"9lives", {}, std::nullopt},
    };
    for (const MentionCase& c : cases) {
        // Double backticks with inner spaces form the code span, so the padding has to be trimmed
        // before the name is read.
        const MarkdownExtraction result = extract("a.md", "`` " + c.span + " ``\n");
        if (c.names.isEmpty()) {
            EXPECT_TRUE(result.mentions.isEmpty()) << c.span.toStdString();
            continue;
        }
        ASSERT_EQ(result.mentions.size(), 1) << c.span.toStdString();
        EXPECT_EQ(result.mentions[0].names, c.names) << c.span.toStdString();
        EXPECT_EQ(result.mentions[0].path, c.path) << c.span.toStdString();
    }
}

TEST(MarkdownGraphExtractor, OneMentionPerSectionAndSymbol)
{
    const MarkdownExtraction result =
        extract("a.md", "`run` and `run()` and `x`\n# Use `run`\n`run` `lib/a.py::run` `lib/b.py::run`\n");
    QList<std::pair<QString, qint64>> found;
    for (const MarkdownMention& mention : result.mentions)
        found.append({mention.owner + ":" + mention.names.join(".") + ":" + mention.path.value_or(""), mention.line});
    const QList<std::pair<QString, qint64>> expected{
        {"a:run:", 1}, {"a:x:", 1}, {"a_use_run:run:", 2}, {"a_use_run:run:lib/a.py", 3}, {"a_use_run:run:lib/b.py", 3}};
    EXPECT_EQ(found, expected);
}

TEST(MarkdownGraphExtractor, NeverFailsOnAnyMixOfMarkup)
{
    const QList<QString> pieces{"#", "# ", "`", "```", "[", "]", "(", ")", "[[", "]]", "%", "%2", "|", "::", "\r",
                                "\n", "\r\n", "---", "가", "é", " ", "!", "<", ">", ".md", "a", "\xF0\x9F\x98\x80"};
    // The fixed seed gives the same texts on every run, so a failing round can be repeated.
    QRandomGenerator random(87);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = random.bounded(60);
        for (int i = 0; i < length; ++i)
            text += pieces[random.bounded(int(pieces.size()))];
        const MarkdownExtraction result = extract("d/x.md", text, {"d/a.md", "a.md"});
        // Holds even when the text is empty, which happens when the drawn length is 0.
        ASSERT_FALSE(result.nodes.isEmpty());
        EXPECT_EQ(result.nodes[0].id, "d_x");
        EXPECT_EQ(result.nodes[0].kind, KnowledgeNodeKind::page);
    }
}

} // namespace
} // namespace varnel::knowledge_graph
