/*
 * Pins down how publication data is read from JSON and written into requests. Small builders
 * assemble a valid state, and the tests break one part of it at a time and compare the error
 * message, using the text "(read)" for input that is accepted. The remaining tests cover the
 * document limits of a snapshot, what counts as equal content, which documents may be sent, and
 * how a notice prints.
 */
#include "renewal_app/knowledge/publication/knowledge_publication_notice.h"
#include "renewal_app/knowledge/publication/knowledge_publication_state.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

const std::string kWorkspace(48, 'a');
// 48 characters like the workspace id, all digits or lower-case letters; the rows below break the
// length or the case.
const std::string kKey = std::string(47, '0') + "f";

// Documents are passed in ready made because draft entries carry an id and published ones do not.
Json snapshotJson(Json documents, int redactions = 0)
{
    return Json{{"projectName", "알파"}, {"documents", std::move(documents)}, {"redactions", redactions}};
}

Json draftDocument(const std::string& id, const std::string& title = "개요")
{
    return Json{{"id", id}, {"title", title}, {"content", "본문"}};
}

// The smallest state that can be read: identity and version, without a publication or a draft.
Json baseState()
{
    return Json{{"userId", "u1"}, {"workspaceId", kWorkspace}, {"projectId", "project_id-000001"}, {"version", 2}};
}

// Every optional part is filled in and consistent: an address with its bundle, and a draft with
// its key and expiry. A row that removes or alters one part therefore fails for that part alone.
Json fullState()
{
    Json state = baseState();
    state["publicUrl"] = "https://kb.example.test/desktop/knowledge/" + kKey;
    // The published document has no id, and its redaction count of 1 differs from the draft's 0,
    // so a mix-up of the two snapshots would show.
    state["published"] = snapshotJson(Json::array({Json{{"title", "개요"}, {"content", "본문"}}}), 1);
    state["draftKey"] = kKey;
    state["draftExpiresAt"] = "2026-12-19T12:30:00Z";
    state["draft"] = snapshotJson(Json::array({draftDocument("docs/a.md"), draftDocument("README.md", "소개")}));
    state["updatedAt"] = "2026-12-19T12:00:00Z";
    return state;
}

// Returns the error text, or "(read)" when the state is accepted, so accepted and refused input
// fit in one table. An exception of another type is not caught and fails the test.
QString failureOf(const Json& map)
{
    try {
        KnowledgePublicationState::fromJson(map);
    } catch (const FormatError& error) {
        return error.message();
    }
    return QStringLiteral("(read)");
}

TEST(KnowledgePublicationState, ReadsAWholeState)
{
    const KnowledgePublicationState state = KnowledgePublicationState::fromJson(fullState());
    EXPECT_EQ(state.version, 2);
    EXPECT_EQ(state.publicUrl, QUrl(QString::fromStdString("https://kb.example.test/desktop/knowledge/" + kKey)));
    ASSERT_TRUE(state.published && state.draft);
    EXPECT_EQ(state.published->redactions, 1);
    // A published document without an id is read as having none, whereas the draft's second id
    // below also shows that the order is kept.
    EXPECT_EQ(state.published->documents.at(0).id, std::nullopt);
    EXPECT_EQ(state.draft->documents.at(1).id, u"README.md");
    EXPECT_EQ(state.draftExpiresAt, parseIso(u"2026-12-19T12:30:00Z"));
    EXPECT_EQ(state.draftKey, QString::fromStdString(kKey));
    // Nothing but the identity: no publication, no draft.
    const KnowledgePublicationState bare = KnowledgePublicationState::fromJson(baseState());
    EXPECT_FALSE(bare.publicUrl || bare.published || bare.draftKey || bare.draftExpiresAt || bare.draft);
}

TEST(KnowledgePublicationState, EachBrokenRuleFailsWithItsMessage)
{
    struct Case {
        const char* what;
        // Alters a fresh copy of the full state in place.
        std::function<void(Json&)> change;
        const char* message;
    };
    // This address is accepted as it stands, as its own row shows, so the rows that append a query
    // or fragment fail because of the addition.
    const std::string address = "http://127.0.0.1:8080/desktop/knowledge/" + kKey;
    // The closure keeps its own copy of the text, since the string built in the row is gone by the
    // time the change is applied.
    const auto url = [](std::string text) { return [text](Json& s) { s["publicUrl"] = text; }; };
    const QList<Case> cases{
        {"real version", [](Json& s) { s["version"] = 3.0; }, "Invalid publication identity"},
        {"negative version", [](Json& s) { s["version"] = -1; }, "Invalid publication identity"},
        {"47-digit workspace", [](Json& s) { s["workspaceId"] = std::string(47, 'a'); }, "Invalid publication identity"},
        {"upper-case workspace", [](Json& s) { s["workspaceId"] = std::string(48, 'A'); }, "Invalid publication identity"},
        {"15-character project", [](Json& s) { s["projectId"] = std::string(15, 'p'); }, "Invalid publication identity"},
        {"empty user", [](Json& s) { s["userId"] = ""; }, "Invalid publication identity"},
        {"address not text", [](Json& s) { s["publicUrl"] = 5; }, "Invalid publication URL"},
        {"http on localhost with a port", url("http://localhost:9000/desktop/knowledge/" + kKey), "(read)"},
        {"http on 127.0.0.1 with a port", url(address), "(read)"},
        {"http on another host", url("http://example.test/desktop/knowledge/" + kKey), "Invalid public publication URL"},
        {"query", url(address + "?a=1"), "Invalid public publication URL"},
        {"empty query", url(address + "?"), "Invalid public publication URL"},
        {"fragment", url(address + "#top"), "Invalid public publication URL"},
        {"user information", url("https://me@kb.example.test/desktop/knowledge/" + kKey), "Invalid public publication URL"},
        {"four segments", url("https://kb.example.test/desktop/knowledge/" + kKey + "/x"), "Invalid public publication URL"},
        {"trailing slash", url("https://kb.example.test/desktop/knowledge/" + kKey + "/"), "Invalid public publication URL"},
        {"other first segment", url("https://kb.example.test/web/knowledge/" + kKey), "Invalid public publication URL"},
        {"address without bundle", [](Json& s) { s.erase("published"); }, "Incomplete publication"},
        {"bundle without address", [](Json& s) { s["publicUrl"] = nullptr; }, "Incomplete publication"},
        {"draft key without draft", [](Json& s) { s.erase("draft"); s.erase("draftExpiresAt"); }, "Invalid publication review"},
        {"expiry without draft", [](Json& s) { s.erase("draft"); s.erase("draftKey"); }, "Invalid publication review"},
        {"expiry no date", [](Json& s) { s["draftExpiresAt"] = "tomorrow"; }, "Invalid publication review"},
        {"expiry a number", [](Json& s) { s["draftExpiresAt"] = 1700000000; }, "Invalid publication review"},
        {"upper-case draft key", [](Json& s) { s["draftKey"] = std::string(48, 'F'); }, "Invalid publication review"},
        {"local expiry", [](Json& s) { s["draftExpiresAt"] = "2026-12-19T12:30:00"; }, "(read)"},
        {"updatedAt no date", [](Json& s) { s["updatedAt"] = "yesterday"; }, "Invalid date-time: yesterday"},
        {"updatedAt a number", [](Json& s) { s["updatedAt"] = 12; }, "(read)"},
        {"unknown key", [](Json& s) { s["extra"] = Json::array(); }, "(read)"},
        {"published not object", [](Json& s) { s["published"] = "x"; }, "Invalid publication snapshot"},
        {"blank project name", [](Json& s) { s["draft"]["projectName"] = "  "; }, "Invalid publication snapshot"},
        {"real redactions", [](Json& s) { s["draft"]["redactions"] = 1.5; }, "Invalid publication snapshot"},
        {"duplicate draft ids", [](Json& s) { s["draft"]["documents"][1]["id"] = "docs/a.md"; }, "Invalid publication document"},
        {"draft id unsafe", [](Json& s) { s["draft"]["documents"][1]["id"] = "../a.md"; }, "Invalid publication document"},
        {"draft without id", [](Json& s) { s["draft"]["documents"][1].erase("id"); }, "Invalid publication document"},
        {"blank content", [](Json& s) { s["draft"]["documents"][0]["content"] = " \n"; }, "Invalid publication document"},
        {"published equal titles", [](Json& s) { s["published"]["documents"].push_back(s["published"]["documents"][0]); }, "(read)"},
        {"no documents", [](Json& s) { s["draft"]["documents"] = Json::array(); }, "Invalid publication document count"},
    };
    for (const Case& c : cases) {
        // Rebuilt for each row so that one row's damage does not carry over into the next.
        Json state = fullState();
        c.change(state);
        EXPECT_EQ(failureOf(state), QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(KnowledgePublicationSnapshot, HoldsOneTo512Documents)
{
    // Both limits are tested from each side: 1 and 512 are read, 0 and 513 are refused.
    for (const int count : {0, 1, 512, 513}) {
        Json documents = Json::array();
        // The number in each path keeps the ids distinct; repeated ids would be refused as an
        // invalid document before the count could be judged.
        for (int i = 0; i < count; ++i)
            documents.push_back(draftDocument("docs/d" + std::to_string(i) + ".md"));
        // Stays "(read)" unless reading throws, so the check after the block covers both outcomes.
        QString outcome = QStringLiteral("(read)");
        try {
            EXPECT_EQ(KnowledgePublicationSnapshot::fromJson(snapshotJson(documents), true).documents.size(), count);
        } catch (const FormatError& error) {
            outcome = error.message();
        }
        EXPECT_EQ(outcome, count == 0 || count == 513 ? u"Invalid publication document count" : u"(read)") << count;
    }
}

TEST(KnowledgePublicationSnapshot, SameContentIgnoresIdsButNotOrder)
{
    const auto snapshot = [](Json documents) { return KnowledgePublicationSnapshot::fromJson(snapshotJson(std::move(documents)), true); };
    // The ids differ between a and renamed while titles and contents agree pairwise. Ignoring ids
    // is what allows a draft, whose documents have them, to be compared with a published bundle,
    // whose documents need not.
    const auto a = snapshot(Json::array({draftDocument("a.md", "가"), draftDocument("b.md", "나")}));
    const auto renamed = snapshot(Json::array({draftDocument("x.md", "가"), draftDocument("y.md", "나")}));
    const auto reordered = snapshot(Json::array({draftDocument("b.md", "나"), draftDocument("a.md", "가")}));
    EXPECT_TRUE(a.sameContent(renamed));
    EXPECT_FALSE(a.sameContent(reordered));
    KnowledgePublicationSnapshot masked = a;
    // The documents are untouched, so the difference comes from the redaction count, 0 against 1.
    masked.redactions = 1;
    EXPECT_FALSE(a.sameContent(masked));
}

TEST(KnowledgePublicationDocument, RequestsOnlySafeMarkdownPaths)
{
    // The first valid row is the baseline and each refused row departs from it in one respect: the
    // path, the title or the content. The upper-case extension in docs/A.MD is accepted. The NUL
    // character is joined in as a QChar because it has to sit in the middle of the text.
    const struct {
        std::optional<QString> id;
        QString title;
        QString content;
        bool valid;
    } cases[] = {
        {QStringLiteral("docs/a.md"), QStringLiteral("개요"), QStringLiteral("본문"), true},
        {QStringLiteral("docs/A.MD"), QStringLiteral("개요"), QStringLiteral("본문"), true},
        {std::nullopt, QStringLiteral("개요"), QStringLiteral("본문"), false},
        {QStringLiteral("/docs/a.md"), QStringLiteral("개요"), QStringLiteral("본문"), false},
        {QStringLiteral("docs//a.md"), QStringLiteral("개요"), QStringLiteral("본문"), false},
        {QStringLiteral("docs/../a.md"), QStringLiteral("개요"), QStringLiteral("본문"), false},
        {QStringLiteral("docs\\a.md"), QStringLiteral("개요"), QStringLiteral("본문"), false},
        {QStringLiteral("C:a.md"), QStringLiteral("개요"), QStringLiteral("본문"), false},
        {QStringLiteral("docs/a.txt"), QStringLiteral("개요"), QStringLiteral("본문"), false},
        {QStringLiteral("docs/a.md/"), QStringLiteral("개요"), QStringLiteral("본문"), false},
        {QStringLiteral("docs/a\tb.md"), QStringLiteral("개요"), QStringLiteral("본문"), false},
        {QStringLiteral("docs/a.md"), QStringLiteral("   "), QStringLiteral("본문"), false},
        {QStringLiteral("docs/a.md"), QStringLiteral("개요"), QStringLiteral("본") + QChar(0) + QStringLiteral("문"), false},
    };
    for (const auto& c : cases) {
        // Filling in the fields checks nothing; the rules are applied when toRequest builds the
        // JSON.
        const KnowledgePublicationDocument document{.id = c.id, .title = c.title, .content = c.content};
        if (c.valid) {
            // Comparing the serialised text also catches a surplus field in the request.
            EXPECT_EQ(document.toRequest().dump(), Json({{"id", toStd(*c.id)}, {"title", toStd(c.title)}, {"content", toStd(c.content)}}).dump());
        } else {
            try {
                document.toRequest();
                // Reached when toRequest did not throw. It records a failure without ending the
                // test, so the remaining rows still run.
                ADD_FAILURE() << c.id.value_or(QStringLiteral("(none)")).toStdString();
            } catch (const FormatError& error) {
                EXPECT_EQ(error.message(), u"Invalid publication document");
            }
        }
    }
}

TEST(KnowledgePublicationNotice, PrintsItsTypeAndValue)
{
    // The printed form is the type name, a dot and the value's name, so a changed enumerator name
    // changes this text too.
    EXPECT_EQ(toString(KnowledgePublicationNotice::published), u"KnowledgePublicationNotice.published");
    EXPECT_EQ(toString(KnowledgePublicationNotice::revokeUncertain), u"KnowledgePublicationNotice.revokeUncertain");
}

} // namespace
} // namespace varnel::renewal_app
