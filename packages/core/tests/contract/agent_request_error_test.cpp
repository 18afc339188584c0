/*
 * Pins the text form of AgentRequestError and shows that equality depends on both code and
 * message, with equal errors hashing alike.
 */
#include "core/contract/agent_request_error.h"

#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::core;

TEST(AgentRequestError, TextFormAndEquality)
{
    const AgentRequestError refused(AgentRequestErrorCode::refused, QStringLiteral("세션을 닫는 중"));
    EXPECT_EQ(refused.text(), QStringLiteral("AgentRequestError(refused: 세션을 닫는 중)"));
    EXPECT_EQ(refused, AgentRequestError(AgentRequestErrorCode::refused, QStringLiteral("세션을 닫는 중")));
    EXPECT_EQ(qHash(refused), qHash(AgentRequestError(AgentRequestErrorCode::refused, QStringLiteral("세션을 닫는 중"))));
    // Each of these two errors differs from the first in a single field, the message here and the
    // code on the next line.
    EXPECT_FALSE(refused == AgentRequestError(AgentRequestErrorCode::refused, QStringLiteral("다른 이유")));
    EXPECT_FALSE(refused == AgentRequestError(AgentRequestErrorCode::unsupported, QStringLiteral("세션을 닫는 중")));
    EXPECT_EQ(toString(AgentRequestErrorCode::hostFailure), QStringLiteral("AgentRequestErrorCode.hostFailure"));
}
