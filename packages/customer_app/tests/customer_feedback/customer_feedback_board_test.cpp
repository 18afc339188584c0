/*
 * Drives the feedback board against the fake service and checks paging, filters, votes, comments,
 * filing and failed loads. A test seeds issues, shows the board, calls one of its actions and then
 * settles, because the actions only start their requests. The checks look at both the board's
 * state and the bodies of the requests it sent. Delayed answers, released by tick, show what
 * happens when a load is overtaken or the board goes away.
 */
#include "customer_app/customer_feedback/customer_feedback_board.h"

#include "base/async.h"
#include "customer_app/tests/customer_feedback/customer_feedback_fixture.h"

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;

class CustomerFeedbackBoardTest : public CustomerFeedbackFixture {};

TEST_F(CustomerFeedbackBoardTest, ThePagerMovesByThirtyAndAFilterReturnsToTheFirstPage)
{
    // 95 issues fill three pages of 30 and leave 5 for a fourth, so there is still a next page
    // after two steps forward.
    seedIssues(95);
    showBoard(customerId);
    ASSERT_EQ(board->issues().size(), 30);
    EXPECT_EQ(board->pageNumber(), 1);
    EXPECT_TRUE(board->hasMore());
    board->previousPage();
    settle();
    EXPECT_EQ(sent("list").size(), 1) << "no earlier page than the first";

    board->nextPage();
    settle();
    board->nextPage();
    settle();
    // Two steps of 30 give offset 60, and 60 / 30 + 1 is page 3.
    EXPECT_EQ(board->offset(), 60);
    EXPECT_EQ(board->pageNumber(), 3);
    EXPECT_EQ(sent("list").last()["offset"], 60);

    board->searchText()->setText(QStringLiteral("  이슈 1 "));
    // Choosing a kind reloads from offset 0, since the old offset belongs to another result set.
    // The search text goes along with it, trimmed.
    board->chooseKind(QStringLiteral("bug"));
    settle();
    EXPECT_EQ(board->offset(), 0);
    EXPECT_EQ(board->pageNumber(), 1);
    EXPECT_EQ(sent("list").last(), (Json{{"kind", "bug"}, {"status", ""}, {"search", "이슈 1"}, {"mine", false}, {"newest", false},
                                          {"offset", 0}}));
    for (const CustomerFeedbackIssue& issue : board->issues())
        EXPECT_EQ(issue.kind, u"bug");
}

TEST_F(CustomerFeedbackBoardTest, AVoteOnAVotedIssueTakesItBackAndTheListShowsIt)
{
    seedIssues(1, Json{{"votes", 2}});
    showBoard(customerId);
    // The second argument is the current vote state and the request carries its opposite: false
    // sends enabled true, and the count goes from 2 to 3.
    board->vote(1, false);
    settle();
    EXPECT_EQ(sent("vote").last(), (Json{{"issueId", 1}, {"enabled", true}}));
    ASSERT_TRUE(board->issues().first().voted);
    EXPECT_EQ(board->issues().first().votes, 3);

    // Passes the state the board now shows, which is true, so this request sends enabled false and
    // takes the vote back.
    board->vote(1, board->issues().first().voted);
    settle();
    EXPECT_EQ(sent("vote").last(), (Json{{"issueId", 1}, {"enabled", false}}));
    EXPECT_FALSE(board->issues().first().voted);
    EXPECT_FALSE(board->busy());
}

TEST_F(CustomerFeedbackBoardTest, MoreCommentsAsksFromTheLoadedCountAndAppends)
{
    Json comments = Json::array();
    // 35 comments make one full load of 30 and a rest of 5.
    for (int i = 0; i < 35; ++i)
        comments.push_back(Json{{"authorEmail", "customer@example.test"}, {"body", toStd(QStringLiteral("댓글 %1").arg(i))}});
    seedIssues(1, Json{{"comments", comments}});
    showBoard(customerId);
    board->openIssueById(1);
    settle();
    ASSERT_TRUE(board->onIssue());
    ASSERT_EQ(board->comments().size(), 30);
    EXPECT_TRUE(board->hasMore());
    EXPECT_EQ(sent("detail").last(), (Json{{"issueId", 1}, {"commentOffset", 0}}));

    board->moreComments();
    settle();
    // The offset is the number of comments already loaded. "댓글 0" still being first shows that the
    // rest was appended and did not replace them.
    EXPECT_EQ(sent("detail").last(), (Json{{"issueId", 1}, {"commentOffset", 30}}));
    ASSERT_EQ(board->comments().size(), 35);
    EXPECT_EQ(board->comments().first().body, u"댓글 0");
    EXPECT_EQ(board->comments().last().body, u"댓글 34");
    EXPECT_FALSE(board->hasMore());
}

TEST_F(CustomerFeedbackBoardTest, ACommentIsSentTrimmedABlankOneNotAtAllAndAFailedOneStaysInItsField)
{
    seedIssues(1);
    showBoard(customerId);
    board->openIssueById(1);
    settle();

    // Only white space, so nothing is left after trimming and no request is sent.
    board->commentText()->setText(QStringLiteral(" \n  "));
    board->sendComment();
    settle();
    EXPECT_TRUE(sent("comment").isEmpty());

    board->commentText()->setText(QStringLiteral("  저도 겪었어요 "));
    fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("comment"), {.status = 500});
    board->sendComment();
    settle();
    EXPECT_EQ(board->failureText(), QStringLiteral("저장하지 못했습니다. 연결과 권한을 확인하고 다시 시도해 주세요."));
    // The field keeps the text exactly as typed, outer spaces included, so the user can send it
    // again. Trimming applies to the request only.
    EXPECT_EQ(board->commentText()->text(), QStringLiteral("  저도 겪었어요 "));
    EXPECT_FALSE(board->busy());

    // Sends the same field again without retyping. Only this success clears the field and the
    // failure text.
    board->sendComment();
    settle();
    EXPECT_EQ(sent("comment").last(), (Json{{"issueId", 1}, {"body", "저도 겪었어요"}}));
    EXPECT_TRUE(board->commentText()->text().isEmpty());
    EXPECT_FALSE(board->failureText());
    ASSERT_EQ(board->comments().size(), 1);
    EXPECT_EQ(board->comments().first().body, u"저도 겪었어요");
    EXPECT_EQ(sent("detail").last()["commentOffset"], 0) << "a change reloads the comments from the start";
}

TEST_F(CustomerFeedbackBoardTest, TheAdministratorFlagFollowsEachAnswer)
{
    seedIssues(1);
    showBoard(customerId);
    EXPECT_FALSE(board->isAdmin());
    // Puts the same account again with another plan while the board is open. The board learns of
    // it from the next answer, here the detail of issue 1.
    fake->putAccount(Json{{"email", kCustomer}, {"displayName", "고객"}, {"plan", "admin"}});
    board->openIssueById(1);
    settle();
    EXPECT_TRUE(board->isAdmin());
    board->chooseStatus(QStringLiteral("planned"));
    settle();
    EXPECT_EQ(board->openIssue()->status, u"planned");
    // Takes the plan back. The flag drops with the list answer that backToList brings.
    fake->putAccount(Json{{"email", kCustomer}, {"displayName", "고객"}, {"plan", "free"}});
    board->backToList();
    settle();
    EXPECT_FALSE(board->isAdmin());
    EXPECT_FALSE(board->onIssue());
}

TEST_F(CustomerFeedbackBoardTest, AFailedOrUndecodableLoadKeepsWhatWasShown)
{
    seedIssues(2);
    showBoard(customerId);
    ASSERT_EQ(board->issues().size(), 2);
    // Three ways to fail: an error status, an items text that does not parse, and one that parses
    // but holds an issue without an id. The last answer says isAdmin "true", yet the board stays
    // without the flag, so nothing of an answer is applied unless all of it decodes.
    const struct {
        const char* name;
        fake_service::FakeInjection injection;
    } cases[] = {{"status 500", {.status = 500}},
                 {"items no JSON", {.status = 200, .body = R"({"isAdmin":"false","hasMore":"false","items":"[{"})"}},
                 {"an issue without id", {.status = 200, .body = R"({"isAdmin":"true","hasMore":"true","items":"[{\"title\":\"x\"}]"})"}}};
    // The rows share one board, so the two issues have to survive each failure in turn.
    for (const auto& c : cases) {
        fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("list"), c.injection);
        board->reload();
        settle();
        EXPECT_EQ(board->failureText(), QStringLiteral("불러오지 못했습니다. 다시 시도해 주세요.")) << c.name;
        EXPECT_EQ(board->issues().size(), 2) << c.name;
        EXPECT_FALSE(board->isAdmin()) << c.name;
        EXPECT_FALSE(board->busy()) << c.name;
    }
}

TEST_F(CustomerFeedbackBoardTest, AnEmptyListWithAFailureShowsNoEmptyBoardText)
{
    showBoard(customerId);
    EXPECT_TRUE(board->showsEmptyText());
    // After a failed load an empty list does not mean that there are no issues, so the failure is
    // shown in place of the empty text.
    fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("list"), {.status = 503});
    board->reload();
    settle();
    EXPECT_TRUE(board->hasFailure());
    EXPECT_FALSE(board->showsEmptyText());
}

TEST_F(CustomerFeedbackBoardTest, AnAnswerOvertakenByANewerLoadOrTheBoardLeavingChangesNothing)
{
    seedIssues(3);
    showBoard(customerId);
    fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("list"), {.delay = 5s});
    board->reload();
    settle(0);
    // Opens issue 2 while the list answer is still held, which makes the list load the older of
    // the two.
    detach(board->load(2), QStringLiteral("a newer load"));
    settle();
    ASSERT_TRUE(board->onIssue());
    tick(5s);
    EXPECT_TRUE(board->onIssue()) << "the older list answer came after the detail";
    EXPECT_EQ(board->openIssue()->id, 2);
    EXPECT_FALSE(board->busy());

    fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("detail"), {.delay = 5s});
    board->reload();
    settle();
    const quint64 before = board->loadGeneration();
    // Hiding the board raises the load generation, so the held detail answer counts as overtaken:
    // it opens no issue and leaves busy off.
    board->setShown(false);
    EXPECT_GT(board->loadGeneration(), before);
    tick(5s);
    EXPECT_FALSE(board->onIssue());
    EXPECT_FALSE(board->busy());

    // An answer that finds the board gone altogether touches nothing.
    board->setShown(true);
    settle();
    fake->injectNext(QStringLiteral("customerFeedback"), QStringLiteral("list"), {.delay = 5s});
    board->reload();
    settle();
    // Destroys the board with its request still open. There is nothing left to compare, so the
    // test passes by getting through the late answer.
    board.reset();
    tick(5s);
}

TEST_F(CustomerFeedbackBoardTest, AFiledIssueClearsTheCommentAndOpensThatIssue)
{
    seedIssues(2);
    QStringList kinds;
    showBoard(customerId, [&kinds](QString kind) -> QCoro::Task<std::optional<qint64>> {
        kinds.append(kind);
        // The kind is appended first, so the size is 1 on the first call, which reports issue 2 as
        // filed. Later calls return nothing, like a cancelled form.
        co_return kinds.size() == 1 ? std::optional<qint64>(2) : std::nullopt;
    });
    board->commentText()->setText(QStringLiteral("쓰던 글"));
    board->file(QStringLiteral("improvement"));
    settle();
    EXPECT_EQ(kinds, QStringList{QStringLiteral("improvement")});
    ASSERT_TRUE(board->onIssue());
    EXPECT_EQ(board->openIssue()->id, 2);
    // The draft was written before another issue was opened, so it is cleared and cannot be sent
    // to the wrong one.
    EXPECT_TRUE(board->commentText()->text().isEmpty());

    board->commentText()->setText(QStringLiteral("남는 글"));
    board->file(QStringLiteral("bug"));
    settle();
    EXPECT_EQ(board->commentText()->text(), QStringLiteral("남는 글")) << "a cancelled form changes nothing";
}

TEST(CustomerFeedbackIssue, TextsOfTheBoard)
{
    CustomerFeedbackIssue issue;
    issue.id = 7;
    issue.title = QStringLiteral("로그인 오류");
    EXPECT_EQ(feedbackHeading(issue), QStringLiteral("#7  로그인 오류"));
    EXPECT_EQ(feedbackKindLabel(QStringLiteral("bug")), QStringLiteral("🐞 버그"));
    // A kind without a label of its own gets the improvement label, while an unknown status below
    // gets no label at all.
    EXPECT_EQ(feedbackKindLabel(QStringLiteral("other")), QStringLiteral("🌱 개선 제안"));
    EXPECT_EQ(feedbackStatusLabel(QStringLiteral("inProgress")), QStringLiteral("개발 중"));
    EXPECT_EQ(feedbackStatusLabel(QStringLiteral("closed")), std::nullopt);
    EXPECT_EQ(feedbackByline(QStringLiteral("고객"), QStringLiteral("2026-03-04T05:06:07Z")), QStringLiteral("고객 · 2026-03-04"));
    // A text shorter than a full date is returned as it is.
    EXPECT_EQ(feedbackDate(QStringLiteral("2026-03")), QStringLiteral("2026-03"));
    EXPECT_EQ(feedbackPageNumber(0), 1);
    // Whole division rounds down: 59 / 30 is 1, plus 1 gives page 2, and 60 is the first offset of
    // page 3.
    EXPECT_EQ(feedbackPageNumber(59), 2);
    EXPECT_EQ(feedbackPageNumber(60), 3);
    // Flags arrive as text; nothing but "true" is true.
    const struct {
        Json value;
        // Even the JSON boolean true in the second row reads as false, and so does a different
        // case.
        bool flag;
    } flags[] = {{"true", true}, {true, false}, {"TRUE", false}, {"1", false}, {nullptr, false}};
    for (const auto& f : flags)
        EXPECT_EQ(feedbackFlag(Json{{"hasMore", f.value}}, "hasMore"), f.flag) << f.value.dump();
}

} // namespace
} // namespace varnel::customer_app::testing
