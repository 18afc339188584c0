/*
 * Checks the session menu at two levels: the list of entries worked out from a session, and the
 * QML view that opens that list from a row's button. The list tests call sessionMenuItems directly
 * and compare either a compact text shape or the order of recorded callbacks. The view tests load
 * a small page whose Loader stays inactive until SetUp hands it a session item. They then step the
 * scene by hand, because a press of the button opens the menu only after the next frame.
 */
#include "renewal_app/sessions/renewal_session_item.h"
#include "renewal_app/sessions/renewal_session_menu_items.h"
#include "renewal_app/sessions/renewal_session_menu_model.h"
#include "renewal_app/tests/sessions/renewal_session_fixture.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QElapsedTimer>
#include <QQmlContext>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using vexa_core::CoreMenuItemKind;
using vexa_kit::MenuItemRecord;

// "label" for an enabled entry, "(label)" for a disabled one, "—" for a divider, "[label]" for a heading.
QStringList menuShapeOf(const QList<MenuItemRecord>& items)
{
    QStringList shape;
    for (const MenuItemRecord& item : items) {
        if (item.kind == CoreMenuItemKind::divider)
            shape << QStringLiteral("—");
        else if (item.kind == CoreMenuItemKind::label)
            shape << u'[' + item.label + u']';
        else
            shape << (item.disabled ? u'(' + item.label + u')' : item.label);
    }
    return shape;
}

TEST(RenewalSessionMenuItems, EntriesFollowTheKindOfSessionAndWhatItCarries)
{
    // The cast selects the constructor that takes an engine, since a bare nullptr would also match
    // the one that takes a parent. The component is never instantiated here: its address alone
    // makes the session carry an agent label.
    QQmlComponent label(static_cast<QQmlEngine*>(nullptr));
    RenewalSession chat = testing::session("/w/shop", "c1", "대기");
    RenewalSession team = testing::session("/w/shop", "agent-team/r/t", "실행 중", "Codex");
    team.teamTask = true;
    // Copied after teamTask is set, so this case differs from the plain team task only by the four
    // fields filled in below.
    RenewalSession full = team;
    full.worktreePath = QStringLiteral("/wt/t");
    full.branch = QStringLiteral("varnel/t");
    full.agentLabel = &label;
    // The owner's entries come from a callback, not a stored list. This one ignores the item it is
    // given, and its entry is expected last, after the agent settings.
    full.actions = [](QQuickItem*) { return QList<MenuItemRecord>{{.label = QStringLiteral("작업 취소")}}; };
    struct Case {
        const char* name;
        RenewalSession session;
        QStringList shape;
    };
    const QList<Case> cases = {
        {"a chat without worktree works on its project folder", chat,
         {"[작업 · 워크트리]", "작업 열기", "워크트리 열기", "경로 복사"}},
        {"a team task without worktree has nothing to open or copy", team,
         {"[작업 · 워크트리]", "TUI · 실행 기록 열기", "(워크트리 열기)", "(경로 복사)"}},
        {"branch, agent label and the owner's entries", full,
         {"[작업 · 워크트리]", "TUI · 실행 기록 열기", "워크트리 열기", "경로 복사", "브랜치 이름 복사", "—", "에이전트 설정", "작업 취소"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menuShapeOf(sessionMenuItems(c.session, nullptr, {})), c.shape) << c.name;
    EXPECT_EQ(sessionMenuPath(chat), "/w/shop");
    // The team task does have a project path, /w/shop, but that is not offered in place of a
    // missing worktree; only the chat falls back to it.
    EXPECT_EQ(sessionMenuPath(team), std::nullopt);
    EXPECT_EQ(sessionMenuPath(full), "/wt/t");
}

TEST(RenewalSessionMenuItems, EntriesRunTheirActionsAndTheSessionsOwnOpenWhenTheMenuHasNone)
{
    QStringList calls;
    RenewalSession session = testing::session("/w/shop", "c1", "대기");
    session.branch = QStringLiteral("feature/x");
    session.onOpen = [&] { calls << QStringLiteral("session open"); };
    RenewalSessionMenuActions actions{
        .openWorktree = [&](QString path) { calls << QStringLiteral("worktree ") + path; },
        .agentSettings = [&] { calls << QStringLiteral("settings"); },
        .copy = [&](QString text) { calls << QStringLiteral("copy ") + text; },
    };
    for (const MenuItemRecord& item : sessionMenuItems(session, nullptr, actions))
        if (item.onSelected)
            item.onSelected();
    // The calls follow the order of the entries. "settings" is missing although its action is
    // supplied, because this session has no agent label and so gets no such entry.
    EXPECT_EQ(calls, (QStringList{"session open", "worktree /w/shop", "copy /w/shop", "copy feature/x"}));

    calls.clear();
    actions.open = [&] { calls << QStringLiteral("menu open"); };
    // Index 0 is the heading, so index 1 is the open entry. The session's onOpen is still set,
    // which shows that the menu's own action wins over it.
    sessionMenuItems(session, nullptr, actions)[1].onSelected();
    EXPECT_EQ(calls, QStringList{"menu open"});
}

// The menu view round a row whose button opens it, made once the test hands the page a session.
class SessionMenuView : public ::testing::Test {
protected:
    void SetUp() override
    {
        RenewalSession value = testing::session("/w/shop", "c1", "대기");
        value.branch = QStringLiteral("feature/x");
        session = std::make_unique<RenewalSessionItem>(value);
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // A non-null fixture makes the Loader active, which builds the menu and its row at once;
        // before this neither item exists.
        scene.item(QStringLiteral("page"))->setProperty("fixture", QVariant::fromValue<QObject*>(session.get()));
        ASSERT_NE(row(), nullptr);
    }
    QQuickItem* row() const { return scene.item(QStringLiteral("row")); }
    QQuickItem* menu() const { return scene.item(QStringLiteral("renewal.session.menu.c1")); }
    // openMenu is a script function the menu puts on the row, read as a QJSValue because the
    // property is declared var.
    void pressMenuButton() { row()->property("openMenu").value<QJSValue>().call(); }
    bool panelShown() const { return scene.item(QStringLiteral("varnel.vexa_kit.context_menu.menu")) != nullptr; }

    // Declared before scene and therefore destroyed after it, so the page never outlives the
    // session item it points to.
    std::unique_ptr<RenewalSessionItem> session;
    vexa_kit::KitScene scene{QStringLiteral(R"(Item {
        id: page
        objectName: "page"
        property QtObject fixture: null
        Loader {
            active: page.fixture !== null
            sourceComponent: RenewalSessionMenu {
                session: page.fixture
                builder: Component { Item { objectName: "row"; property var openMenu; implicitWidth: 300; implicitHeight: 48 } }
            }
        }
    })"),
                             QStringList{QStringLiteral("varnel.renewal_app")}};
};

TEST_F(SessionMenuView, TheButtonOpensAtTheRightEdgeAfterTheNextFrameAndASecondTriggerCloses)
{
    pressMenuButton();
    EXPECT_FALSE(menu()->property("open").toBool()) << "not before the frame";
    scene.step(std::chrono::milliseconds(16));
    EXPECT_TRUE(menu()->property("open").toBool());
    auto* model = menu()->property("model").value<RenewalSessionMenuModel*>();
    ASSERT_NE(model, nullptr);
    // The x of 300 is the row's implicit width, so the anchor lies on its right edge, and 32 falls
    // within its height of 48.
    EXPECT_EQ(model->anchor(), QPointF(300, 32));
    EXPECT_EQ(menuShapeOf(model->items()), (QStringList{"[작업 · 워크트리]", "작업 열기", "워크트리 열기", "경로 복사", "브랜치 이름 복사"}));

    pressMenuButton();
    // The panel fades out, then the menu reports itself closed; nothing opens it again.
    QElapsedTimer waited;
    waited.start();
    // The scene is stepped and Qt's events are run in turn, as the fade needs both to move on. The
    // limit of 2000 ms turns a menu that stays open into a failed check instead of a hang.
    while (menu()->property("open").toBool() && waited.elapsed() < 2000) {
        scene.step(std::chrono::milliseconds(16));
        QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    EXPECT_FALSE(menu()->property("open").toBool()) << "a trigger while open closes";
}

TEST_F(SessionMenuView, CopiesGoThroughTheWriterAndAPendingOpenOfAGoneViewDoesNothing)
{
    auto* model = menu()->property("model").value<RenewalSessionMenuModel*>();
    QStringList copied;
    // Recording the text here lets the copy be checked without reading the system clipboard.
    model->setClipboardWriter([&](QString text) { copied << text; });
    // Index 4 is the branch name, after the heading, open, worktree and path entries.
    model->items()[4].onSelected();
    EXPECT_EQ(copied, QStringList{"feature/x"});

    pressMenuButton();
    // Takes the session away between the button press and the frame that would open the menu, so
    // the open is still pending when the Loader drops its item.
    scene.item(QStringLiteral("page"))->setProperty("fixture", QVariant::fromValue<QObject*>(nullptr));
    // The Loader removes its item by deferred deletion, so this event is flushed to have the menu
    // really gone before the next frame runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menu(), nullptr);
    scene.step(std::chrono::milliseconds(16));
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(scene.takeWarnings().isEmpty());
}

} // namespace
} // namespace varnel::renewal_app
