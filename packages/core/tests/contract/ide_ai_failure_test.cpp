/*
 * Pins how service error codes become IdeAiFailureKind values and how a failure prints its kind.
 * The first test runs literal codes through ideAiFailureKindFromCode, and the second walks the
 * enum by index against a list of names.
 */
#include "core/contract/ide_ai_failure.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(IdeAiFailureKind, ServiceCodesMapExactly)
{
    struct Case {
        const char* code;
        IdeAiFailureKind kind;
    };
    // Matching is case-sensitive: ide_ai_unavailable and AI_CREDIT_LIMIT differ from known codes
    // only in case, yet end as failed, just like an empty code. Two distinct codes share invalid.
    const Case cases[] = {
        {"ai_allowance_unfunded", IdeAiFailureKind::unfunded},
        {"ai_credit_limit", IdeAiFailureKind::creditLimit},
        {"ai_company_limit", IdeAiFailureKind::companyLimit},
        {"IDE_AI_UNAVAILABLE", IdeAiFailureKind::unavailable},
        {"IDE_AI_INPUT_TOO_LARGE", IdeAiFailureKind::tooLarge},
        {"IDE_AI_RATE_LIMITED", IdeAiFailureKind::rateLimited},
        {"IDE_AI_INVALID_REQUEST", IdeAiFailureKind::invalid},
        {"IDE_AI_REQUEST_REPLAYED", IdeAiFailureKind::invalid},
        {"IDE_AI_CANCELLED", IdeAiFailureKind::failed},
        {"ide_ai_unavailable", IdeAiFailureKind::failed},
        {"AI_CREDIT_LIMIT", IdeAiFailureKind::failed},
        {"", IdeAiFailureKind::failed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ideAiFailureKindFromCode(QString::fromUtf8(c.code)), c.kind) << c.code;
}

TEST(IdeAiFailure, KindsKeepTheirOrderAndTheFailureNamesItsKind)
{
    const QStringList names{"unfunded", "creditLimit", "companyLimit", "unavailable", "tooLarge", "rateLimited",
                            "offline", "timeout", "truncated", "invalid", "signedOut", "failed"};
    // This must be an ASSERT, because the loop casts indexes to the enum. With fewer kinds than
    // names, a cast would go past the last kind.
    ASSERT_EQ(enumCount<IdeAiFailureKind>(), names.size());
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(enumName(IdeAiFailureKind(i)), names[i]);
    EXPECT_EQ(IdeAiFailure(IdeAiFailureKind::tooLarge).text(), QStringLiteral("IdeAiFailure(tooLarge)"));
    EXPECT_STREQ(IdeAiFailure(IdeAiFailureKind::signedOut).what(), "IdeAiFailure(signedOut)");
}
