// The session board's card and the task list row: the card's spoken label and second line, its
// running bar and presses; the row's two forms at their threshold under the window's text scale,
// the awaiting picture of a warning badge, and its open actions.

#include "ui/agent/varnel_kanban_card_style.h"
#include "ui/agent/varnel_task_list_row_style.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// Drives the board card and the task row as QML items and checks the plain functions behind the
// card's label and the row's width threshold. Each view fixture loads one scene with several
// differently filled items whose open and menu handlers add to counters on a shared parent. Tests
// change properties or click through the window, then read those counters and the inner parts
// found by object name. The scene must have loaded and drawn a frame before sizes and positions
// are read.
void clickCentre(vexa_kit::KitScene& scene, QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &up);
}

// Accessible is an attached property, so a plain property lookup on the item would not find it.
// Passing the item's QML context lets the name be resolved through that document's imports.
QString accessibleName(QQuickItem* item)
{
    return QQmlProperty::read(item, QStringLiteral("Accessible.name"), qmlContext(item)).toString();
}

// A missing optional drops out together with its separator, in the middle as well as at the end,
// so no doubled or trailing dot is left. The order is title, project, agent, status, detail.
TEST(VarnelKanbanCardLabel, JoinsTheTextsThatAreGiven)
{
    EXPECT_EQ(varnelKanbanCardLabel({QStringLiteral("로그인 고치기"), QStringLiteral("shop"), std::nullopt, QStringLiteral("진행 중"), std::nullopt}),
              QStringLiteral("로그인 고치기 · shop · 진행 중"));
    EXPECT_EQ(varnelKanbanCardLabel({QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("Claude"), QStringLiteral("s"), QStringLiteral("d")}),
              QStringLiteral("t · p · Claude · s · d"));
    EXPECT_EQ(varnelKanbanCardLabel({QStringLiteral("t"), QStringLiteral("p"), std::nullopt, QStringLiteral("s"), QStringLiteral("d")}),
              QStringLiteral("t · p · s · d"));
}

// Three cards cover the ways an agent can be given: none at all, a name with a custom label
// component, and a bare name. The middle one also runs and has a title too long for its two lines.
// The animation driver is declared before the scene, so it is destroyed after it.
class VarnelKanbanCardView : public ::testing::Test {
protected:
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{R"(
        Row {
            objectName: "board"
            spacing: 12
            property int opened: 0
            property int menus: 0
            VarnelKanbanCard {
                objectName: "plain"
                title: "로그인 화면의 <b>오류</b> 고치기"
                project: "shop-app"
                status: "대기 중"
                openKey: "renewal.card.a"; menuKey: "renewal.card.menu.a"
                onOpen: parent.opened += 1
                onMenu: parent.menus += 1
            }
            VarnelKanbanCard {
                objectName: "agent"
                title: "결제 흐름을 새로 짜고 테스트를 모두 통과시키기까지 이어서 작업하기, 제목이 길면 두 줄에서 잘려요"
                project: "payments"
                status: "실행 중"
                agentName: "Claude"
                detail: "src/pay.ts 를 고치는 중"
                running: true
                openKey: "renewal.card.b"; menuKey: "renewal.card.menu.b"
                agentLabel: Component { Rectangle { objectName: "logo"; implicitWidth: 60; implicitHeight: 16; color: "transparent" } }
            }
            VarnelKanbanCard {
                objectName: "named"
                title: "문서 정리"
                project: "docs"
                status: "완료"
                agentName: "Codex"
                openKey: "renewal.card.c"; menuKey: "renewal.card.menu.c"
            }
        })",
                             {QStringLiteral("varnel.ui")},
                             {900, 300},
                             QStringLiteral("VarnelTheme.dark")};

    // The grab lays the cards out, which the checks on line counts and positions rely on.
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }
    // Searches within one card, since the same part names occur in each of them. A null result
    // means that the part was not created, which some tests expect.
    QQuickItem* part(const char* card, const char* key)
    {
        return scene.item(QLatin1String(card))->findChild<QQuickItem*>(QLatin1String(key));
    }
};

TEST_F(VarnelKanbanCardView, ShowsOnlyTheProjectChipWithoutAnAgentAndIsLabelledByItsTexts)
{
    QQuickItem* plain = scene.item(QStringLiteral("plain"));
    // The QML gives the card no width, so 280 is its own.
    EXPECT_EQ(plain->width(), 280);
    EXPECT_FALSE(part("plain", "varnel.ui.kanban_card.agent")->isVisible());
    EXPECT_TRUE(part("plain", "varnel.ui.kanban_card.project")->isVisible());
    EXPECT_FALSE(part("plain", "varnel.ui.kanban_card.detail")->isVisible());
    // The tags in the title stay in the label as typed, and the title is drawn as plain text, so
    // markup in a task's title is shown and not interpreted.
    const QString label = QStringLiteral("로그인 화면의 <b>오류</b> 고치기 · shop-app · 대기 중");
    EXPECT_EQ(plain->property("label").toString(), label);
    EXPECT_EQ(accessibleName(scene.item(QStringLiteral("renewal.card.a"))), label);
    EXPECT_EQ(part("plain", "varnel.ui.kanban_card.title")->property("textFormat").toInt(), Qt::PlainText);
    // The body's texts are already joined into the card's spoken name; leaving the body visible to
    // assistive tools would have them read twice.
    EXPECT_TRUE(QQmlProperty::read(part("plain", "varnel.ui.kanban_card.body"), QStringLiteral("Accessible.ignored"),
                                   qmlContext(plain))
                        .toBool());
}

TEST_F(VarnelKanbanCardView, ShowsTheAgentLabelOverTheNameAndStillSpeaksTheName)
{
    EXPECT_NE(part("agent", "logo"), nullptr);
    // The custom label takes the place of the name row, which is absent and not merely hidden. The
    // name itself still has to appear in the spoken label below.
    EXPECT_EQ(part("agent", "varnel.ui.kanban_card.agent_name_row"), nullptr);
    EXPECT_EQ(scene.item(QStringLiteral("agent"))->property("label").toString(),
              QStringLiteral("결제 흐름을 새로 짜고 테스트를 모두 통과시키기까지 이어서 작업하기, 제목이 길면 두 줄에서 잘려요 · "
                             "payments · Claude · 실행 중 · src/pay.ts 를 고치는 중"));
    QQuickItem* nameRow = part("named", "varnel.ui.kanban_card.agent_name_row");
    ASSERT_NE(nameRow, nullptr);
    EXPECT_EQ(part("named", "varnel.ui.kanban_card.agent_name")->property("text").toString(), QStringLiteral("Codex"));
    QQuickItem* title = part("agent", "varnel.ui.kanban_card.title");
    // Two lines and truncated together show that the long title was cut at the limit and did not
    // simply happen to fill two lines.
    EXPECT_EQ(title->property("lineCount").toInt(), 2);
    EXPECT_TRUE(title->property("truncated").toBool());
}

// The bar sits behind an item property that stays null while the card is idle, so an idle card has
// no bar to animate.
TEST_F(VarnelKanbanCardView, HasAProgressBarOnlyWhileRunning)
{
    EXPECT_FALSE(part("plain", "varnel.ui.kanban_card.progress")->property("item").value<QQuickItem*>());
    EXPECT_FALSE(part("named", "varnel.ui.kanban_card.progress")->property("item").value<QQuickItem*>());
    EXPECT_TRUE(part("agent", "varnel.ui.kanban_card.progress")->property("item").value<QQuickItem*>());
    // Turning the flag on after load must create the bar as well.
    scene.item(QStringLiteral("plain"))->setProperty("running", true);
    EXPECT_TRUE(part("plain", "varnel.ui.kanban_card.progress")->property("item").value<QQuickItem*>());
}

TEST_F(VarnelKanbanCardView, OpensFromTheCardAndOpensTheMenuFromItsButton)
{
    QQuickItem* board = scene.item(QStringLiteral("board"));
    QQuickItem* menu = scene.item(QStringLiteral("renewal.card.menu.a"));
    EXPECT_EQ(menu->width(), 32);
    EXPECT_EQ(menu->height(), 32);
    const QPointF corner = menu->mapToItem(scene.item(QStringLiteral("plain")), QPointF(menu->width(), 0));
    // The button's top right corner lands at (274, 9), which is 6 in from the card's right edge
    // and 9 below its top.
    EXPECT_EQ(corner, QPointF(280 - 6, 9));
    clickCentre(scene, menu);
    EXPECT_EQ(board->property("menus").toInt(), 1);
    // The menu button lies over the card, so its click must not also open the card beneath.
    EXPECT_EQ(board->property("opened").toInt(), 0);
    // The reverse holds too: a click in the middle of the open area leaves the menu count where it
    // was.
    clickCentre(scene, scene.item(QStringLiteral("renewal.card.a")));
    EXPECT_EQ(board->property("opened").toInt(), 1);
    EXPECT_EQ(board->property("menus").toInt(), 1);
}

TEST_F(VarnelKanbanCardView, SavesTheBoardsCards)
{
    scene.saveScreenshots(QStringLiteral("varnel_kanban_card"), animations);
}

// The two scales multiply the base width, so 1 and 1.5 give 540.
TEST(VarnelTaskListRowThreshold, Is360TimesTheScales)
{
    EXPECT_EQ(varnelTaskListRowThreshold(1, 1), 360);
    EXPECT_EQ(varnelTaskListRowThreshold(1, 1.5), 540);
    EXPECT_EQ(varnelTaskListRowThreshold(2, 1), 720);
}

// Both rows sit in a scope whose factor sets the text scale. The first is selected with a warning
// tone and no logo; the second is unselected with an info tone and a logo. They start at 360, the
// narrowest width for the wide form at factor 1.
class VarnelTaskListRowView : public ::testing::Test {
protected:
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{R"(
        TextScaleScope {
            objectName: "scale"
            width: 600; height: 360
            factor: 1
            Column {
                objectName: "rows"
                property int opened: 0
                VarnelTaskListRow {
                    objectName: "waiting"; width: 360
                    title: "결제 흐름 고치기"; status: "확인 대기"; subtitle: "src/pay.ts 외 2개"
                    tone: BadgeStyle.Warning; selected: true
                    openKey: "renewal.tasks.row.a"
                    onOpen: parent.opened += 1
                }
                VarnelTaskListRow {
                    objectName: "running"; width: 360
                    title: "문서 정리"; status: "실행 중"
                    tone: BadgeStyle.Info
                    openKey: "renewal.tasks.row.b"
                    agentLogo: Component { Rectangle { objectName: "logo"; implicitWidth: 16; implicitHeight: 16; radius: 8; color: "transparent" } }
                    onOpen: parent.opened += 1
                }
            }
        })",
                             {QStringLiteral("varnel.ui")},
                             {620, 380},
                             QStringLiteral("VarnelTheme.dark")};

    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
    }
    // Goes through the holder to the form it currently shows. Fetch it again after a width change,
    // because another item may then be in place.
    QQuickItem* form(const char* row)
    {
        return scene.item(QLatin1String(row))
                ->findChild<QQuickItem*>(QStringLiteral("varnel.ui.task_row.form"))
                ->property("item")
                .value<QQuickItem*>();
    }
    // The wide form is recognised by the object name of its root.
    bool wide(const char* row) { return form(row)->objectName() == QStringLiteral("varnel.ui.task_row.cells"); }
    // Resizes both rows, as their widths are set one by one in the QML, then draws a frame so that
    // the forms have switched before a test looks inside them.
    void setWidth(double width)
    {
        for (const char* row : {"waiting", "running"})
            scene.item(QLatin1String(row))->setWidth(width);
        scene.grab();
    }
};

TEST_F(VarnelTaskListRowView, UsesTheThreeCellsFrom360TimesTheTextScale)
{
    struct Case {
        double factor;
        double width;
        bool wide;
    };
    // At factor 1.5 the threshold is 360 * 1.5 = 540, so 539 is still narrow. The last case takes
    // a width that was enough at factor 1 and shows that it no longer is.
    const Case cases[] = {{1, 359, false}, {1, 360, true}, {1.5, 539, false}, {1.5, 540, true}, {1.5, 360, false}};
    for (const Case& c : cases) {
        // The factor is set before the width because setWidth draws the frame that brings both
        // into effect.
        scene.item(QStringLiteral("scale"))->setProperty("factor", c.factor);
        setWidth(c.width);
        EXPECT_EQ(wide("waiting"), c.wide) << c.factor << " " << c.width;
        QQuickItem* title = form("waiting")->findChild<QQuickItem*>(QStringLiteral("varnel.ui.task_row.title"));
        ASSERT_NE(title, nullptr);
        // Zero is the no-wrap mode, so the wide form must have it and the narrow one must not.
        EXPECT_EQ(title->property("wrapMode").toInt() != 0, !c.wide) << "the narrow form's texts wrap";
    }
}

TEST_F(VarnelTaskListRowView, ShowsTheAwaitingPictureOnlyInAWarningBadge)
{
    // At factor 1 these widths give the wide and the narrow form in turn.
    for (const double width : {360.0, 300.0}) {
        setWidth(width);
        EXPECT_NE(form("waiting")->findChild<QQuickItem*>(QStringLiteral("varnel.ui.task_row.awaiting")), nullptr) << width;
        EXPECT_EQ(form("running")->findChild<QQuickItem*>(QStringLiteral("varnel.ui.task_row.awaiting")), nullptr) << width;
    }
    // The loop ended at 300, so this is the narrow form's badge; in place of the picture it has a
    // dot.
    QQuickItem* badge = form("running")->findChild<QQuickItem*>(QStringLiteral("varnel.ui.task_row.badge"));
    EXPECT_TRUE(badge->property("showDot").toBool());
    EXPECT_EQ(badge->height(), 24);
    EXPECT_EQ(badge->property("label").toString(), QStringLiteral("실행 중"));
}

TEST_F(VarnelTaskListRowView, OpensFromTheTitleAreaAndTheOpenButtonInBothForms)
{
    QQuickItem* rows = scene.item(QStringLiteral("rows"));
    // One width on either side of the 360 threshold.
    for (const double width : {400.0, 300.0}) {
        setWidth(width);
        const int before = rows->property("opened").toInt();
        clickCentre(scene, form("waiting")->findChild<QQuickItem*>(QStringLiteral("varnel.ui.task_row.title_area")));
        QQuickItem* open = scene.item(QStringLiteral("renewal.tasks.row.b"));
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->property("label").toString(), QStringLiteral("열기"));
        EXPECT_EQ(open->height(), 32);
        clickCentre(scene, open);
        // The title area of the first row and the button of the second feed the same counter, so
        // one round adds two. Comparing with the count from before keeps the rounds independent.
        EXPECT_EQ(rows->property("opened").toInt(), before + 2) << width;
    }
}

TEST_F(VarnelTaskListRowView, MarksTheSelectedRowAndSavesBothForms)
{
    auto background = [&](const char* row) {
        return scene.item(QLatin1String(row))
                ->findChild<QQuickItem*>(QStringLiteral("varnel.ui.task_row.background"))
                ->property("color")
                .value<QColor>();
    };
    EXPECT_EQ(background("waiting"), QColor::fromRgba(0xFF272B31));
    // An unselected row is fully transparent, so whatever lies behind it shows through.
    EXPECT_EQ(background("running").alpha(), 0);
    setWidth(560);
    scene.saveScreenshots(QStringLiteral("varnel_task_list_row-wide"), animations);
    setWidth(300);
    scene.saveScreenshots(QStringLiteral("varnel_task_list_row-narrow"), animations);
}

} // namespace
} // namespace varnel::ui
