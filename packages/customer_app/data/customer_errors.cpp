/*
 * Words the failures of the service client and tells which of them may pass by themselves. The
 * technical failures get short English texts built around a status, code or limit, while an
 * unreachable service and the knowledge refusals get Korean sentences meant for the person. The
 * retry decision goes by exception type and looks at the status only for CustomerApiException.
 */
#include "customer_app/data/customer_errors.h"

namespace varnel::customer_app {

QString CustomerApiException::text() const
{
    return QStringLiteral("Customer API request failed (%1)").arg(statusCode_);
}

QString CustomerBuildFailed::text() const
{
    return QStringLiteral("Customer build failed (%1)").arg(code_.value_or(QStringLiteral("unknown")));
}

QString CustomerBuildCancelled::text() const { return QStringLiteral("Customer build cancelled"); }

QString CustomerIdeAiException::text() const
{
    return QStringLiteral("Customer IDE AI request refused (%1)").arg(code_);
}

QString CustomerRemoteException::text() const
{
    return QStringLiteral("Customer remote request refused (%1)").arg(code_);
}

QString CustomerServiceUnavailable::text() const
{
    return QStringLiteral("서비스에 연결할 수 없어요. 잠시 후 다시 시도해 주세요.");
}

QString CustomerKnowledgeException::message() const
{
    // Codes are compared exactly; one that is not listed falls through to the general sentence at
    // the end, so there is always something to show.
    if (code_ == u"knowledge_project_changed")
        return QStringLiteral("선택한 앱이 변경됐어요. 내용을 복사해 두고 문서를 다시 열어 주세요.");
    if (code_ == u"knowledge_conflict")
        return QStringLiteral("다른 곳에서 문서가 변경됐어요. 내용을 복사해 두고 다시 열어 주세요.");
    if (code_ == u"knowledge_revision_changed")
        return QStringLiteral("앱이 변경됐어요. 내용을 복사해 두고 새 버전을 확인해 주세요.");
    if (code_ == u"knowledge_empty_document")
        return QStringLiteral("내용이 있는 문서만 게시할 수 있어요.");
    if (code_ == u"knowledge_invalid_document")
        return QStringLiteral("요약은 160자, 본문은 40,000자까지 입력할 수 있어요.");
    return QStringLiteral("문서를 처리하지 못했어요. 잠시 후 다시 시도해 주세요.");
}

QString CustomerAiTokenLimit::text() const { return QStringLiteral("Customer AI token limit reached"); }

QString CustomerNetworkError::text() const { return QStringLiteral("Customer API connection failed: ") + message_; }

QString CustomerRequestAborted::text() const { return QStringLiteral("Customer API request aborted"); }

QString CustomerRequestTimeout::text() const
{
    return QStringLiteral("Customer API request timed out after %1 ms").arg(limit_.count());
}

QString CustomerTypeError::text() const { return QStringLiteral("Type error: ") + message_; }

bool isTransientCustomerFailure(const std::exception_ptr& failure)
{
    // Throwing the held exception again lets the handlers sort it by type. The pointer must not be
    // null, which std::rethrow_exception does not allow.
    try {
        std::rethrow_exception(failure);
    } catch (const CustomerRequestTimeout&) {
        return true;
    } catch (const CustomerNetworkError&) {
        return true;
    } catch (const CustomerRequestAborted&) {
        // Qt reports a connection it gave up on this way; it is the connection's failure too.
        return true;
    } catch (const CustomerApiException& refused) {
        const int status = refused.statusCode();
        // A 503 gives true; a 404 gives false, because the same request would be refused again.
        return status == 408 || status == 429 || status >= 500;
    } catch (...) {
        // Everything else is final here, CustomerTypeError and CustomerServiceUnavailable
        // included.
        return false;
    }
}

} // namespace varnel::customer_app
