// A managed agent session begun from the code view in the whole entry on a real X display, against
// the stand-in service's executable and its default script: with lines 3 and 4 of lib/main.dart
// selected, "AI 대화 시작" opens "새 세션" with that selection, the task starts the session and the
// code panel shows the selection's chip; the agent's write waits in the panel's approval summary,
// whose "허용" stays disabled until "변경 보기" has listed the change; then "허용" writes the file,
// the chat says so, and the board lists the session as waiting. Runs only under
// scripts/with-throwaway-desktop.sh with the xcb platform (the CTest entry of label e2e).

#include "varnel_app_walk_fixture.h"

#include "editor/buffer/editor_document.h"
#include "editor/buffer/document_buffer_registry.h"
#include "editor_app/bloc/editor_session_bloc.h"

namespace varnel::app::managed_session {
namespace {

using namespace std::chrono_literals;
using app::testing::click;
using app::testing::drawFrames;
using app::testing::findInWindow;
using app::testing::itemWithText;
using app::testing::pressableIn;
using app::testing::saveWindowAfterFrames;
using app::testing::shown;
using app::testing::shownTexts;
using app::testing::shownTextsIn;
using app::testing::textInputIn;
using app::testing::typeText;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

class VarnelManagedSessionEndToEndTest : public app::testing::SignedInWorkbenchWalk {
protected:
    VarnelManagedSessionEndToEndTest() : SignedInWorkbenchWalk(QStringLiteral("managed-session")) {}
};

TEST_F(VarnelManagedSessionEndToEndTest, ASessionFromTheCodeViewWritesTheFileOnceItsChangeIsAllowed)
{
    // A git folder with the app's entry file, which the stand-in's default script knows how to change.
    const QString original = QStringLiteral("void main() {\n  print('가게');\n  print('열림');\n  print('끝');\n}\n");
    const QString folder = gitFolder(QStringLiteral("가게 앱"), {{QStringLiteral("lib/main.dart"), original.toUtf8()}});
    const auto mainText = [&] {
        QFile file(folder + QStringLiteral("/lib/main.dart"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };

    // 1. and 2. Signed in by e-mail; the workbench of the folder, in the code view.
    VarnelWorkbenchState* bench = openSignedIn(folder);
    ASSERT_NE(bench, nullptr);
    ASSERT_TRUE(switchTo(*bench, VarnelShellMode::code, QStringLiteral("코드")));

    // 3. lib/main.dart open with lines 3 and 4 selected, and the side panel open beside the editor
    // (the bar's switch, as the state takes it); its "AI 대화 시작" opens "새 세션" with the selection.
    const QString mainPath = QStringLiteral("lib/main.dart");
    ASSERT_TRUE(runTask(bench->editorSession()->openDocument(mainPath, mainPath), kStepLimit));
    std::shared_ptr<editor::EditorDocument> mainDocument;
    ASSERT_TRUE(pumpUntil([&] { return (mainDocument = bench->buffers()->find(mainPath)) != nullptr; }, kStepLimit));
    ASSERT_TRUE(drawFrames(*window, 4));
    mainDocument->controller().setSelection(editor::LineSelection{{2, 0}, {3, 13}});
    if (!bench->rightPanelShown())
        bench->toggleRightPanel();
    QQuickItem* start = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (start = pressableIn(root, QStringLiteral("managed.code.start"))) != nullptr; }, kStepLimit))
        << "no start button in the side panel";
    EXPECT_EQ(textOf(start), QStringLiteral("AI 대화 시작"));
    ASSERT_TRUE(drawFrames(*window, 4));
    click(*window, start);
    QQuickItem* prompt = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(prompt = findInWindow(root, QStringLiteral("managed.new_session.prompt"))); }, kStepLimit))
        << "no new session dialog";
    EXPECT_EQ(findInWindow(root, QStringLiteral("managed.new_session"))->property("title").toString(), QStringLiteral("새 세션"));
    EXPECT_EQ(textOf(findInWindow(root, QStringLiteral("managed.new_session.selection"))), QStringLiteral("기준: main.dart · 3~4줄"));

    // 4. The task typed and "세션 시작" pressed: the dialog goes and the session's chat shows.
    QQuickItem* field = textInputIn(prompt);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(drawFrames(*window, 4));
    click(*window, field);
    if (!pumpUntil([&] { return field->hasActiveFocus(); }, 5s))
        field->forceActiveFocus();
    ASSERT_TRUE(pumpUntil([&] { return field->hasActiveFocus(); }, kStepLimit));
    const QString task = QStringLiteral("`lib/main.dart` 에 한 줄 추가해 줘");
    typeText(*window, task);
    ASSERT_EQ(textOf(field), task);
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/managed-new-session.png")));
    click(*window, findInWindow(root, QStringLiteral("managed.new_session.start")));
    ASSERT_TRUE(pumpUntil([&] {
        return !shown(findInWindow(root, QStringLiteral("managed.new_session.prompt")))
               && shown(findInWindow(root, QStringLiteral("managed.code.panel")));
    }, kStepLimit)) << "error: " << textOf(findInWindow(root, QStringLiteral("managed.new_session.error"))).toStdString();
    QQuickItem* chip = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(chip = findInWindow(root, QStringLiteral("managed.code.context"))); }, kStepLimit))
        << "the code panel read no selection; shown texts: "
        << shownTextsIn(findInWindow(root, QStringLiteral("managed.code.panel"))).join(u" | ").toStdString();
    EXPECT_EQ(textOf(chip), QStringLiteral("기준: main.dart · 3~4줄"));

    // 5. The agent's write waits for approval in the panel: "허용" stays disabled until "변경 보기" has
    // listed the change.
    QQuickItem* approve = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(approve = findInWindow(root, QStringLiteral("managed.code.approve"))); }, kStepLimit))
        << "no change waits for approval";
    EXPECT_FALSE(approve->property("pressable").toBool());
    EXPECT_EQ(textOf(itemWithText(findInWindow(root, QStringLiteral("managed.code.approval")),
                                  QStringLiteral("승인 대상 변경 전체를 열어야 승인할 수 있습니다."))),
              QStringLiteral("승인 대상 변경 전체를 열어야 승인할 수 있습니다."));
    EXPECT_EQ(mainText(), original) << "nothing written before approval";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/managed-session-waiting.png")));
    QQuickItem* review = pressableIn(root, QStringLiteral("managed.code.review"));
    ASSERT_NE(review, nullptr);
    click(*window, review);
    ASSERT_TRUE(pumpUntil([&] {
        return shown(findInWindow(root, QStringLiteral("managed.review")))
               && shown(itemWithText(findInWindow(root, QStringLiteral("managed.review.list")), QStringLiteral("main.dart")));
    }, kStepLimit)) << "no review page listing the change";
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/managed-session-review.png")));

    // 6. Back in the panel, "허용" writes the file; the panel counts it and the chat says so.
    QQuickItem* back = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (back = pressableIn(root, QStringLiteral("managed.review.return"))) != nullptr; }, kStepLimit))
        << "no way back from the review page";
    click(*window, back);
    ASSERT_TRUE(pumpUntil([&] { return (approve = pressableIn(root, QStringLiteral("managed.code.approve"))) != nullptr
                                       && approve->property("pressable").toBool(); }, kStepLimit))
        << "\"허용\" stays disabled after the review listed the change";
    // The workbench slides back into place after the review; a click made while it still moves can
    // miss the button, so "허용" is pressed again while it is still offered.
    click(*window, approve);
    auto lastApprove = std::chrono::steady_clock::now();
    ASSERT_TRUE(pumpUntil([&] {
        if (mainText().endsWith(QStringLiteral("// Varnel AI\n")))
            return true;
        QQuickItem* again = pressableIn(root, QStringLiteral("managed.code.approve"));
        if (again && again->property("pressable").toBool() && std::chrono::steady_clock::now() - lastApprove > 2s) {
            lastApprove = std::chrono::steady_clock::now();
            click(*window, again);
        }
        return false;
    }, kStepLimit)) << mainText().toStdString();
    EXPECT_EQ(mainText(), original + QStringLiteral("// Varnel AI\n"));
    ASSERT_TRUE(pumpUntil([&] {
        return textOf(findInWindow(root, QStringLiteral("managed.code.approval"))) == QStringLiteral("파일 변경 1건 · 적용 1 · 거절 0 · 실패 0")
               && shown(itemWithText(findInWindow(root, QStringLiteral("managed.code.panel")), QStringLiteral("`lib/main.dart` 파일을 고쳤어요.")));
    }, kStepLimit)) << "the panel's count and the agent's last word; shown texts: "
                    << shownTextsIn(findInWindow(root, QStringLiteral("managed.code.panel"))).join(u" | ").toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/managed-session-code-panel.png")));
    QQuickItem* chatView = itemWithText(findInWindow(root, QStringLiteral("varnel.top_bar")), QStringLiteral("대화"));
    ASSERT_TRUE(shown(chatView));
    click(*window, chatView);
    QQuickItem* applied = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(applied = findInWindow(root, QStringLiteral("managed.chat.applied"))); }, kStepLimit))
        << "no success notice in the chat";
    EXPECT_EQ(applied->property("title").toString(), QStringLiteral("파일 1개를 바꿨어요 (+1 -0)"));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/managed-session-written.png")));
    // The session menu above the composer names the session's state and offers "중지"; it opens
    // although the conversation's view state came over from the code panel with its menu.
    QQuickItem* actions = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (actions = pressableIn(root, QStringLiteral("managed.chat.actions"))) != nullptr; }, kStepLimit))
        << "no session menu in the chat";
    ASSERT_TRUE(drawFrames(*window, 4));
    click(*window, actions);
    QQuickItem* menu = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return shown(menu = findInWindow(root, QStringLiteral("managed.chat.menu"))); }, kStepLimit))
        << "the session menu did not open";
    EXPECT_TRUE(shown(itemWithText(menu, QStringLiteral("대기")))) << shownTextsIn(menu).join(u" | ").toStdString();
    EXPECT_TRUE(shown(findInWindow(menu, QStringLiteral("managed.chat.stop"))));
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/managed-session-menu.png")));
    click(*window, actions);
    ASSERT_TRUE(pumpUntil([&] { return !shown(findInWindow(root, QStringLiteral("managed.chat.menu"))); }, kStepLimit))
        << "a second press left the session menu open";

    // 7. The board lists the session, waiting for the next request.
    // The main window's sidebar shows away from the workbench: the dashboard first, from the command
    // dialog that Ctrl+K opens (the shortcut reaches the window only while it has the keyboard).
    window->requestActivate();
    ASSERT_TRUE(pumpUntil([&] { return window->isActive(); }, kStepLimit));
    QQuickItem* toDashboard = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        if (shown(toDashboard = itemWithText(root, QStringLiteral("대시보드로 이동"))))
            return true;
        QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
        return pumpUntil([&] { return shown(toDashboard = itemWithText(root, QStringLiteral("대시보드로 이동"))); }, 3s);
    }, kStepLimit)) << "Ctrl+K opened no command dialog";
    click(*window, toDashboard);
    QQuickItem* board = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (board = pressableIn(root, QStringLiteral("renewal.nav.board"))) != nullptr; }, kStepLimit))
        << "no way to the board";
    ASSERT_TRUE(drawFrames(*window, 4));
    click(*window, board);
    // A click while the dashboard still moves into place can miss the item, so the board is asked
    // for again until it shows. The waiting column's heading says "대기" too; the card's status is
    // the second.
    auto lastClick = std::chrono::steady_clock::now();
    ASSERT_TRUE(pumpUntil([&] {
        QQuickItem* shownBoard = findInWindow(root, QStringLiteral("renewal.board"));
        if (!shown(shownBoard)) {
            QQuickItem* again = nullptr;
            if (std::chrono::steady_clock::now() - lastClick > 2s
                && (again = pressableIn(root, QStringLiteral("renewal.nav.board")))) {
                lastClick = std::chrono::steady_clock::now();
                click(*window, again);
            }
            return false;
        }
        return shown(itemWithText(shownBoard, QStringLiteral("Varnel AI"))) && shownTexts(shownBoard, QStringLiteral("대기")) >= 2;
    }, kStepLimit)) << "the session on the board; shown texts: " << shownTextsIn(findInWindow(root, QStringLiteral("renewal.board"))).join(u" | ").toStdString();
    ASSERT_TRUE(saveWindowAfterFrames(*window, QStringLiteral("screenshots/managed-session-board.png")));
}

} // namespace
} // namespace varnel::app::managed_session
