/*
 * Drives a WorkspaceChatController against a scripted model transport and checks its turns,
 * phases, status text and snapshots, along with the file on disk. A fixture commits one small file
 * to a git repository and records the phase at each change signal, so tests can compare the exact
 * sequence a request went through. The model's answer has to be queued before the send, submit or
 * retry that consumes it. The snapshot tests at the end work on hand-built JSON and need no editor
 * or repository.
 */
#include "project_builder_app/session/workspace_chat_controller.h"

#include "base/failures.h"
#include "core/contract/ide_ai_failure.h"
#include "project_builder/completion/ide_ai_copy.h"
#include "project_builder/tests/support/editor_fixture.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

using core::IdeAiFailure;
using core::IdeAiFailureKind;
using project_builder::BuilderRequest;
using project_builder::BuilderSelection;
using project_builder::PendingScreenFeedback;
using varnel::testing::runTask;

// Stands in as the prompt when pending feedback is sent with no typed text. The tests expect it
// both on the turn and in the payload.
const QString feedbackPrompt = QStringLiteral("화면 피드백을 반영해 주세요");

// Builds a model reply with a single edit. The edit names the text to find, not a position: old
// "run(1)" with replacement "run(2)" turns "void main() { run(1); }" into "void main() { run(2);
// }".
QString editReply(const QString& reply, const QString& path, const QString& old, const QString& replacement)
{
    const Json edits = Json::array({Json{{"path", toStd(path)}, {"old", toStd(old)}, {"replacement", toStd(replacement)}}});
    return QString::fromUtf8(dumpJson(Json{{"reply", toStd(reply)}, {"edits", edits}}));
}

// The edits key stays in the reply as an empty list. A turn answered this way ends idle and holds
// no edit.
QString plainReply(const QString& reply)
{
    return QString::fromUtf8(dumpJson(Json{{"reply", toStd(reply)}, {"edits", Json::array()}}));
}

// Gives each test its own repository, controller and phase log. The model script, editor and
// workspace come from the base class, which is built before the chat and outlives it.
class ChatTest : public project_builder::testing::EditorTest {
protected:
    ChatTest()
    {
        // The file is committed so that every test starts from a known run(1) with nothing
        // uncommitted.
        project_builder::testing::initRepository(workspace.root());
        put(QStringLiteral("lib/main.dart"), QStringLiteral("void main() { run(1); }\n"));
        project_builder::testing::git(workspace.root(), {QStringLiteral("add"), QStringLiteral("-A")});
        project_builder::testing::git(workspace.root(), {QStringLiteral("commit"), QStringLiteral("-qm"), QStringLiteral("c")});
        // Adds one entry per signal, not per distinct phase, so a repeated notification shows up
        // as a repeated phase.
        QObject::connect(&chat, &WorkspaceChatController::changed, [this] { phases.append(chat.phase()); });
    }

    BuilderRequest request(const QString& text) const { return BuilderRequest{text, workspace.root(), {}, std::nullopt, false}; }
    // Runs the send to its end before returning, so callers can assert right away. It passes
    // canWrite as it is at the time of the call, which lets a test swap it beforehand.
    void send(const QString& text) { runTask(chat.send(request(text), canWrite)); }
    // Reads the file from the workspace, so assertions see what was really written and not what
    // the chat reports.
    QString main() const { return read(QStringLiteral("lib/main.dart")); }
    // Sends `text` and answers it by replacing `old` in lib/main.dart.
    void sendEdit(const QString& text, const QString& old, const QString& replacement)
    {
        // The reply is queued first because send() does not return until the request is over.
        answer(editReply(text + QStringLiteral(" 완료"), QStringLiteral("lib/main.dart"), old, replacement));
        send(text);
    }
    // Counts requests that reached the transport; 0 proves that the model was not asked.
    int calls() const { return int(transport.calls().size()); }

    std::function<bool()> canWrite = [] { return true; };
    WorkspaceChatController chat{&editor};
    QList<WorkspaceChatPhase> phases;
};

// The request text is the part tests vary, and its length carries over into the size of the
// feedback message.
std::shared_ptr<const BuilderSelection> picked(const QString& request)
{
    BuilderSelection selection = project_builder::testing::pickAt(QStringLiteral("lib/main.dart"), 1);
    selection.request = request;
    return std::make_shared<const BuilderSelection>(selection);
}

// Submits the same three spaces in three states: nothing pending, pending but too large, and
// pending and small enough. Only the last one may reach the model.
TEST_F(ChatTest, ABlankMessageSendsOnlyPendingFeedbackThatFits)
{
    runTask(chat.submit(request(QStringLiteral("   ")), canWrite));
    EXPECT_EQ(calls(), 0);
    EXPECT_TRUE(chat.turns().isEmpty());
    EXPECT_TRUE(phases.isEmpty());

    chat.addFeedback({picked(QString(40000, u'x'))}, std::nullopt);
    ASSERT_TRUE(chat.pendingFeedback());
    // Confirms the premise: 40000 characters push the message past 32768 bytes, so the refusal
    // below is about size.
    ASSERT_GT(chat.pendingFeedback()->message().byteLength(), 32768);
    runTask(chat.submit(request(QStringLiteral("   ")), canWrite));
    EXPECT_EQ(calls(), 0);
    EXPECT_TRUE(chat.turns().isEmpty());
    // A refused submit keeps the feedback pending, so the selection is not lost.
    EXPECT_TRUE(chat.pendingFeedback());

    // Clearing leaves the short request as the sole content of the next pending set.
    chat.clearFeedback();
    chat.addFeedback({picked(QStringLiteral("글자를 키워 줘"))}, std::nullopt);
    answer(plainReply(QStringLiteral("확인했어요")));
    runTask(chat.submit(request(QStringLiteral("   ")), canWrite));
    EXPECT_EQ(calls(), 1);
    // Sending moves the feedback from the pending slot onto the turn.
    EXPECT_FALSE(chat.pendingFeedback());
    ASSERT_EQ(chat.turns().size(), 1);
    const WorkspaceChatTurn& turn = chat.turns()[0];
    EXPECT_EQ(turn.prompt, feedbackPrompt);
    ASSERT_TRUE(turn.feedback);
    // The stock prompt does not count as a note, so the title and the history text are taken from
    // the feedback instead.
    EXPECT_FALSE(turn.hasNote());
    EXPECT_EQ(turn.title(), turn.feedback->title());
    EXPECT_EQ(turn.historyText(), turn.feedback->summary());
    EXPECT_EQ(fromStd(sentPayload()["request"].get<std::string>()), feedbackPrompt);
    EXPECT_EQ(chat.phase(), WorkspaceChatPhase::idle);
}

TEST_F(ChatTest, RequestsDuringABusyPhaseAreIgnoredAndAnAnswerAloneLeavesNothingToUndo)
{
    // The counters let each handler act once. Without them, a signal raised by the nested call
    // could enter the same branch again.
    int sendsWhilePlanning = 0;
    int restoresWhileEditing = 0;
    // These calls are made from inside the change signal, while the outer request is still
    // running.
    QObject::connect(&chat, &WorkspaceChatController::changed, [&] {
        if (chat.phase() == WorkspaceChatPhase::planning && sendsWhilePlanning++ == 0)
            runTask(chat.send(request(QStringLiteral("또 보내기")), canWrite));
        if (chat.phase() == WorkspaceChatPhase::editing && restoresWhileEditing++ == 0)
            runTask(chat.restore(0, canWrite, workspace.root()));
    });
    sendEdit(QStringLiteral("1을 2로"), QStringLiteral("run(1)"), QStringLiteral("run(2)"));
    EXPECT_EQ(calls(), 1);
    ASSERT_EQ(chat.turns().size(), 1);
    // The exact list also shows that the ignored calls were silent, since a signal from either
    // would have added an extra entry.
    EXPECT_EQ(phases, (QList<WorkspaceChatPhase>{WorkspaceChatPhase::preparing, WorkspaceChatPhase::planning,
                                                 WorkspaceChatPhase::editing, WorkspaceChatPhase::applied}));
    EXPECT_EQ(main(), QStringLiteral("void main() { run(2); }\n"));
    EXPECT_FALSE(chat.turns()[0].undone);
    EXPECT_EQ(chat.status(), QStringLiteral("반영됨"));

    // The handler above is still connected, but its planning counter is past zero, so this send
    // runs undisturbed.
    answer(plainReply(QStringLiteral("설명만 할게요")));
    send(QStringLiteral("이 코드는 뭐야?"));
    EXPECT_EQ(chat.phase(), WorkspaceChatPhase::idle);
    EXPECT_EQ(chat.turns()[1].reply, QStringLiteral("설명만 할게요"));
    EXPECT_FALSE(chat.turns()[1].edit);
    // undoable() returns a turn index. Turn 1 has no edit, so the result passes over it to turn 0.
    EXPECT_EQ(chat.undoable(), 0);
    EXPECT_EQ(chat.status(), QStringLiteral("대기"));
}

// The file goes from run(1) to run(2) with A and to run(3) with B, then back one step per restore.
// Restoring toggles a turn: it undoes an applied edit and redoes an undone one.
TEST_F(ChatTest, UndoWalksBackOneTurnAtATimeAndRedoOffersOnlyTheNewestChange)
{
    sendEdit(QStringLiteral("A"), QStringLiteral("run(1)"), QStringLiteral("run(2)"));
    sendEdit(QStringLiteral("B"), QStringLiteral("run(2)"), QStringLiteral("run(3)"));
    EXPECT_EQ(chat.undoable(), 1);
    EXPECT_EQ(chat.redoable(), std::nullopt);

    runTask(chat.restore(1, canWrite, workspace.root()));
    EXPECT_EQ(chat.phase(), WorkspaceChatPhase::restored);
    EXPECT_EQ(main(), QStringLiteral("void main() { run(2); }\n"));
    EXPECT_EQ(chat.undoable(), 0);
    EXPECT_EQ(chat.redoable(), 1);

    runTask(chat.restore(0, canWrite, workspace.root()));
    EXPECT_EQ(main(), QStringLiteral("void main() { run(1); }\n"));
    EXPECT_EQ(chat.undoable(), std::nullopt);
    // Both turns are undone now, yet only the newest, B, is offered for redo.
    EXPECT_EQ(chat.redoable(), 1);

    // Redoing B expects the text A wrote, which is gone.
    runTask(chat.restore(1, canWrite, workspace.root()));
    EXPECT_EQ(chat.phase(), WorkspaceChatPhase::failed);
    ASSERT_TRUE(chat.error());
    EXPECT_FALSE(chat.error()->isEmpty());
    // A failed redo leaves the turn marked as undone and the file as it was.
    EXPECT_TRUE(chat.turns()[1].undone);
    EXPECT_EQ(main(), QStringLiteral("void main() { run(1); }\n"));

    // Turn 0 is neither undoable nor the redo offered, so it is left alone.
    const int changes = int(phases.size());
    runTask(chat.restore(0, canWrite, workspace.root()));
    // An ignored restore raises no signal, so the count taken before it still holds.
    EXPECT_EQ(phases.size(), changes);
}

TEST_F(ChatTest, TheSeventhRequestCarriesTheSixEarlierTurnsAsHistory)
{
    for (int i = 1; i <= 7; ++i) {
        answer(plainReply(QStringLiteral("답 %1").arg(i)));
        send(QStringLiteral("질문 %1").arg(i));
    }
    // Payloads are counted from zero, so index 6 is the seventh request. Six earlier turns with a
    // question and an answer each make 12 entries.
    const Json conversation = sentPayload(6)["conversation"];
    ASSERT_EQ(conversation.size(), 12u);
    for (int i = 1; i <= 6; ++i) {
        // Turn i fills entries 2(i - 1) and 2(i - 1) + 1; for i = 3 these are 4 and 5.
        EXPECT_EQ(fromStd(conversation[2 * (i - 1)].get<std::string>()), QStringLiteral("사용자: 질문 %1").arg(i));
        EXPECT_EQ(fromStd(conversation[2 * (i - 1) + 1].get<std::string>()), QStringLiteral("응답: 답 %1").arg(i));
    }
    // With eight turns the oldest falls out.
    answer(plainReply(QStringLiteral("답 8")));
    send(QStringLiteral("질문 8"));
    // The eighth request carries turns 2 to 7, so its first entry is question 2.
    EXPECT_EQ(fromStd(sentPayload(7)["conversation"][0].get<std::string>()), QStringLiteral("사용자: 질문 2"));
}

TEST_F(ChatTest, DisposingDuringAProposalDropsItsResultAndNotifiesNothing)
{
    // Disposes the chat from its own signal, after the turn exists but before the queued answer is
    // taken in.
    QObject::connect(&chat, &WorkspaceChatController::changed, [&] {
        if (chat.phase() == WorkspaceChatPhase::planning)
            chat.dispose();
    });
    sendEdit(QStringLiteral("1을 2로"), QStringLiteral("run(1)"), QStringLiteral("run(2)"));
    EXPECT_EQ(phases, (QList<WorkspaceChatPhase>{WorkspaceChatPhase::preparing, WorkspaceChatPhase::planning}));
    // The turn was added before the proposal and stays, with no reply and no edit.
    ASSERT_EQ(chat.turns().size(), 1);
    EXPECT_TRUE(chat.turns()[0].reply.isEmpty());
    EXPECT_FALSE(chat.turns()[0].edit);
    EXPECT_EQ(main(), QStringLiteral("void main() { run(1); }\n"));
    // A disposed chat ignores a new draft and sends no signal for it.
    chat.setDraft(QStringLiteral("늦은 입력"));
    EXPECT_TRUE(chat.draft().isEmpty());
    EXPECT_EQ(phases.size(), 2);
}

TEST_F(ChatTest, EveryFailureEndsInOneLineAndTheChatGoesOn)
{
    // The script queues the failure. An empty error means that the test asks for some error text
    // without fixing its wording.
    struct Case {
        const char* name;
        std::function<void()> script;
        QString error;
    };
    // The second case fails because the text to be replaced does not occur in lib/main.dart. Both
    // cases run on the same chat, so the second also shows that it still works after the first.
    const Case cases[] = {
        {"rate limited", [this] { transport.fail(IdeAiFailure(IdeAiFailureKind::rateLimited)); },
         project_builder::IdeAiCopy::of(IdeAiFailureKind::rateLimited)},
        {"edit refused", [this] { answer(editReply(QStringLiteral("x"), QStringLiteral("lib/main.dart"), QStringLiteral("없는 글"), QStringLiteral("y"))); },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.script();
        send(QStringLiteral("바꿔 줘"));
        EXPECT_EQ(chat.phase(), WorkspaceChatPhase::failed);
        ASSERT_TRUE(chat.error());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(*chat.error(), c.error);
        }
        EXPECT_EQ(chat.status(), QStringLiteral("멈춤"));

        answer(plainReply(QStringLiteral("다시 됐어요")));
        // retry() takes no request: it repeats the failed one. Its answer was queued just before.
        runTask(chat.retry(canWrite));
        EXPECT_EQ(chat.phase(), WorkspaceChatPhase::idle);
        EXPECT_FALSE(chat.error());
        EXPECT_EQ(chat.turns().last().reply, QStringLiteral("다시 됐어요"));
    }
}

TEST(WorkspaceChatFailure, AnErrorOfNoKnownKindShowsTheGenericLine)
{
    // Without an editor the send fails with a plain state error.
    WorkspaceChatController chat(nullptr);
    runTask(chat.send(BuilderRequest{QStringLiteral("바꿔 줘"), QStringLiteral("/p"), {}, std::nullopt, false}, {}));
    EXPECT_EQ(chat.phase(), WorkspaceChatPhase::failed);
    EXPECT_EQ(chat.error(), WorkspaceChatController::sendFailureText);
    // The turn is kept even though the request failed before any answer.
    EXPECT_EQ(chat.turns().size(), 1);
}

TEST_F(ChatTest, AnEditWhoseApplyFailsStaysOnItsTurn)
{
    // Must be replaced before the send, which hands it to the controller.
    canWrite = [] { return false; };
    sendEdit(QStringLiteral("1을 2로"), QStringLiteral("run(1)"), QStringLiteral("run(2)"));
    EXPECT_EQ(chat.phase(), WorkspaceChatPhase::failed);
    ASSERT_TRUE(chat.turns()[0].edit);
    EXPECT_EQ(main(), QStringLiteral("void main() { run(1); }\n"));
    // The turn still counts as undoable because it holds an edit, although the file was never
    // changed.
    EXPECT_EQ(chat.undoable(), 0);
}

TEST_F(ChatTest, ASnapshotReopensWithItsTurnsEditsAndFeedback)
{
    chat.addFeedback({picked(QStringLiteral("색을 바꿔 줘"))}, std::nullopt);
    sendEdit(QStringLiteral("A"), QStringLiteral("run(1)"), QStringLiteral("run(2)"));
    answer(plainReply(QStringLiteral("네")));
    send(QStringLiteral("고마워"));
    chat.setDraft(QStringLiteral("쓰는 중"));
    const Json stored = chat.snapshot();
    std::vector<std::string> keys;
    for (const auto& item : stored.items())
        keys.push_back(item.key());
    // Compares the keys in iteration order, which pins both the set of stored keys and their
    // sequence.
    EXPECT_EQ(keys, (std::vector<std::string>{"draft", "phase", "error", "turns"}));

    // Passes the snapshot through text and back, so values that do not survive serialization would
    // show up here.
    WorkspaceChatController reopened(&editor, parseJson(dumpJson(stored)));
    EXPECT_EQ(reopened.turns(), chat.turns());
    EXPECT_EQ(reopened.draft(), QStringLiteral("쓰는 중"));
    EXPECT_EQ(reopened.phase(), WorkspaceChatPhase::idle);
    EXPECT_EQ(reopened.snapshot(), stored);
    // The reopened chat can undo what the first one wrote.
    runTask(reopened.restore(0, canWrite, workspace.root()));
    EXPECT_EQ(main(), QStringLiteral("void main() { run(1); }\n"));
}

// The smallest snapshot the tests need: one turn whose edit changes "a" from "1" to "2". Only the
// phase varies, and callers damage a copy to test rejection.
Json storedChat(const char* phase)
{
    return Json{{"draft", ""},
                {"phase", phase},
                {"error", nullptr},
                {"turns", Json::array({Json{{"prompt", "p"}, {"reply", "r"}, {"undone", false}, {"feedback", nullptr},
                                            {"edit", Json{{"directory", "/d"}, {"before", {{"a", "1"}}}, {"after", {{"a", "2"}}}}}}})}};
}

// A request that was running when the chat was stored cannot continue, so its phase becomes failed
// with a text saying it was interrupted. A settled phase such as restored is kept as it is.
TEST(WorkspaceChatSnapshot, AStoredBusyPhaseReopensFailed)
{
    struct Case {
        const char* phase;
        WorkspaceChatPhase expected;
        std::optional<QString> error;
    };
    const Case cases[] = {
        {"preparing", WorkspaceChatPhase::failed, WorkspaceChatController::interruptedRequestText},
        {"planning", WorkspaceChatPhase::failed, WorkspaceChatController::interruptedRequestText},
        {"editing", WorkspaceChatPhase::failed, WorkspaceChatController::interruptedEditText},
        {"restored", WorkspaceChatPhase::restored, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        WorkspaceChatController chat(nullptr, storedChat(c.phase));
        EXPECT_EQ(chat.phase(), c.expected);
        EXPECT_EQ(chat.error(), c.error);
        ASSERT_TRUE(chat.turns()[0].edit);
        // The stored edit has no reply of its own; it is filled from the turn's "r".
        EXPECT_EQ(chat.turns()[0].edit->reply, u"r");
        EXPECT_EQ(chat.turns()[0].edit->after.value(QStringLiteral("a")), u"2");
    }
}

TEST(WorkspaceChatSnapshot, ValidationNamesTheBrokenPart)
{
    // Each entry breaks one spot of a valid snapshot. The message tells which level was wrong:
    // chat, turn, feedback or edit.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* message;
    };
    const Case cases[] = {
        {"unknown phase", [](Json& j) { j["phase"] = "waiting"; }, "Invalid local chat"},
        {"assembling as text", [](Json& j) { j["assembling"] = "yes"; }, "Invalid local chat"},
        {"draft missing", [](Json& j) { j.erase("draft"); }, "Invalid local chat"},
        {"error as number", [](Json& j) { j["error"] = 3; }, "Invalid local chat"},
        {"turns as object", [](Json& j) { j["turns"] = Json::object(); }, "Invalid local chat"},
        {"undone as text", [](Json& j) { j["turns"][0]["undone"] = "false"; }, "Invalid local turn"},
        {"feedback as list", [](Json& j) { j["turns"][0]["feedback"] = Json::array(); }, "Invalid local feedback"},
        {"edit without directory", [](Json& j) { j["turns"][0]["edit"].erase("directory"); }, "Invalid local edit"},
        {"before as list", [](Json& j) { j["turns"][0]["edit"]["before"] = Json::array(); }, "Invalid local edit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case so that the damage does not add up.
        Json chat = storedChat("idle");
        c.breakIt(chat);
        try {
            // Needs a try block because the message is checked too; the line after the call is
            // reached only if the snapshot was accepted.
            WorkspaceChatController::validateSnapshot(chat);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
        // The constructor applies the same checks, so a broken snapshot cannot produce a chat.
        EXPECT_THROW(WorkspaceChatController(nullptr, chat), FormatError);
    }
    // The assembling key is optional: absent in storedChat(), accepted here as a boolean, and
    // refused above as text.
    Json accepted = storedChat("idle");
    accepted["assembling"] = true;
    EXPECT_NO_THROW(WorkspaceChatController::validateSnapshot(accepted));
    // A wrong value inside the after map raises InvalidArgumentError, where the cases above raise
    // FormatError. Callers that handle bad snapshots meet both.
    Json badText = storedChat("idle");
    badText["turns"][0]["edit"]["after"]["a"] = 2;
    EXPECT_THROW(WorkspaceChatController::validateSnapshot(badText), InvalidArgumentError);
}

} // namespace
} // namespace varnel::project_builder_app
