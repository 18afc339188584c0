/*
 * Maps the hosted service's error codes to failure kinds and gives IdeAiFailure its text.
 */
#include "core/contract/ide_ai_failure.h"

#include <QHash>

namespace varnel::core {

IdeAiFailureKind ideAiFailureKindFromCode(const QString& code)
{
    // Built once, on the first call. Two codes share `invalid`, so a replayed request looks like a
    // malformed one to callers. No code yields offline, timeout, truncated or signedOut; those
    // kinds must be raised directly.
    static const QHash<QString, IdeAiFailureKind> kinds{
        {QStringLiteral("ai_allowance_unfunded"), IdeAiFailureKind::unfunded},
        {QStringLiteral("ai_credit_limit"), IdeAiFailureKind::creditLimit},
        {QStringLiteral("ai_company_limit"), IdeAiFailureKind::companyLimit},
        {QStringLiteral("IDE_AI_UNAVAILABLE"), IdeAiFailureKind::unavailable},
        {QStringLiteral("IDE_AI_INPUT_TOO_LARGE"), IdeAiFailureKind::tooLarge},
        {QStringLiteral("IDE_AI_RATE_LIMITED"), IdeAiFailureKind::rateLimited},
        {QStringLiteral("IDE_AI_INVALID_REQUEST"), IdeAiFailureKind::invalid},
        {QStringLiteral("IDE_AI_REQUEST_REPLAYED"), IdeAiFailureKind::invalid},
    };
    return kinds.value(code, IdeAiFailureKind::failed);
}

QString IdeAiFailure::text() const { return QStringLiteral("IdeAiFailure(") + enumName(kind_) + QLatin1Char(')'); }

} // namespace varnel::core
