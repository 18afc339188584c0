/*
 * Checks the two small types behind edit leases: the lease, which refuses to exist without an
 * owning task and session, and the exception raised when a lease is revoked. Equality, hashing and
 * the exact text forms are fixed here, and other tests in this folder compare that exception text.
 */
#include "base/failures.h"
#include "workspace/lock/edit_lease.h"
#include "workspace/lock/edit_lease_revoked_exception.h"

#include <gtest/gtest.h>

using namespace varnel::workspace;
using varnel::InvalidArgumentError;
using varnel::timestampFromEpochMicros;

TEST(EditLease, RefusesEmptyOwners)
{
    const auto at = timestampFromEpochMicros(0);
    struct Case {
        const char* task;
        const char* session;
        QString name;
        QString message;
    };
    // With both owners empty the task is reported, so it is checked before the session.
    const Case cases[] = {
        {"", "", QStringLiteral("ownerTaskId"), QStringLiteral("비어 있을 수 없다")},
        {"t1", "", QStringLiteral("ownerSessionId"), QStringLiteral("비어 있을 수 없다 — DD-13 해제 트리거 1(세션 종료)의 판정 키다")},
    };
    for (const Case& c : cases) {
        try {
            EditLease(QString::fromUtf8(c.task), QString::fromUtf8(c.session), at);
            ADD_FAILURE() << "constructed";
        } catch (const InvalidArgumentError& error) {
            EXPECT_EQ(error.name(), c.name);
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(EditLease, EqualityAndTextForm)
{
    const auto at = timestampFromEpochMicros(1'700'000'000'120'450);
    const EditLease lease(QStringLiteral("t1"), QStringLiteral("s1"), at);
    EXPECT_EQ(lease, EditLease(QStringLiteral("t1"), QStringLiteral("s1"), at));
    // Equal leases must have equal hashes, or hashed containers would treat them as different.
    EXPECT_EQ(qHash(lease), qHash(EditLease(QStringLiteral("t1"), QStringLiteral("s1"), at)));
    // Owner and time both count: the same owner at another time is a different lease, and so is
    // another session at the same time.
    EXPECT_NE(lease, EditLease(QStringLiteral("t1"), QStringLiteral("s1"), timestampFromEpochMicros(0)));
    EXPECT_NE(lease, EditLease(QStringLiteral("t1"), QStringLiteral("s2"), at));
    // The text shows local time, so the expected value goes through the same formatter and the
    // test passes in any time zone.
    EXPECT_EQ(lease.toString(), QStringLiteral("EditLease(task=t1, session=s1, at=") + varnel::formatIsoLocal(at) + QLatin1Char(')'));
}

TEST(EditLeaseRevokedException, TextForm)
{
    const EditLeaseRevokedException revoked({QStringLiteral("a"), QStringLiteral("b/c")}, QStringLiteral("t1"), QStringLiteral("이유"));
    // All paths are joined with a comma, followed by the task and then the reason.
    EXPECT_EQ(revoked.text(), QStringLiteral("EditLeaseRevokedException(a, b/c, task=t1): 이유"));
}
