// The trust question with the real dialog in an offscreen scene: when the stored decision answers
// without asking, what the card shows for each kind of question, where the safe focus goes, and what
// each answer records.

#include "settings_app/trust/confirm_workspace_trust.h"
#include "settings_app/trust/workspace_trust_dialog.h"

#include "base/failures.h"
#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "vexa_kit/interaction/focus_node.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using namespace std::chrono_literals;
using core::WorkspaceTrust;
using vexa_kit::KitScene;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// Giving a note tells the question that the action needs trust, which turns the restricted answer
// off.
const QString deploymentNote = QStringLiteral("배포 연결에는 이 저장소에 대한 신뢰가 필요합니다.");

// Where a running question leaves its outcome. An empty `value` can mean cancelled, failed or not
// finished, so `done` and `error` have to be read with it.
struct Answer {
    bool done = false;
    std::optional<WorkspaceTrust> value;
    std::exception_ptr error;
};

// Runs the question against a real git repository and an offscreen scene. confirm() or show()
// starts a coroutine that is kept in `pending`, a test then answers through press(), a key or the
// route stack, and answered() waits until the coroutine has filled `answer`. What was recorded is
// read back with stored().
class WorkspaceTrustConfirmationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        repository = QDir(folder.filePath(QStringLiteral("app"))).absolutePath();
        QDir().mkpath(repository);
        QProcess::execute(QStringLiteral("git"), {QStringLiteral("init"), QStringLiteral("-q"), repository});
        scene = std::make_unique<KitScene>(QStringLiteral("Item { objectName: \"view\"; anchors.fill: parent }"),
                                           QStringList{QStringLiteral("varnel.settings_app")}, QSize(720, 640));
        ASSERT_TRUE(scene->ok()) << scene->errors();
    }
    void TearDown() override
    {
        // The scene goes while the coroutine waiting on its dialog still exists. Left to the
        // destructor, the members would go in reverse order, with `pending` first.
        scene.reset();
        pending.reset();
    }
    void addOrigin(const char* url)
    {
        QProcess::execute(QStringLiteral("git"), {QStringLiteral("-C"), repository, QStringLiteral("remote"), QStringLiteral("add"),
                                                  QStringLiteral("origin"), QString::fromLatin1(url)});
    }
    // Looked up anew on each call, from the repository as it is on disk at that moment.
    core::RepositoryKey key() const { return store.resolver().locate(repository).key; }
    std::optional<WorkspaceTrustRecord> stored() const { return runTask(store.recordFor(key())); }

    // Starts the question and lets the dialog, if any, come up.
    void confirm(std::optional<QString> note, QQuickItem* context = nullptr)
    {
        // A fresh Answer for each question, so a result from an earlier one cannot be taken for
        // the new one.
        answer = std::make_shared<Answer>();
        // The lambda captures nothing and takes its arguments by value. The coroutine outlives
        // this function and the lambda object, so captures would dangle, while parameters live in
        // the coroutine's own frame.
        const auto run = [](WorkspaceTrustStore store, QQuickItem* context, QString path, std::optional<QString> note,
                            std::shared_ptr<Answer> out) -> QCoro::Task<void> {
            try {
                QCoro::Task<std::optional<WorkspaceTrust>> asking =
                    confirmWorkspaceTrust(store, context, std::move(path), TrustReason::agentRun, std::move(note));
                out->value = co_await std::move(asking);
            } catch (...) {
                // Nothing awaits `pending`, so a failure is kept here for the test to look at.
                // `done` is set on both ways out.
                out->error = std::current_exception();
            }
            out->done = true;
        };
        // Replaces the task of the previous question, which a test should have finished with
        // answered() first.
        pending.emplace(run(store, context ? context : item("view"), repository, std::move(note), answer));
        settle();
    }
    // Opens the dialog directly, without the store: no stored decision is consulted and no answer
    // is recorded.
    void show(WorkspaceTrustDialogOptions options, std::optional<QString> remote = std::nullopt)
    {
        answer = std::make_shared<Answer>();
        // Unlike in confirm(), an exception is not caught here; it would leave `done` false and
        // make answered() fail.
        const auto run = [](QQuickItem* context, QString path, std::optional<QString> remote, WorkspaceTrustDialogOptions options,
                            std::shared_ptr<Answer> out) -> QCoro::Task<void> {
            QCoro::Task<std::optional<WorkspaceTrust>> asking =
                showWorkspaceTrustDialog(context, std::move(path), std::move(remote), std::move(options));
            out->value = co_await std::move(asking);
            out->done = true;
        };
        pending.emplace(run(item("view"), repository, std::move(remote), std::move(options), answer));
        settle();
    }
    void settle()
    {
        // Moves the scene 4 × 100 ms = 400 ms ahead, then renders it, so that tests look at a
        // dialog that has come up or gone away.
        for (int i = 0; i < 4; ++i)
            scene->step(100ms);
        scene->grab();
    }
    bool answered()
    {
        settle();
        // Closing the dialog does not finish the question at once: the coroutine may still have a
        // record to write, so the event loop runs until it is done.
        return pumpUntil([&] { return answer->done; });
    }
    void press(const char* key)
    {
        // Ends press() alone, not the calling test, when the item is missing.
        ASSERT_NE(item(key), nullptr) << key;
        // Emits the signal directly instead of clicking, so it also reaches a disabled button.
        QMetaObject::invokeMethod(item(key), "pressed");
    }
    // The number of open overlays, 0 when no dialog was shown.
    int routes() const { return int(vexa_kit::OverlayRouteStack::rootOf(item("view"))->depth()); }
    QQuickItem* item(const char* key) const { return scene->item(QLatin1String(key)); }
    // An item that was never created counts as not shown, the same as a hidden one.
    bool shown(const char* key) const { return item(key) && item(key)->isVisible(); }
    // The dialog has to be open, since its item is used without a check. Comparing this node with
    // focusOf() tells which button the dialog treats as the safe one.
    vexa_kit::FocusNode* safeFocus() const
    {
        return qobject_cast<vexa_kit::FocusNode*>(item("varnel.workspace_trust.dialog")->property("safeFocus").value<QObject*>());
    }
    QObject* focusOf(const char* key) const { return item(key)->property("focusNode").value<QObject*>(); }

    QTemporaryDir folder;
    QString repository;
    core::testing::InMemoryPreferencesStore preferences;
    // Holds a pointer to `preferences`, which therefore has to be declared before it.
    WorkspaceTrustStore store{&preferences};
    std::unique_ptr<KitScene> scene;
    std::shared_ptr<Answer> answer;
    std::optional<QCoro::Task<void>> pending;
};

TEST_F(WorkspaceTrustConfirmationTest, AStoredDecisionAnswersWithoutADialogWhenItServes)
{
    struct Case {
        const char* name;
        WorkspaceTrust stored;
        std::optional<QString> note;
        bool asks;
    };
    // One combination of four asks: a stored restriction does not serve an action that needs
    // trust. A stored trust serves with or without a note.
    const QList<Case> cases{
        {"trusted, no note", WorkspaceTrust::trusted, std::nullopt, false},
        {"trusted, with a note", WorkspaceTrust::trusted, deploymentNote, false},
        {"restricted, no note", WorkspaceTrust::untrusted, std::nullopt, false},
        {"restricted, the action needs trust", WorkspaceTrust::untrusted, deploymentNote, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the decision of the previous row. Its reason is `opened` while confirm() asks
        // with `agentRun`, so a record written by the question would show up in the comparison
        // below.
        const WorkspaceTrustRecord before = runTask(store.record(key(), c.stored, TrustReason::opened));
        confirm(c.note);
        EXPECT_EQ(routes(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_FALSE(item("varnel.workspace_trust.card.restrict")->property("isEnabled").toBool());
            press("varnel.workspace_trust.card.cancel");
        }
        ASSERT_TRUE(answered());
        // Cancelling gives no value at all; the stored restriction is not returned in its place.
        EXPECT_EQ(answer->value, c.asks ? std::nullopt : std::optional(c.stored));
        EXPECT_EQ(stored(), before) << "nothing recorded";
    }
}

TEST_F(WorkspaceTrustConfirmationTest, WithANoteTheRestrictedModeIsOffAndTheSafeFocusIsOnCancel)
{
    // Declared before the dialog opens and used for the screenshots below; see the reset at the
    // end of the test.
    vexa_kit::ManualAnimationDriver animations;
    addOrigin("https://someone@example.test/team/app.git");
    confirm(deploymentNote);
    ASSERT_EQ(routes(), 1);
    EXPECT_EQ(item("varnel.workspace_trust.dialog")->property("title").toString(), u"이 저장소를 신뢰할까요?");
    EXPECT_EQ(item("varnel.workspace_trust.card.path")->property("text").toString(), key().path);
    ASSERT_TRUE(shown("varnel.workspace_trust.card.remote"));
    // The user name in front of the host is left out, both here and in the stored record checked
    // further down.
    EXPECT_EQ(item("varnel.workspace_trust.card.remote")->property("text").toString(), u"https://example.test/team/app.git");
    EXPECT_EQ(item("varnel.workspace_trust.card.restricted_note")->property("text").toString(), deploymentNote);
    EXPECT_FALSE(item("varnel.workspace_trust.card.restrict")->property("isEnabled").toBool());
    EXPECT_EQ(item("varnel.workspace_trust.card.risk")->property("title").toString(), u"신뢰하면 이 저장소의 코드가 내 권한으로 실행돼요");
    EXPECT_EQ(item("varnel.workspace_trust.card.trust")->property("text").toString(), u"신뢰하고 계속");
    ASSERT_NE(safeFocus(), nullptr);
    EXPECT_TRUE(safeFocus()->hasFocus());
    // With the restricted mode off, the safe button is cancel, never the one that grants trust.
    EXPECT_EQ(focusOf("varnel.workspace_trust.card.cancel"), safeFocus());
    // The scene is 720 wide, so the limit comes from the dialog and not from the window.
    EXPECT_LE(item("varnel.workspace_trust.dialog.scroll")->width(), 560);
    scene->saveScreenshots(QStringLiteral("workspace_trust_dialog_restricted"), animations);

    // The disabled button answers nothing; trusting records the reason and the remote.
    press("varnel.workspace_trust.card.restrict");
    // Not answered(), which would wait for an answer that must not come.
    settle();
    EXPECT_FALSE(answer->done);
    press("varnel.workspace_trust.card.trust");
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, WorkspaceTrust::trusted);
    const std::optional<WorkspaceTrustRecord> record = stored();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->trust, WorkspaceTrust::trusted);
    // The reason is the one confirm() passes on, not something the dialog chooses.
    EXPECT_EQ(record->reason, TrustReason::agentRun);
    EXPECT_EQ(record->remoteUrl, QStringLiteral("https://example.test/team/app.git"));
    // `animations` is a local and is gone before TearDown() runs, so the scene is dropped here
    // while the driver still exists.
    scene.reset();
}

TEST_F(WorkspaceTrustConfirmationTest, WithoutANoteTheRestrictedModeAnswersAndNoRemoteIsStored)
{
    confirm(std::nullopt);
    EXPECT_FALSE(shown("varnel.workspace_trust.card.remote"));
    EXPECT_TRUE(item("varnel.workspace_trust.card.restrict")->property("isEnabled").toBool());
    // With the restricted mode available it is the safe choice, and the focus moves there from
    // cancel.
    EXPECT_EQ(focusOf("varnel.workspace_trust.card.restrict"), safeFocus());
    EXPECT_EQ(item("varnel.workspace_trust.card.restricted_note")->property("text").toString(),
              u"제한 모드는 읽기 전용으로 실행해요. 파일을 고치지 못하고, 저장소의 훅 · MCP 서버 · 프로젝트 설정은 읽지 않아요.");
    press("varnel.workspace_trust.card.restrict");
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, WorkspaceTrust::untrusted);
    const std::optional<WorkspaceTrustRecord> record = stored();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->trust, WorkspaceTrust::untrusted);
    // The repository has no origin, so the record says "none" instead of holding an empty text.
    EXPECT_EQ(record->remoteUrl, std::nullopt);
}

TEST_F(WorkspaceTrustConfirmationTest, CancelEscapeAndAGoneContextRecordNothing)
{
    // A stored restriction together with the note makes each question below open the dialog, and
    // gives the last check a record to compare with.
    const WorkspaceTrustRecord before = runTask(store.record(key(), WorkspaceTrust::untrusted, TrustReason::cloned));
    confirm(deploymentNote);
    press("varnel.workspace_trust.card.cancel");
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, std::nullopt);

    // Asks again because the cancelled question left the decision as it was.
    confirm(deploymentNote);
    ASSERT_EQ(routes(), 1);
    scene->key(Qt::Key_Escape);
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, std::nullopt);

    // A view no longer in a window is not asked over.
    QQuickItem orphan;
    confirm(deploymentNote, &orphan);
    EXPECT_EQ(routes(), 0);
    // The question ends by itself, without a dialog, in the same empty answer as a cancel.
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, std::nullopt);
    EXPECT_EQ(stored(), before);
}

TEST_F(WorkspaceTrustConfirmationTest, ARefusedWriteOfTheAnswerFails)
{
    preferences.refuseWrites = true;
    confirm(std::nullopt);
    press("varnel.workspace_trust.card.trust");
    ASSERT_TRUE(answered());
    // The dialog was answered, but the answer could not be saved, so the caller gets the failure
    // and not a trust that was never recorded.
    ASSERT_TRUE(answer->error);
    EXPECT_THROW(std::rethrow_exception(answer->error), StateError);
    EXPECT_EQ(answer->value, std::nullopt);
}

TEST_F(WorkspaceTrustConfirmationTest, ARepositoryCloneOfAnotherRemoteAtATrustedPathIsAskedAgain)
{
    addOrigin("https://example.test/team/app.git");
    // Records the trust while the first remote is set. The path stays the same afterwards and just
    // the remote changes.
    runTask(store.decide(repository, WorkspaceTrust::trusted));
    QProcess::execute(QStringLiteral("git"), {QStringLiteral("-C"), repository, QStringLiteral("remote"), QStringLiteral("set-url"),
                                              QStringLiteral("origin"), QStringLiteral("https://elsewhere.test/x/app.git")});
    // Without a note a stored trust would normally answer at once, as in the table test above, so
    // the dialog here is due to the changed remote.
    confirm(std::nullopt);
    ASSERT_EQ(routes(), 1);
    EXPECT_EQ(item("varnel.workspace_trust.card.remote")->property("text").toString(), u"https://elsewhere.test/x/app.git");
    press("varnel.workspace_trust.card.trust");
    ASSERT_TRUE(answered());
    // The new answer replaces the remote as well, so the record now matches the repository again.
    EXPECT_EQ(stored()->remoteUrl, QStringLiteral("https://elsewhere.test/x/app.git"));
    EXPECT_EQ(runTask(store.trustOf(key())), WorkspaceTrust::trusted);
}

TEST_F(WorkspaceTrustConfirmationTest, WithoutTheRestrictedModeOnlyTrustAndCancelRemain)
{
    show({.allowRestrict = false, .title = QStringLiteral("이 저장소를 다시 신뢰할까요?"), .trustLabel = QStringLiteral("신뢰하기")});
    ASSERT_EQ(routes(), 1);
    EXPECT_EQ(item("varnel.workspace_trust.dialog")->property("title").toString(), u"이 저장소를 다시 신뢰할까요?");
    EXPECT_EQ(item("varnel.workspace_trust.card.trust")->property("text").toString(), u"신뢰하기");
    EXPECT_FALSE(shown("varnel.workspace_trust.card.restrict"));
    EXPECT_FALSE(shown("varnel.workspace_trust.card.restricted_note"));
    // There is no note here either, yet the safe focus is on cancel, because the restricted button
    // it would otherwise take is not there.
    EXPECT_EQ(focusOf("varnel.workspace_trust.card.cancel"), safeFocus());
    EXPECT_TRUE(safeFocus()->hasFocus());
    // Escape with a modifier is not the dismiss key.
    scene->key(Qt::Key_Escape, {}, Qt::ShiftModifier);
    settle();
    EXPECT_FALSE(answer->done);
    vexa_kit::OverlayRouteStack* stack = vexa_kit::OverlayRouteStack::rootOf(item("view"));
    // Takes the dialog away from outside, with no button or key involved. The waiting question
    // must still finish, as a cancel, instead of hanging.
    stack->remove(stack->top());
    ASSERT_TRUE(answered());
    EXPECT_EQ(answer->value, std::nullopt);
}

} // namespace
} // namespace varnel::settings_app
