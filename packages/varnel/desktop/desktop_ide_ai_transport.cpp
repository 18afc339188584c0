/*
 * Passes one IDE AI turn to the hosted-service client and turns whatever it throws into an
 * IdeAiFailure. A turn makes a single call; a caught error goes through kindOf, which sorts it by
 * its exception type.
 */
#include "varnel/desktop/desktop_ide_ai_transport.h"

#include "customer_app/data/customer_errors.h"

namespace varnel::app {

using core::IdeAiFailureKind;

QCoro::Task<Json> DesktopIdeAiTransport::turn(CancelToken cancel, Json turnJson, QString requestKey)
{
    Json reply;
    std::exception_ptr failure;
    try {
        reply = co_await client_.ideAiTurn(std::move(requestKey), std::move(turnJson), std::move(cancel));
    } catch (...) {
        // Only kept here; the translated failure is thrown after this handler has ended.
        failure = std::current_exception();
    }
    if (failure)
        throw core::IdeAiFailure(kindOf(failure));
    co_return reply;
}

IdeAiFailureKind DesktopIdeAiTransport::kindOf(std::exception_ptr error)
{
    // Rethrowing is how the type behind an exception pointer is reached. The pointer must not be
    // null, which turn ensures by checking it first. An HTTP 500 falls to the default: failed.
    try {
        std::rethrow_exception(error);
    } catch (const customer_app::CustomerIdeAiException& refused) {
        return core::ideAiFailureKindFromCode(refused.code());
    } catch (const customer_app::CustomerApiException& answered) {
        switch (answered.statusCode()) {
        case 401:
        case 403:
            return IdeAiFailureKind::signedOut;
        case 413:
            return IdeAiFailureKind::tooLarge;
        case 429:
            return IdeAiFailureKind::rateLimited;
        default:
            return IdeAiFailureKind::failed;
        }
    } catch (const customer_app::CustomerRequestTimeout&) {
        return IdeAiFailureKind::timeout;
    } catch (const customer_app::CustomerNetworkError&) {
        return IdeAiFailureKind::offline;
    } catch (const customer_app::CustomerRequestAborted&) {
        return IdeAiFailureKind::offline;
    } catch (...) {
        return IdeAiFailureKind::failed;
    }
}

} // namespace varnel::app
