/*
 * Turns a caught exception into the sentence a person reads. The exception is rethrown to find its
 * type; a failed build is then told apart by its code and a refused request by its HTTP status,
 * while the other types have one fixed text each. An unknown type, code or status still ends in a
 * general text.
 */
#include "customer_app/controller/customer_action_failure.h"

#include "customer_app/data/customer_errors.h"

namespace varnel::customer_app {

namespace {

QString customerBuildFailureText(const std::optional<QString>& code)
{
    // An empty optional equals none of these literals, so a build that failed without a code gets
    // the general text at the end, as an unknown code does.
    if (code == u"ai_credit_limit")
        return QStringLiteral("사용 가능한 AI 예산에 도달했어요. 포함 사용량과 크레딧 잔액을 확인해 주세요.");
    if (code == u"ai_company_limit")
        return QStringLiteral("이번 달 회사 AI 한도에 도달했어요. 회사 관리자에게 문의해 주세요.");
    if (code == u"GENERATION_TIMEOUT")
        return QStringLiteral("AI 가 답을 주기까지 너무 오래 걸렸어요. 잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.");
    if (code == u"GENERATION_UNAVAILABLE")
        return QStringLiteral("AI 서비스가 지금 응답하지 않아요. 잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.");
    if (code == u"GENERATION_INVALID")
        return QStringLiteral("AI 가 앱을 올바른 형태로 만들어 주지 못했어요. 다시 시도하면 대부분 해결돼요. 입력한 내용은 그대로 남아 있어요.");
    if (code == u"WORKER_RETRIES_EXHAUSTED")
        return QStringLiteral("서버에서 여러 번 시도했지만 끝내지 못했어요. 잠시 후 다시 시도해 주세요.");
    return QStringLiteral("앱을 만드는 중에 서버에서 문제가 생겼어요. 잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.");
}

QString customerRefusalText(int status)
{
    if (status == 401 || status == 403)
        return QStringLiteral("계정 권한을 확인하지 못했어요. 설정에서 다시 로그인해 주세요.");
    if (status == 429)
        return QStringLiteral("요청이 많아 잠시 쉬고 있어요. 잠시 후 다시 시도해 주세요.");
    // The specific statuses must be tested first, since they also lie below 500: 429 gets its own
    // text, 404 this one and 503 the last.
    if (status < 500)
        return QStringLiteral("요청을 처리하지 못했어요. 입력한 내용을 확인하고 다시 시도해 주세요.");
    return QStringLiteral("서비스에서 요청을 처리하지 못했어요. 잠시 후 다시 시도해 주세요. 입력한 내용은 그대로 남아 있어요.");
}

} // namespace

std::optional<QString> customerActionErrorText(const std::exception_ptr& failure)
{
    try {
        // The pointer must hold an exception; rethrowing a null one is undefined. Handlers are
        // tried from top to bottom, so a type derived from another one listed here has to stand
        // above it.
        std::rethrow_exception(failure);
    } catch (const CustomerServiceUnavailable&) {
        return QStringLiteral("이 기능은 아직 준비 중이에요. 잠시 후 다시 확인해 주세요.");
    } catch (const CustomerBuildFailed& failed) {
        return customerBuildFailureText(failed.code());
    } catch (const CustomerBuildCancelled&) {
        return std::nullopt;
    } catch (const CustomerAiTokenLimit&) {
        return QStringLiteral("AI 토큰 한도에 도달했어요. 잠시 후 다시 시도해 주세요.");
    } catch (const CustomerApiException& refused) {
        return customerRefusalText(refused.statusCode());
    } catch (const CustomerRequestTimeout&) {
        return QStringLiteral("응답을 기다리는 시간이 길어지고 있어요. 잠시 후 다시 시도해 주세요.");
    } catch (const CustomerNetworkError&) {
        return QStringLiteral("서비스에 연결하지 못했어요. 인터넷 연결을 확인하고 다시 시도해 주세요.");
    } catch (const CustomerRequestAborted&) {
        return QStringLiteral("서비스에 연결하지 못했어요. 인터넷 연결을 확인하고 다시 시도해 주세요.");
    } catch (...) {
        return QStringLiteral("요청을 완료하지 못했어요. 잠시 후 다시 시도해 주세요.");
    }
}

} // namespace varnel::customer_app
