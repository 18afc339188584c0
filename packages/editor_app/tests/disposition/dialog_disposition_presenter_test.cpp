// The close questions through the real hosts and the application kit's dialog, offscreen: the
// single-file and the workspace dialogs found by their key, answered by pressing their buttons by
// key over real saves, closed once their host answers, and a dialog that goes unanswered counted as
// dismissed.

#include "editor_app/disposition/dialog_disposition_presenter.h"

#include "base/testing/run_task.h"
#include "core/domain/content_hash.h"
#include "core/testing/temp_workspace.h"
#include "core/usecase/save_document_use_case.h"
#include "ui/disposition/varnel_disposition_choice.h"
#include "vexa_kit/dialog/dialog_route.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/window/overlay_route_stack.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QHash>
#include <gtest/gtest.h>

namespace varnel::editor_app {
namespace {

using namespace std::chrono_literals;
using Choice = VarnelDispositionChoice;

// Unlike a scripted presenter, this one shows real dialogs in an offscreen scene. A test starts
// the close, settles the scene, looks at the dialog, answers it, and only then waits for the
// task's result.
class DialogDispositionPresenterTest : public varnel::testing::WorkspaceTest {
protected:
    // A fatal failure here keeps the test body from running, so a scene that did not load reports
    // its own errors instead of failing later on missing items.
    void SetUp() override { ASSERT_TRUE(scene.ok()) << scene.errors(); }

    // The file and its base hash must agree for a save to succeed. A test provokes a refusal by
    // writing the file again afterwards.
    void openFiles(const QStringList& keys)
    {
        for (const auto& key : keys) {
            workspace.write(key, "old\n");
            baseHashes.insert(key, core::contentHashOf("old\n"));
        }
    }
    DispositionSave save()
    {
        return [this](QString pathKey) -> QCoro::Task<core::HumanWriteResult> {
            const QByteArray bytes = (pathKey + QStringLiteral(" edited\n")).toUtf8();
            return useCase.call(pathKey, bytes, baseHashes.value(pathKey));
        };
    }
    DispositionRelease release()
    {
        return [this](const QString& pathKey, bool discardEdits) { released.append({pathKey, discardEdits}); };
    }

    // Moves the scene on by 4 × 100 ms and renders it, so a dialog that was just opened or closed
    // is settled before its depth, title or buttons are read.
    void settle()
    {
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    }
    // Counts the routes lying over the home item: 1 while a dialog is up, 0 once it is gone.
    int depth() { return vexa_kit::OverlayRouteStack::rootOf(scene.item("home"))->depth(); }
    QString title() const { return scene.item("varnel.vexa_kit.dialog.title")->property("text").toString(); }
    // Finds the button by the key of its choice and invokes its pressed signal by name. No pointer
    // event is involved, so the button's position does not matter.
    void press(Choice choice)
    {
        QQuickItem* button = scene.item(ui::keyOf(choice));
        ASSERT_TRUE(button) << ui::keyOf(choice).toStdString();
        QMetaObject::invokeMethod(button, "pressed");
    }
    // The focus node is a property of the dialog's parent item, not of the dialog itself. Null
    // when no dialog is up, so tests assert it before use.
    vexa_kit::FocusNode* cancelFocus() const
    {
        QQuickItem* dialog = scene.item("varnel.disposition.dialog");
        return dialog ? dialog->parentItem()->property("cancelFocus").value<vexa_kit::FocusNode*>() : nullptr;
    }

    // Has to be declared before presenter, which is constructed with the home item of this scene.
    vexa_kit::KitScene scene{R"(Item { objectName: "home"; anchors.fill: parent })", {QStringLiteral("varnel.ui")}, {720, 520},
                             QStringLiteral("VarnelTheme.dark")};
    DialogDispositionPresenter presenter{scene.item("home")};
    workspace::HumanEditWriter writer{workspace.root()};
    core::SaveDocumentUseCase useCase{writer};
    QHash<QString, QString> baseHashes;
    QList<std::pair<QString, bool>> released;
};

TEST_F(DialogDispositionPresenterTest, TheSingleFileDialogSavesThenClosesTheTab)
{
    openFiles({"a.txt"});
    // The label "src/a.txt" differs from the key "a.txt" on purpose: the message must show the
    // label, while the save and the release use the key.
    auto closing = requestCloseTab(&presenter, true, QStringLiteral("src/a.txt"), QStringLiteral("a.txt"), release(), save());
    settle();
    ASSERT_TRUE(scene.item("varnel.disposition.dialog"));
    EXPECT_EQ(depth(), 1);
    EXPECT_EQ(title(), "저장되지 않은 편집");
    EXPECT_EQ(scene.item("varnel.ui.disposition.message")->property("text").toString(), "src/a.txt 의 편집이 저장되지 않았습니다.");
    ASSERT_TRUE(cancelFocus());
    EXPECT_TRUE(cancelFocus()->hasFocus()) << "the host's route shows the dialog in place, focused on cancel";
    scene.saveScreenshots(QStringLiteral("editor_disposition_single"));

    press(Choice::save);
    // Waits for the close begun above. The dialog itself leaves the scene only with the settle
    // that follows, which is why the depth is read after it.
    EXPECT_EQ(varnel::testing::runTask(std::move(closing)), TabCloseOutcome::wasClosed());
    settle();
    EXPECT_EQ(depth(), 0) << "the host's answer closes the dialog";
    EXPECT_EQ(workspace.read("a.txt"), "a.txt edited\n");
    EXPECT_EQ(released, (QList<std::pair<QString, bool>>{{"a.txt", false}}));
}

TEST_F(DialogDispositionPresenterTest, TheWorkspaceDialogAsksAgainAfterAFailedSave)
{
    openFiles({"a.txt", "b.txt"});
    // Makes the save of b.txt fail, because its content no longer matches the hash noted by
    // openFiles, while a.txt can still be saved.
    workspace.write("b.txt", "someone else\n");
    auto closing = askWorkspaceDisposition(&presenter,
                                           {.dirtyPathKeys = {"a.txt", "b.txt"},
                                            .runningSessionNames = {"zsh"},
                                            .purpose = VarnelClosePurpose::quitApp,
                                            .label = [](const QString& key) { return QStringLiteral("~/demo/") + key; }},
                                           save());
    settle();
    ASSERT_TRUE(scene.item("varnel.disposition.dialog"));
    EXPECT_EQ(title(), "닫기 전에 처분이 필요합니다");
    EXPECT_TRUE(scene.item("varnel.disposition.dirty_list"));
    EXPECT_TRUE(scene.item("varnel.disposition.running_session_list"));
    scene.saveScreenshots(QStringLiteral("editor_disposition_batch"));

    press(Choice::saveAllAndContinue);
    // The retry button is offered only after a failed save, so its appearance marks the second
    // question. Saving takes an unknown number of event loop turns, so a fixed settle would not
    // do.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return scene.item(ui::keyOf(Choice::retry)) != nullptr; }));
    settle();
    EXPECT_EQ(title(), "일부 파일을 저장하지 못했습니다");
    EXPECT_TRUE(scene.item("varnel.disposition.failure_list"));
    // The file that could be saved is already on disk while the dialog asks about the other one.
    EXPECT_EQ(workspace.read("a.txt"), "a.txt edited\n");
    scene.saveScreenshots(QStringLiteral("editor_disposition_batch_failed"));

    // Gives up the edits to b.txt alone and goes on closing, so the file keeps what someone else
    // wrote.
    press(Choice::discardFailedAndContinue);
    EXPECT_EQ(varnel::testing::runTask(std::move(closing)), WorkspaceDispositionDecision::proceed);
    settle();
    EXPECT_EQ(depth(), 0);
    EXPECT_EQ(workspace.read("b.txt"), "someone else\n");
}

// Two ways to end a question without pressing a button: the escape key on the single-file dialog,
// and closing the route of the workspace dialog from outside.
TEST_F(DialogDispositionPresenterTest, EscapeCancelsAndADialogClosedUnansweredIsDismissed)
{
    openFiles({"a.txt"});
    auto escaped = requestCloseTab(&presenter, true, QStringLiteral("a.txt"), QStringLiteral("a.txt"), release(), save());
    settle();
    scene.key(Qt::Key_Escape);
    EXPECT_EQ(varnel::testing::runTask(std::move(escaped)), TabCloseOutcome::notClosed());
    settle();
    EXPECT_EQ(depth(), 0);

    // With no dirty files and one running session the dialog asks about stopping it, hence the
    // different title.
    auto popped = askWorkspaceDisposition(&presenter, {.runningSessionNames = {"zsh"}}, save());
    settle();
    EXPECT_EQ(title(), "실행 중인 것을 멈추고 닫을까요?");
    auto* route = qobject_cast<vexa_kit::DialogRoute*>(vexa_kit::OverlayRouteStack::rootOf(scene.item("home"))->top());
    ASSERT_TRUE(route);
    // A click beside the dialog must not count as an answer.
    EXPECT_FALSE(route->barrierDismissible());
    // Goes past the host, which gets no choice from it. The close has to take this as a dismissal,
    // or the task waited for below would never end.
    route->close();
    EXPECT_EQ(varnel::testing::runTask(std::move(popped)), WorkspaceDispositionDecision::cancel);
    // Holds for both questions: neither escape nor the closed route released a tab, and the file
    // was not written.
    EXPECT_TRUE(released.isEmpty());
    EXPECT_EQ(workspace.read("a.txt"), "old\n");
}

TEST_F(DialogDispositionPresenterTest, WithNowhereToAskTheTabStays)
{
    openFiles({"a.txt"});
    // An item that belongs to no window gives the presenter no place to show a dialog. The close
    // must still end, and with the edits kept, since nobody could be asked about them.
    QQuickItem outsideAnyWindow;
    DialogDispositionPresenter nowhere(&outsideAnyWindow);
    EXPECT_EQ(varnel::testing::runTask(requestCloseTab(&nowhere, true, QStringLiteral("a.txt"), QStringLiteral("a.txt"),
                                                       release(), save())),
              TabCloseOutcome::notClosed());
    EXPECT_TRUE(released.isEmpty());
}

} // namespace
} // namespace varnel::editor_app
