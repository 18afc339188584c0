/*
 * Checks that publication data is validated at both ends: KnowledgePublicationState::fromJson on
 * the way in and KnowledgePublicationDocument::toRequest on the way out. The reading tests start
 * from one valid JSON object, goodState, and spoil a single field at a time, so a FormatError can
 * be put down to that field. The sending test compares the whole request for a good document, then
 * expects the same error for bad ids and blank text.
 */
#include "renewal_app/knowledge/knowledge_publication_port.h"
#include "renewal_app/knowledge/knowledge_publication_state.h"

#include "base/failures.h"

#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

// Returns a new object on each call, so a test may change its copy freely. The null draftKey is
// valid here and is read as nullopt.
Json goodState()
{
    return Json{{"userId", "u1"},       {"workspaceId", "w1"}, {"projectId", "p1"},
                {"version", 2},         {"published", true},   {"publicUrl", "https://example.test/k/p1"},
                {"draftKey", nullptr},  {"documents", Json::array({Json{{"id", "overview"}, {"title", "개요"}, {"content", "본문"}}})}};
}

TEST(KnowledgePublicationState, ReadsAWholeState)
{
    const KnowledgePublicationState state = KnowledgePublicationState::fromJson(goodState());
    EXPECT_EQ(state.userId, u"u1");
    EXPECT_EQ(state.version, 2);
    EXPECT_TRUE(state.published);
    EXPECT_EQ(state.publicUrl, QUrl(QStringLiteral("https://example.test/k/p1")));
    EXPECT_EQ(state.draftKey, std::nullopt);
    EXPECT_EQ(state.drafts, (QList<KnowledgePublicationDraft>{{"overview", "개요", "본문"}}));
}

TEST(KnowledgePublicationState, RefusesEachBrokenField)
{
    struct Case {
        const char* field;
        Json value;
    };
    // The values cover wrong types as well as right types with bad content: a negative version, an
    // empty user id, a URL without a host, and a document that lacks its title and content.
    const QList<Case> cases{
        {"userId", ""},           {"workspaceId", 5},          {"projectId", nullptr},
        {"version", -1},          {"version", "2"},            {"published", "yes"},
        {"publicUrl", "javascript:alert(1)"}, {"publicUrl", "https://"}, {"draftKey", 3},
        {"documents", Json::object()}, {"documents", Json::array({Json{{"id", "x"}}})}, {"documents", Json::array({"text"})},
    };
    for (const Case& c : cases) {
        Json broken = goodState();
        broken[c.field] = c.value;
        EXPECT_THROW(KnowledgePublicationState::fromJson(broken), FormatError) << c.field << " " << c.value.dump();
    }
    // An absent key must be refused just like a wrong value, and so must a root that is not an
    // object.
    Json missing = goodState();
    missing.erase("version");
    EXPECT_THROW(KnowledgePublicationState::fromJson(missing), FormatError);
    EXPECT_THROW(KnowledgePublicationState::fromJson(Json::array()), FormatError);
}

TEST(KnowledgePublicationDocument, SendsOnlyPlainIdsWithText)
{
    EXPECT_EQ((KnowledgePublicationDocument{"usage", "사용법", "본문"}).toRequest(),
              (Json{{"id", "usage"}, {"title", "사용법"}, {"content", "본문"}}));
    // An id with a path separator, a leading dot, a double dot or a leading space is refused, as
    // is the empty one.
    for (const char* id : {"", "../x", "a/b", ".hidden", "a..b", " usage"})
        EXPECT_THROW((KnowledgePublicationDocument{id, "t", "본문"}).toRequest(), FormatError) << id;
    // Text made only of white space counts as no text, although the string is not empty.
    EXPECT_THROW((KnowledgePublicationDocument{"usage", "t", "  \n"}).toRequest(), FormatError);
}

} // namespace
} // namespace varnel::renewal_app
