#include "knowledge_graph/retrieval/knowledge_search_index.h"

#include "knowledge_graph/retrieval/knowledge_query_terms.h"
#include "knowledge_graph/testing/knowledge_plain_term_hits.h"

#include <gtest/gtest.h>

namespace varnel::knowledge_graph {
namespace {

TEST(KnowledgeSearchIndex, LowerCasingEqualsQtsForEveryCharacterAndMixedText)
{
    for (char32_t c = 0; c <= 0xffff; ++c) {
        const QString one{QChar(char16_t(c))};
        ASSERT_EQ(detail::knowledgeSearchLower(one), one.toLower()) << std::hex << quint32(c);
    }
    const QList<QString> texts{
        QString(),
        QStringLiteral("Token SERVER 설정을 바꾸려면 — 「설정」"),
        QStringLiteral("ΟΔΟΣ and İstanbul and \u212Aelvin"),
        QStringLiteral("math 𝐀𝐁 and 😀 ЖУК"),
    };
    for (const QString& text : texts)
        EXPECT_EQ(detail::knowledgeSearchLower(text), text.toLower()) << text.toStdString();
}

TEST(KnowledgeSearchIndex, FindsTheEntriesAndTextsThePlainTestsFind)
{
    const auto node = [](const char* id, const char* label, const char* text, std::optional<QString> source) {
        return KnowledgeNode{.id = QString::fromUtf8(id), .label = QString::fromUtf8(label), .kind = KnowledgeNodeKind::heading,
                             .sourceFile = std::move(source), .rationale = QString::fromUtf8(text)};
    };
    // Words joined by ASCII and by other punctuation, letters that change length or become ASCII when
    // lower-cased, a letter outside the basic plane, a label whose compact form joins two words, and
    // Korean with particles.
    const KnowledgeGraph graph({
        node("a", "Foo Bar", "alpha-beta gamma·delta epsilon—zeta", QStringLiteral("Docs/Guide.md")),
        node("b", "İstanbul", "\u212Aelvin ΟΔΟΣ 𝐀𝐁c x1y2", std::nullopt),
        node("c", "설정을 바꾸려면", "서버에서는 캐시를 비운다\nfoo_bar", QStringLiteral("src/m1/f2.py")),
        node("d", "", "", std::nullopt),
        node("e", "서버·설정 (v2): 캐시_비우기", "", std::nullopt),
        node("f", "run()", "", std::nullopt),
        node("g", "설정", "", std::nullopt),
        node("h", "캐시_비우기: 서버2 (Run)", "", std::nullopt),
    });
    detail::KnowledgeSearchIndex index(graph);
    // The plain tests below read the index's lower-cased labels, so those are checked first, with the
    // source files and texts the index lower-cases on request.
    for (qsizetype i = 0; i < graph.length(); ++i) {
        const KnowledgeNode& kept = graph.nodes().at(i);
        EXPECT_EQ(index.label(i), kept.label.toLower());
        EXPECT_EQ(index.source(i), kept.sourceFile.value_or(QString()).toLower());
        EXPECT_EQ(index.text(i), kept.rationale.toLower());
        EXPECT_EQ(index.entry(i).id, kept.id.toLower());
        EXPECT_EQ(index.entry(i).tokens, KnowledgeQueryTerms::words(kept.label.toLower()).join(u' '));
    }
    const QList<QString> terms{
        QStringLiteral("foo"),   QStringLiteral("obar"),  QStringLiteral("foobar"), QStringLiteral("beta"),
        QStringLiteral("gamma"), QStringLiteral("adelt"), QStringLiteral("onzeta"), QStringLiteral("kelvin"),
        QStringLiteral("i"),     QStringLiteral("ὀ"),     QStringLiteral("οσ"),     QStringLiteral("𝐀𝐁c"),
        QStringLiteral("x1y2"),  QStringLiteral("1"),     QStringLiteral("설정"),   QStringLiteral("서버에서"),
        QStringLiteral("guide"), QStringLiteral("md"),    QStringLiteral("m1"),     QStringLiteral("absent"),
        QString(),               QStringLiteral("foo_bar"), QStringLiteral("a-b"),
    };
    const testing::PlainTermHits plainHits(graph);
    for (const QString& term : terms) {
        const detail::KnowledgeTermHits found = index.find(term);
        const detail::KnowledgeTermHits plain = plainHits(index, term);
        EXPECT_EQ(found.entries, plain.entries) << term.toStdString();
        EXPECT_EQ(found.fields, plain.fields) << term.toStdString();
    }
    EXPECT_EQ(index.find(QStringLiteral("obar")).fields, std::vector<quint8>{detail::inCompact});
}

// A term's entries lie close together or far apart: the index notes each entry as its distance from
// the one before, so gaps that take one, two and three bytes, a first entry far from the start, and a
// term that several runs hold, are each checked against the plain tests.
TEST(KnowledgeSearchIndex, FindsEntriesNearAndFarApartAsThePlainTestsDo)
{
    QList<KnowledgeNode> nodes;
    for (int i = 0; i < 5000; ++i)
        nodes.append(KnowledgeNode{.id = QStringLiteral("n%1").arg(i), .label = QStringLiteral("Item %1").arg(i),
                                   .kind = KnowledgeNodeKind::code, .rationale = QStringLiteral("common text")});
    const auto put = [&nodes](int at, const QString& label, const QString& text, std::optional<QString> source) {
        nodes[at].label = label;
        nodes[at].rationale = text;
        nodes[at].sourceFile = std::move(source);
    };
    put(0, QStringLiteral("Zephyr"), QStringLiteral("common text"), std::nullopt);
    put(1, QStringLiteral("Item 1"), QStringLiteral("a zephyr wind"), std::nullopt);
    put(9, QStringLiteral("Item 9"), QStringLiteral("common text"), QStringLiteral("src/zephyr/phylum.py"));
    put(1030, QStringLiteral("Phylum zephyr"), QStringLiteral("zephyr again"), std::nullopt);
    put(4999, QStringLiteral("Last"), QStringLiteral("only here: tailword, and zephyrs"), std::nullopt);
    const KnowledgeGraph graph(nodes);
    const detail::KnowledgeSearchIndex index(graph);
    const testing::PlainTermHits plainHits(graph);
    for (const char* term : {"zephyr", "phy", "tailword", "common", "item", "103", "499", "text"}) {
        const detail::KnowledgeTermHits found = index.find(QString::fromUtf8(term));
        const detail::KnowledgeTermHits plain = plainHits(index, QString::fromUtf8(term));
        ASSERT_TRUE(plain.any()) << term;
        EXPECT_EQ(found.entries, plain.entries) << term;
        EXPECT_EQ(found.fields, plain.fields) << term;
    }
    EXPECT_EQ(index.find(QStringLiteral("tailword")).entries, std::vector<qsizetype>{4999});
}

} // namespace
} // namespace varnel::knowledge_graph
