/*
 * Checks the small rules behind the knowledge panes: document order, the current document, width
 * limits, question keys and badges, and the avatar text. They are free functions that get
 * everything as arguments, the text scale included, so each test only compares results with
 * expected values. No state is shared and no order of calls matters.
 */
#include "renewal_app/knowledge/views/knowledge_pane_rules.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

// Makes a document with a fixed body, so that the path and the title are all that can influence
// the order or the selection.
KnowledgeDocument document(const char* path, const char* title)
{
    return {QString::fromUtf8(path), QString::fromUtf8(title), QStringLiteral("본문")};
}

// Reduces documents to their paths, used both to compare positions and to print the whole order
// when a check fails.
QStringList pathsOf(const QList<KnowledgeDocument>& documents)
{
    QStringList paths;
    for (const KnowledgeDocument& d : documents)
        paths.append(d.path);
    return paths;
}

TEST(KnowledgePaneRules, DocumentsFollowTheSectionsWithGlossariesLastAndPathsBreakingTies)
{
    // One glossary is recognisable by its path and the other by its title, so either must be
    // enough. The b overview is listed before the a overview to show that the tie is broken by
    // path and not by input order.
    const QList<KnowledgeDocument> documents{
            document("docs/glossary.md", "Terms"),   document("docs/zz.md", "용어집"),
            document("docs/06-rules.md", "규칙"),     document("docs/b-overview.md", "제품 개요"),
            document("docs/a-overview.md", "제품 개요"),
    };
    const QList<KnowledgeDocument> sorted = knowledgeDocumentOrder(documents);
    ASSERT_EQ(sorted.size(), 5);
    EXPECT_EQ(sorted[3].path, QStringLiteral("docs/glossary.md"));
    EXPECT_EQ(sorted[4].path, QStringLiteral("docs/zz.md"));
    // Covers only the three documents before the glossaries, whose place at the end does not
    // follow from their section.
    for (int i = 0; i + 1 < 3; ++i)
        EXPECT_LE(sorted[i].section(), sorted[i + 1].section()) << pathsOf(sorted).join(",").toStdString();
    EXPECT_LT(pathsOf(sorted).indexOf("docs/a-overview.md"), pathsOf(sorted).indexOf("docs/b-overview.md"));
}

TEST(KnowledgePaneRules, TheCurrentDocumentIsTheSelectedPathElseTheFirst)
{
    const QList<KnowledgeDocument> documents{document("a.md", "A"), document("b.md", "B")};
    // The match is by path alone and the result comes from the list, so a selection holding an
    // outdated title yields the current one, B.
    EXPECT_EQ(knowledgeCurrentDocument(documents, document("b.md", "old title"))->title, QStringLiteral("B"));
    EXPECT_EQ(knowledgeCurrentDocument(documents, document("gone.md", "G"))->path, QStringLiteral("a.md"));
    EXPECT_EQ(knowledgeCurrentDocument(documents, std::nullopt)->path, QStringLiteral("a.md"));
    // An empty list has no first document to fall back on, so the result is empty even with a
    // selection; callers must check it before use.
    EXPECT_EQ(knowledgeCurrentDocument({}, document("a.md", "A")), std::nullopt);
}

TEST(KnowledgePaneRules, LayoutThresholdsOfThePanesAndTheToolbar)
{
    struct Case {
        const char* what;
        bool got;
        bool expected;
    };
    // Width limits include the exact value. Where the text scale counts, the limit grows with it:
    // a question needs 600 × 1.2 = 720, so 719 is too narrow, and the toolbar needs 960 × 1.2 =
    // 1152, so 1100 is. Navigation is also refused once 14 × scale passes 21, however wide the
    // pane: 14 × 1.55 is 21.7.
    const QList<Case> cases{
            {"documents at 719", knowledgeDocumentsUseNavigation(719, 1), false},
            {"documents at 720", knowledgeDocumentsUseNavigation(720, 1), true},
            {"documents with 14 at 21", knowledgeDocumentsUseNavigation(2000, 1.5), true},
            {"documents with 14 past 21", knowledgeDocumentsUseNavigation(2000, 1.55), false},
            {"question at 600", knowledgeQuestionOneLine(600, 1), true},
            {"question under 600 × 1.2", knowledgeQuestionOneLine(719, 1.2), false},
            {"toolbar at 960", knowledgeToolbarOneRow(960, 1), true},
            {"toolbar just under", knowledgeToolbarOneRow(959.5, 1), false},
            {"toolbar scaled", knowledgeToolbarOneRow(1100, 1.2), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_DOUBLE_EQ(knowledgeTabItemSize(1), 32);
    // Doubling the text scale does not double the size: it goes from 32 to 39.2, not to 64.
    EXPECT_DOUBLE_EQ(knowledgeTabItemSize(2), 39.2);
}

TEST(KnowledgePaneRules, AQuestionIsKeyedByItsIdElseItsLineElseItsText)
{
    // The three questions share their text, and the first also has a line, so each key shows which
    // field was preferred: the ID before the line, the line before the text. The document path is
    // part of the key, which keeps equal IDs in different documents apart.
    const KnowledgeOpenQuestion withId{.text = "환불은?", .id = "Q-2", .related = {}, .status = {}, .statusText = {}, .line = 7};
    const KnowledgeOpenQuestion withLine{.text = "환불은?", .id = {}, .related = {}, .status = {}, .statusText = {}, .line = 7};
    const KnowledgeOpenQuestion bare{.text = "환불은?", .id = {}, .related = {}, .status = {}, .statusText = {}, .line = {}};
    EXPECT_EQ(knowledgeQuestionAnswerKey("docs/q.md", withId), QStringLiteral("knowledge.question.answer.docs/q.md.Q-2"));
    EXPECT_EQ(knowledgeQuestionAnswerKey("docs/q.md", withLine), QStringLiteral("knowledge.question.answer.docs/q.md.7"));
    EXPECT_EQ(knowledgeQuestionAnswerKey("docs/q.md", bare), QStringLiteral("knowledge.question.answer.docs/q.md.환불은?"));
}

TEST(KnowledgePaneRules, TheBadgeToneFollowsTheStatusAndAMissingStatusIsANeutralLabel)
{
    struct Case {
        std::optional<KnowledgeQuestionStatus> status;
        std::optional<QString> statusText;
        KnowledgeQuestionBadge badge;
    };
    // A status decides both tone and label. Without one, the status text is shown as it stands in
    // a neutral label, and with neither the label is 열림.
    const QList<Case> cases{
            {KnowledgeQuestionStatus::blocked, {}, {true, "danger", "차단"}},
            {KnowledgeQuestionStatus::needsAnswer, {}, {true, "warning", "답 필요"}},
            {KnowledgeQuestionStatus::suggested, {}, {true, "info", "제안 있음"}},
            {{}, QStringLiteral("보류"), {false, "", "보류"}},
            {{}, {}, {false, "", "열림"}},
    };
    for (const Case& c : cases) {
        const KnowledgeOpenQuestion question{.text = "질문", .id = {}, .related = {}, .status = c.status, .statusText = c.statusText, .line = {}};
        EXPECT_EQ(knowledgeQuestionBadge(question), c.badge) << c.badge.label.toStdString();
    }
}

TEST(KnowledgePaneRules, TheAvatarShowsTheFirstGraphemeOrAQuestionMark)
{
    EXPECT_EQ(knowledgeAvatarText(QStringLiteral("결제 서비스")), QStringLiteral("결"));
    EXPECT_EQ(knowledgeAvatarText(QString()), QStringLiteral("?"));
    // The emoji is two code points, a thumb and a skin tone, and four UTF-16 units in a QString.
    // Taking the first QChar would cut it apart, so the split has to follow grapheme boundaries.
    EXPECT_EQ(knowledgeAvatarText(QStringLiteral("👍🏽 팀")), QStringLiteral("👍🏽"));
    // A decomposed syllable is one character to a reader.
    EXPECT_EQ(knowledgeAvatarText(QStringLiteral("결제").normalized(QString::NormalizationForm_D)),
              QStringLiteral("결").normalized(QString::NormalizationForm_D));
}

} // namespace
} // namespace varnel::renewal_app
