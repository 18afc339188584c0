/*
 * Turns refusal codes, exceptions from service calls, failed turns and session states into Korean
 * notices and lines. Fixed wording for refusals sits in a table searched by code, and three small
 * builders set the flags, so a notice comes out plain, working or restartable. failure() passes a
 * service refusal on to refusal(); turnFailed() takes its message from turnFailure(), which itself
 * goes back to refusal() for the AI limits. No state is kept between calls: the result depends on
 * the arguments alone.
 */
#include "customer_app/remote/customer_remote_copy.h"

#include "customer_app/data/customer_errors.h"

#include <ostream>

namespace varnel::customer_app {

namespace {

// Plain pointers to string literals keep the table constexpr; QStrings are built only for the row
// that matches.
struct RefusalText {
    const char* code;
    const char* title;
    const char* message;
    // Makes refusal() choose restartNotice() over plainNotice(), which sets the notice's own
    // canRestart.
    bool canRestart;
};

// Codes are compared whole and with case, and the first match wins. The two AI limits are lower
// case and have to stay spelled as in isAiLimit(), or a failed turn would lose their wording.
constexpr RefusalText refusalTexts[] = {
    {"REMOTE_UNAVAILABLE", "지금은 풀스택 앱을 쓸 수 없어요", "잠시 후 다시 확인해 주세요. 만든 앱은 그대로 남아 있어요.", false},
    {"HOST_UNAVAILABLE", "지금은 점검 중이에요", "작업 공간을 점검하고 있어요. 잠시 후 다시 시도해 주세요.", false},
    {"TURN_IN_PROGRESS", "진행 중인 수정이 있어요", "한 번에 한 가지씩 고쳐요. 지금 요청이 끝나면 다시 보내 주세요.", false},
    {"REMOTE_DAILY_LIMIT", "오늘 쓸 수 있는 횟수를 다 썼어요", "내일 다시 요청할 수 있어요. 만든 앱과 미리보기는 그대로 쓸 수 있어요.", false},
    {"ai_credit_limit", "이번 달 사용 한도에 도달했어요", "이번 달에 쓸 수 있는 AI 사용량을 다 썼어요. 다음 달에 다시 요청할 수 있어요.", false},
    {"ai_company_limit", "지금은 새 요청을 받을 수 없어요", "서비스 전체 AI 사용량이 한도에 닿았어요. 잠시 후 다시 시도해 주세요.", false},
    {"REMOTE_PROJECT_LIMIT", "만들 수 있는 앱 수를 다 채웠어요", "쓰지 않는 풀스택 앱을 지우면 새로 만들 수 있어요.", false},
    {"REMOTE_SESSION_LIMIT", "다른 앱의 작업 공간이 켜져 있어요",
     "작업 공간은 한 번에 하나만 켤 수 있어요. 켜져 있는 앱에서 작업 공간을 끈 뒤 다시 열어 주세요.", false},
    {"REMOTE_SESSION_REQUIRED", "작업 공간이 꺼져 있어요", "다시 켠 뒤 요청해 주세요.", true},
    {"REMOTE_PROJECT_NOT_READY", "앱이 아직 준비되지 않았어요", "앱을 만드는 중이거나 만들지 못했어요. 잠시 후 다시 확인해 주세요.", false},
    {"REMOTE_PROJECT_NOT_FOUND", "앱을 찾지 못했어요", "이미 지운 앱일 수 있어요. 내 앱에서 다시 확인해 주세요.", false},
    {"REMOTE_TURN_NOT_FOUND", "요청을 찾지 못했어요", "이미 끝났거나 지운 요청이에요. 목록을 새로 불러왔어요.", false},
    {"REMOTE_SESSION_NOT_FOUND", "작업 공간을 찾지 못했어요", "다시 켜면 이어서 쓸 수 있어요.", true},
    {"REMOTE_COMMIT_NOT_FOUND", "되돌릴 시점을 찾지 못했어요", "변경 기록을 새로 불러온 뒤 다시 골라 주세요.", false},
    {"PROJECT_NAME_MISMATCH", "앱 이름이 일치하지 않아요", "지우려는 앱의 이름을 그대로 적어 주세요.", false},
};

// Used by refusal() for a code outside the table and by failure() for errors that have no wording
// of their own.
const char* const generalTitle = "요청을 처리하지 못했어요";
const char* const generalMessage = "잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.";

CustomerRemoteNotice plainNotice(const char* title, const char* message)
{
    return CustomerRemoteNotice{.title = QString::fromUtf8(title), .message = QString::fromUtf8(message)};
}

// Takes a ready QString, unlike the other two builders, because session() may put a queue number
// into the message at run time.
CustomerRemoteNotice workingNotice(const char* title, const QString& message)
{
    return CustomerRemoteNotice{.title = QString::fromUtf8(title), .message = message, .working = true};
}

CustomerRemoteNotice restartNotice(const char* title, const char* message)
{
    return CustomerRemoteNotice{.title = QString::fromUtf8(title), .message = QString::fromUtf8(message), .canRestart = true};
}

// The client has no offline mode for these calls, so a time-out and the client's own connection
// failures are all there is of "could not reach the service".
CustomerRemoteNotice connectionNotice()
{
    return plainNotice("서비스에 연결하지 못했어요", "인터넷 연결을 확인하고 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.");
}

// An empty optional compares unequal to any text, so a true result also proves that there is a
// value: callers dereference the code on the strength of it.
bool isAiLimit(const std::optional<QString>& code) { return code == u"ai_credit_limit" || code == u"ai_company_limit"; }

} // namespace

QString CustomerRemoteNotice::toString() const { return QStringLiteral("CustomerRemoteNotice(") + title + u')'; }

size_t qHash(const CustomerRemoteNotice& notice, size_t seed)
{
    // Hashes the same four fields that the defaulted operator== compares, so equal notices hash
    // alike. A field left out here would cost collisions, not correctness.
    return qHashMulti(seed, notice.title, notice.message, notice.canRestart, notice.working);
}

void PrintTo(const CustomerRemoteNotice& notice, std::ostream* out)
{
    *out << notice.toString().toStdString() << " " << notice.message.toStdString() << (notice.canRestart ? " [restart]" : "")
         << (notice.working ? " [working]" : "");
}

CustomerRemoteNotice CustomerRemoteCopy::refusal(const QString& code)
{
    // For example, REMOTE_SESSION_REQUIRED stops at a row whose canRestart is true and yields a
    // restart notice, while TURN_IN_PROGRESS yields a plain one.
    for (const RefusalText& text : refusalTexts) {
        if (code == QLatin1String(text.code))
            return text.canRestart ? restartNotice(text.title, text.message) : plainNotice(text.title, text.message);
    }
    return plainNotice(generalTitle, generalMessage);
}

CustomerRemoteNotice CustomerRemoteCopy::failure(const std::exception_ptr& error)
{
    // Rethrowing is the way to sort a stored exception by type. The pointer must hold an
    // exception, since rethrowing a null one is undefined behaviour.
    try {
        std::rethrow_exception(error);
    } catch (const CustomerRemoteException& refused) {
        return refusal(refused.code());
    } catch (const CustomerApiException& http) {
        // A status with no branch here, such as 500, leaves the handler without returning and ends
        // at the general notice below.
        if (http.statusCode() == 401 || http.statusCode() == 403)
            return plainNotice("계정을 다시 확인해야 해요", "설정에서 다시 로그인해 주세요.");
        if (http.statusCode() == 429)
            return plainNotice("요청이 많아 잠시 쉬고 있어요", "잠시 후 다시 시도해 주세요.");
    } catch (const CustomerRequestTimeout&) {
        return connectionNotice();
    } catch (const CustomerNetworkError&) {
        return connectionNotice();
    } catch (const CustomerRequestAborted&) {
        return connectionNotice();
    } catch (...) {
    }
    return plainNotice(generalTitle, generalMessage);
}

QString CustomerRemoteCopy::turnFailure(const CustomerRemoteTurn& turn)
{
    // The error code is tested before the turn's kind, so a create turn that ended with HOST_LOST
    // tells of the lost connection. A missing code matches none of the comparisons and leaves the
    // choice to the kind.
    const std::optional<QString>& code = turn.errorCode;
    if (code == u"HOST_LOST" || code == u"HOST_UNAVAILABLE")
        return QStringLiteral("작업 공간과 연결이 끊겨 끝내지 못했어요. 잠시 후 다시 요청해 주세요.");
    if (code == u"REMOTE_SESSION_LOST")
        return QStringLiteral("작업 공간이 꺼져 끝내지 못했어요. 다시 켠 뒤 요청해 주세요.");
    if (code == u"TURN_TIMEOUT")
        return QStringLiteral("요청이 너무 오래 걸려 멈췄어요. 더 작게 나눠 다시 요청해 주세요.");
    if (isAiLimit(code))
        return refusal(*code).message;
    if (turn.kind == u"create")
        return QStringLiteral("앱을 만들지 못했어요. 잠시 후 다시 시도해 주세요.");
    return QStringLiteral("요청을 끝내지 못했어요. 잠시 후 다시 요청해 주세요.");
}

CustomerRemoteNotice CustomerRemoteCopy::turnFailed(const CustomerRemoteTurn& turn)
{
    // An AI limit brings its title from the table as well as its message. For other codes the
    // title follows the kind alone and turnFailure() gives the reason.
    if (isAiLimit(turn.errorCode))
        return refusal(*turn.errorCode);
    return CustomerRemoteNotice{.title = turn.kind == u"create" ? QStringLiteral("앱을 만들지 못했어요") : QStringLiteral("요청을 끝내지 못했어요"),
                                .message = turnFailure(turn)};
}

std::optional<CustomerRemoteNotice> CustomerRemoteCopy::session(const std::optional<CustomerRemoteSession>& session, bool waking)
{
    const QString starting = QStringLiteral("1~2분쯤 걸려요. 준비되면 미리보기가 열려요.");
    // The order of the tests decides what is shown. A missing session is told as one being turned
    // on, not as one that is off.
    if (!session)
        return workingNotice("작업 공간을 켜는 중이에요", starting);
    if (session->waitCode == u"HOST_UNAVAILABLE")
        return workingNotice("지금은 점검 중이에요", QStringLiteral("작업 공간을 점검하고 있어요. 끝나면 자동으로 이어져요."));
    if (session->waitCode == u"CAPACITY_FULL") {
        // Position 3 is announced as number 3 in the queue; without a position the line only
        // promises an automatic start.
        const QString message = session->queuePosition
                                    ? QStringLiteral("대기 순번 %1번이에요. 자리가 나면 자동으로 켜져요.").arg(*session->queuePosition)
                                    : QStringLiteral("자리가 나면 자동으로 켜져요.");
        return workingNotice("지금은 자리가 없어요", message);
    }
    // Comes after the wait codes, so a ready session that still carries one of those two keeps its
    // notice. Another wait code has no effect here, and the state decides.
    if (session->ready())
        return std::nullopt;
    // waking changes only the wording for a starting session, about one minute instead of one to
    // two; in other states it is ignored.
    if (session->starting() && waking)
        return workingNotice("작업 공간을 깨우는 중이에요", QStringLiteral("잠시 쉬던 작업 공간을 다시 켜고 있어요. 1분쯤 걸려요."));
    if (session->starting())
        return workingNotice("작업 공간을 켜는 중이에요", starting);
    if (session->suspended())
        return restartNotice("작업 공간이 쉬고 있어요", "한동안 쓰지 않아 잠시 꺼 두었어요. 다시 켜면 이어서 쓸 수 있어요.");
    if (session->state == u"failed")
        return restartNotice("작업 공간을 켜지 못했어요", "잠시 후 다시 켜 주세요. 만든 앱은 그대로 남아 있어요.");
    // Whatever state is left, including one this client does not know, reads as switched off and
    // can be restarted.
    return restartNotice("작업 공간이 꺼져 있어요", "다시 켜면 미리보기가 열려요.");
}

QString CustomerRemoteCopy::turnsLeft(qint64 left)
{
    // Zero and negative counts share the used-up line, so a number below 1 is not shown.
    if (left > 0)
        return QStringLiteral("오늘 %1번 더 요청할 수 있어요").arg(left);
    return QStringLiteral("오늘 쓸 수 있는 횟수를 다 썼어요");
}

} // namespace varnel::customer_app
