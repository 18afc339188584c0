/*
 * Tests the page that lists one session's proposed file changes and lets a person allow or reject
 * them, together with its QML view. The first fixture runs the page over the program's file bridge
 * and a temporary workspace, so a decision really writes files or fails. The later tests use a
 * stub bridge whose proposal list is set by hand, which makes removals, focus, frame-timed reports
 * and the view easy to steer. In both setups the page reads proposals from the bridge, keeps those
 * of its own session and sends decisions back through it. With the program's bridge results arrive
 * asynchronously, so those tests pump events until the rows change.
 */
#include "project_builder_app/managed/managed_file_review_page.h"

#include "agent/runtime/in_process_requests.h"
#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/temp_workspace.h"
#include "project_builder_app/managed/managed_file_review_view.h"
#include "ui/diff/varnel_diff_document.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/manual_frame_source.h"
#include "workspace/gate/workspace_gates.h"
#include "workspace/lock/file_edit_lock_registry.h"

#include <QAccessible>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <list>

namespace varnel::project_builder_app {
namespace {

using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// U+2212, the typographic minus sign, not the ASCII hyphen; the expected line counts have to be
// built with it to match.
const QString minus = QString(QChar(0x2212));

// The page over the program's bridge on a real folder, gate and lease registry. The exclusive section
// can be held shut, so the rows can be seen while their proposals apply; a write to a path in
// `refusedPaths` fails in the editor check.
class ManagedFileReviewPageTest : public varnel::testing::WorkspaceTest {
protected:
    // The order matters: the lease registry needs the gate's layout, and the bridge takes over the
    // finished setup.
    void SetUp() override
    {
        gate = runTask(workspace::WorkspaceGates::gateFor(workspace.root()));
        leases = std::make_shared<workspace::FileEditLockRegistry>(gate->layout(), workspace::PathKeyNormalizer(false));
        ManagedAgentFileBridgeSetup setup;
        setup.gate = gate;
        setup.leases = leases;
        setup.owner = QStringLiteral("owner-1");
        // Runs as the editor check for a write. Throwing makes that one edit fail while others go
        // on; looking at the first path is enough because each proposal in these tests writes a
        // single file.
        setup.beforeWrite = [this](ManagedAgentRequestContext, QList<QString> paths) -> QCoro::Task<void> {
            if (refusedPaths.contains(paths.first()))
                throw StateError(QStringLiteral("편집기를 준비한 뒤 다시 요청해 주세요."));
            co_return;
        };
        setup.exclusive = [this](ManagedAgentRequestContext, std::function<QCoro::Task<core::FileEditResult>()> action)
            -> QCoro::Task<core::FileEditResult> {
            // The local copy ties this write to the completer in place when it entered, even if a
            // test assigns a new one to the member while the write is suspended.
            const varnel::Completer<> opened = exclusiveOpen;
            co_await opened.future();
            core::FileEditResult result = co_await action();
            co_return result;
        };
        // The section starts open, so writes pass straight through unless a test installs a fresh
        // completer.
        exclusiveOpen.complete();
        bridge = makeManagedFileBridge(std::move(setup));
    }
    // The section is opened first so that held writes can finish. The bridge is closed before the
    // handlings are awaited because some tests leave proposals undecided, and waiting for those
    // first would never end.
    void TearDown() override
    {
        if (!exclusiveOpen.isCompleted())
            exclusiveOpen.complete();
        runTask(bridge->close());
        for (QCoro::Task<void>& handling : handlings)
            runTask(std::move(handling));
    }

    // Contexts differ in their session alone. The owner id is the one given to the bridge in
    // SetUp.
    ManagedAgentRequestContext context(const QString& session) const
    {
        return ManagedAgentRequestContext(QStringLiteral("owner-1"), workspace.root(), session, QStringLiteral("task-1"), true,
                                          1, []() -> QCoro::Task<void> { co_return; });
    }
    // An agent's write that waits for the person's decision once its proposal is listed.
    void propose(const QString& session, const QString& request, const QString& path, const QByteArray& bytes)
    {
        // The call to handle stays suspended until a decision, so it is stored rather than
        // awaited. Waiting for the list to grow by exactly one keeps proposals in call order,
        // which the expected ids and the lookups by index rely on.
        const qsizetype before = bridge->proposals().size();
        auto sink = std::make_shared<agent::ToolResultSink>(request);
        auto asked = std::make_shared<agent::InProcessFileEditRequest>(request, core::WriteFileOperation{path, bytes}, sink);
        handlings.push_back(bridge->handle(context(session), asked));
        ASSERT_TRUE(pumpUntil([&] { return bridge->proposals().size() == before + 1; }));
    }
    // Reads the right-hand text of each row in page order. It holds the line counts while a
    // proposal is pending and the progress or outcome label after a decision, so one helper can
    // follow a row through its life.
    static QStringList trailings(const ManagedFileReviewPage& page)
    {
        QStringList texts;
        for (const QString& id : page.ids())
            texts.append(page.row(id).value(QStringLiteral("trailing")).toString());
        return texts;
    }

    std::shared_ptr<workspace::FileWorkspaceGate> gate;
    std::shared_ptr<workspace::FileEditLockRegistry> leases;
    std::shared_ptr<ManagedAgentFileBridge> bridge;
    // While this is incomplete, approved writes stop before they run, which lets a test see the
    // applying state.
    varnel::Completer<> exclusiveOpen;
    QList<QString> refusedPaths;
    // Running handle calls, owned here until TearDown awaits them.
    std::list<QCoro::Task<void>> handlings;
};

TEST_F(ManagedFileReviewPageTest, ASessionWithoutProposalsShowsTheEmptyPage)
{
    // The bridge is not empty, so the empty page below results from filtering by session.
    propose(QStringLiteral("other"), QStringLiteral("r1"), QStringLiteral("a.txt"), "a\n");
    ManagedFileReviewPage page(bridge, QStringLiteral("A"));
    // No title was passed, so the header uses its default wording before the count.
    EXPECT_EQ(page.headerText(), QStringLiteral("변경 검토 · 파일 변경 0건"));
    EXPECT_FALSE(page.needsApproval()) << "no badge, both bulk buttons disabled";
    EXPECT_EQ(page.listHeading(), QStringLiteral("파일 0 · +0 ") + minus + QStringLiteral("0"));
    EXPECT_TRUE(page.ids().isEmpty()) << "another session's proposal is not listed";
    EXPECT_EQ(page.selectedId(), QString());
    EXPECT_FALSE(page.canApproveSelected());
    EXPECT_FALSE(page.document().isValid());
    EXPECT_EQ(page.emptyText(), QStringLiteral("검토할 파일 변경이 없어요."));
    // The page was built without a return callback, so it offers no way back.
    EXPECT_FALSE(page.canReturn());
}

TEST_F(ManagedFileReviewPageTest, ApprovingAllShowsEachRowApplyingThenItsOutcome)
{
    // Both files must exist before their proposals are made, so that these count as modifications
    // of known content; lib/new.txt is left missing and is listed as added.
    workspace.write(QStringLiteral("lib/edit.txt"), "one\ntwo\n");
    workspace.write(QStringLiteral("test/a_test.dart"), "old\n");
    propose(QStringLiteral("A"), QStringLiteral("r1"), QStringLiteral("lib/new.txt"), "hello\nworld\n");
    propose(QStringLiteral("B"), QStringLiteral("r1"), QStringLiteral("lib/b.txt"), "b\n");
    propose(QStringLiteral("A"), QStringLiteral("r2"), QStringLiteral("lib/edit.txt"), "one\n2\n");
    propose(QStringLiteral("A"), QStringLiteral("r3"), QStringLiteral("test/a_test.dart"), "new\n");
    refusedPaths = {QStringLiteral("lib/edit.txt")};

    ManagedFileReviewPage page(bridge, QStringLiteral("A"), QStringLiteral("로그인 수정"));
    EXPECT_EQ(page.headerText(), QStringLiteral("로그인 수정 · 파일 변경 3건"));
    // The last part of an id is a number counted across sessions. Session B's proposal came second
    // and took 2, so A's three get 1, 3 and 4.
    EXPECT_EQ(page.ids(), (QStringList{QStringLiteral("A/r1/1"), QStringLiteral("A/r2/3"), QStringLiteral("A/r3/4")}));
    EXPECT_TRUE(page.needsApproval());
    // The heading sums the rows: the new file adds 2 lines, and the two edits each replace one
    // line, which gives 2+1+1 added and 0+1+1 removed.
    EXPECT_EQ(page.listHeading(), QStringLiteral("파일 3 · +4 ") + minus + QStringLiteral("2"));
    EXPECT_EQ(trailings(page), (QStringList{QStringLiteral("+2 ") + minus + QStringLiteral("0"),
                                            QStringLiteral("+1 ") + minus + QStringLiteral("1"),
                                            QStringLiteral("+1 ") + minus + QStringLiteral("1")}));
    const QVariantMap first = page.row(QStringLiteral("A/r1/1"));
    EXPECT_EQ(first.value(QStringLiteral("status")), QStringLiteral("A"));
    EXPECT_TRUE(first.value(QStringLiteral("statusIsNew")).toBool());
    EXPECT_EQ(first.value(QStringLiteral("name")), QStringLiteral("new.txt"));
    EXPECT_EQ(first.value(QStringLiteral("key")), QStringLiteral("managed.review.file.A/r1/1"));
    EXPECT_EQ(first.value(QStringLiteral("accessibleName")), QStringLiteral("lib/new.txt, 승인 필요"));
    EXPECT_TRUE(first.value(QStringLiteral("selected")).toBool()) << "nothing chosen: the first item";
    EXPECT_EQ(page.row(QStringLiteral("A/r2/3")).value(QStringLiteral("status")), QStringLiteral("M"));
    EXPECT_EQ(page.detailPath(), QStringLiteral("lib/new.txt"));
    EXPECT_EQ(page.detailNote(), QString()) << "a pending proposal shows no label in the detail";

    // The section has to be shut before deciding; otherwise the writes could finish before the
    // applying state is observed.
    exclusiveOpen = varnel::Completer<>();
    page.decideAll(true);
    // The refused edit shows as applying too; its failure appears only after the section opens.
    ASSERT_TRUE(pumpUntil([&] { return trailings(page) == QStringList(3, QStringLiteral("적용 중")); }))
        << trailings(page).join(u'|').toStdString();
    EXPECT_FALSE(page.needsApproval());
    // Index 1 is session B's proposal, because it was proposed second.
    EXPECT_EQ(bridge->proposals().at(1).phase, ManagedEditPhase::pending) << "session B's proposal is not decided";

    exclusiveOpen.complete();
    ASSERT_TRUE(pumpUntil([&] { return !trailings(page).contains(QStringLiteral("적용 중")); }));
    // One bulk approval ends in three ways: the new file is written, lib/edit.txt is refused
    // through refusedPaths, and the file under test/ still asks for a further approval.
    EXPECT_EQ(trailings(page), (QStringList{QStringLiteral("적용됨"), QStringLiteral("적용 안 됨"), QStringLiteral("추가 승인 필요")}));
    EXPECT_EQ(workspace.read(QStringLiteral("lib/new.txt")), "hello\nworld\n");
    // Nothing was selected by hand, so the detail still shows the first item, now with a label
    // because it is no longer pending.
    EXPECT_EQ(page.detailNote(), QStringLiteral("적용됨"));
    EXPECT_FALSE(page.detailNoteIsError());

    // The detail shows a general message and not the text thrown by the editor check, while the
    // row keeps its short label.
    page.select(QStringLiteral("A/r2/3"));
    EXPECT_EQ(page.detailNote(), QStringLiteral("변경을 적용하지 못했어요. 파일·작업 공간·권한을 확인해 주세요."));
    EXPECT_TRUE(page.detailNoteIsError()) << "the message, not the label 적용 안 됨";
    EXPECT_EQ(page.row(QStringLiteral("A/r2/3")).value(QStringLiteral("accessibleName")), QStringLiteral("lib/edit.txt, 적용 안 됨"));
}

// Two sessions share one bridge, so a bulk decision that ignored the session would also settle B's
// proposal at index 1. The rejected file must never reach the disk.
TEST_F(ManagedFileReviewPageTest, RejectingAllDecidesOnlyThisSessionsPendingProposals)
{
    propose(QStringLiteral("A"), QStringLiteral("r1"), QStringLiteral("a.txt"), "a\n");
    propose(QStringLiteral("B"), QStringLiteral("r1"), QStringLiteral("b.txt"), "b\n");
    ManagedFileReviewPage page(bridge, QStringLiteral("A"));
    page.decideAll(false);
    ASSERT_TRUE(pumpUntil([&] { return trailings(page) == QStringList{QStringLiteral("거절됨")}; }));
    EXPECT_FALSE(page.needsApproval());
    EXPECT_FALSE(page.canApproveSelected());
    EXPECT_TRUE(bridge->proposals().at(1).pending());
    EXPECT_FALSE(workspace.exists(QStringLiteral("a.txt")));

    // "이 파일만 허용" decides the selected proposal alone.
    ManagedFileReviewPage other(bridge, QStringLiteral("B"));
    // A second page over the same bridge finds B's proposal still undecided, and with no explicit
    // selection it acts on the first item.
    ASSERT_TRUE(other.canApproveSelected());
    other.approveSelected();
    ASSERT_TRUE(pumpUntil([&] { return trailings(other) == QStringList{QStringLiteral("적용됨")}; }));
    EXPECT_EQ(workspace.read(QStringLiteral("b.txt")), "b\n");
}

// A bridge whose proposals the test sets, for what the program's bridge never does: forgetting a
// proposal.
class ListedBridge final : public ManagedAgentFileBridge {
public:
    // The list is replaced before the signal goes out, because the page reads proposals() again
    // when it is notified.
    void set(QList<ManagedFileProposal> proposals)
    {
        proposals_ = std::move(proposals);
        emit changed();
    }
    QCoro::Task<void> handle(ManagedAgentRequestContext, std::shared_ptr<core::AgentRequestBase>) override { co_return; }
    // Records the decision and reports success but leaves the proposal pending, so tests can
    // compare exactly what was asked without any row changing.
    bool decide(const QString& id, bool allow) override
    {
        decisions.append({id, allow});
        return true;
    }
    QCoro::Task<void> stop(ManagedAgentRequestContext) override { co_return; }
    QCoro::Task<void> close() override { co_return; }
    void dispose() override {}
    QList<ManagedFileProposal> proposals() const override { return proposals_; }

    QList<std::pair<QString, bool>> decisions;

private:
    QList<ManagedFileProposal> proposals_;
};

// Builds a proposal that turns a one-line file into two lines. The session is the part of the id
// before the first slash, so "B/r1/3" belongs to session B and a page for A leaves it out.
ManagedFileProposal listed(const QString& id, const QString& path, ManagedEditPhase phase = ManagedEditPhase::pending,
                           std::optional<QString> message = std::nullopt)
{
    ManagedFileProposal made = ManagedFileProposalMaker::make(
        ManagedAgentRequestContext(QStringLiteral("owner"), QStringLiteral("/p"), id.section(u'/', 0, 0), QStringLiteral("t"), true,
                                   1, []() -> QCoro::Task<void> { co_return; }),
        {path}, id,
        std::make_shared<workspace::WorkspaceFileReview>(
            0, core::WriteFileOperation{path, "let value = 2;\nprint(value);\n"},
            QList{workspace::WorkspaceReviewedPath{.requestedPath = path, .relativePath = path, .content = "let value = 1;\n"}}));
    // Set after construction, since make is given neither a phase nor a message; this allows a
    // failed proposal without running an edit.
    made.phase = phase;
    made.message = std::move(message);
    return made;
}

TEST(ManagedFileReviewPageLocalTest, TheSelectionFallsBackToTheFirstItemAndTheFocusFollowsOnlyItsOwnRow)
{
    auto bridge = std::make_shared<ListedBridge>();
    bridge->set({listed(QStringLiteral("A/r1/1"), QStringLiteral("a.txt")), listed(QStringLiteral("A/r2/2"), QStringLiteral("b.txt")),
                 listed(QStringLiteral("A/r3/3"), QStringLiteral("c.txt"))});
    ManagedFileReviewPage page(bridge, QStringLiteral("A"));
    page.select(QStringLiteral("A/r2/2"));
    EXPECT_EQ(page.detailPath(), QStringLiteral("b.txt"));
    page.select(QStringLiteral("B/r9/9"));
    EXPECT_EQ(page.selectedId(), QStringLiteral("A/r2/2")) << "an id that is not listed is not selected";

    // The selected proposal disappears, so the page has to choose another. It follows the changed
    // signal directly, so no event pumping is needed before the checks.
    bridge->set({listed(QStringLiteral("A/r1/1"), QStringLiteral("a.txt")), listed(QStringLiteral("A/r3/3"), QStringLiteral("c.txt"))});
    EXPECT_EQ(page.selectedId(), QStringLiteral("A/r1/1"));
    EXPECT_EQ(page.detailPath(), QStringLiteral("a.txt"));

    page.focusRow(QStringLiteral("A/r3/3"));
    EXPECT_TRUE(page.row(QStringLiteral("A/r3/3")).value(QStringLiteral("focused")).toBool());
    // When focus moves between rows, the old row's loss may be reported after the new row's gain.
    // Clearing without comparing ids would then drop the new focus.
    page.blurRow(QStringLiteral("A/r1/1"));
    EXPECT_EQ(page.focusedId(), QStringLiteral("A/r3/3")) << "another row's loss of focus changes nothing";
    page.blurRow(QStringLiteral("A/r3/3"));
    EXPECT_EQ(page.focusedId(), QString());

    // Decisions go out one per pending item, in list order.
    page.decideAll(true);
    EXPECT_EQ(bridge->decisions, (QList<std::pair<QString, bool>>{{QStringLiteral("A/r1/1"), true}, {QStringLiteral("A/r3/3"), true}}));
}

TEST(ManagedFileReviewPageLocalTest, ThePresentedIdsAreReportedAfterTheFrameOncePerNewSetWhileShown)
{
    auto bridge = std::make_shared<ListedBridge>();
    bridge->set({listed(QStringLiteral("A/r1/1"), QStringLiteral("a.txt"))});
    QList<QSet<QString>> reports;
    ManagedFileReviewPage page(bridge, QStringLiteral("A"), std::nullopt, [&reports](QSet<QString> ids) { reports.append(ids); });
    // Frames advance only on tick(), so the test controls exactly when a deferred report may be
    // delivered.
    vexa_kit::ManualFrameSource frames;
    vexa_kit::FrameScheduler scheduler(&frames);
    page.setFrameScheduler(&scheduler);
    frames.tick();
    EXPECT_TRUE(reports.isEmpty()) << "not shown yet";

    // Any QObject will do as the view here; attaching it is what marks the page as shown.
    QObject view;
    page.attachView(&view);
    EXPECT_TRUE(reports.isEmpty()) << "only after the frame";
    frames.tick();
    EXPECT_EQ(reports, (QList<QSet<QString>>{{QStringLiteral("A/r1/1")}}));

    // This emits changed with equal contents, so the page is notified but has to compare the set
    // with the one it last reported.
    bridge->set(bridge->proposals());
    frames.tick();
    EXPECT_EQ(reports.size(), 1) << "the same set is not reported again";

    // A report carries the complete set for the session, not just the newcomer: A/r1/1 appears
    // again and B's proposal is left out.
    bridge->set({listed(QStringLiteral("A/r1/1"), QStringLiteral("a.txt")), listed(QStringLiteral("A/r2/2"), QStringLiteral("b.txt")),
                 listed(QStringLiteral("B/r1/3"), QStringLiteral("c.txt"))});
    frames.tick();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports.last(), (QSet<QString>{QStringLiteral("A/r1/1"), QStringLiteral("A/r2/2")}));

    // The change comes first and the view is detached before the frame, so a report that was
    // already waiting must be dropped at the tick.
    bridge->set({listed(QStringLiteral("A/r3/4"), QStringLiteral("d.txt"))});
    page.detachView();
    frames.tick();
    EXPECT_EQ(reports.size(), 2) << "never once the page has left the screen";
}

// The page's view, driven by keys and clicks at the two widths where its layout changes.
class ManagedFileReviewViewTest : public ::testing::TestWithParam<int> {
protected:
    std::unique_ptr<vexa_kit::KitScene> scene(int width)
    {
        // The loader stays inactive until a page is assigned to given, so the view is never
        // created with a null page.
        return std::make_unique<vexa_kit::KitScene>(QStringLiteral(R"(
            Item {
                id: host
                objectName: "host"
                anchors.fill: parent
                property QtObject given: null
                Loader {
                    anchors.fill: parent
                    active: host.given !== null
                    sourceComponent: ManagedFileReviewPageView { page: host.given }
                }
            })"),
                                                     QStringList{QStringLiteral("varnel.project_builder_app")}, QSize(width, 560));
    }
    // Clicks the item's centre in scene coordinates, then renders once so that layout and state
    // are up to date for the next check.
    static void click(vexa_kit::KitScene& scene, QQuickItem* item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&scene.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        scene.grab();
    }
    // False also when the item does not exist, so a false result alone does not prove that the
    // button is shown disabled.
    static bool pressable(vexa_kit::KitScene& scene, const QString& key)
    {
        QQuickItem* button = scene.item(key);
        return button && button->property("pressable").toBool();
    }
};

TEST_P(ManagedFileReviewViewTest, RowsSelectByKeysAndTheButtonsDecideThroughTheBridge)
{
    const int width = GetParam();
    auto bridge = std::make_shared<ListedBridge>();
    // One pending and one failed proposal for A, plus one of another session: enough to tell
    // selectable rows from decidable ones.
    bridge->set({listed(QStringLiteral("A/r1/1"), QStringLiteral("lib/features/login/login_screen_controller.dart")),
                 listed(QStringLiteral("A/r2/2"), QStringLiteral("lib/auth.dart"), ManagedEditPhase::failed,
                        QStringLiteral("변경을 적용하지 못했어요. 파일·작업 공간·권한을 확인해 주세요.")),
                 listed(QStringLiteral("B/r1/3"), QStringLiteral("lib/other.dart"))});
    int returns = 0;
    ManagedFileReviewPage page(bridge, QStringLiteral("A"), QStringLiteral("로그인 수정 · Varnel AI가 바꾸려는 파일 2개"), {},
                               [&returns] { ++returns; });
    vexa_kit::ManualAnimationDriver animations;
    auto shown = scene(width);
    ASSERT_TRUE(shown->ok()) << shown->errors();
    // Assigning the page activates the loader, and the grab that follows lays the view out before
    // its items are measured.
    shown->item(QStringLiteral("host"))->setProperty("given", QVariant::fromValue<QObject*>(&page));
    shown->grab();

    QQuickItem* list = shown->item(QStringLiteral("managed.review.list"));
    ASSERT_NE(list, nullptr);
    // Vertical centre in scene coordinates, so items with different parents can be compared.
    const auto middleY = [&](const char* key) {
        QQuickItem* item = shown->item(QString::fromLatin1(key));
        return item->mapToScene(QPointF(0, item->height() / 2)).y();
    };
    // At 900 the list is a column of fixed width with title and buttons in one row. At 600 it is a
    // strip of fixed height, and the buttons move at least 20 below the title.
    if (width >= 700) {
        EXPECT_EQ(list->width(), 280);
        EXPECT_NEAR(middleY("managed.review.approve-all"), middleY("managed.review.title"), 1) << "one header row";
    } else {
        EXPECT_EQ(list->height(), 160);
        EXPECT_GT(middleY("managed.review.approve-all"), middleY("managed.review.title") + 20) << "buttons below the title";
    }
    // The count is appended to the caller's title and covers this session's two proposals, the
    // failed one included.
    EXPECT_EQ(shown->item(QStringLiteral("managed.review.title"))->property("text").toString(),
              QStringLiteral("로그인 수정 · Varnel AI가 바꾸려는 파일 2개 · 파일 변경 2건"));
    EXPECT_TRUE(shown->item(QStringLiteral("managed.review.badge"))->isVisible());
    EXPECT_EQ(shown->item(QStringLiteral("managed.review.file.B/r1/3")), nullptr);
    EXPECT_TRUE(pressable(*shown, QStringLiteral("managed.review.approve-file")));

    QQuickItem* second = shown->item(QStringLiteral("managed.review.file.A/r2/2"));
    ASSERT_NE(second, nullptr);
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(second);
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->role(), QAccessible::Button);
    EXPECT_EQ(described->text(QAccessible::Name), QStringLiteral("lib/auth.dart, 적용 안 됨"));
    EXPECT_FALSE(described->state().selected);

    // The focused row takes Space and Enter.
    second->forceActiveFocus();
    EXPECT_EQ(page.focusedId(), QStringLiteral("A/r2/2"));
    shown->key(Qt::Key_Space, QStringLiteral(" "));
    shown->grab();
    EXPECT_EQ(page.selectedId(), QStringLiteral("A/r2/2"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(second)->state().selected);
    EXPECT_EQ(second->property("border").value<QObject*>()->property("width").toReal(), 1) << "the focused row has a border";
    EXPECT_TRUE(shown->item(QStringLiteral("managed.review.error"))->isVisible());
    EXPECT_FALSE(pressable(*shown, QStringLiteral("managed.review.approve-file"))) << "the selected proposal no longer waits";
    shown->saveScreenshots(QStringLiteral("managed_file_review_page_") + QString::number(width), animations);

    // The same path with Return on the other row, then with the mouse, so each selection differs
    // from the one before it.
    shown->item(QStringLiteral("managed.review.file.A/r1/1"))->forceActiveFocus();
    EXPECT_EQ(page.focusedId(), QStringLiteral("A/r1/1"));
    shown->key(Qt::Key_Return);
    EXPECT_EQ(page.selectedId(), QStringLiteral("A/r1/1"));
    click(*shown, shown->item(QStringLiteral("managed.review.file.A/r2/2")));
    EXPECT_EQ(page.selectedId(), QStringLiteral("A/r2/2"));

    click(*shown, shown->item(QStringLiteral("managed.review.approve-all")));
    EXPECT_EQ(bridge->decisions, (QList<std::pair<QString, bool>>{{QStringLiteral("A/r1/1"), true}}))
        << "only the pending item of this session";
    click(*shown, shown->item(QStringLiteral("managed.review.return")));
    EXPECT_EQ(returns, 1);
    shown.reset();
}

// One width for each layout branch of the test.
INSTANTIATE_TEST_SUITE_P(Widths, ManagedFileReviewViewTest, ::testing::Values(900, 600));

TEST(ManagedFileReviewViewSlotTest, AHostSlotGetsTheViewOverThePageWhichItOwns)
{
    auto bridge = std::make_shared<ListedBridge>();
    bridge->set({listed(QStringLiteral("A/r1/1"), QStringLiteral("lib/a.dart"))});
    vexa_kit::KitScene shown(QStringLiteral(R"(Item { objectName: "slot"; anchors.fill: parent })"),
                             QStringList{QStringLiteral("varnel.project_builder_app")}, QSize(900, 420));
    ASSERT_TRUE(shown.ok()) << shown.errors();
    QQuickItem* slot = shown.item(QStringLiteral("slot"));
    auto page = std::make_unique<ManagedFileReviewPage>(bridge, QStringLiteral("A"));
    // The unique_ptr is moved away below, so a QPointer watches the page; it becomes null when the
    // page is destroyed.
    QPointer<ManagedFileReviewPage> watched(page.get());
    std::shared_ptr<QObject> view = makeManagedFileReviewView(std::move(page), slot);
    auto* item = qobject_cast<QQuickItem*>(view.get());
    ASSERT_NE(item, nullptr) << "a view, not the page";
    EXPECT_EQ(managedFileReviewPageOf(item), watched.data());
    // The visual parent and the size come from the host. setParentItem does not transfer
    // ownership, so the shared pointer still decides how long the view lives.
    item->setParentItem(slot);
    item->setSize(slot->size());
    shown.grab();
    EXPECT_NE(shown.item(QStringLiteral("managed.review.file.A/r1/1")), nullptr);
    // Releasing the last reference destroys the view, and the page it took over has to go with it.
    view.reset();
    EXPECT_TRUE(watched.isNull()) << "the page goes with its view";

    // A null slot offers no QML engine, so the returned object is the page itself. The lookup has
    // to accept both forms, a view and a bare page.
    auto alone = std::make_unique<ManagedFileReviewPage>(bridge, QStringLiteral("A"));
    ManagedFileReviewPage* given = alone.get();
    const std::shared_ptr<QObject> withoutEngine = makeManagedFileReviewView(std::move(alone), nullptr);
    EXPECT_EQ(withoutEngine.get(), given) << "without an engine the host gets the page itself";
    EXPECT_EQ(managedFileReviewPageOf(withoutEngine.get()), given);
}

TEST(ManagedFileReviewViewEmptyTest, AnEmptySessionShowsItsNoteWithDisabledButtons)
{
    // The list is never set, so the bridge has no proposals for any session.
    auto bridge = std::make_shared<ListedBridge>();
    ManagedFileReviewPage page(bridge, QStringLiteral("A"));
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene shown(QStringLiteral(R"(
        Item {
            id: host
            objectName: "host"
            anchors.fill: parent
            property QtObject given: null
            Loader {
                anchors.fill: parent
                active: host.given !== null
                sourceComponent: ManagedFileReviewPageView { page: host.given }
            }
        })"),
                             QStringList{QStringLiteral("varnel.project_builder_app")}, QSize(900, 420));
    ASSERT_TRUE(shown.ok()) << shown.errors();
    shown.item(QStringLiteral("host"))->setProperty("given", QVariant::fromValue<QObject*>(&page));
    shown.grab();
    EXPECT_EQ(shown.item(QStringLiteral("managed.review.title"))->property("text").toString(), QStringLiteral("변경 검토 · 파일 변경 0건"));
    // The badge exists but is hidden, whereas the return button at the end is not created at all
    // when the page has no callback.
    EXPECT_FALSE(shown.item(QStringLiteral("managed.review.badge"))->isVisible());
    // Neither bulk action has a pending proposal to act on, so both buttons must refuse presses.
    for (const char* key : {"managed.review.approve-all", "managed.review.reject-all"})
        EXPECT_FALSE(shown.item(QString::fromLatin1(key))->property("pressable").toBool()) << key;
    EXPECT_EQ(shown.item(QStringLiteral("managed.review.heading"))->property("text").toString(),
              QStringLiteral("파일 0 · +0 ") + minus + QStringLiteral("0"));
    EXPECT_TRUE(shown.item(QStringLiteral("managed.review.empty"))->isVisible());
    EXPECT_EQ(shown.item(QStringLiteral("managed.review.return")), nullptr) << "no way back without one";
    shown.saveScreenshots(QStringLiteral("managed_file_review_page_empty"), animations);
}

} // namespace
} // namespace varnel::project_builder_app
