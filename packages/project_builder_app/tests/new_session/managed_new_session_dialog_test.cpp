/*
 * Tests the new-session dialog first as a plain object and then as shown in a scene, where buttons
 * are pressed by key. In both cases dialogInputsFor supplies the inputs and routes the start to a
 * DialogOpener, which records the draft and then waits, fails or closes the dialog as the test has
 * set. The opener is held by reference, so each test declares it before the dialog that uses it.
 * Tests that need the finished result run startAction to its end, while those that look at a start
 * in progress hold it at the gate and pump events.
 */
#include "project_builder_app/new_session/managed_new_session_dialog.h"

#include "base/completer.h"
#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/contract/ide_ai_failure.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Both keys share a backend, so their ids decide the order: "codex" sorts before "varnel". With
// two providers, index 0 is therefore Codex and index 1 is Varnel AI.
const ManagedProviderKey kDialogVarnel{core::AgentBackendKind::varnelAgent, QStringLiteral("varnel")};
const ManagedProviderKey kDialogCodex{core::AgentBackendKind::varnelAgent, QStringLiteral("codex")};

// What the dialog's opener saw: every draft it was asked to start with, and a gate that holds the
// start open or fails it.
struct DialogOpener {
    QList<ManagedSessionDraft> drafts;
    // When set, the start waits here before failure and closeOnSuccess are looked at, so both can
    // still be changed while it is held.
    std::optional<Completer<>> gate;
    // Null means the start succeeds.
    std::exception_ptr failure;
    bool closeOnSuccess = false;
};

// One provider offers only Varnel AI; a larger number adds Codex. The starting choice is Varnel AI
// either way, and no prompt is filled in.
ManagedNewSessionDialogInputs dialogInputsFor(DialogOpener& opener, int providers)
{
    ManagedNewSessionDialogInputs inputs;
    inputs.projects = {{QStringLiteral("/w/shop"), QStringLiteral("쇼핑몰")}, {QStringLiteral("/w/admin"), QStringLiteral("관리자")}};
    inputs.initialProject = QStringLiteral("/w/shop");
    inputs.providers.insert(kDialogVarnel, {QStringLiteral("varnel"), QStringLiteral("Varnel AI"), core::AgentBackendKind::varnelAgent, {}});
    if (providers > 1)
        inputs.providers.insert(kDialogCodex, {QStringLiteral("codex"), QStringLiteral("Codex"), core::AgentBackendKind::varnelAgent,
                                         QStringLiteral("빠른 수정")});
    inputs.initialProvider = kDialogVarnel;
    inputs.ownerName = QStringLiteral("김관리");
    inputs.branch = QStringLiteral("main");
    inputs.editorContext = ManagedEditorContext{.path = QStringLiteral("lib/main.dart"), .sourceKey = QStringLiteral("k"),
                                                .text = QStringLiteral("void main() {}"), .startLine = 3, .startColumn = 1,
                                                .endLine = 5, .endColumn = 2};
    // The pointer is shared, so the start sees the function that showing the dialog puts there
    // later. It has to be taken before the inputs are moved away.
    const std::shared_ptr<std::function<void()>> close = inputs.close;
    // Captures of a coroutine lambda live in the lambda object, not in the coroutine frame, so the
    // stored onStart has to stay alive until the start ends.
    inputs.onStart = [&opener, close](ManagedSessionDraft draft) -> QCoro::Task<void> {
        // Recorded before the gate, so a test can tell that a start has reached the opener while
        // it is still open.
        opener.drafts.append(draft);
        if (opener.gate) {
            const Completer<> gate = *opener.gate;
            co_await gate.future();
        }
        if (opener.failure)
            std::rethrow_exception(opener.failure);
        // The function is empty when the dialog is used without being shown, hence the check.
        // Closing comes last, so no capture is used after the dialog has gone.
        if (opener.closeOnSuccess && *close)
            (*close)();
    };
    return inputs;
}

// Each row spoils one input of a start that would otherwise be accepted. The expected message
// names the agent only when there is more than one to pick from.
TEST(ManagedNewSessionDialogTest, AStartIsRefusedWithoutTaskAgentOrOfferedChoices)
{
    struct Row {
        const char* name;
        int providers;
        QString text;
        bool dropAgent;
        QString project;
        QString error;
    };
    const QString oneAgent = QStringLiteral("앱을 고르고 할 일을 적어 주세요.");
    const QString agents = QStringLiteral("앱·에이전트를 고르고 할 일을 적어 주세요.");
    const Row rows[] = {
        {"spaces only", 2, QStringLiteral("   \n "), false, QStringLiteral("/w/shop"), agents},
        {"spaces only, one agent", 1, QStringLiteral("  "), false, QStringLiteral("/w/shop"), oneAgent},
        {"no agent chosen with one agent", 1, QStringLiteral("고쳐 줘"), true, QStringLiteral("/w/shop"), oneAgent},
        {"no agent chosen", 2, QStringLiteral("고쳐 줘"), true, QStringLiteral("/w/shop"), agents},
        {"an app that is not offered", 2, QStringLiteral("고쳐 줘"), false, QStringLiteral("/w/gone"), agents},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DialogOpener opener;
        ManagedNewSessionDialogInputs inputs = dialogInputsFor(opener, row.providers);
        // The agent is cleared even in the row that offers a single one, which shows that the
        // dialog does not fall back to the only choice.
        if (row.dropAgent)
            inputs.initialProvider.reset();
        inputs.initialProject = row.project;
        inputs.initialPrompt = row.text;
        ManagedNewSessionDialog dialog(std::move(inputs));
        EXPECT_EQ(dialog.providerShown(), row.providers > 1);
        // A refusal does not throw: the action ends normally and the reason is read from error().
        runTask(dialog.startAction());
        EXPECT_TRUE(opener.drafts.isEmpty());
        EXPECT_EQ(dialog.error(), row.error);
        EXPECT_FALSE(dialog.starting());
    }
}

// The choices are moved away from their starting values first, so the draft can match only if it
// carries what was chosen last.
TEST(ManagedNewSessionDialogTest, TheDraftCarriesTheTrimmedTaskAndTheChoicesWhileTheFieldKeepsItsText)
{
    DialogOpener opener;
    ManagedNewSessionDialog dialog(dialogInputsFor(opener, 2));
    // In the map's order: the keys sort by backend, then id.
    EXPECT_EQ(dialog.providerOptions().value(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Codex · 빠른 수정"));
    EXPECT_EQ(dialog.providerOptions().value(1).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Varnel AI"));
    // The value is an index into providerOptions, not a key.
    EXPECT_EQ(dialog.provider(), 1) << "the opener's choice";
    EXPECT_TRUE(dialog.approvalFirst()) << "ticked at first";
    dialog.chooseProvider(0);
    dialog.setApprovalFirst(false);
    dialog.prompt()->setText(QStringLiteral("  예약 취소 시 환불  \n"));
    runTask(dialog.startAction());
    ASSERT_EQ(opener.drafts.size(), 1);
    EXPECT_EQ(opener.drafts[0], (ManagedSessionDraft{.projectPath = QStringLiteral("/w/shop"), .providerKey = kDialogCodex,
                                                     .prompt = QStringLiteral("예약 취소 시 환불"), .requireApproval = false,
                                                     .editorContext = dialog.selection()}));
    // The comparison above would also hold if the draft and the dialog both had no selection, so
    // its presence is checked separately.
    EXPECT_TRUE(opener.drafts[0].editorContext) << "the selection goes along";
    EXPECT_EQ(dialog.prompt()->text(), QStringLiteral("  예약 취소 시 환불  \n"));
}

// The two facts behave differently on the way back: the branch is known again for the app the
// dialog opened with, while the selection stays lost.
TEST(ManagedNewSessionDialogTest, AnotherAppDropsTheSelectionForGoodAndTheBranchIsNoLongerKnown)
{
    DialogOpener opener;
    ManagedNewSessionDialog dialog(dialogInputsFor(opener, 1));
    EXPECT_EQ(dialog.selectionLine(), QStringLiteral("기준: main.dart · 3~5줄"));
    EXPECT_EQ(dialog.branchLabel(), QStringLiteral("main"));
    // Choosing the current app again must not count as a change, or the selection would be dropped
    // here.
    dialog.chooseProject(QStringLiteral("/w/shop"));
    EXPECT_TRUE(dialog.selection()) << "the same app changes nothing";
    dialog.chooseProject(QStringLiteral("/w/admin"));
    EXPECT_EQ(dialog.selectionLine(), QString());
    EXPECT_EQ(dialog.branchLabel(), QStringLiteral("브랜치 정보 없음"));
    dialog.chooseProject(QStringLiteral("/w/shop"));
    EXPECT_EQ(dialog.selectionLine(), QString()) << "it does not come back";
    EXPECT_EQ(dialog.branchLabel(), QStringLiteral("main"));
    dialog.prompt()->setText(QStringLiteral("고쳐 줘"));
    runTask(dialog.startAction());
    ASSERT_EQ(opener.drafts.size(), 1);
    EXPECT_EQ(opener.drafts[0].editorContext, std::nullopt);

    // Without a branch in the inputs, even the app the dialog opened with gets the fallback label.
    DialogOpener unknown;
    ManagedNewSessionDialogInputs withoutBranch = dialogInputsFor(unknown, 1);
    withoutBranch.branch.reset();
    EXPECT_EQ(ManagedNewSessionDialog(std::move(withoutBranch)).branchLabel(), QStringLiteral("브랜치 정보 없음"));
}

// The gate keeps the first start open, so the second press and every later choice meet a dialog
// that is already starting.
TEST(ManagedNewSessionDialogTest, AStartRunsOnceAndEveryChoiceWaitsForIt)
{
    DialogOpener opener;
    opener.gate = Completer<>();
    ManagedNewSessionDialog dialog(dialogInputsFor(opener, 2));
    dialog.prompt()->setText(QStringLiteral("고쳐 줘"));
    dialog.start();
    dialog.start();
    // start() does not hand back a task to wait on, so events are pumped until the opener has the
    // draft.
    ASSERT_TRUE(pumpUntil([&] { return !opener.drafts.isEmpty(); }));
    EXPECT_TRUE(dialog.starting());
    EXPECT_EQ(dialog.startLabel(), QStringLiteral("시작 중…"));
    int closes = 0;
    QObject::connect(&dialog, &ManagedNewSessionDialog::closeRequested, [&] { ++closes; });
    // These four calls must all be ignored. Each would show if it took effect: a close request,
    // the other app, index 0 instead of 1, or the approval unticked.
    dialog.cancel();
    dialog.chooseProject(QStringLiteral("/w/admin"));
    dialog.chooseProvider(0);
    dialog.setApprovalFirst(false);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(dialog.project(), QStringLiteral("/w/shop"));
    EXPECT_EQ(dialog.provider(), 1);
    EXPECT_TRUE(dialog.approvalFirst());
    opener.gate->complete();
    ASSERT_TRUE(pumpUntil([&] { return !dialog.starting(); }));
    EXPECT_EQ(opener.drafts.size(), 1) << "pressed twice, started once";
    EXPECT_EQ(dialog.startLabel(), QStringLiteral("세션 시작"));
    // The same call now gets through, which shows that the earlier silence came from the running
    // start and not from a missing connection.
    dialog.cancel();
    EXPECT_EQ(closes, 1);
}

// A StateError is shown with its own message and a model failure with a sentence for its kind.
// Other exceptions get a general sentence, so the raw text "socket" never reaches the user.
TEST(ManagedNewSessionDialogTest, AFailedStartIsShownInItsOwnWordsAndTheChoicesStay)
{
    struct Row {
        const char* name;
        std::exception_ptr failure;
        QString shown;
    };
    const Row rows[] = {
        {"the opener's refusal", std::make_exception_ptr(StateError(QStringLiteral("신뢰한 프로젝트에서 세션을 시작해 주세요."))),
         QStringLiteral("신뢰한 프로젝트에서 세션을 시작해 주세요.")},
        {"a model failure", std::make_exception_ptr(core::IdeAiFailure(core::IdeAiFailureKind::unavailable)),
         QStringLiteral("지금은 AI 기능을 쓸 수 없어요. 잠시 후 다시 확인해 주세요.")},
        {"anything else", std::make_exception_ptr(std::runtime_error("socket")),
         QStringLiteral("세션을 시작하지 못했어요. 잠시 후 다시 시도해 주세요.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DialogOpener opener;
        opener.failure = row.failure;
        ManagedNewSessionDialog dialog(dialogInputsFor(opener, 2));
        // Index 0 and no approval differ from the starting 1 and ticked, so a dialog that reset
        // its choices after a failure would be caught below.
        dialog.chooseProvider(0);
        dialog.setApprovalFirst(false);
        dialog.prompt()->setText(QStringLiteral("고쳐 줘"));
        runTask(dialog.startAction());
        EXPECT_EQ(dialog.error(), row.shown);
        EXPECT_FALSE(dialog.starting());
        EXPECT_EQ(dialog.provider(), 0);
        EXPECT_FALSE(dialog.approvalFirst());
        EXPECT_TRUE(dialog.selection());
        EXPECT_EQ(dialog.prompt()->text(), QStringLiteral("고쳐 줘"));
        // Corrected and started again, the error goes.
        opener.failure = nullptr;
        // The opener records a draft before it fails, so the failed try and this one make two.
        runTask(dialog.startAction());
        EXPECT_EQ(dialog.error(), QString());
        EXPECT_EQ(opener.drafts.size(), 2);
    }
}

// At scale 1 the limit is a width of 420, which itself still fits side by side. At width 580 the
// text scale decides, with the change between 1.42 and 1.43. The last row is both narrow and
// large.
TEST(ManagedNewSessionDialogTest, SelectsStackWhenNarrowOrWhenTheTextIsLarge)
{
    struct Row {
        double width;
        double scale;
        bool stacked;
    };
    for (const Row& row : {Row{419, 1, true}, Row{420, 1, false}, Row{580, 1.42, false}, Row{580, 1.43, true}, Row{300, 2, true}}) {
        SCOPED_TRACE(std::to_string(row.width) + " at " + std::to_string(row.scale));
        EXPECT_EQ(managedNewSessionStacksSelects(row.width, row.scale), row.stacked);
    }
}

// Takes over the dialog's task and sets the flag once it has ended. The flag is a reference and
// must outlive the task, and it stays false if the task throws.
QCoro::Task<void> markDialogDone(QCoro::Task<void> task, bool& done)
{
    co_await std::move(task);
    done = true;
}

// The dialog on screen: shown over a page, it lists its choices by key, starts by "세션 시작", and
// closes when the opener's start closes it.
class ManagedNewSessionDialogViewTest : public ::testing::TestWithParam<int> {};

// The parameter is the number of providers. The steps build on each other: a refused start, then
// one held at the gate, then its release, which closes the dialog from the opener's side.
TEST_P(ManagedNewSessionDialogViewTest, ShowsTheChoicesStartsOnceAndClosesThroughTheOpener)
{
    const int providers = GetParam();
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{R"(Item { objectName: "home"; anchors.fill: parent })", {}, {760, 720}};
    ASSERT_TRUE(scene.ok()) << scene.errors();
    DialogOpener opener;
    opener.gate = Completer<>();
    opener.closeOnSuccess = true;
    ManagedNewSessionDialogInputs inputs = dialogInputsFor(opener, providers);
    // Copied before the inputs are moved into the dialog, so the test can watch the function being
    // set and cleared.
    const std::shared_ptr<std::function<void()>> close = inputs.close;
    bool closed = false;
    QCoro::Task<void> watched = markDialogDone(showManagedNewSessionDialog(scene.item("home"), std::move(inputs)), closed);
    const auto settle = [&] {
        scene.grab();
        // Four steps of 100 ms move the scene 400 ms on, with a grab before and after.
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    };
    settle();
    QQuickItem* panel = scene.item(QStringLiteral("varnel.vexa_kit.dialog.inlinePanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->width(), 580, 0.5);
    // The scene is 760 wide, so the middle of a centred panel lies at 380.
    EXPECT_NEAR(panel->mapToScene(QPointF(panel->width() / 2, 0)).x(), 380, 1) << "centred";
    EXPECT_TRUE(*close) << "the opener can close it";
    QQuickItem* project = scene.item(QStringLiteral("managed.new_session.project"));
    QQuickItem* provider = scene.item(QStringLiteral("managed.new_session.provider"));
    ASSERT_NE(project, nullptr);
    ASSERT_NE(provider, nullptr);
    // With one provider the item still exists and is only hidden, which is why it can be looked up
    // in both runs.
    EXPECT_EQ(provider->isVisible(), providers > 1);
    if (providers > 1) {
        EXPECT_NEAR(provider->mapToScene({}).y(), project->mapToScene({}).y(), 0.5) << "side by side";
    }
    for (const char* key : {"managed.new_session.close", "managed.new_session.prompt", "managed.new_session.send",
                            "managed.new_session.file_approval", "managed.new_session.cancel", "managed.new_session.start"})
        EXPECT_NE(scene.item(QString::fromLatin1(key)), nullptr) << key;
    EXPECT_EQ(scene.item(QStringLiteral("managed.new_session.selection"))->property("text").toString(),
              QStringLiteral("기준: main.dart · 3~5줄"));
    // The error line is also present from the start and only hidden, so the same key finds it
    // after the refusal.
    EXPECT_FALSE(scene.item(QStringLiteral("managed.new_session.error"))->isVisible());

    // An empty task is refused on screen.
    QMetaObject::invokeMethod(scene.item(QStringLiteral("managed.new_session.start")), "pressed");
    settle();
    QQuickItem* error = scene.item(QStringLiteral("managed.new_session.error"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->property("text").toString(),
              providers > 1 ? QStringLiteral("앱·에이전트를 고르고 할 일을 적어 주세요.") : QStringLiteral("앱을 고르고 할 일을 적어 주세요."));
    scene.saveScreenshots(QStringLiteral("managed_new_session_dialog_") + QString::number(providers), animations);

    QQuickItem* prompt = scene.item(QStringLiteral("managed.new_session.prompt"));
    // The text goes in through the field's own controller, so the dialog reads it as its prompt.
    prompt->property("controller").value<vexa_kit::TextEditingController*>()->setText(QStringLiteral("lib/main.dart 에 한 줄 추가해 줘"));
    QMetaObject::invokeMethod(scene.item(QStringLiteral("managed.new_session.start")), "pressed");
    // The send button leads to the same start as the start button, so pressing it while the first
    // start is held must not add a second draft.
    QMetaObject::invokeMethod(scene.item(QStringLiteral("managed.new_session.send")), "pressed");
    settle();
    ASSERT_EQ(opener.drafts.size(), 1) << "pressed twice, started once";
    EXPECT_EQ(scene.item(QStringLiteral("managed.new_session.start"))->property("text").toString(), QStringLiteral("시작 중…"));
    for (const char* key : {"managed.new_session.close", "managed.new_session.cancel", "managed.new_session.start",
                            "managed.new_session.send", "managed.new_session.prompt", "managed.new_session.project"})
        EXPECT_FALSE(scene.item(QString::fromLatin1(key))->isEnabled()) << key;
    // Escape is another way out besides the two disabled buttons, so it is tried separately while
    // the start is held.
    scene.key(Qt::Key_Escape);
    settle();
    EXPECT_NE(scene.item(QStringLiteral("managed.new_session.start")), nullptr) << "no dismissal while starting";

    // Releasing the gate lets onStart run to its close call. That ends the task returned by
    // showManagedNewSessionDialog, and markDialogDone then sets the flag.
    opener.gate->complete();
    settle();
    ASSERT_TRUE(pumpUntil([&] { return closed; }));
    settle();
    // A depth of 0 means that no overlay is left over the page.
    EXPECT_EQ(vexa_kit::OverlayRouteStack::rootOf(scene.item("home"))->depth(), 0);
    // The shared function is emptied on closing, so an opener that tests it first will not close a
    // dialog that has gone.
    EXPECT_FALSE(*close) << "nothing left to close";
}

// One provider covers the hidden agent select and the shorter message, two cover the side-by-side
// layout and the longer one.
INSTANTIATE_TEST_SUITE_P(Providers, ManagedNewSessionDialogViewTest, ::testing::Values(1, 2));

// Checks on screen the stacking that managedNewSessionStacksSelects decides, for the app and agent
// pair and for the owner and branch pair.
TEST(ManagedNewSessionDialogNarrowTest, PairsOfSelectsStackBelow420)
{
    // A window too narrow for the whole panel leaves its content less than 420.
    vexa_kit::KitScene scene{R"(Item { objectName: "home"; anchors.fill: parent })", {}, {440, 760}};
    ASSERT_TRUE(scene.ok()) << scene.errors();
    DialogOpener opener;
    bool closed = false;
    QCoro::Task<void> watched = markDialogDone(showManagedNewSessionDialog(scene.item("home"), dialogInputsFor(opener, 2)), closed);
    const auto settle = [&] {
        scene.grab();
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    };
    settle();
    QQuickItem* body = scene.item(QStringLiteral("managed.new_session.body"));
    ASSERT_NE(body, nullptr);
    // Stops the test if the content is not narrow after all, since the positions below hold only
    // for the stacked layout.
    ASSERT_LT(body->width(), 420);
    // Gives the scene position of an item's top edge, so items with different parents can be
    // compared.
    const auto top = [&](const char* key) { return scene.item(QString::fromLatin1(key))->mapToScene({}).y(); };
    QQuickItem* project = scene.item(QStringLiteral("managed.new_session.project"));
    // When stacked, the second select begins where the first one ends plus a gap of 12.
    EXPECT_NEAR(top("managed.new_session.provider"), top("managed.new_session.project") + project->height() + 12, 0.5);
    QQuickItem* owner = scene.item(QStringLiteral("managed.new_session.owner"));
    EXPECT_NEAR(top("managed.new_session.branch"), top("managed.new_session.owner") + owner->height() + 12, 0.5);
    scene.saveScreenshots(QStringLiteral("managed_new_session_dialog_narrow"));

    // With no start running, the close button ends the dialog by itself, and the opener is never
    // asked to start.
    QMetaObject::invokeMethod(scene.item(QStringLiteral("managed.new_session.close")), "pressed");
    settle();
    ASSERT_TRUE(pumpUntil([&] { return closed; }));
    EXPECT_TRUE(opener.drafts.isEmpty());
}

} // namespace
} // namespace varnel::project_builder_app
