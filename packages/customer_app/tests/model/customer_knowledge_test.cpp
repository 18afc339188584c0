/*
 * Checks how a knowledge reply, whose values all arrive as text, is turned into a typed record and
 * when it is refused. The builders nest: single documents go into a list, and the list is
 * serialised into one text member of the reply. A case either overwrites a member of the reply or
 * rebuilds it around other documents, and knowledgeOutcome reports the result as text. The last
 * tests cover empty optional values and the message chosen for an error code.
 */
#include "customer_app/model/customer_knowledge.h"

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"

#include <functional>
#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

// The content holds only spaces and a line feed, so a document built here counts as empty even
// though its text has a length above zero.
Json knowledgeDocument(const char* id, bool published = false)
{
    return Json{{"id", id},          {"title", "제목"},     {"summary", "요약"},
                {"content", "  \n"}, {"outdated", false}, {"published", published}};
}

// A valid reply has exactly these four ids, each once. The first is published, and the staff
// document comes last, at the index the reading test uses for internal().
Json knowledgeDocuments() { return Json::array({knowledgeDocument("overview", true), knowledgeDocument("usage"),
                                                knowledgeDocument("rules"), knowledgeDocument("staff")}); }

// Numbers, flags and even the document list are texts here; documents is JSON inside a JSON
// string. Changing a document therefore means passing another list to this function, since it
// cannot be reached through the finished reply.
Json knowledgeReply(const Json& documents = knowledgeDocuments())
{
    return Json{{"projectId", "p1"},      {"version", "7"},    {"canWrite", "true"}, {"sourceRevisionId", "r3"},
                {"publicUrl", "https://web.example.test/k/p1"}, {"documents", dumpJson(documents).toStdString()}};
}

QString knowledgeOutcome(const Json& reply)
{
    try {
        CustomerKnowledge::fromJson(reply);
        return QStringLiteral("ok");
    } catch (const CustomerTypeError&) {
        return QStringLiteral("type error");
    } catch (const FormatError& error) {
        return error.message();
    }
}

TEST(CustomerKnowledge, ReadsTextValuesIntoTheRecord)
{
    const CustomerKnowledge knowledge = CustomerKnowledge::fromJson(knowledgeReply());
    EXPECT_EQ(knowledge.projectId, QStringLiteral("p1"));
    EXPECT_EQ(knowledge.version, 7);
    EXPECT_TRUE(knowledge.canWrite);
    EXPECT_EQ(knowledge.sourceRevisionId, QStringLiteral("r3"));
    EXPECT_EQ(knowledge.publicUrl, QUrl(QStringLiteral("https://web.example.test/k/p1")));
    // Stops the test on a wrong size, as the lines below index up to 3.
    ASSERT_EQ(knowledge.documents.size(), 4);
    EXPECT_EQ(knowledge.documents[0].id, QStringLiteral("overview"));
    EXPECT_TRUE(knowledge.documents[0].published);
    EXPECT_TRUE(knowledge.documents[0].empty());
    EXPECT_FALSE(knowledge.documents[0].internal());
    // Staff is the internal document, and the same id is refused in the table below when it is
    // marked as published.
    EXPECT_TRUE(knowledge.documents[3].internal());
}

TEST(CustomerKnowledge, EachRuleRefusesTheWholeReply)
{
    const struct {
        const char* name;
        std::function<void(Json&)> change;
        const char* outcome;
    } cases[] = {
        {"canWrite JSON true", [](Json& j) { j["canWrite"] = true; }, "Invalid knowledge response"},
        {"canWrite \"false\"", [](Json& j) { j["canWrite"] = "false"; }, "ok"},
        {"canWrite \"yes\"", [](Json& j) { j["canWrite"] = "yes"; }, "Invalid knowledge response"},
        {"three documents", [](Json& j) { j = knowledgeReply(Json::array({knowledgeDocument("overview"), knowledgeDocument("usage"),
                                                                          knowledgeDocument("rules")})); },
         "Invalid knowledge response"},
        {"rules twice", [](Json& j) { j = knowledgeReply(Json::array({knowledgeDocument("overview"), knowledgeDocument("rules"),
                                                                      knowledgeDocument("rules"), knowledgeDocument("staff")})); },
         "Invalid knowledge response"},
        {"staff published", [](Json& j) { j = knowledgeReply(Json::array({knowledgeDocument("overview"), knowledgeDocument("usage"),
                                                                          knowledgeDocument("rules"), knowledgeDocument("staff", true)})); },
         "Invalid knowledge document"},
        {"unknown document", [](Json& j) { j = knowledgeReply(Json::array({knowledgeDocument("faq")})); }, "Invalid knowledge document"},
        {"documents not a list", [](Json& j) { j["documents"] = "{}"; }, "Invalid knowledge response"},
        {"documents not JSON", [](Json& j) { j["documents"] = "[{"; }, "Invalid knowledge response"},
        {"document not an object", [](Json& j) { j["documents"] = "[1,2,3,4]"; }, "type error"},
        {"http public host", [](Json& j) { j["publicUrl"] = "http://example.com/k"; }, "Invalid knowledge response"},
        {"http localhost", [](Json& j) { j["publicUrl"] = "http://localhost:8082/k"; }, "ok"},
        {"http 127.0.0.1", [](Json& j) { j["publicUrl"] = "http://127.0.0.1/k"; }, "ok"},
        {"user information", [](Json& j) { j["publicUrl"] = "https://me@web.example.test/k"; }, "Invalid knowledge response"},
        {"relative address", [](Json& j) { j["publicUrl"] = "/k/p1"; }, "Invalid knowledge response"},
        {"empty project id", [](Json& j) { j["projectId"] = ""; }, "Invalid knowledge response"},
        {"version abc", [](Json& j) { j["version"] = "abc"; }, "Invalid number: abc"},
        {"version -1", [](Json& j) { j["version"] = "-1"; }, "Invalid knowledge response"},
        {"version as integer", [](Json& j) { j["version"] = 7; }, "type error"},
        // The documents are read before anything else, so their fault is the one reported.
        {"bad version and bad document", [](Json& j) { j = knowledgeReply(Json::array({knowledgeDocument("faq")})); j["version"] = "-1"; },
         "Invalid knowledge document"},
    };
    for (const auto& c : cases) {
        Json reply = knowledgeReply();
        c.change(reply);
        EXPECT_EQ(knowledgeOutcome(reply), QString::fromUtf8(c.outcome)) << c.name;
    }
}

TEST(CustomerKnowledge, EmptyTextsMeanNone)
{
    // For the address and the source revision an empty text means no value, and both become
    // nullopt. That leniency does not extend to projectId, where an empty text refuses the reply.
    Json reply = knowledgeReply();
    reply["publicUrl"] = "";
    reply["sourceRevisionId"] = "";
    reply["canWrite"] = "false";
    const CustomerKnowledge knowledge = CustomerKnowledge::fromJson(reply);
    EXPECT_EQ(knowledge.publicUrl, std::nullopt);
    EXPECT_EQ(knowledge.sourceRevisionId, std::nullopt);
    EXPECT_FALSE(knowledge.canWrite);
}

TEST(CustomerKnowledge, ExceptionShowsItsCodesMessage)
{
    // A known code selects its own message; here it tells the user to copy the text and reopen the
    // document. The second code has no message of its own and gets the general one.
    EXPECT_EQ(CustomerKnowledgeException(QStringLiteral("knowledge_conflict")).message(),
              QStringLiteral("다른 곳에서 문서가 변경됐어요. 내용을 복사해 두고 다시 열어 주세요."));
    EXPECT_EQ(CustomerKnowledgeException(QStringLiteral("knowledge_other")).message(),
              QStringLiteral("문서를 처리하지 못했어요. 잠시 후 다시 시도해 주세요."));
}

} // namespace
} // namespace varnel::customer_app
