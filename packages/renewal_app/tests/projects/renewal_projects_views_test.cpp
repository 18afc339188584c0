// The projects table, its row menu and the project detail loaded offscreen: the columns at the
// layout thresholds, the selected and missing rows, the menu opened after the next frame, the
// failed reveal's retry button, the detail's padding, tabs and sessions; screenshots of the table
// (narrow and wide) and the detail's overview.

#include "renewal_app/projects/renewal_project_detail_model.h"
#include "renewal_app/projects/renewal_projects_table_model.h"

#include "vexa_kit/menu/context_menu_host.h"
#include "vexa_kit/menu/menu_glide.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::renewal_app {
namespace {

using namespace std::chrono_literals;
using projects_app::ProjectEntry;

vexa_kit::KitScene renewalScene(const QString& snippet, QSize size)
{
    return vexa_kit::KitScene(snippet, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.renewal_app")}, size,
                              QStringLiteral("VarnelTheme.dark"));
}

// Sends the two events and runs no frames, so callers must step, grab or lay out before checking
// what needs a new frame. The item must already be laid out, since its current size and position
// give the point.
void click(vexa_kit::KitScene& scene, QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &up);
}

// Gives the scene's host `width` and lets the panels settle into their looks.
void layOut(vexa_kit::KitScene& scene, vexa_kit::ManualAnimationDriver& animations, double width)
{
    // The first grab applies the new width, so that the frames below start from the new layout.
    scene.item(QStringLiteral("host"))->setWidth(width);
    scene.grab();
    // Scene time and the animation driver move together, 20 times 16 ms or 320 ms each; moving one
    // alone would leave whatever runs on the other clock halfway.
    for (int i = 0; i < 20; ++i) {
        scene.step(16ms);
        animations.advance(16);
    }
    scene.grab();
}

QStringList menuLabels(const QList<vexa_kit::MenuItemRecord>& items)
{
    QStringList labels;
    for (const vexa_kit::MenuItemRecord& item : items)
        labels.append(item.label + (item.disabled ? QStringLiteral(" (off)") : QString()));
    return labels;
}

// The table starts narrow with three projects: one cloned, opened and selected, one missing, and
// one created but never opened. Tests widen the host to reach the other layouts.
class RenewalProjectsTableView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // The snippet creates the model and binds the table to it, so the test drives the very
        // instance that is shown. It lives as long as the scene.
        model = qvariant_cast<RenewalProjectsTableModel*>(scene.item("host")->property("tableModel"));
        ASSERT_TRUE(model);
        shop = folder.path() + QStringLiteral("/shop");
        QDir().mkpath(shop);
        ProjectEntry opened{.path = shop, .name = QStringLiteral("Shop"), .source = projects_app::ProjectSource::cloned};
        opened.lastOpenedAt = timestampFromEpochMicros(QDateTime(QDate(2025, 3, 7), QTime(9, 30)).toMSecsSinceEpoch() * 1000);
        model->setProjects({opened, {.path = QStringLiteral("/gone/blog"), .name = QStringLiteral("블로그"), .missing = true},
                            {.path = QStringLiteral("/w/notes"), .name = QStringLiteral("notes"), .source = projects_app::ProjectSource::created}});
        model->setSelectedPath(shop);
        // Just these two callbacks are set, so a test that needs another action must set it
        // itself.
        model->setActions({.onOpen = [this](QString path) { log.append("open " + path); },
                           .onLaunch = [this](QString path) { log.append("launch " + path); }});
        // One pixel below the regular layout. The host has this width already, but the call also
        // runs the frames that show the new rows.
        setWidth(419);
    }

    void setWidth(double width) { layOut(scene, animations, width); }
    int visibleHeadings() const
    {
        int count = 0;
        // A cell counts when it is effectively visible, so a hidden header would give 0 even if
        // its cells were not hidden themselves.
        for (QQuickItem* cell : scene.item("renewal.projects.header")->childItems())
            count += cell->isVisible() ? 1 : 0;
        return count;
    }
    // Finds the row's item by its path and then the menu host below it by type. The row must
    // exist, as the item is not checked for null.
    vexa_kit::ContextMenuHost* menuOf(const QString& path) const
    {
        return scene.item("renewal.project.context." + path)->findChild<vexa_kit::ContextMenuHost*>();
    }

    // Before the scene: the panels fade into their colours.
    vexa_kit::ManualAnimationDriver animations;
    // The window is 1040 wide while the host starts at 419, so tests up to 1000 resize the host
    // alone.
    vexa_kit::KitScene scene = renewalScene(R"(
        Item {
            objectName: "host"
            width: 419
            height: 600
            property RenewalProjectsTableModel tableModel: RenewalProjectsTableModel {}
            RenewalProjectsTable { width: parent.width; model: parent.tableModel }
        })",
                                            {1040, 600});
    RenewalProjectsTableModel* model = nullptr;
    QTemporaryDir folder;
    QString shop;
    QStringList log;
};

TEST_F(RenewalProjectsTableView, ColumnsAndTheMenusLaunchFollowTheWidth)
{
    EXPECT_EQ(visibleHeadings(), 2);
    // In the narrow layout the launch button is not created at all, while the status item exists
    // and is hidden; hence the null check here and the visibility check there.
    EXPECT_EQ(scene.item("renewal.launch." + shop), nullptr);
    EXPECT_FALSE(scene.item("renewal.project.status." + shop)->isVisible());
    // With no button in the row, launching has to be offered in the menu.
    EXPECT_TRUE(menuLabels(menuOf(shop)->items()).contains(u"새 워크트리"));
    scene.saveScreenshots(QStringLiteral("renewal-projects-table-narrow"), animations);

    setWidth(420);
    EXPECT_EQ(visibleHeadings(), 4);
    ASSERT_NE(scene.item("renewal.launch." + shop), nullptr);
    EXPECT_TRUE(scene.item("renewal.project.status." + shop)->isVisible());
    EXPECT_TRUE(scene.item("renewal.project.location." + shop)->isVisible());
    // The button is in the row now, so the menu drops its entry: launching is offered in one place
    // at each of these two widths. The items are read again because they follow the layout.
    EXPECT_FALSE(menuLabels(menuOf(shop)->items()).contains(u"새 워크트리"));

    setWidth(1000);
    EXPECT_EQ(visibleHeadings(), 6);
    scene.saveScreenshots(QStringLiteral("renewal-projects-table-wide"), animations);
}

TEST_F(RenewalProjectsTableView, TheSelectedRowIsFilledAndAMissingOneCannotBeOpenedOrLaunched)
{
    // Wide enough for the rows to have launch buttons, which the clicks below need.
    setWidth(1000);
    QQuickItem* selected = scene.item("renewal.project." + shop);
    ASSERT_TRUE(selected);
    EXPECT_GE(selected->height(), 72);
    EXPECT_EQ(selected->property("color").value<QColor>().rgba(), 0xFF272B31u);
    // An attached property is found by name through the item's QML context, which knows the
    // imports; without the context, "Accessible" could not be resolved.
    EXPECT_TRUE(QQmlProperty::read(selected, QStringLiteral("Accessible.selected"), qmlContext(selected)).toBool());
    // A row that is not selected has a fully transparent fill.
    EXPECT_EQ(scene.item("renewal.project./w/notes")->property("color").value<QColor>().alpha(), 0);

    // The missing row is clicked first and must leave nothing in the log. The same two clicks on
    // the shop then show that these buttons do work.
    click(scene, scene.item("renewal.project.open./gone/blog"));
    click(scene, scene.item("renewal.launch./gone/blog"));
    click(scene, scene.item("renewal.project.open." + shop));
    click(scene, scene.item("renewal.launch." + shop));
    EXPECT_EQ(log, (QStringList{"open " + shop, "launch " + shop}));
    EXPECT_EQ(menuLabels(menuOf(QStringLiteral("/gone/blog"))->items()),
              (QStringList{"열기 (off)", "개요 보기", "이름 바꾸기", "파일 관리자에서 보기 (off)", "목록에서 제거…"}));
}

TEST_F(RenewalProjectsTableView, TheMenuOpensAfterTheNextFrameAndAFailedRevealLeavesARetry)
{
    setWidth(1000);
    vexa_kit::ContextMenuHost* menu = menuOf(shop);
    click(scene, scene.item("renewal.project.menu." + shop));
    // The click only requests the menu; it opens once a frame has run, so the check after the step
    // is the one that finds it open.
    EXPECT_FALSE(menu->isOpen());
    scene.step(16ms);
    scene.grab();
    EXPECT_TRUE(menu->isOpen());
    menu->close();

    model->setFolderOpener([](const QUrl&) { return false; });
    // The retry button exists before any failure and is merely hidden, so the pointer taken here
    // stays usable after the reveal.
    QQuickItem* retry = scene.item("renewal.project.reveal.retry." + shop);
    EXPECT_FALSE(retry->isVisible());
    // Calls the entry directly, without opening the menu. At this width index 3 is reveal; in the
    // narrow layout the launch entry would push it to 4.
    menu->items()[3].onSelected();
    scene.grab();
    EXPECT_TRUE(retry->isVisible());
    // The error is readable to assistive tools as the button's accessible name.
    EXPECT_EQ(QQmlProperty::read(retry, QStringLiteral("Accessible.name"), qmlContext(retry)).toString(),
              u"폴더를 열지 못했습니다. 다시 시도해 주세요.");
}

// Builds its own scene, because the fixture above fills its table and this test needs a model that
// was given nothing.
TEST(RenewalProjectsTableEmpty, SaysWhyNothingIsListed)
{
    auto scene = renewalScene(R"(
        Item {
            objectName: "host"
            width: 600
            height: 400
            property RenewalProjectsTableModel tableModel: RenewalProjectsTableModel {}
            RenewalProjectsTable { width: parent.width; model: parent.tableModel }
        })",
                              {640, 400});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    QQuickItem* empty = scene.item("renewal.projects.empty");
    EXPECT_TRUE(empty->isVisible());
    EXPECT_TRUE(empty->property("text").toString().startsWith(u"아직 추가한 폴더가 없습니다."));
}

// Answers for every project that there is no reading, so the detail is shown without deployment
// data.
class NoDeployments : public RenewalDeploymentSource {
public:
    std::optional<RenewalDeploymentReading> forProject(const QString&) const override { return std::nullopt; }
};

// The detail starts at full width with a project that is present but was never opened, and with
// three sessions.
class RenewalProjectDetailView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scene.ok()) << scene.errors();
        model = qvariant_cast<RenewalProjectDetailModel*>(scene.item("host")->property("detailModel"));
        ASSERT_TRUE(model);
        // The source and the last opening stay at their defaults, which the metadata test reads
        // back as "폴더 추가" and "아직 열지 않음".
        model->setProject({.path = QStringLiteral("/w/shop"), .name = QStringLiteral("쇼핑몰"),
                           .addedAt = timestampFromEpochMicros(QDateTime(QDate(2025, 1, 2), QTime(9, 0)).toMSecsSinceEpoch() * 1000)});
        // Three sessions are one more than the overview lists, so the shortened list and the full
        // one can be told apart.
        model->setSessions({{.id = "a", .title = "로그인 고치기", .status = "실행 중", .agent = "Claude"},
                            {.id = "b", .title = "결제 화면", .status = "검토 대기"},
                            {.id = "c", .title = "문서 정리", .status = "완료"}});
        // The model gets the address of a fixture member, which is declared before the scene and
        // therefore outlives the model inside it.
        model->setDeployments(&deployments);
        setWidth(1280);
    }
    void setWidth(double width) { layOut(scene, animations, width); }

    NoDeployments deployments;
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene = renewalScene(R"(
        Item {
            objectName: "host"
            width: 1280
            height: 800
            property RenewalProjectDetailModel detailModel: RenewalProjectDetailModel {}
            RenewalProjectDetail {
                anchors.fill: parent
                model: parent.detailModel
                screenPreview: Component { Rectangle { objectName: "preview"; color: RenewalLook.tile } }
            }
        })",
                                            {1280, 800});
    RenewalProjectDetailModel* model = nullptr;
};

TEST_F(RenewalProjectDetailView, TheOverviewListsTwoSessionsAndTheTabAllThree)
{
    EXPECT_NE(scene.item("renewal.project.session.a"), nullptr);
    EXPECT_NE(scene.item("renewal.project.session.b"), nullptr);
    // The third session is not created in the overview, rather than hidden, so it is looked up
    // again after the tab changes.
    EXPECT_EQ(scene.item("renewal.project.session.c"), nullptr);
    // The badge counts all the sessions, not the two listed here.
    EXPECT_EQ(scene.item("renewal.project.tab.badge.1")->property("label").toString(), u"3");
    EXPECT_EQ(scene.item("renewal.project.detail.name")->property("text").toString(), u"쇼핑몰");
    EXPECT_EQ(scene.item("renewal.project.detail.status")->property("text").toString(), u"로컬 프로젝트");
    // The repository text comes from the path's last part, "shop", and not from the project's
    // name.
    EXPECT_EQ(scene.item("renewal.project.detail.repository")->property("text").toString(), u"shop");
    // Side by side: the preview stands right of the panels.
    QQuickItem* preview = scene.item("renewal.project.overview.preview");
    EXPECT_EQ(preview->width(), 340);
    EXPECT_EQ(preview->y(), 0);
    scene.saveScreenshots(QStringLiteral("renewal-project-detail-overview"), animations);

    // The link in the overview selects the sessions tab, and the grab lets that tab's items
    // appear.
    click(scene, scene.item("renewal.project.overview.all_sessions"));
    scene.grab();
    EXPECT_EQ(model->selectedTab(), 1);
    EXPECT_NE(scene.item("renewal.project.session.c"), nullptr);
    EXPECT_NE(scene.item("renewal.project.session.open.c"), nullptr);
}

TEST_F(RenewalProjectDetailView, TheSettingsTabRenamesRemovesAndShowsTheProjectsInformation)
{
    QStringList log;
    model->setActions({.onRename = [&] { log.append("rename"); }, .onRemove = [&] { log.append("remove"); }});
    click(scene, scene.item("renewal.project.tab.2"));
    // The width does not change; the call is there to run the frames that bring in the new tab
    // before its buttons are looked up.
    setWidth(1280);
    click(scene, scene.item("renewal.project.detail.rename"));
    click(scene, scene.item("renewal.project.detail.remove"));
    EXPECT_EQ(log, (QStringList{"rename", "remove"}));

    click(scene, scene.item("renewal.project.detail.metadata"));
    setWidth(1280);
    QQuickItem* panel = scene.item("varnel.vexa_kit.dialog.panel");
    ASSERT_TRUE(panel);
    // The panel stays within 520 although the window is 1280 wide.
    EXPECT_LE(panel->width(), 520);
    QStringList texts;
    for (const char* key : {"source", "added", "opened"}) {
        QQuickItem* field = scene.item(QStringLiteral("renewal.project.metadata.") + QLatin1String(key));
        ASSERT_TRUE(field) << key;
        texts.append(field->property("label").toString() + "=" + field->property("value").toString());
    }
    // Each text joins label and value. The date has no leading zeros, so 2 January reads
    // "2025.1.2".
    EXPECT_EQ(texts, (QStringList{"출처=폴더 추가", "추가한 날짜=2025.1.2", "최근 열람=아직 열지 않음"}));
    click(scene, scene.item("renewal.project.metadata.close"));
    setWidth(1280);
    EXPECT_EQ(scene.item("varnel.vexa_kit.dialog.panel"), nullptr);
}

TEST_F(RenewalProjectDetailView, PaddingAndTheOverviewsArrangementFollowTheWidth)
{
    setWidth(599);
    QQuickItem* page = scene.item("renewal.project.detail");
    QQuickItem* header = scene.item("renewal.project.detail.name");
    // At 599 the name starts at 16 + 48 + 14 = 78, and at 600 at 36 + 48 + 14 = 98: only the
    // page's padding changes, by 20.
    EXPECT_EQ(header->mapToItem(page, QPointF()).x(), 16 + 48 + 14);
    QQuickItem* preview = scene.item("renewal.project.overview.preview");
    // In the narrow arrangement the preview stands below other content, so its y is above 0, and
    // it has a height of its own.
    EXPECT_EQ(preview->height(), 520);
    EXPECT_GT(preview->y(), 0);

    setWidth(600);
    EXPECT_EQ(header->mapToItem(page, QPointF()).x(), 36 + 48 + 14);
}

TEST_F(RenewalProjectDetailView, AMissingFolderClosesTheDeployAndEnvironmentTabsAndTheLogsNeverOpen)
{
    model->setProject({.path = QStringLiteral("/w/shop"), .name = QStringLiteral("쇼핑몰"), .missing = true});
    scene.grab();
    EXPECT_EQ(scene.item("renewal.project.detail.status")->property("text").toString(), u"폴더 없음");
    for (const char* id : {"4", "5", "6"}) {
        QQuickItem* tab = scene.item(QStringLiteral("renewal.project.tab.") + QLatin1String(id));
        EXPECT_FALSE(tab->isEnabled()) << id;
        // Checking the disabled state is not enough: the click must also leave the first tab
        // selected.
        click(scene, tab);
        EXPECT_EQ(model->selectedTab(), 0) << id;
    }
    // The settings tab stays open for a missing folder.
    EXPECT_TRUE(scene.item("renewal.project.tab.2")->isEnabled());
    for (const char* action : {"preview", "open", "deploy"})
        EXPECT_FALSE(scene.item(QStringLiteral("renewal.project.detail.") + QLatin1String(action))->property("pressable").toBool()) << action;
}

TEST_F(RenewalProjectDetailView, TheIconGoesBackAndTheHeaderActionsReachTheShell)
{
    QStringList log;
    model->setActions({.onBack = [&] { log.append("back"); },
                       .onOpenCode = [&] { log.append("code"); },
                       .onPreview = [&]() -> QCoro::Task<void> {
                           log.append("preview");
                           co_return;
                       }});
    for (const char* key : {"renewal.project.back", "renewal.project.detail.preview", "renewal.project.detail.open"})
        click(scene, scene.item(QLatin1String(key)));
    // Going back only calls its callback and leaves the page standing, so the next two clicks
    // still find their buttons. The log follows the order of the clicks.
    EXPECT_EQ(log, (QStringList{"back", "preview", "code"}));
}

} // namespace
} // namespace varnel::renewal_app
