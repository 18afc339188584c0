/*
 * Checks the texts and flags that the remote area shows for refused calls, failed calls, failed
 * turns, session states and the turns left today. Most tests are tables that pair an input with a
 * whole expected notice, so title, message and both flags are compared together. The rows are
 * plain values without a controller, a service or a clock, so their order does not matter. The
 * loops use EXPECT with a label for the row, so one wrong text does not hide the others. The last
 * test covers the equality of notices that the tables rely on.
 */
#include "customer_app/remote/customer_remote_copy.h"

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"

#include <gtest/gtest.h>

namespace varnel::customer_app {
namespace {

// Builds an expected notice from UTF-8 literals. The two flags are positional and easily swapped:
// a single true offers a restart, while false, true marks work in progress.
CustomerRemoteNotice notice(const char* title, const char* message, bool canRestart = false, bool working = false)
{
    return CustomerRemoteNotice{QString::fromUtf8(title), QString::fromUtf8(message), canRestart, working};
}

// The fallback notice, shared by the tables for refusal codes and for failed calls.
const char* const generalTitle = "요청을 처리하지 못했어요";
const char* const generalMessage = "잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.";

// Codes are matched with their case: REMOTE_UNAVAILABLE has its own text, while the lower-case
// remote_unavailable in the last row counts as unknown and gets the general notice. Only the two
// codes for a session that is required or not found offer a restart.
TEST(CustomerRemoteCopy, EveryRefusalCodeHasItsNoticeAndAnUnknownOneTheGeneralNotice)
{
    struct Row {
        const char* code;
        CustomerRemoteNotice expected;
    };
    const Row rows[] = {
        {"REMOTE_UNAVAILABLE", notice("지금은 풀스택 앱을 쓸 수 없어요", "잠시 후 다시 확인해 주세요. 만든 앱은 그대로 남아 있어요.")},
        {"HOST_UNAVAILABLE", notice("지금은 점검 중이에요", "작업 공간을 점검하고 있어요. 잠시 후 다시 시도해 주세요.")},
        {"TURN_IN_PROGRESS", notice("진행 중인 수정이 있어요", "한 번에 한 가지씩 고쳐요. 지금 요청이 끝나면 다시 보내 주세요.")},
        {"REMOTE_DAILY_LIMIT",
         notice("오늘 쓸 수 있는 횟수를 다 썼어요", "내일 다시 요청할 수 있어요. 만든 앱과 미리보기는 그대로 쓸 수 있어요.")},
        {"ai_credit_limit",
         notice("이번 달 사용 한도에 도달했어요", "이번 달에 쓸 수 있는 AI 사용량을 다 썼어요. 다음 달에 다시 요청할 수 있어요.")},
        {"ai_company_limit",
         notice("지금은 새 요청을 받을 수 없어요", "서비스 전체 AI 사용량이 한도에 닿았어요. 잠시 후 다시 시도해 주세요.")},
        {"REMOTE_PROJECT_LIMIT", notice("만들 수 있는 앱 수를 다 채웠어요", "쓰지 않는 풀스택 앱을 지우면 새로 만들 수 있어요.")},
        {"REMOTE_SESSION_LIMIT",
         notice("다른 앱의 작업 공간이 켜져 있어요",
                "작업 공간은 한 번에 하나만 켤 수 있어요. 켜져 있는 앱에서 작업 공간을 끈 뒤 다시 열어 주세요.")},
        {"REMOTE_SESSION_REQUIRED", notice("작업 공간이 꺼져 있어요", "다시 켠 뒤 요청해 주세요.", true)},
        {"REMOTE_PROJECT_NOT_READY", notice("앱이 아직 준비되지 않았어요", "앱을 만드는 중이거나 만들지 못했어요. 잠시 후 다시 확인해 주세요.")},
        {"REMOTE_PROJECT_NOT_FOUND", notice("앱을 찾지 못했어요", "이미 지운 앱일 수 있어요. 내 앱에서 다시 확인해 주세요.")},
        {"REMOTE_TURN_NOT_FOUND", notice("요청을 찾지 못했어요", "이미 끝났거나 지운 요청이에요. 목록을 새로 불러왔어요.")},
        {"REMOTE_SESSION_NOT_FOUND", notice("작업 공간을 찾지 못했어요", "다시 켜면 이어서 쓸 수 있어요.", true)},
        {"REMOTE_COMMIT_NOT_FOUND", notice("되돌릴 시점을 찾지 못했어요", "변경 기록을 새로 불러온 뒤 다시 골라 주세요.")},
        {"PROJECT_NAME_MISMATCH", notice("앱 이름이 일치하지 않아요", "지우려는 앱의 이름을 그대로 적어 주세요.")},
        {"remote_unavailable", notice(generalTitle, generalMessage)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CustomerRemoteCopy::refusal(QString::fromLatin1(row.code)), row.expected) << row.code;
}

TEST(CustomerRemoteCopy, FailuresOfCallsByTheirClass)
{
    struct Row {
        const char* what;
        // Holding the error as a pointer lets one table carry unrelated exception types without
        // losing the type that the notice is chosen by.
        std::exception_ptr error;
        CustomerRemoteNotice expected;
    };
    // Expected for a time-out, a network error and an aborted request alike: none of the three
    // brought an answer from the service.
    const CustomerRemoteNotice connection =
        notice("서비스에 연결하지 못했어요", "인터넷 연결을 확인하고 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.");
    // A refusal keeps the notice of its code. Among the HTTP statuses 401 and 403 share one text
    // and 429 has its own, while 500 gets the general notice, as do a malformed reply and an
    // exception of a foreign type.
    const Row rows[] = {
        {"a refusal", std::make_exception_ptr(CustomerRemoteException(QStringLiteral("REMOTE_SESSION_REQUIRED"))),
         notice("작업 공간이 꺼져 있어요", "다시 켠 뒤 요청해 주세요.", true)},
        {"HTTP 401", std::make_exception_ptr(CustomerApiException(401)), notice("계정을 다시 확인해야 해요", "설정에서 다시 로그인해 주세요.")},
        {"HTTP 403", std::make_exception_ptr(CustomerApiException(403)), notice("계정을 다시 확인해야 해요", "설정에서 다시 로그인해 주세요.")},
        {"HTTP 429", std::make_exception_ptr(CustomerApiException(429)), notice("요청이 많아 잠시 쉬고 있어요", "잠시 후 다시 시도해 주세요.")},
        {"HTTP 500", std::make_exception_ptr(CustomerApiException(500)), notice(generalTitle, generalMessage)},
        {"a time-out", std::make_exception_ptr(CustomerRequestTimeout(std::chrono::seconds(30))), connection},
        {"a connection failure", std::make_exception_ptr(CustomerNetworkError(QStringLiteral("Connection refused"))), connection},
        {"an aborted request", std::make_exception_ptr(CustomerRequestAborted()), connection},
        {"a malformed reply", std::make_exception_ptr(FormatError(QStringLiteral("Invalid API response"))), notice(generalTitle, generalMessage)},
        {"anything else", std::make_exception_ptr(std::runtime_error("boom")), notice(generalTitle, generalMessage)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CustomerRemoteCopy::failure(row.error), row.expected) << row.what;
}

TEST(CustomerRemoteCopy, TurnFailuresByCodeAndKind)
{
    struct Row {
        // Empty for a turn that failed without naming a code; the kind alone then decides the
        // text.
        std::optional<QString> code;
        const char* kind;
        const char* line;
        CustomerRemoteNotice expected;
    };
    // The title depends only on whether the turn was creating the app. Chat and revert turns share
    // the other title.
    const auto failed = [](const char* kind, const char* line) {
        return notice(QString::fromLatin1(kind) == u"create" ? "앱을 만들지 못했어요" : "요청을 끝내지 못했어요", line);
    };
    const char* const hostLost = "작업 공간과 연결이 끊겨 끝내지 못했어요. 잠시 후 다시 요청해 주세요.";
    // The two usage limits bring titles of their own, whatever the kind: the company limit is
    // tested on a create turn and still does not get the title for a failed creation.
    const char* const credit = "이번 달에 쓸 수 있는 AI 사용량을 다 썼어요. 다음 달에 다시 요청할 수 있어요.";
    const char* const company = "서비스 전체 AI 사용량이 한도에 닿았어요. 잠시 후 다시 시도해 주세요.";
    // A code with a text of its own wins over the kind. GENERATION_FAILED has none, so it reads
    // like a missing code: a create turn gets the line about creating the app, while revert and
    // chat turns get the one about the request.
    const Row rows[] = {
        {QStringLiteral("HOST_LOST"), "chat", hostLost, failed("chat", hostLost)},
        {QStringLiteral("HOST_UNAVAILABLE"), "create", hostLost, failed("create", hostLost)},
        {QStringLiteral("REMOTE_SESSION_LOST"), "chat", "작업 공간이 꺼져 끝내지 못했어요. 다시 켠 뒤 요청해 주세요.",
         failed("chat", "작업 공간이 꺼져 끝내지 못했어요. 다시 켠 뒤 요청해 주세요.")},
        {QStringLiteral("TURN_TIMEOUT"), "revert", "요청이 너무 오래 걸려 멈췄어요. 더 작게 나눠 다시 요청해 주세요.",
         failed("revert", "요청이 너무 오래 걸려 멈췄어요. 더 작게 나눠 다시 요청해 주세요.")},
        {QStringLiteral("ai_credit_limit"), "chat", credit, notice("이번 달 사용 한도에 도달했어요", credit)},
        {QStringLiteral("ai_company_limit"), "create", company, notice("지금은 새 요청을 받을 수 없어요", company)},
        {QStringLiteral("GENERATION_FAILED"), "create", "앱을 만들지 못했어요. 잠시 후 다시 시도해 주세요.",
         failed("create", "앱을 만들지 못했어요. 잠시 후 다시 시도해 주세요.")},
        {std::nullopt, "create", "앱을 만들지 못했어요. 잠시 후 다시 시도해 주세요.",
         failed("create", "앱을 만들지 못했어요. 잠시 후 다시 시도해 주세요.")},
        {QStringLiteral("GENERATION_FAILED"), "revert", "요청을 끝내지 못했어요. 잠시 후 다시 요청해 주세요.",
         failed("revert", "요청을 끝내지 못했어요. 잠시 후 다시 요청해 주세요.")},
        {std::nullopt, "chat", "요청을 끝내지 못했어요. 잠시 후 다시 요청해 주세요.",
         failed("chat", "요청을 끝내지 못했어요. 잠시 후 다시 요청해 주세요.")},
    };
    for (const Row& row : rows) {
        // One turn feeds both calls. turnFailure() gives the bare line and turnFailed() the notice
        // whose message is that same line, so the two cannot drift apart unnoticed.
        const CustomerRemoteTurn turn{.kind = QString::fromLatin1(row.kind), .state = QStringLiteral("failed"), .errorCode = row.code};
        EXPECT_EQ(CustomerRemoteCopy::turnFailure(turn), QString::fromUtf8(row.line)) << row.code.value_or("none").toStdString() << row.kind;
        EXPECT_EQ(CustomerRemoteCopy::turnFailed(turn), row.expected) << row.code.value_or("none").toStdString() << row.kind;
    }
}

TEST(CustomerRemoteCopy, SessionNoticesTestTheWaitCodeBeforeTheState)
{
    struct Row {
        const char* what;
        std::optional<CustomerRemoteSession> session;
        bool waking;
        std::optional<CustomerRemoteNotice> expected;
    };
    // Only the state, the wait code and the queue position vary between rows; the ids are fixed
    // because the notice does not show them.
    const auto session = [](const char* state, std::optional<QString> waitCode = std::nullopt,
                            std::optional<qint64> position = std::nullopt) {
        return std::optional<CustomerRemoteSession>(CustomerRemoteSession{
            .id = QStringLiteral("s"), .projectId = QStringLiteral("p"), .state = QString::fromLatin1(state), .waitCode = waitCode,
            .queuePosition = position});
    };
    // Expected both when there is no session yet and when one has been requested without a wait
    // code.
    const CustomerRemoteNotice starting = notice("작업 공간을 켜는 중이에요", "1~2분쯤 걸려요. 준비되면 미리보기가 열려요.", false, true);
    // The maintenance row is ready and would show nothing without its wait code, and the row
    // queued third is waking yet gets the queue text. The waking flag changes the text only while
    // the session is being provisioned: the ready and suspended rows set it too and keep their own
    // results. A queue without a position leaves the number out of the message.
    const Row rows[] = {
        {"no session", std::nullopt, false, starting},
        {"in maintenance", session("ready", QStringLiteral("HOST_UNAVAILABLE")), false,
         notice("지금은 점검 중이에요", "작업 공간을 점검하고 있어요. 끝나면 자동으로 이어져요.", false, true)},
        {"queued third", session("provisioning", QStringLiteral("CAPACITY_FULL"), 3), true,
         notice("지금은 자리가 없어요", "대기 순번 3번이에요. 자리가 나면 자동으로 켜져요.", false, true)},
        {"queued", session("requested", QStringLiteral("CAPACITY_FULL")), false,
         notice("지금은 자리가 없어요", "자리가 나면 자동으로 켜져요.", false, true)},
        {"ready", session("ready"), true, std::nullopt},
        {"waking", session("provisioning"), true,
         notice("작업 공간을 깨우는 중이에요", "잠시 쉬던 작업 공간을 다시 켜고 있어요. 1분쯤 걸려요.", false, true)},
        {"starting", session("requested"), false, starting},
        {"suspended", session("suspended"), true,
         notice("작업 공간이 쉬고 있어요", "한동안 쓰지 않아 잠시 꺼 두었어요. 다시 켜면 이어서 쓸 수 있어요.", true)},
        {"failed", session("failed"), false, notice("작업 공간을 켜지 못했어요", "잠시 후 다시 켜 주세요. 만든 앱은 그대로 남아 있어요.", true)},
        {"stopped", session("stopped"), false, notice("작업 공간이 꺼져 있어요", "다시 켜면 미리보기가 열려요.", true)},
        {"stopping", session("stopping"), false, notice("작업 공간이 꺼져 있어요", "다시 켜면 미리보기가 열려요.", true)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CustomerRemoteCopy::session(row.session, row.waking), row.expected) << row.what;
}

TEST(CustomerRemoteCopy, TurnsLeft)
{
    EXPECT_EQ(CustomerRemoteCopy::turnsLeft(0), u"오늘 쓸 수 있는 횟수를 다 썼어요");
    // A count below zero reads as none left, not as a negative number in the sentence.
    EXPECT_EQ(CustomerRemoteCopy::turnsLeft(-1), u"오늘 쓸 수 있는 횟수를 다 썼어요");
    EXPECT_EQ(CustomerRemoteCopy::turnsLeft(2), u"오늘 2번 더 요청할 수 있어요");
}

TEST(CustomerRemoteCopy, NoticesCompareByEveryFieldAndPrintTheirTitle)
{
    const CustomerRemoteNotice base = notice("제목", "설명");
    EXPECT_EQ(base.toString(), u"CustomerRemoteNotice(제목)");
    // Equal notices must hash alike to work as keys in Qt's hash containers. Different notices may
    // share a hash, so nothing is asserted about those.
    EXPECT_EQ(qHash(base), qHash(notice("제목", "설명")));
    // Each of the four differs from the base in exactly one field, so a comparison that forgot a
    // field would fail on its row.
    for (const CustomerRemoteNotice& other : {notice("다른 제목", "설명"), notice("제목", "다른 설명"), notice("제목", "설명", true),
                                              notice("제목", "설명", false, true)})
        EXPECT_NE(base, other) << other.toString().toStdString();
}

} // namespace
} // namespace varnel::customer_app
