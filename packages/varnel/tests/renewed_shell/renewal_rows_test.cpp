/*
 * Checks the functions that turn app state into the plain values the renewed shell shows: session
 * rows, account values, the notice to display, the account section and the resource workspace
 * rows. Each test fills a struct of sources or inputs by hand, calls one function and compares
 * what it returns, with no window or QML involved. The callbacks put into the sources write to
 * local lists, so running a row's action shows which project, session or terminal it was bound to.
 * The row functions return a snapshot, so a test that changes its sources calls them again.
 */
#include "varnel/renewed_shell/renewal_session_rows.h"
#include "varnel/renewed_shell/renewed_shell_values.h"
#include "varnel/renewed_shell/resource_workspace_rows.h"

#include "base/testing/run_task.h"
#include "project_builder_app/testing/fake_managed_agent_host.h"
#include "terminal/backend/pty_terminal_backend.h"
#include "terminal/testing/scripted_pty_handle.h"

#include <gtest/gtest.h>

namespace varnel::app {
namespace {

using project_builder_app::testing::FakeManagedConversation;
using varnel::testing::runTask;

// Keeps the session rows in memory for the store under test. Writes are dropped, so the rows stay
// as the test set them; the test fills them before it builds the store, so it does not matter when
// the store reads them.
class SessionRows final : public project_builder_app::BuilderSessionPersistence {
public:
    QList<Json> readSessions() override { return rows; }
    void writeSession(const Json&) override {}
    void activate(const QString&, const QString&) override {}
    void close() override {}
    QList<Json> rows;
};

// Builds one stored session in its JSON form. Without a prompt the chat stays null and the session
// has nothing to take a title from; with one, the chat holds a single turn whose prompt comes back
// as the row's title.
Json chatRow(const char* id, const char* project, std::optional<const char*> prompt)
{
    Json row{{"version", 1}, {"id", id}, {"project", project}, {"createdAt", "2026-01-02T03:04:05.000"}, {"builder", nullptr}, {"chat", nullptr}};
    if (prompt)
        row["chat"] = Json{{"draft", ""}, {"phase", "failed"}, {"turns", Json::array({Json{{"prompt", *prompt}, {"reply", ""}, {"undone", false}}})}};
    return row;
}

projects_app::ProjectEntry entry(const QString& path, const QString& name)
{
    return projects_app::ProjectEntry{.path = path, .name = name};
}

TEST(RenewalSessionRows, TeamRowsThenManagedConversationsThenTitledChatsInRegistryOrder)
{
    auto persistence = std::make_shared<SessionRows>();
    // The store holds /w/b before /w/a while the registry below lists them the other way round, so
    // the expected c-a before c-b can only come from the registry.
    persistence->rows = {chatRow("c-b", "/w/b", "로그인 고치기"), chatRow("c-untitled", "/w/a", std::nullopt),
                         chatRow("c-a", "/w/a", "첫 화면")};
    project_builder_app::BuilderSessionStore store({}, nullptr, persistence);

    const renewal_app::RenewalSession team{.id = QStringLiteral("t1"), .projectPath = QStringLiteral("/w/a"), .title = QStringLiteral("팀 작업"),
                                           .status = QStringLiteral("실행 중"), .agent = QStringLiteral("Codex"), .teamTask = true};
    auto fresh = std::make_shared<FakeManagedConversation>(QStringLiteral("m1"), QStringLiteral("/w/a"));
    // This path is in no registered project, so the row's project name is taken from the last part
    // of the path: /x/loose gives "loose".
    auto elsewhere = std::make_shared<FakeManagedConversation>(QStringLiteral("m2"), QStringLiteral("/x/loose"));
    elsewhere->phase_ = project_builder_app::ManagedAgentPhase::responding;
    QStringList opened;
    RenewalSessionSources sources{
        .agentTeam = {team},
        .conversations = {fresh, elsewhere},
        .firstMessage = [](const project_builder_app::ManagedAgentConversation& c) -> std::optional<QString> {
            // Only m2 has a first message and so a title of its own; m1 gets none and falls back
            // to the title for a new session.
            if (c.id() == u"m2")
                return QStringLiteral("버튼 색 바꿔 줘");
            return std::nullopt;
        },
        .projects = {entry(QStringLiteral("/w/a"), QStringLiteral("앱 A")), entry(QStringLiteral("/w/b"), QStringLiteral("앱 B"))},
        .builderSessions = &store,
        .openManaged = [&](ManagedConversation c) { opened << QStringLiteral("managed ") + c->id(); },
        .openChat = [&](QString path, QString id) { opened << QStringLiteral("chat ") + path + u' ' + id; },
    };

    const QList<renewal_app::RenewalSession> rows = renewalSessionRows(sources);
    QStringList ids;
    for (const auto& row : rows)
        ids << row.id;
    // The chat without a title is left out; chats follow the registry, not the store.
    EXPECT_EQ(ids, (QStringList{"t1", "m1", "m2", "c-a", "c-b"}));
    EXPECT_EQ(rows[0], team);
    // The expected value has no onOpen although the row has one, which is called below, so
    // equality of sessions does not depend on that callback.
    EXPECT_EQ(rows[1], (renewal_app::RenewalSession{.id = "m1", .projectPath = "/w/a", .projectName = "앱 A", .title = "새 세션",
                                                    .status = "대기", .agent = "Varnel AI", .teamTask = false}));
    EXPECT_EQ(rows[2].projectName, u"loose");
    EXPECT_EQ(rows[2].title, u"버튼 색 바꿔 줘");
    EXPECT_EQ(rows[2].status, u"진행 중");
    // The stored phase "failed" reads as stopped here, and a chat names no agent, unlike the
    // managed rows above.
    EXPECT_EQ(rows[3], (renewal_app::RenewalSession{.id = "c-a", .projectPath = "/w/a", .projectName = "앱 A", .title = "첫 화면",
                                                    .status = "멈춤", .agent = std::nullopt, .teamTask = false}));
    // Each row must be bound to its own source: index 1 is the managed conversation m1, index 4
    // the chat c-b, whose callback gets both the project path and the session id.
    rows[1].onOpen();
    rows[4].onOpen();
    EXPECT_EQ(opened, (QStringList{"managed m1", "chat /w/b c-b"}));
}

TEST(RenewedShellValues, AccountNameFallsBackToTheBusinessNameWhichIsPassedOnlyWhenNotBlank)
{
    // A name of spaces counts as blank, so the business name stands in for it and is also passed
    // on in its own field. In the second half the business name is the blank one and becomes
    // nullopt rather than a string of spaces.
    customer_app::CustomerAccount account{.email = "a@example.test", .displayName = "  ", .businessName = "바넬 상사"};
    EXPECT_EQ(renewedAccountValues(account),
              (RenewedAccountValues{.name = "바넬 상사", .email = "a@example.test", .role = "Admin", .businessName = "바넬 상사"}));
    account.displayName = QStringLiteral("김관리");
    account.businessName = QStringLiteral(" ");
    EXPECT_EQ(renewedAccountValues(account),
              (RenewedAccountValues{.name = "김관리", .email = "a@example.test", .role = "Admin", .businessName = std::nullopt}));
}

TEST(RenewedShellValues, TheNoticeIsTheWorkspaceCheckFirstThenTheConnectionUnlessOnline)
{
    using customer_app::CustomerConnectionStatus;
    const QString revokedText = QStringLiteral("이 작업 공간의 권한이 바뀌었어요. 저장 중인 내용을 정리한 뒤 다른 작업 공간을 선택해 주세요.");
    struct Case {
        RenewedNoticeInputs in;
        RenewedNoticeKind kind;
        QString message;
        bool enabled;
    };
    // The first case shows that revoked access gives a notice even while online, and the second
    // that a busy check keeps its message but disables the button. An unknown connection gives no
    // notice, just like an online one.
    const QList<Case> cases{
        {{.accessRevoked = true, .connection = CustomerConnectionStatus::online}, RenewedNoticeKind::workspaceCheck, revokedText, true},
        {{.workspaceError = QStringLiteral("작업 공간을 확인하지 못했어요. 끊김"), .workspaceBusy = true},
         RenewedNoticeKind::workspaceCheck, QStringLiteral("작업 공간을 확인하지 못했어요. 끊김"), false},
        {{.connection = std::nullopt}, RenewedNoticeKind::none, {}, true},
        {{.connection = CustomerConnectionStatus::online}, RenewedNoticeKind::none, {}, true},
        {{.connection = CustomerConnectionStatus::offline}, RenewedNoticeKind::connection, {}, true},
        {{.connection = CustomerConnectionStatus::requiresAuthentication}, RenewedNoticeKind::connection, {}, true},
    };
    for (const Case& c : cases) {
        const RenewedNoticeChoice choice = chooseRenewedNotice(c.in);
        EXPECT_EQ(choice.kind, c.kind);
        // Text and button are compared for the workspace check only; for the other cases the kind
        // is all that is checked.
        if (c.kind != RenewedNoticeKind::workspaceCheck)
            continue;
        EXPECT_EQ(choice.title, u"작업 공간 확인이 필요해요");
        EXPECT_EQ(choice.message, c.message);
        EXPECT_EQ(choice.buttonText, u"다시 확인");
        EXPECT_EQ(choice.buttonHeight, 40);
        EXPECT_FALSE(choice.buttonPrimary);
        EXPECT_EQ(choice.buttonEnabled, c.enabled);
    }
}

TEST(RenewedShellValues, TheAccountSectionCarriesTheServerCheckedRoleAndFeatures)
{
    int signOuts = 0;
    const RenewedAccountSection section =
        renewedAccountSection({.name = "김관리", .email = "a@example.test", .role = "Admin"}, [&] { ++signOuts; });
    EXPECT_EQ(section.displayName, u"김관리");
    EXPECT_EQ(section.serverLabel, u"서버에서 확인한 계정");
    EXPECT_EQ(section.roleText, u"Admin");
    EXPECT_EQ(section.roleDescription, u"관리자");
    EXPECT_EQ(section.features, (QList<QString>{"말로 앱 만들기 · 미리보기 · 공유", "코드 편집 · 터미널 · 실행", "외부 에이전트 · 이어받기 · 승인",
                                                "작업 보드 · 지식 · 문서 게시"}));
    EXPECT_EQ(section.note, u"로그인할 때 서버에서 확인한 권한이에요. 서버 기능은 요청할 때 권한을 다시 확인해요.");
    // The section carries the given callback itself, so one press must raise the counter by
    // exactly one.
    section.signOut();
    EXPECT_EQ(signOuts, 1);
}

// What a row shows and which actions it has; the actions themselves are not compared.
struct ShownRow {
    QString id, groupPath, label, path, kindLabel;
    std::optional<bool> running;
    bool stop = false;
    bool open = false;
    bool operator==(const ShownRow&) const = default;
};

// Reduces a row to values that can be compared: stop and open are functions, so only whether each
// is set is kept.
ShownRow shownOf(const agent_team_app::ResourceWorkspace& row)
{
    return {row.id, row.groupPath, row.label, row.path, row.kindLabel, row.running, bool(row.stop), bool(row.open)};
}

// The root is matched against the project paths as text, without normalising. "/w/app/" and
// "/w/app" name the same folder but differ by the slash, so the root gets a row of its own.
TEST(ResourceWorkspaceRows, TheOpenWorkspaceRowAppearsOnlyWhenNoEntryHasExactlyTheRootText)
{
    QStringList opened;
    ResourceWorkspaceSources sources{
        .projects = {entry(QStringLiteral("/w/app"), QStringLiteral("앱"))},
        .root = QStringLiteral("/w/app/"),
        .openProjectPath = [&](QString path) { opened << path; },
    };
    QList<agent_team_app::ResourceWorkspace> rows = _resourceWorkspaces(sources);
    ASSERT_EQ(rows.size(), 2);
    // The id is a prefix ending in a slash followed by the whole path, hence the double slash:
    // "project/" and "/w/app".
    EXPECT_EQ(shownOf(rows[0]), (ShownRow{"project//w/app", "/w/app", "앱", "/w/app", "등록된 프로젝트", false, false, true}));
    // The label is still "app" despite the trailing slash, and this row can be neither opened nor
    // stopped.
    EXPECT_EQ(shownOf(rows[1]), (ShownRow{"workspace//w/app/", "/w/app/", "app", "/w/app/", "열린 작업 공간", false, false, false}));
    runTask(rows[0].open());
    EXPECT_EQ(opened, QStringList{"/w/app"});

    // Now the root equals the entry's text exactly, so only the project row is left.
    sources.root = QStringLiteral("/w/app");
    rows = _resourceWorkspaces(sources);
    EXPECT_EQ(rows.size(), 1);
}

TEST(ResourceWorkspaceRows, TerminalsAreRunningWhileStartingOrLiveAndOnlyThenHaveAProcessAndAStop)
{
    // The status is left at its default, which counts as starting: such an entry is already
    // running and can be stopped, and its recorded pid of 77 is shown.
    auto starting = std::make_shared<terminal_app::TerminalSessionEntry>();
    starting->id = QStringLiteral("t1");
    starting->title = QStringLiteral("셸 1");
    starting->launch.workingDirectory = QStringLiteral("/w/app");
    starting->pid = 77;

    // The session runs over a scripted pseudo-terminal, so the test decides when its process
    // exits. No pid is recorded on this entry, which makes the handle's own number the one shown.
    auto handle = std::make_shared<terminal::testing::ScriptedPtyHandle>();
    auto session = std::make_shared<terminal::VarnelXtermSession>(terminal::PtyTerminalBackend::over(handle));
    auto live = std::make_shared<terminal_app::TerminalSessionEntry>();
    live->id = QStringLiteral("t2");
    live->title = QStringLiteral("셸 2");
    live->launch.workingDirectory = QStringLiteral("/w/app");
    live->status = terminal_app::TerminalSessionAttached{session};

    QStringList terminated;
    // With no root and no projects, the rows are just the terminals in the order given.
    ResourceWorkspaceSources sources{.root = std::nullopt, .terminals = {starting, live},
                                     .terminate = [&](QString id) { terminated << id; }};
    QList<agent_team_app::ResourceWorkspace> rows = _resourceWorkspaces(sources);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].kindLabel, u"실행 중");
    EXPECT_EQ(rows[0].running, true);
    EXPECT_EQ(rows[0].processId, 77);
    EXPECT_EQ(rows[0].path, u"/w/app");
    ASSERT_TRUE(rows[0].stop);
    runTask(rows[0].stop());
    EXPECT_EQ(terminated, QStringList{"t1"});
    // Without a recorded process id, the pseudo-terminal's own.
    EXPECT_EQ(rows[1].processId, 4242);

    // The exit reaches the session through the event loop, so the test pumps events until the
    // session reports it. Building the rows earlier could still find the terminal running.
    handle->exit.complete(0);
    varnel::testing::pumpUntil([&] { return !session->isRunning(); });
    rows = _resourceWorkspaces(sources);
    EXPECT_EQ(rows[1].kindLabel, u"종료됨");
    EXPECT_EQ(rows[1].running, false);
    EXPECT_EQ(rows[1].processId, std::nullopt);
    EXPECT_FALSE(rows[1].stop);

    // A terminal that failed to start has no session at all and must also read as not running.
    live->status = terminal_app::TerminalSessionFailed{QStringLiteral("없음")};
    EXPECT_EQ(_resourceWorkspaces(sources)[1].running, false);
}

} // namespace
} // namespace varnel::app
