// The logs page and its connection dialog over a real controller, real project folders and the
// stand-in `aws`, offscreen: what each state shows, the export's one run and its notice, the
// dialog's loads and saves, and screenshots of the page with rows at two widths and of the dialog.

#include "projects_app/operational_logs/operational_log_configuration_store.h"
#include "projects_app/operational_logs/operational_log_connection_dialog.h"
#include "projects_app/operational_logs/operational_logs_page_model.h"
#include "projects_app/testing/cloud_logs_world.h"
#include "projects_app/testing/hosted_git_world.h"
#include "projects_app/tests/operational_logs/log_fixtures.h"

#include "base/async.h"
#include "base/completer.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/text_field/text_editing_controller.h"

#include <QAccessible>
#include <QDateTime>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::projects_app {
namespace {

using namespace std::chrono_literals;
using testing::CloudLogsWorld;
using testing::HostedGitCall;
using testing::HostedGitWorld;
using varnel::testing::FakeTime;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using varnel::testing::TempWorkspace;

const qint64 kNowMs = log_fixtures::kFromMs + 3600000;
const QString kDenied = QStringLiteral("이 프로젝트의 로그를 읽을 권한을 확인해 주세요.");

// Picks out the log queries by the tool's first argument, so holding on this predicate lets other
// calls, such as the `sts` identity check, answer at once. `value(0)` gives an empty string for a
// call without arguments instead of reading out of range.
bool isLogCall(const HostedGitCall& call) { return call.program == u"aws" && call.arguments.value(0) == u"logs"; }

class OperationalLogsViewsTest : public ::testing::Test {
protected:
    // The page stored under `std::nullopt` answers the first request, which carries no token. Its
    // levels are written in mixed case and one message holds Hangul, so parsing and display are
    // both exercised by the three rows.
    OperationalLogsViewsTest()
    {
        entries = {entry(alpha, "alpha"), entry(beta, "beta")};
        cloud.putPage(std::nullopt, CloudLogsWorld::page(Json::array({
                                        CloudLogsWorld::event(QStringLiteral("a"), kNowMs - 3000, QStringLiteral(R"({"level":"info","message":"disk ok","source":"api"})")),
                                        CloudLogsWorld::event(QStringLiteral("b"), kNowMs - 2000, QStringLiteral(R"({"level":"WARN","message":"disk low 한글","source":"api"})")),
                                        CloudLogsWorld::event(QStringLiteral("c"), kNowMs - 1000, QStringLiteral(R"({"level":"error","message":"payment failed","source":"worker"})")),
                                    })));
    }
    // The check sits here and not in the constructor because a fatal googletest assertion must
    // return from a void function. When it fails, the test body is skipped.
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    static ProjectEntry entry(const TempWorkspace& folder, const char* name)
    {
        return ProjectEntry{.path = folder.root(), .name = QString::fromLatin1(name), .addedAt = *parseIso(u"2025-01-01T00:00:00Z")};
    }

    // Built on first use and then shared by the page, the dialog and the test itself.
    OperationalLogController& controller()
    {
        if (!logs) {
            // The callbacks capture the fixture and read `online` and `entries` at each call, so a
            // test can change either one even after the controller exists. Both trust steps finish
            // at once, so no test stops at a trust question.
            RemoteProjectAccess access{
                .remoteAllowed = [this] { return online; },
                .launcher = HostedGitWorld::launcher(home.path()),
                .projects = [this] { return entries; },
                .ensureTrust = [](QString) -> QCoro::Task<void> { co_return; },
                .checkTrust = [](QString) -> QCoro::Task<void> { co_return; },
            };
            logs = std::make_unique<OperationalLogController>(std::move(access), time, time);
        }
        return *logs;
    }

    // Writes the configuration through the real store and bypasses the controller, so it makes no
    // cloud call and must run before the page that should find it. The default fills production,
    // the environment the page opens on.
    void connectFile(const TempWorkspace& project, std::map<DeploymentEnvironment, OperationalLogConnection> connections = {
                                                       {DeploymentEnvironment::production, log_fixtures::connection()}})
    {
        runTask(OperationalLogConfigurationStore(project.root())
                    .save(OperationalLogConfiguration(std::move(connections)), []() -> QCoro::Task<void> { co_return; }, std::nullopt));
    }
    // Gives empty bytes both for a missing file and for an empty one, so comparing with
    // `QByteArray()` reads as "nothing was written".
    QByteArray fileOf(const TempWorkspace& project) const
    {
        QFile file(project.root() + u'/' + QLatin1String(kOperationalLogsPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Thirty steps of 16 ms move the scene on by 480 ms, and the grab then renders it. It does not
    // wait for the controller: tests pump for its state first and settle afterwards to see the
    // result on screen.
    void settle()
    {
        for (int i = 0; i < 30; ++i)
            scene.step(16ms);
        scene.grab();
    }
    QQuickItem* host() const { return scene.item("host"); }
    // The page, initialised after its first frame and settled (its first query ended, unless not
    // `settled`).
    OperationalLogsPageModel* openPage(std::optional<QString> root = std::nullopt, bool settled = true)
    {
        QQuickItem* page = createOperationalLogsPage(host(), &controller(), [this] { ++backs; }, std::move(root),
                                                     [this](QString name, OperationalLogController::ExportProducer producer) -> QCoro::Task<bool> {
                                                         // The name is recorded before the wait, so a test
                                                         // can see that an export started while it is still
                                                         // held. The producer is asked only after `saved`
                                                         // completes, so the text depends on the page's state
                                                         // at that moment.
                                                         saves.append(name);
                                                         co_await saved.future();
                                                         // Thrown before the producer runs, so `exported`
                                                         // stays empty in a failed save.
                                                         if (failSave)
                                                             throw std::runtime_error("the disk is full");
                                                         const std::optional<QString> text = co_await producer();
                                                         exported = text;
                                                         // A producer that gives no text makes this false,
                                                         // which tells the page that no file was written.
                                                         co_return text.has_value();
                                                     });
        EXPECT_NE(page, nullptr);
        if (!page)
            return nullptr;
        page->setWidth(host()->width());
        page->setHeight(host()->height());
        // The page is sized by hand, so a test that narrows the host needs this to reach the
        // layout. Only the width is followed. With `page` as the context object, the connection
        // ends when the page is destroyed.
        QObject::connect(host(), &QQuickItem::widthChanged, page, [page, this] { page->setWidth(host()->width()); });
        auto* model = page->findChild<OperationalLogsPageModel*>();
        // The frames must come before the pump, since the page starts the controller only after
        // its first frame.
        settle();
        // With `settled` false this returns once the controller is initialised, even while its
        // query runs; a test that holds the query's answer would otherwise wait here in vain.
        EXPECT_TRUE(pumpUntil([this, settled] { return controller().initialized() && (!settled || !controller().loading()); }));
        settle();
        return model;
    }
    // Sends a real press and release to the window at the item's centre, so the scene's own hit
    // testing decides who receives them. It does not check that the item is enabled, which lets a
    // test press a button that should ignore it. A missing item ends this helper but not the
    // calling test.
    void press(const QString& key)
    {
        QQuickItem* item = scene.item(key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
        settle();
    }
    QString textOf(const char* key, const char* property = "text") const
    {
        QQuickItem* item = scene.item(QString::fromLatin1(key));
        return item ? item->property(property).toString() : QStringLiteral("<none>");
    }
    // `isVisible()` also takes the ancestors into account, so an item inside a hidden parent
    // counts as not shown.
    bool shown(const char* key) const
    {
        QQuickItem* item = scene.item(QString::fromLatin1(key));
        return item && item->isVisible();
    }
    // False for a missing item too, so a negative check proves something only together with
    // shown(). The same holds for pressable(), which reads a different property of the control.
    bool enabled(const char* key) const
    {
        QQuickItem* item = scene.item(QString::fromLatin1(key));
        return item && item->property("isEnabled").toBool();
    }
    bool pressable(const char* key) const
    {
        QQuickItem* item = scene.item(QString::fromLatin1(key));
        return item && item->property("pressable").toBool();
    }
    // Setting text on the returned controller edits the field without key events. It is null while
    // the field is not in the scene, so call it after openDialog() has succeeded.
    vexa_kit::TextEditingController* field(const char* name) const
    {
        QQuickItem* item = scene.item(QStringLiteral("operational.logs.connection.") + QLatin1String(name));
        return item ? qvariant_cast<vexa_kit::TextEditingController*>(item->property("controller")) : nullptr;
    }
    // Shows the dialog over the host; true once it is shown and loaded.
    bool openDialog()
    {
        // The lambda captures nothing and takes what it needs as parameters. A coroutine copies
        // its parameters into its frame, while captures would live in the lambda object, which is
        // gone after this statement although the dialog is still open. `closed` is a reference to
        // the fixture's member.
        detach([](QQuickItem* context, OperationalLogController* logs, bool& closed) -> QCoro::Task<void> {
            co_await showOperationalLogConnection(context, logs);
            closed = true;
        }(host(), &controller(), closed),
               QStringLiteral("the test's dialog"));
        return pumpUntil([this] {
            settle();
            return shown("operational.logs.connection.dialog") && dialogModel() && !dialogModel()->loading();
        });
    }
    // Looked up afresh on each call, so it gives null once the dialog has left the scene.
    OperationalLogConnectionDialogModel* dialogModel() const
    {
        QQuickItem* dialog = scene.item(QStringLiteral("operational.logs.connection.dialog"));
        return dialog ? qvariant_cast<OperationalLogConnectionDialogModel*>(dialog->property("model")) : nullptr;
    }

    TempWorkspace alpha;
    TempWorkspace beta;
    QList<ProjectEntry> entries;
    bool online = true;
    int backs = 0;
    QStringList saves;
    // The gate that holds the page's save callback until the test completes it, which makes "while
    // the export runs" a state the test controls.
    Completer<> saved;
    bool failSave = false;
    std::optional<QString> exported;
    // Set when the dialog closed; it outlives the scene, whose end closes a dialog still open.
    bool closed = false;
    // The clock takes microseconds, hence the factor of 1000 on the milliseconds.
    FakeTime time{timestampFromEpochMicros(kNowMs * 1000)};
    QTemporaryDir home;
    // Takes the path of `home`, and `cloud` is built on this object in turn, so the three must
    // stay in this order.
    HostedGitWorld transport{home.path()};
    CloudLogsWorld cloud{transport};
    std::unique_ptr<OperationalLogController> logs;
    // Declared last and so destroyed first: the page and the dialog inside it point at the
    // controller, and their callbacks write into the members above.
    vexa_kit::KitScene scene{R"(Item { objectName: "host"; width: 1200; height: 720 })", {}, {1200, 720}, QStringLiteral("VarnelTheme.dark")};
};

TEST_F(OperationalLogsViewsTest, WithoutProjectsThePageAsksForAnAppAndLeadsBack)
{
    // With no project to connect, the same button that otherwise opens the connection offers to
    // choose an app, and pressing it runs the page's back callback.
    entries.clear();
    openPage();
    EXPECT_EQ(textOf("operational.logs.project"), u"앱 선택");
    EXPECT_TRUE(shown("operational.logs.connect_state"));
    EXPECT_FALSE(shown("operational.logs.rows"));
    EXPECT_EQ(textOf("operational.logs.connect", "label"), u"앱 선택");
    press(QStringLiteral("operational.logs.connect"));
    EXPECT_EQ(backs, 1);
}

TEST_F(OperationalLogsViewsTest, OfflineTheButtonsThatReachTheCloudAreOffButF5StillRefreshesIntoTheDeniedText)
{
    connectFile(alpha);
    // Set before the page opens, so its very first query is refused and shows the denied text
    // although a connection is on disk.
    online = false;
    openPage(alpha.root());
    EXPECT_EQ(textOf("operational.logs.project"), u"alpha · 운영");
    EXPECT_TRUE(shown("operational.logs.refresh"));
    EXPECT_FALSE(enabled("operational.logs.refresh"));
    EXPECT_FALSE(enabled("operational.logs.connection"));
    EXPECT_EQ(textOf("operational.logs.alert", "message"), kDenied);
    EXPECT_FALSE(controller().batch());

    // Staging has no connection in the file, so the page changes from the alert to the connect
    // state.
    runTask(controller().selectEnvironment(DeploymentEnvironment::staging));
    settle();
    EXPECT_EQ(textOf("operational.logs.connect", "label"), u"로그 연결");
    EXPECT_FALSE(pressable("operational.logs.connect"));
    EXPECT_FALSE(shown("operational.logs.alert"));

    // Counted before F5 to show that the refusal comes before any tool is run. The key takes
    // effect although the refresh button is off.
    const qsizetype callsBefore = cloud.calls().size();
    scene.key(Qt::Key_F5);
    ASSERT_TRUE(pumpUntil([this] { return !controller().loading(); }));
    settle();
    EXPECT_EQ(textOf("operational.logs.alert", "message"), kDenied);
    EXPECT_EQ(cloud.calls().size(), callsBefore);
}

TEST_F(OperationalLogsViewsTest, RowsShowTheVisibleEventsAndNoLevelLeavesTheEmptyTextWithTheFetchedCount)
{
    connectFile(alpha);
    OperationalLogsPageModel* model = openPage(alpha.root());
    ASSERT_TRUE(model);
    EXPECT_EQ(textOf("operational.logs.status"), u"CloudWatch · 가져온 3건 중 3건 · 조회 완료");
    QQuickItem* row = scene.item(QStringLiteral("operational.logs.event.c"));
    ASSERT_NE(row, nullptr);
    // The machine's zone, as the row shows it.
    const QString time = QDateTime::fromMSecsSinceEpoch(kNowMs - 1000).toString(QStringLiteral("HH:mm:ss"));
    // The accessible name joins time, level, source and message.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), time + QStringLiteral(" · 오류 · worker · payment failed"));
    EXPECT_GE(scene.item(QStringLiteral("operational.logs.rows"))->width(), 540);
    scene.saveScreenshots(QStringLiteral("operational-logs-rows-1200"));
    host()->setWidth(800);
    settle();
    // In the wide layout the search shares the first line with the chips; a `y` other than 0 means
    // it has moved to a further line.
    EXPECT_NE(scene.item(QStringLiteral("operational.logs.search"))->y(), 0) << "the search wraps below the chips";
    scene.saveScreenshots(QStringLiteral("operational-logs-rows-800"));

    // An empty level set hides every event; it does not mean "no filter". The fetched count stays
    // at 3 because the filter works on the batch already held.
    controller().setLevels({});
    settle();
    EXPECT_EQ(textOf("operational.logs.levels", "label"), u"선택 없음");
    EXPECT_TRUE(shown("operational.logs.empty"));
    EXPECT_EQ(scene.item(QStringLiteral("operational.logs.event.c")), nullptr);
    EXPECT_EQ(textOf("operational.logs.status"), u"CloudWatch · 가져온 3건 중 0건 · 조회 완료");
}

TEST_F(OperationalLogsViewsTest, TwoThousandEventsWithMoreBuildOnlyTheRowsInViewAndSayTheResultIsPartial)
{
    std::optional<QString> asked;
    // Ten pages of 200 events make 2000. Page 0 answers the request without a token and offers
    // `t1`, page 1 answers `t1` and offers `t2`, and so on until page 9 offers `t10`. That last
    // token is left unused, which is why the result is called partial. The times run from 1000 to
    // 2999 ms before now, with no two alike.
    for (int page = 0; page < 10; ++page) {
        Json events = Json::array();
        for (int i = 0; i < 200; ++i)
            events.push_back(CloudLogsWorld::event(QStringLiteral("p%1-%2").arg(page).arg(i), kNowMs - 1000 - page * 200 - i, QStringLiteral("line")));
        const QString next = QStringLiteral("t%1").arg(page + 1);
        cloud.putPage(asked, CloudLogsWorld::page(std::move(events), next));
        asked = next;
    }
    connectFile(alpha);
    openPage(alpha.root());
    EXPECT_TRUE(shown("operational.logs.partial"));
    EXPECT_EQ(textOf("operational.logs.status"), u"CloudWatch · 가져온 2000건 중 2000건 · 일부 결과");
    auto* table = qobject_cast<QQuickItem*>(scene.item(QStringLiteral("operational.logs.rows")));
    int built = 0;
    // Built rows are children of the table's content item, so counting them by name shows how many
    // exist. The upper bound of 100 is loose on purpose of layout changes, yet far below 2000.
    for (QQuickItem* child : table->property("contentItem").value<QQuickItem*>()->childItems())
        built += child->objectName().startsWith(u"operational.logs.event.");
    EXPECT_GT(built, 0);
    EXPECT_LT(built, 100);
}

TEST_F(OperationalLogsViewsTest, TwoQuickPressesExportOnceAndASavedFileSaysSo)
{
    connectFile(alpha);
    openPage(alpha.root());
    ASSERT_TRUE(pressable("operational.logs.export"));
    press(QStringLiteral("operational.logs.export"));
    press(QStringLiteral("operational.logs.export"));
    // The first export is still waiting on `saved` when the second press arrives, so a single name
    // shows that the second was ignored. The name carries the chosen environment.
    EXPECT_EQ(saves, QStringList{QStringLiteral("varnel-logs-production.json")});
    EXPECT_FALSE(pressable("operational.logs.export"));
    saved.complete();
    ASSERT_TRUE(pumpUntil([this] { settle(); return shown("operational.logs.notice"); }));
    EXPECT_EQ(textOf("operational.logs.notice"), u"조회한 로그를 내려받았어요.");
    ASSERT_TRUE(exported);
    EXPECT_TRUE(exported->contains(u"\"resultScope\": \"fetched CloudWatch events\""));
    EXPECT_TRUE(pressable("operational.logs.export"));
}

TEST_F(OperationalLogsViewsTest, AnExportWhoseSearchChangedMeanwhileWritesNothingAndSaysNothing)
{
    connectFile(alpha);
    OperationalLogsPageModel* model = openPage(alpha.root());
    press(QStringLiteral("operational.logs.export"));
    // The edit falls between the press and the completion. The producer then runs against a search
    // that differs from the one at the press and gives no text, so the callback returns false and
    // no notice appears.
    model->editSearch(QStringLiteral("disk"));
    saved.complete();
    ASSERT_TRUE(pumpUntil([this] { settle(); return pressable("operational.logs.export"); }));
    EXPECT_EQ(exported, std::nullopt);
    EXPECT_FALSE(shown("operational.logs.notice"));
}

TEST_F(OperationalLogsViewsTest, AFailedSaveSaysSoAndGivesTheButtonBack)
{
    connectFile(alpha);
    openPage(alpha.root());
    // Read by the callback after its wait, so it has to be set before `saved` completes.
    failSave = true;
    press(QStringLiteral("operational.logs.export"));
    saved.complete();
    ASSERT_TRUE(pumpUntil([this] { settle(); return shown("operational.logs.notice"); }));
    EXPECT_EQ(textOf("operational.logs.notice"), u"로그를 저장하지 못했어요. 저장 위치를 다시 확인해 주세요.");
    EXPECT_TRUE(pressable("operational.logs.export"));
}

TEST_F(OperationalLogsViewsTest, TheMenusOfferTheirChoicesMarkTheCurrentOnesAndRunThem)
{
    // A project marked missing is left out of the menu, as the expected rows below show.
    entries.append(ProjectEntry{.path = QStringLiteral("/gone"), .name = QStringLiteral("gone"), .addedAt = entries.front().addedAt, .missing = true});
    connectFile(alpha);
    OperationalLogsPageModel* model = openPage(alpha.root());
    ASSERT_TRUE(model);
    // Flattens a menu into its labels, with a star on each marked item and a dash for a divider.
    // Radio items carry their mark in `radioSelected`, the others in `checked`.
    const auto rows = [](vexa_kit::DropdownMenuHost* menu) {
        QStringList shown;
        for (const vexa_kit::MenuItemRecord& item : menu->items()) {
            const bool marked = item.kind == vexa_core::CoreMenuItemKind::radio ? item.radioSelected : item.checked;
            shown.append(item.kind == vexa_core::CoreMenuItemKind::divider ? QStringLiteral("—")
                                                                          : item.label + (marked ? QStringLiteral("*") : QString()));
        }
        return shown;
    };
    EXPECT_EQ(rows(model->projectMenu()), (QStringList{"alpha*", "beta", "—", "모든 앱 보기"}));
    EXPECT_EQ(rows(model->environmentMenu()), (QStringList{"개발", "스테이징", "운영*"}));
    EXPECT_EQ(rows(model->levelsMenu()), (QStringList{"오류*", "경고*", "정보*", "디버그*", "분류 없음*"}));
    EXPECT_EQ(rows(model->rangeMenu()), (QStringList{"최근 15분", "최근 1시간*", "최근 24시간", "최근 7일"}));

    // A level turned off leaves the filter; turned on again it goes to its end.
    model->levelsMenu()->items()[2].onChanged(false);
    model->levelsMenu()->items()[1].onChanged(false);
    model->levelsMenu()->items()[1].onChanged(true);
    settle();
    // The label follows the filter's order: without info and warning it holds error, debug and
    // unclassified, and warning then returns at the end. The menu itself keeps its fixed order.
    EXPECT_EQ(textOf("operational.logs.levels", "label"), u"오류 · 디버그 · 분류 없음 · 경고");
    EXPECT_EQ(rows(model->levelsMenu()), (QStringList{"오류*", "경고*", "정보", "디버그*", "분류 없음*"}));

    model->rangeMenu()->items()[0].onChanged(true);
    ASSERT_TRUE(pumpUntil([this] { return !controller().loading(); }));
    settle();
    EXPECT_EQ(controller().range(), Micros(15min));
    EXPECT_EQ(textOf("operational.logs.range", "label"), u"최근 15분");

    // The divider takes index 2, so the entry that leads to all apps is at index 3. It is a plain
    // action and runs through `onSelected`, not `onChanged`.
    model->projectMenu()->items()[3].onSelected();
    EXPECT_EQ(backs, 1);
    model->projectMenu()->items()[1].onChanged(true);
    ASSERT_TRUE(pumpUntil([this] { return !controller().loading(); }));
    settle();
    EXPECT_EQ(controller().projectPath(), beta.root());
    EXPECT_EQ(textOf("operational.logs.project"), u"beta · 운영");
    // Beta has no configuration file, so the page asks for a connection while the environment
    // stays production.
    EXPECT_EQ(textOf("operational.logs.connect", "label"), u"로그 연결");
}

TEST_F(OperationalLogsViewsTest, TheDialogFillsItsFieldsFromTheChosenEnvironmentsConnection)
{
    // Only staging is connected while the page opens on production, so the dialog must start with
    // empty fields.
    connectFile(alpha, {{DeploymentEnvironment::staging, log_fixtures::connection(QStringLiteral("api/"))}});
    openPage(alpha.root());
    ASSERT_TRUE(openDialog());
    for (const char* name : {"profile", "region", "group", "prefix"})
        EXPECT_EQ(field(name)->text(), QString()) << name;
    scene.saveScreenshots(QStringLiteral("operational-logs-connection-dialog"));
    // What the save button offers at each step of the load.
    QList<std::pair<bool, bool>> steps;
    QObject::connect(dialogModel(), &OperationalLogConnectionDialogModel::stateChanged, host(),
                     [&] { steps.append({dialogModel()->loading(), pressable("operational.logs.connection.save")}); });
    dialogModel()->chooseEnvironment(int(DeploymentEnvironment::staging));
    ASSERT_TRUE(pumpUntil([this] { settle(); return !dialogModel()->loading(); }));
    EXPECT_EQ(field("profile")->text(), u"dev");
    EXPECT_EQ(field("region")->text(), u"us-east-1");
    EXPECT_EQ(field("group")->text(), log_fixtures::kArn);
    EXPECT_EQ(field("prefix")->text(), u"api/");
    EXPECT_TRUE(pressable("operational.logs.connection.save"));
    // Exactly two changes are expected: loading with the save button off, then loaded with it on.
    // Recording them inside the signal catches the first, which could pass unseen between two
    // pumps.
    EXPECT_EQ(steps, (QList<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST_F(OperationalLogsViewsTest, ASaveWhileThePageIsQueryingIsCancelledAtOnce)
{
    connectFile(alpha);
    transport.holdWhen(isLogCall);
    openPage(alpha.root(), /*settled=*/false);
    // Waits until the page's query has reached the tool, so the controller is surely busy when the
    // save is pressed.
    ASSERT_TRUE(pumpUntil([this] { return transport.heldAnswers() == 1; }));
    ASSERT_TRUE(controller().loading());
    ASSERT_TRUE(openDialog());
    field("profile")->setText(QStringLiteral("other"));
    press(QStringLiteral("operational.logs.connection.save"));
    ASSERT_TRUE(pumpUntil([this] { settle(); return !dialogModel()->saving(); }));
    EXPECT_EQ(textOf("operational.logs.connection.error"), u"작업 공간이나 로그 선택이 바뀌어 조회를 취소했어요.");
    EXPECT_TRUE(controller().loading()) << "the page's query goes on";
    transport.release();
    ASSERT_TRUE(pumpUntil([this] { return !controller().loading(); }));
    EXPECT_TRUE(controller().batch());
}

TEST_F(OperationalLogsViewsTest, ABlankPrefixIsSavedAsNoneAndTheDialogCloses)
{
    openPage(alpha.root());
    ASSERT_TRUE(openDialog());
    field("profile")->setText(QStringLiteral(" dev "));
    field("region")->setText(QStringLiteral("us-east-1"));
    field("group")->setText(log_fixtures::kArn);
    field("prefix")->setText(QStringLiteral("   "));
    press(QStringLiteral("operational.logs.connection.save"));
    ASSERT_TRUE(pumpUntil([&] { settle(); return closed; }));
    // This local hides the fixture's `saved` gate for the rest of the test. The equality below
    // covers both the trimmed profile, `" dev "` becoming `dev`, and the blank prefix.
    const std::optional<OperationalLogConfiguration> saved = runTask(OperationalLogConfigurationStore(alpha.root()).load());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->connections().at(DeploymentEnvironment::production), log_fixtures::connection());
    EXPECT_TRUE(controller().batch());
}

TEST_F(OperationalLogsViewsTest, CancelWhileCheckingStopsTheToolAndLeavesNoBatch)
{
    openPage(alpha.root());
    ASSERT_TRUE(openDialog());
    field("profile")->setText(QStringLiteral("dev"));
    field("region")->setText(QStringLiteral("us-east-1"));
    field("group")->setText(log_fixtures::kArn);
    // Set after the page and dialog are open, so what it holds is the check query started by the
    // save.
    transport.holdWhen(isLogCall);
    press(QStringLiteral("operational.logs.connection.save"));
    ASSERT_TRUE(pumpUntil([this] { return transport.heldAnswers() == 1; }));
    settle();
    EXPECT_EQ(textOf("operational.logs.connection.save", "label"), u"확인 중…");
    scene.key(Qt::Key_Escape);
    settle();
    EXPECT_FALSE(closed) << "escape does not close it while checking";
    press(QStringLiteral("operational.logs.connection.cancel"));
    ASSERT_TRUE(pumpUntil([&] { settle(); return closed; }));
    // Checked before the release, so the connection ended because of the cancel and not because an
    // answer arrived.
    EXPECT_TRUE(pumpUntil([this] { return transport.openConnections() == 0; }));
    transport.release();
    ASSERT_TRUE(pumpUntil([this] { return !controller().loading(); }));
    EXPECT_FALSE(controller().batch());
    // Alpha never had a configuration here, so empty bytes mean the cancelled save wrote none.
    EXPECT_EQ(fileOf(alpha), QByteArray());
}

TEST_F(OperationalLogsViewsTest, ARefusedProfileShowsItsTextAndWritesNothing)
{
    connectFile(alpha, {{DeploymentEnvironment::staging, log_fixtures::connection()}});
    const QByteArray before = fileOf(alpha);
    openPage(alpha.root());
    ASSERT_TRUE(openDialog());
    // Makes the identity check fail with an expired token, which the dialog turns into the request
    // to sign in again. The file must stay byte for byte the same, and the typed profile must
    // remain for another try.
    cloud.answer(QStringLiteral("sts"), {.diagnostics = "An error occurred (ExpiredToken) when calling the GetCallerIdentity operation", .exitCode = 255});
    field("profile")->setText(QStringLiteral("other"));
    field("region")->setText(QStringLiteral("us-east-1"));
    field("group")->setText(log_fixtures::kArn);
    press(QStringLiteral("operational.logs.connection.save"));
    ASSERT_TRUE(pumpUntil([this] { settle(); return !dialogModel()->saving(); }));
    EXPECT_EQ(textOf("operational.logs.connection.error"), u"선택한 AWS 프로필로 다시 로그인해 주세요.");
    EXPECT_FALSE(closed);
    EXPECT_EQ(fileOf(alpha), before);
    EXPECT_EQ(field("profile")->text(), u"other");
}

} // namespace
} // namespace varnel::projects_app
