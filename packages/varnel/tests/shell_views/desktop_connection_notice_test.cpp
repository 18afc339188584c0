/*
 * Checks how a connection state becomes a notice. A status, a checking flag and an optional
 * message go into the planner with a width and a text scale, and a plan or nothing comes back; the
 * tests compare its tone, key, texts, buttons and compact flag. The badge is worked out by a
 * separate function from the same state. The last test follows a button's action to its handler
 * or, for sessions, up the item tree to a navigation handler. No QML is loaded: the items there
 * are bare and supply just a parent chain.
 */
#include "varnel/shell_views/desktop_connection_notice.h"

#include "renewal_app/navigation/renewal_navigation_request.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace varnel::app;
using varnel::customer_app::CustomerConnectionStatus;
using Action = DesktopNoticeAction;

namespace {

// The defaults mean no check running and no message, so a test spells out just the part of the
// state it is about.
DesktopConnectionState state(CustomerConnectionStatus status, bool checking = false,
    std::optional<QString> message = std::nullopt)
{
    return {status, checking, std::move(message)};
}

} // namespace

TEST(DesktopConnectionNoticeTest, OnlineShowsNothingSoLeavingReauthenticationRemovesTheNotice)
{
    // Both calls pass the same width and scale, so the empty second result comes from the online
    // status and not from the layout inputs.
    EXPECT_TRUE(planDesktopConnectionNotice(state(CustomerConnectionStatus::requiresAuthentication), 900, 1));
    EXPECT_FALSE(planDesktopConnectionNotice(state(CustomerConnectionStatus::online), 900, 1));
}

TEST(DesktopConnectionNoticeTest, EachStatusHasItsToneKeyTextsAndButtons)
{
    struct Case {
        CustomerConnectionStatus status;
        DesktopNoticeTone tone;
        QString key;
        QString title;
        QList<Action> actions;
    };
    // Actions are compared as ordered lists, so two swapped buttons fail as surely as a missing
    // one. Online has no row because it gives no plan to compare.
    const QList<Case> cases{
        {CustomerConnectionStatus::requiresAuthentication, DesktopNoticeTone::danger,
            QStringLiteral("desktop.connection.requiresAuthentication"), QStringLiteral("계정 권한을 다시 확인해 주세요"),
            {Action::saveAll, Action::signIn, Action::retry}},
        {CustomerConnectionStatus::reconnected, DesktopNoticeTone::success, QStringLiteral("desktop.connection.reconnected"),
            QStringLiteral("다시 연결됐어요"), {Action::showSessions}},
        {CustomerConnectionStatus::offline, DesktopNoticeTone::warning, QStringLiteral("desktop.connection.offline"),
            QStringLiteral("서비스에 연결하지 못했어요"), {Action::retry}},
    };
    for (const Case& c : cases) {
        const auto plan = planDesktopConnectionNotice(state(c.status), 900, 1);
        // Stops the test here on an empty plan, since the checks below dereference it.
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->tone, c.tone);
        EXPECT_EQ(plan->key, c.key);
        EXPECT_EQ(plan->title, c.title);
        QList<Action> actions;
        for (const DesktopNoticeButton& b : plan->buttons) {
            actions.append(b.action);
            // Holds for these rows because none of them has a check running; the next test covers
            // that case.
            EXPECT_TRUE(b.enabled);
        }
        EXPECT_EQ(actions, c.actions);
    }
    // The loop compares button actions but not their keys or texts, so one button is compared
    // whole. The loop has already shown that this status yields a plan.
    const auto reconnected = planDesktopConnectionNotice(state(CustomerConnectionStatus::reconnected), 900, 1);
    EXPECT_EQ(reconnected->buttons[0],
        (DesktopNoticeButton{Action::showSessions, QStringLiteral("desktop.connection.sessions"), QStringLiteral("세션 보기"), true}));
}

TEST(DesktopConnectionNoticeTest, WhileCheckingSignInAndRetryAreDisabledButSaveIsNot)
{
    const auto plan = planDesktopConnectionNotice(state(CustomerConnectionStatus::requiresAuthentication, true), 900, 1);
    ASSERT_TRUE(plan);
    // Saving does not depend on the connection check, so it stays enabled while the two buttons
    // that would start another attempt are held. Retry also changes its text to show the check in
    // progress.
    EXPECT_EQ(plan->buttons, (QList<DesktopNoticeButton>{
                                 {Action::saveAll, QStringLiteral("desktop.connection.save"), QStringLiteral("모두 저장"), true},
                                 {Action::signIn, QStringLiteral("desktop.connection.signIn"), QStringLiteral("다시 로그인"), false},
                                 {Action::retry, QStringLiteral("desktop.connection.retry"), QStringLiteral("확인 중…"), false}}));
    const auto offline = planDesktopConnectionNotice(state(CustomerConnectionStatus::offline, true), 900, 1);
    // Index 0 is the retry button, as offline has that single action in the table above.
    EXPECT_EQ(offline->buttons[0].text, QStringLiteral("확인 중…"));
    EXPECT_FALSE(offline->buttons[0].enabled);
}

TEST(DesktopConnectionNoticeTest, CompactByWidthOrTextScale)
{
    const auto status = state(CustomerConnectionStatus::offline);
    // The width limit excludes its own value: 719 is compact and 720 is not. At 1200 the width is
    // ample, so the scale alone decides: 1.5 stays wide and 1.6 turns compact.
    EXPECT_TRUE(planDesktopConnectionNotice(status, 719, 1)->compact);
    EXPECT_FALSE(planDesktopConnectionNotice(status, 720, 1)->compact);
    EXPECT_FALSE(planDesktopConnectionNotice(status, 1200, 1.5)->compact);
    EXPECT_TRUE(planDesktopConnectionNotice(status, 1200, 1.6)->compact);
}

TEST(DesktopConnectionNoticeTest, ControllerMessageIsTheAlertTextOnlyForReauthentication)
{
    const QString text = QStringLiteral("관리자 권한이 바뀌었어요");
    const auto auth = planDesktopConnectionNotice(state(CustomerConnectionStatus::requiresAuthentication, false, text), 900, 1);
    // For re-authentication the given text replaces the alert's message, so the error line stays
    // empty and the text is not shown twice.
    EXPECT_EQ(auth->message, text);
    EXPECT_EQ(auth->errorLine, std::nullopt);
    const auto bare = planDesktopConnectionNotice(state(CustomerConnectionStatus::requiresAuthentication), 900, 1);
    // With no message given, the alert falls back to a fixed instruction.
    EXPECT_EQ(bare->message, QStringLiteral("작업을 저장한 뒤 다시 로그인해 주세요."));
    const auto offline = planDesktopConnectionNotice(state(CustomerConnectionStatus::offline, false, text), 900, 1);
    // Offline keeps its own explanation as the message and puts the given text on a separate line
    // with a key of its own.
    EXPECT_EQ(offline->errorLine, text);
    EXPECT_EQ(offline->errorLineKey, QStringLiteral("desktop.connection.error"));
    EXPECT_EQ(offline->message, QStringLiteral("로컬 작업은 그대로 이어서 할 수 있어요. 연결되면 권한을 다시 확인해요."));
}

TEST(DesktopConnectionBadgeTest, OnlyForReauthenticationAndOffline)
{
    // The typed null selects the overload that takes a controller; having no controller gives no
    // badge, the same result as online.
    EXPECT_EQ(desktopConnectionBadge(static_cast<const varnel::customer_app::CustomerController*>(nullptr)), std::nullopt);
    EXPECT_EQ(desktopConnectionBadge(state(CustomerConnectionStatus::online)), std::nullopt);
    EXPECT_EQ(desktopConnectionBadge(state(CustomerConnectionStatus::reconnected)), std::nullopt);
    EXPECT_EQ(desktopConnectionBadge(state(CustomerConnectionStatus::requiresAuthentication))->text,
        QStringLiteral("권한 확인 필요"));
    EXPECT_EQ(desktopConnectionBadge(state(CustomerConnectionStatus::offline))->text, QStringLiteral("오프라인"));
}

namespace {

// The main window's stand-in: takes every destination request and records it.
class BoardHost : public QQuickItem, public varnel::renewal_app::RenewalNavigationHandler {
    Q_OBJECT
    Q_INTERFACES(varnel::renewal_app::RenewalNavigationHandler)

public:
    bool handleRenewalNavigation(const varnel::renewal_app::RenewalNavigationRequest& request) override
    {
        received.append(request.destination);
        return true;
    }
    QList<varnel::renewal_app::RenewalDestination> received;
};

} // namespace

TEST(DesktopConnectionNoticeTest, ButtonsReachTheirHandlersAndSessionsAsksForTheBoard)
{
    QStringList calls;
    // Filled by position: recheck, then sign-in, then save. That differs from the order in which
    // the actions are run below.
    const DesktopNoticeHandlers handlers{[&calls] { calls.append(QStringLiteral("recheck")); },
        [&calls] { calls.append(QStringLiteral("signIn")); }, [&calls] { calls.append(QStringLiteral("save")); }};
    BoardHost host;
    QQuickItem notice;
    // The visual parent does not own its child, so all three items can live on the stack. The
    // button sits two levels below the host, so the request has to get past a plain item that
    // handles no navigation.
    notice.setParentItem(&host);
    QQuickItem button;
    button.setParentItem(&notice);

    for (Action a : {Action::saveAll, Action::signIn, Action::retry, Action::showSessions})
        runDesktopNoticeAction(a, handlers, &button);
    // Four actions give three calls: retry lands in the recheck handler, and showing sessions
    // calls none of them but reaches the host as a request for the board.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("save"), QStringLiteral("signIn"), QStringLiteral("recheck")}));
    EXPECT_EQ(host.received, QList<varnel::renewal_app::RenewalDestination>{varnel::renewal_app::RenewalDestination::board});
    // Without handlers nothing is called and nothing fails.
    runDesktopNoticeAction(Action::retry, {}, &button);
}

#include "desktop_connection_notice_test.moc"
