/*
 * Checks which changes of a conversation become desktop notices: a wait for approval that begins
 * and a phase that turns to failed give one each, while staying in that state gives none. The
 * tests set the fields of a fake conversation by hand and then call announce on the host, which
 * makes the attention object look again; its callback collects the notices in order. Notice ids
 * end in a number that grows over the whole process, so the test that needs exact numbers runs in
 * a child process of this same binary.
 */
#include "varnel/managed/managed_session_attention.h"

#include "varnel/tests/managed/managed_sessions_fixture.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using project_builder_app::ManagedAgentPhase;
using project_builder_app::ManagedPendingRequest;
using settings_app::DesktopAttention;
using settings_app::DesktopAttentionKind;

class ManagedSessionAttentionTest : public testing::ManagedSessionsTest {
protected:
    void SetUp() override
    {
        ManagedSessionsTest::SetUp();
        // The notice is recorded before the throw, so `notices` also holds those whose emit
        // failed.
        attention = std::make_unique<ManagedSessionAttention>(*sessions, [this](const DesktopAttention& notice) {
            notices.append(notice);
            if (throwing)
                throw std::runtime_error("the desktop refused");
        });
    }

    // The number a notice id ends in.
    static quint64 numberOf(const DesktopAttention& notice) { return notice.id.section(QLatin1Char(':'), -1).toULongLong(); }

    QList<DesktopAttention> notices;
    bool throwing = false;
    // Declared last and so destroyed first, while the list and the flag its callback uses, and the
    // sessions in the base class, still exist.
    std::unique_ptr<ManagedSessionAttention> attention;
};

// The second member marks a request that needs approval; with false, as for q3 below, an open
// request does not count as a wait.
const ManagedPendingRequest waiting{QStringLiteral("q1"), true};

TEST_F(ManagedSessionAttentionTest, AnnouncesAWaitOnceAndAgainAfterItWasAnswered)
{
    const auto c1 = host->add(QStringLiteral("c1"), root);
    c1->pending_ = {waiting};
    host->announce();
    // A second request while the first still waits, and a change that changes nothing: no new notice.
    c1->pending_ = {waiting, {QStringLiteral("q2"), true}};
    host->announce();
    host->announce();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].kind, DesktopAttentionKind::approval);
    EXPECT_EQ(notices[0].title, QStringLiteral("파일 변경을 확인해 주세요"));
    EXPECT_EQ(notices[0].body, QStringLiteral("에이전트가 파일을 바꾸려고 해요. 앱에서 바뀔 내용을 확인해 주세요."));

    // q3 is still open but needs no approval, so the wait is over, and q1 counts as new when it
    // returns under its old id.
    c1->pending_ = {{QStringLiteral("q3"), false}};
    host->announce();
    c1->pending_ = {waiting};
    host->announce();
    ASSERT_EQ(notices.size(), 2);
    // Other tests in the process may have used up numbers, so only the step of one is checked:
    // after 7 comes 8.
    const quint64 first = numberOf(notices[0]);
    EXPECT_EQ(notices[0].id, QStringLiteral("agent:c1:approval:%1").arg(first));
    EXPECT_EQ(notices[1].id, QStringLiteral("agent:c1:approval:%1").arg(first + 1));
}

TEST_F(ManagedSessionAttentionTest, AFailedConversationThatLeavesAndReturnsIsAnnouncedAgain)
{
    const auto c1 = host->add(QStringLiteral("c1"), root);
    c1->phase_ = ManagedAgentPhase::failed;
    host->announce();
    host->remove(QStringLiteral("c1"));
    // Shows the list without c1. Left out, the two failures would follow each other with no gap
    // between them.
    host->announce();
    host->add(QStringLiteral("c1"), root)->phase_ = ManagedAgentPhase::failed;
    host->announce();

    ASSERT_EQ(notices.size(), 2);
    for (const DesktopAttention& notice : std::as_const(notices)) {
        EXPECT_EQ(notice.kind, DesktopAttentionKind::failure);
        EXPECT_EQ(notice.title, QStringLiteral("에이전트 세션이 멈췄어요"));
        EXPECT_EQ(notice.body, QStringLiteral("앱에서 멈춘 이유를 확인한 뒤 새 세션으로 이어 가 주세요."));
        EXPECT_TRUE(notice.id.startsWith(QStringLiteral("agent:c1:failure:")));
    }
    EXPECT_NE(notices[0].id, notices[1].id);
}

// Both notices of the first round are due in one announce, so the throw for c1 must not cost c2
// its own. The second round adds only the approval of c1: a notice whose emit threw counts as
// given and is not repeated.
TEST_F(ManagedSessionAttentionTest, AThrowingEmitDoesNotStopTheNextNotice)
{
    throwing = true;
    const auto c1 = host->add(QStringLiteral("c1"), root);
    const auto c2 = host->add(QStringLiteral("c2"), root);
    c1->phase_ = ManagedAgentPhase::failed;
    c2->pending_ = {waiting};
    host->announce();
    throwing = false;
    c1->pending_ = {waiting};
    host->announce();

    QList<QString> ids;
    for (const DesktopAttention& notice : std::as_const(notices))
        ids.append(notice.id.section(QLatin1Char(':'), 0, 2));
    EXPECT_EQ(ids, (QList<QString>{QStringLiteral("agent:c1:failure"), QStringLiteral("agent:c2:approval"),
                                    QStringLiteral("agent:c1:approval")}));
}

TEST_F(ManagedSessionAttentionTest, DisposedItHearsNothingMore)
{
    attention->dispose();
    host->add(QStringLiteral("c1"), root)->phase_ = ManagedAgentPhase::failed;
    host->announce();
    EXPECT_TRUE(notices.isEmpty());
}

// Run alone in a child process (see the next test), where these are the first notices of the process.
TEST_F(ManagedSessionAttentionTest, TheFirstNoticesOfTheProcessEndInOneAndTwo)
{
    if (qEnvironmentVariable("VARNEL_FIRST_NOTICES_CHILD") != QStringLiteral("1"))
        GTEST_SKIP() << "runs only as the child of FirstNoticesOfAFreshProcess";
    const auto c1 = host->add(QStringLiteral("c1"), root);
    c1->pending_ = {waiting};
    host->announce();
    // An empty list ends the first wait; without this round the second announce would find nothing
    // new.
    c1->pending_ = {};
    host->announce();
    c1->pending_ = {waiting};
    host->announce();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].id, QStringLiteral("agent:c1:approval:1"));
    EXPECT_EQ(notices[1].id, QStringLiteral("agent:c1:approval:2"));
}

TEST(ManagedSessionAttentionProcess, FirstNoticesOfAFreshProcess)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VARNEL_FIRST_NOTICES_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ManagedSessionAttentionTest.TheFirstNoticesOfTheProcessEndInOneAndTwo")});
    // Also false when the child could not be started, not only after the 60 seconds.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // Exit code 0 is not enough, because a skipped test or a filter that matches nothing gives it
    // too; this line appears only when the one test really passed.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
} // namespace varnel::app
