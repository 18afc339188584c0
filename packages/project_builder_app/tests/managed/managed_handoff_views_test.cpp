/*
 * Checks how a conversation is handed from one agent to another, first through plain functions and
 * models, then in rendered scenes. The early tests give a settable conversation a recorded
 * hand-off and compare the placeholder, notice, dialog and starting packet with expected Korean
 * text. The later ones run on the host fixture: a dialog opened from a source conversation starts
 * a second session, the outcome is recorded on the source, and a notice model shows it. Which side
 * a conversation is on follows from matching its id with the hand-off's source or target id. Scene
 * tests must unload the notice before its model is destroyed.
 */
#include "project_builder_app/managed/managed_handoff_dialog.h"
#include "project_builder_app/managed/managed_handoff_notice_model.h"

#include "project_builder_app/testing/fake_managed_file_bridge.h"
#include "project_builder_app/tests/managed/managed_host_fixture.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QTest>
#include <gtest/gtest.h>

namespace varnel::project_builder_app {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;

// The three keys share one backend kind, so only the id string tells them apart. A QMap walks its
// keys in sorted order, so the "first" agent in these tests is the lowest key and not the one
// written first.
const ManagedProviderKey kHandoffBuiltIn{core::AgentBackendKind::varnelAgent, QStringLiteral("varnel")};
const ManagedProviderKey kHandoffCodex{core::AgentBackendKind::varnelAgent, QStringLiteral("codex")};
const ManagedProviderKey kHandoffOther{core::AgentBackendKind::varnelAgent, QStringLiteral("other")};

// The id must be the one in the key the provider is filed under. The name is what labels show,
// except for the built-in agent, whose label is fixed.
core::AgentProvider handoffProvider(const QString& id, const QString& name)
{
    return {id, name, core::AgentBackendKind::varnelAgent, {}};
}

// A conversation whose hand-off, shutdown and messages the test sets.
class HandoffConversation final : public ManagedAgentConversation {
public:
    explicit HandoffConversation(QString id) : id_(std::move(id)) {}
    QString id() const override { return id_; }
    QString project() const override { return QStringLiteral("/work/app"); }
    ManagedAgentPhase phase() const override { return ManagedAgentPhase::idle; }
    QList<ManagedPendingRequest> pendingRequests() const override { return {}; }
    bool startPending() const override { return false; }
    bool isShutDown() const override { return shutDown_; }
    // A fixed generation, an idle phase and no pending requests keep the rest of the
    // conversation's state constant, so differences between rows come from the id, the shutdown
    // flag, the messages and the hand-off.
    quint64 requestGeneration() const override { return 1; }
    QList<ManagedAgentMessage> messages() const override { return messages_; }
    std::shared_ptr<const ManagedHandoff> handoff() const override { return handoff_; }

    // Tests assign these members directly and nothing is notified, so set them before the model or
    // function under test reads them.
    bool shutDown_ = false;
    QList<ManagedAgentMessage> messages_;
    // Null means that no hand-off is recorded. The pointee is const, so a test moves to another
    // phase by replacing the whole record.
    std::shared_ptr<const ManagedHandoff> handoff_;

private:
    QString id_;
};

// Builds a record in which "src" hands over to "dst"; a conversation with either id takes that
// side. The summary's four texts are in the order the notice lists them, and an absent error
// leaves the notice to its default failure text.
std::shared_ptr<const ManagedHandoff> noticeHandoff(ManagedHandoffPhase phase, bool summary = false,
                                                std::optional<QString> error = std::nullopt)
{
    return std::make_shared<ManagedHandoff>(ManagedHandoff{
        .sourceId = QStringLiteral("src"),
        .targetId = QStringLiteral("dst"),
        .sourceLabel = QStringLiteral("Varnel AI"),
        .targetLabel = QStringLiteral("Codex"),
        .packet = ManagedHandoffPacket(QStringLiteral("로그인 고치기"), QStringLiteral("화면 완료")),
        .phase = phase,
        .summary = summary ? std::optional(ManagedHandoffSummary{QStringLiteral("화면"), QStringLiteral("API"),
                                                                 QStringLiteral("테스트 유지"), QStringLiteral("lib/a.dart")})
                           : std::nullopt,
        .error = std::move(error),
    });
}

// A source that has shut down is told it stopped writing, whatever the phase. Otherwise receiving
// and review ask for the summary to be checked first, and ready and failed give no hint.
TEST(ManagedHandoffPlaceholder, TheHandingSideThatShutDownStopsWritingAndAReviewAsksForTheSummaryFirst)
{
    using Phase = ManagedHandoffPhase;
    // No phase means the conversation gets no hand-off at all, and no hint means the function must
    // return nullopt, not an empty string.
    struct Row {
        const char* name;
        const char* id;
        bool shutDown;
        std::optional<Phase> phase;
        std::optional<QString> hint;
    };
    const QString stopped = QStringLiteral("쓰기를 멈춘 세션이에요");
    const QString summary = QStringLiteral("인수인계 요약을 먼저 확인해 주세요");
    // The two shut-down rows in review differ only in id: "src" gets the stopped text and "dst"
    // the summary text. So the shutdown flag alone does not decide the hint; the side counts too.
    const Row rows[] = {
        {"no hand-off", "src", true, std::nullopt, std::nullopt},
        {"source shut down, any phase", "src", true, Phase::ready, stopped},
        {"source shut down in review", "src", true, Phase::review, stopped},
        {"target shut down in review", "dst", true, Phase::review, summary},
        {"source running in review", "src", false, Phase::review, summary},
        {"target receiving", "dst", false, Phase::receiving, summary},
        {"ready", "dst", false, Phase::ready, std::nullopt},
        {"failed", "src", false, Phase::failed, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HandoffConversation conversation(QString::fromLatin1(row.id));
        conversation.shutDown_ = row.shutDown;
        // Without a phase the hand-off stays null, which shows that a conversation shut down for
        // some other reason gets no hint.
        if (row.phase)
            conversation.handoff_ = noticeHandoff(*row.phase);
        EXPECT_EQ(managedHandoffPlaceholder(conversation), row.hint);
    }
}

// The alert text follows from phase and side, while the actions also depend on whether this side
// still runs. Retry belongs to a running source, and confirming a review to a running target.
TEST(ManagedHandoffNoticeTest, EachPhaseShowsItsAlertAndTheActionsItsSideMayTake)
{
    using Phase = ManagedHandoffPhase;
    // An empty navigateTo means that navigate() must select nothing. The summary flag both fills
    // the record and is the expected value of summaryShown().
    struct Row {
        const char* name;
        const char* id;
        bool shutDown;
        Phase phase;
        bool summary;
        QString title;
        QString body;
        bool failureActions;
        bool navigation;
        QString navigateTo;
        bool reviewEnabled;
    };
    // Ready and review on the target share title and body, so what separates them is the review
    // buttons. The failed rows carry no error, which is why they expect the default body.
    const Row rows[] = {
        {"receiving", "dst", false, Phase::receiving, false, QStringLiteral("Codex 에 넘기고 있어요"),
         QStringLiteral("응답을 확인할 때까지 두 세션의 파일·명령 실행을 멈춰요."), false, false, {}, false},
        {"failed on the source", "src", false, Phase::failed, false, QStringLiteral("Codex 에 넘기지 못했어요"),
         QStringLiteral("응답을 확인하지 못했어요."), true, false, {}, false},
        {"failed on a source that shut down", "src", true, Phase::failed, false, QStringLiteral("Codex 에 넘기지 못했어요"),
         QStringLiteral("응답을 확인하지 못했어요."), false, false, {}, false},
        {"failed on the target", "dst", false, Phase::failed, false, QStringLiteral("Codex 에 넘기지 못했어요"),
         QStringLiteral("응답을 확인하지 못했어요."), false, false, {}, false},
        {"review on the source", "src", false, Phase::review, true, QStringLiteral("Varnel AI 의 원래 세션이에요 (읽기 전용)"),
         QStringLiteral("Codex 로 이어받은 뒤 쓰기를 멈췄어요. 기록은 그대로 볼 수 있어요."), false, true, QStringLiteral("dst"), false},
        {"review on the target", "dst", false, Phase::review, true, QStringLiteral("Varnel AI 세션에서 이어받았어요"),
         QStringLiteral("원래 세션은 쓰기를 멈췄고, 언제든 다시 열어 볼 수 있어요."), false, true, QStringLiteral("src"), true},
        {"review on a target that shut down", "dst", true, Phase::review, true, QStringLiteral("Varnel AI 세션에서 이어받았어요"),
         QStringLiteral("원래 세션은 쓰기를 멈췄고, 언제든 다시 열어 볼 수 있어요."), false, true, QStringLiteral("src"), false},
        {"ready on the target", "dst", false, Phase::ready, true, QStringLiteral("Varnel AI 세션에서 이어받았어요"),
         QStringLiteral("원래 세션은 쓰기를 멈췄고, 언제든 다시 열어 볼 수 있어요."), false, true, QStringLiteral("src"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto conversation = std::make_shared<HandoffConversation>(QString::fromLatin1(row.id));
        conversation->shutDown_ = row.shutDown;
        conversation->handoff_ = noticeHandoff(row.phase, row.summary);
        // Declared before the notice, so the list outlives the model whose callback writes to it.
        QStringList selected;
        ManagedHandoffNoticeModel notice;
        // With host and bridge null, everything checked below has to come from the conversation
        // and its hand-off.
        notice.setSource({.host = nullptr, .conversation = conversation, .bridge = nullptr,
                          .selectSession = [&](QString id) { selected << id; }});
        EXPECT_TRUE(notice.shown());
        EXPECT_EQ(notice.alertTitle(), row.title);
        EXPECT_EQ(notice.alertBody(), row.body);
        EXPECT_EQ(notice.failureActions(), row.failureActions);
        EXPECT_EQ(notice.navigation(), row.navigation);
        EXPECT_EQ(notice.summaryShown(), row.summary);
        // A summary alone is not enough for the buttons: the ready row has one and still shows
        // none. Being enabled is narrower again, since the source and a target that shut down see
        // the buttons but cannot use them.
        EXPECT_EQ(notice.reviewButtons(), row.summary && row.phase == Phase::review);
        EXPECT_EQ(notice.reviewEnabled(), row.reviewEnabled);
        // Called in every row, also where navigation is not offered, so there it has to do
        // nothing. For "review on the source" the id is "src" and the list must end up as just
        // "dst".
        notice.navigate();
        EXPECT_EQ(selected, row.navigateTo.isEmpty() ? QStringList() : QStringList{row.navigateTo});
    }
    // A conversation without a hand-off gives a hidden notice with an empty title; the model must
    // cope with the missing record rather than read through it.
    ManagedHandoffNoticeModel none;
    none.setSource({.conversation = std::make_shared<HandoffConversation>(QStringLiteral("src"))});
    EXPECT_FALSE(none.shown());
    EXPECT_EQ(none.alertTitle(), QString());

    // A recorded error replaces the default failure body. With no summary the text list is empty,
    // not four empty strings.
    auto failedWithError = std::make_shared<HandoffConversation>(QStringLiteral("src"));
    failedWithError->handoff_ = noticeHandoff(ManagedHandoffPhase::failed, false, QStringLiteral("연결이 끊겼어요."));
    ManagedHandoffNoticeModel failed;
    failed.setSource({.conversation = failedWithError});
    EXPECT_EQ(failed.alertBody(), QStringLiteral("연결이 끊겼어요."));
    EXPECT_EQ(failed.summaryTexts(), QStringList());
}

// Codex wins wherever it sits in the map; without it the first key is taken, and an empty map
// leaves no choice and a disabled submit. The chosen agent's name goes into the submit label
// unless the dialog is revising.
TEST(ManagedHandoffDialogTest, TheFirstCodexAgentIsChosenElseTheFirstAndTheSubmitNamesIt)
{
    struct Row {
        const char* name;
        QMap<ManagedProviderKey, core::AgentProvider> providers;
        // Revising swaps both the title and the submit label, so the label then no longer names
        // the agent.
        bool revising;
        std::optional<ManagedProviderKey> chosen;
        QString submit;
    };
    // The "no codex" row passes the built-in agent too and expects two buttons: the dialog lists
    // whatever it is given. Leaving the built-in agent out is done before the dialog is built, as
    // the host test further down shows.
    const Row rows[] = {
        {"codex among others", {{kHandoffOther, handoffProvider("other", "Other")}, {kHandoffCodex, handoffProvider("codex", "Codex")}}, false, kHandoffCodex,
         QStringLiteral("Codex 로 넘기기")},
        {"no codex", {{kHandoffOther, handoffProvider("other", "Other")}, {kHandoffBuiltIn, handoffProvider("varnel", "Server")}}, false, kHandoffOther,
         QStringLiteral("Other 로 넘기기")},
        {"no agent at all", {}, false, std::nullopt, QStringLiteral("에이전트 로 넘기기")},
        {"revising with the built-in one", {{kHandoffBuiltIn, handoffProvider("varnel", "Server")}}, true, kHandoffBuiltIn,
         QStringLiteral("수정 내용 확인")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ManagedHandoffDialog dialog(row.providers, ManagedHandoffPacket(QStringLiteral("목표"), {}), {}, row.revising);
        EXPECT_EQ(dialog.chosen(), row.chosen);
        EXPECT_EQ(dialog.submitLabel(), row.submit);
        // The goal is filled in for each row, so here the submit depends only on whether an agent
        // was chosen.
        EXPECT_EQ(dialog.submitEnabled(), row.chosen.has_value());
        EXPECT_EQ(dialog.title(), row.revising ? QStringLiteral("넘길 내용 고치기") : QStringLiteral("다른 에이전트로 이어서 하기"));
        EXPECT_EQ(dialog.providerButtons().size(), row.providers.size());
    }
    // The provider is named "Server" on purpose, so that a label taken from the provider's name
    // would fail the check.
    ManagedHandoffDialog builtIn({{kHandoffBuiltIn, handoffProvider("varnel", "Server")}}, ManagedHandoffPacket(QStringLiteral("g"), {}), {}, true);
    EXPECT_EQ(builtIn.providerButtons().value(0).toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Varnel AI"))
        << "the built-in agent always goes by its product name";
    // The key is "managed.handoff.provider." followed by the provider id. The scene tests find the
    // buttons by this name, so changing the pattern breaks their lookups.
    EXPECT_EQ(builtIn.providerButtons().value(0).toMap().value(QStringLiteral("key")).toString(), QStringLiteral("managed.handoff.provider.varnel"));
}

// Walks one dialog through two refused submits and one accepted. A refusal sets no result and asks
// for no close, so the user's input stays available to correct.
TEST(ManagedHandoffDialogTest, TheSubmittedPacketHoldsOnlyWhatIsIncludedAndABadPacketKeepsTheDialogOpen)
{
    const QList<QString> transcript{QStringLiteral("사용자: 고쳐 줘"), QStringLiteral("에이전트: 네")};
    // Field numbers follow the packet's argument order from 0: goal, completed, then the other two
    // texts. Field 2 is therefore "API". The transcript is handed over separately because it
    // starts out excluded.
    ManagedHandoffDialog dialog({{kHandoffCodex, handoffProvider("codex", "Codex")}},
                                ManagedHandoffPacket(QStringLiteral("로그인"), QStringLiteral("화면"), QStringLiteral("API"), QStringLiteral("규칙")),
                                transcript, false);
    EXPECT_EQ(dialog.transcriptCaption(), QStringLiteral("메시지 2개는 기본으로 빼요"));
    EXPECT_EQ(dialog.field(2)->text(), QStringLiteral("API"));
    int closes = 0;
    QObject::connect(&dialog, &ManagedHandoffDialog::closeRequested, [&] { ++closes; });

    // Leaving out every field also leaves out the goal, which a packet must have. Excluding a
    // field does not erase its text: field 2 is included again below and still yields "API".
    for (int number = 0; number < ManagedHandoffDialog::fieldCount; ++number)
        dialog.setIncluded(number, false);
    dialog.submit();
    // One message covers both causes, a missing goal and content that is too long. Here it is the
    // goal that is missing.
    EXPECT_EQ(dialog.error(), QStringLiteral("목표를 포함하고 넘길 내용을 24,000자 이내로 줄여 주세요."));
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(dialog.result());

    dialog.setIncluded(0, true);
    // 12,001 characters are well under the 24,000 named in the message, so this refusal has to
    // come from the limit on a single field, not from the total.
    dialog.field(0)->setText(QString(12001, QLatin1Char('x')));
    dialog.submit();
    EXPECT_EQ(closes, 0) << "a field over its limit";

    // Replacing the long text makes the same dialog usable again. Fields 1 and 3 stay excluded, so
    // they must arrive as empty strings although the dialog was opened with text in them.
    dialog.field(0)->setText(QStringLiteral("로그인 고치기"));
    dialog.setIncluded(2, true);
    dialog.setTranscriptIncluded(true);
    dialog.submit();
    EXPECT_EQ(closes, 1);
    // Stops the test here if there is no result, since the next check dereferences it.
    ASSERT_TRUE(dialog.result());
    EXPECT_EQ(*dialog.result(), (ManagedHandoffDraft{kHandoffCodex, ManagedHandoffPacket(QStringLiteral("로그인 고치기"), QString(),
                                                                                  QStringLiteral("API"), QString(), transcript)}));
}

// The packet offered at first comes from three places: the goal from the messages, the finished
// work from the bridge's proposals, and both from an existing hand-off when there is one.
TEST(ManagedHandoffStartingPacket, TheFirstRequestIsTheGoalAndTheSessionsAppliedFilesAreWhatWasDone)
{
    // The id has to match the session name in the proposals below, because only this session's
    // files count.
    auto conversation = std::make_shared<HandoffConversation>(QStringLiteral("A"));
    // The first message is the agent's, so taking simply the first one would give the wrong goal.
    // The second request must not be added to the goal either.
    conversation->messages_ = {{QStringLiteral("a-1"), QStringLiteral("먼저 인사"), false, std::nullopt},
                               {QStringLiteral("user-1"), QStringLiteral("로그인 고치기"), true, std::nullopt},
                               {QStringLiteral("user-2"), QStringLiteral("그리고 테스트"), true, std::nullopt}};
    auto bridge = std::make_shared<testing::FakeManagedFileBridge>(ManagedAgentFileBridgeSetup{});
    // The session name and number together make each request path different, such as "A/r/1" and
    // "A/r/2". The maker takes no phase, so it is set on the finished proposal.
    const auto proposal = [](const QString& session, QList<QString> paths, ManagedEditPhase phase, int number) {
        ManagedFileProposal made = ManagedFileProposalMaker::make(
            ManagedAgentRequestContext(QStringLiteral("owner"), QStringLiteral("/work/app"), session, session + QStringLiteral("-task"), false, 1, {}),
            std::move(paths), session + QStringLiteral("/r/") + QString::number(number));
        made.phase = phase;
        return made;
    };
    // Session A's applied proposals name lib/a.dart, lib/old.dart and lib/a.dart again, which
    // makes two files once the repeat is dropped. The pending proposal and the one from session B
    // add nothing.
    bridge->setProposals({proposal(QStringLiteral("A"), {QStringLiteral("lib/a.dart")}, ManagedEditPhase::applied, 1),
                          proposal(QStringLiteral("A"), {QStringLiteral("lib/old.dart"), QStringLiteral("lib/a.dart")}, ManagedEditPhase::applied, 2),
                          proposal(QStringLiteral("A"), {QStringLiteral("lib/pending.dart")}, ManagedEditPhase::pending, 3),
                          proposal(QStringLiteral("B"), {QStringLiteral("lib/b.dart")}, ManagedEditPhase::applied, 4)});
    const ManagedHandoffPacket packet = managedHandoffStartingPacket({.conversation = conversation, .bridge = bridge});
    EXPECT_EQ(packet.goal(), QStringLiteral("로그인 고치기"));
    EXPECT_EQ(packet.completed(), QStringLiteral("적용된 파일 2개 · lib/a.dart · lib/old.dart"));
    // The transcript keeps every message in order, the agent's greeting included, and the flag on
    // each message picks the speaker's prefix.
    EXPECT_EQ(managedHandoffTranscript(*conversation),
              (QList<QString>{QStringLiteral("에이전트: 먼저 인사"), QStringLiteral("사용자: 로그인 고치기"), QStringLiteral("사용자: 그리고 테스트")}));

    // Without a bridge nothing counts as done; without a request from the person there is no packet.
    EXPECT_EQ(managedHandoffStartingPacket({.conversation = conversation}).completed(), QString());
    // The bridge still holds applied files here, so finished work cannot make up for a missing
    // goal.
    conversation->messages_.clear();
    EXPECT_THROW(managedHandoffStartingPacket({.conversation = conversation, .bridge = bridge}), InvalidArgumentError);
    // A hand-off's own packet wins.
    conversation->handoff_ = noticeHandoff(ManagedHandoffPhase::failed);
    // The messages are still empty, so this goal can only come from the hand-off's packet; without
    // that precedence the call would throw as above.
    EXPECT_EQ(managedHandoffStartingPacket({.conversation = conversation}).goal(), QStringLiteral("로그인 고치기"));
}

// The review as the receiving side sees it: its alert with the way back, the summary with its four
// badges and selectable texts, and the two review buttons, which the handing side sees disabled.
TEST(ManagedHandoffNoticeViewTest, AReviewShowsTheSummaryAndOnlyTheReceivingSideMayConfirmIt)
{
    vexa_kit::ManualAnimationDriver animations;
    // The Loader builds the notice only while "given" is set. That lets the test swap models
    // between the two sides and tear the notice down before its model goes out of scope.
    vexa_kit::KitScene scene{R"(
        Item {
            id: host
            objectName: "home"
            anchors.fill: parent
            property QtObject given: null
            Loader {
                width: 640
                active: host.given !== null
                sourceComponent: ManagedHandoffNotice { notice: host.given }
            }
        })",
                             {QStringLiteral("varnel.project_builder_app")}, {700, 560}};
    ASSERT_TRUE(scene.ok()) << scene.errors();
    struct Side {
        const char* id;
        bool confirms;
        const char* navigate;
        const char* selects;
    };
    // The same record is shown from both ends. Each side's navigation button must carry its own
    // text and select the opposite id.
    for (const Side& side : {Side{"dst", true, "원래 세션 열기", "src"}, Side{"src", false, "이어받은 세션으로", "dst"}}) {
        SCOPED_TRACE(side.id);
        auto conversation = std::make_shared<HandoffConversation>(QString::fromLatin1(side.id));
        conversation->handoff_ = noticeHandoff(ManagedHandoffPhase::review, true);
        QStringList selected;
        ManagedHandoffNoticeModel notice;
        notice.setSource({.conversation = conversation, .selectSession = [&](QString id) { selected << id; }});
        // The model is wrapped as a plain QObject pointer to fit the QtObject property. It is a
        // local of this loop pass, so QML must let go of it before the pass ends.
        scene.item(QStringLiteral("home"))->setProperty("given", QVariant::fromValue<QObject*>(&notice));
        // One frame, 400 ms in four steps and another frame, so that the checks read the notice
        // after its opening changes and not during them.
        scene.grab();
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
        // Both lists must keep the order of the summary's four members in noticeHandoff, since row
        // i pairs badge i with text i.
        const QStringList badges{QStringLiteral("끝난 것"), QStringLiteral("남은 것"), QStringLiteral("지킬 것"), QStringLiteral("고칠 파일")};
        const QStringList texts{QStringLiteral("화면"), QStringLiteral("API"), QStringLiteral("테스트 유지"), QStringLiteral("lib/a.dart")};
        ASSERT_TRUE(scene.item(QStringLiteral("managed.handoff.summary"))->isVisible());
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(scene.item(QStringLiteral("managed.handoff.summary.badge.") + QString::number(row))->property("label").toString(), badges[row]);
            QQuickItem* text = scene.item(QStringLiteral("managed.handoff.summary.text.") + QString::number(row));
            EXPECT_EQ(text->property("text").toString(), texts[row]);
            EXPECT_TRUE(text->property("selectByMouse").toBool()) << "the reader can select and copy it";
        }
        EXPECT_EQ(scene.item(QStringLiteral("managed.handoff.caption"))->property("text").toString(),
                  QStringLiteral("이렇게 이해했어요. 맞으면 이어서 할게요."));
        // Both buttons exist on either side; the handing side finds them disabled, not missing.
        for (const char* key : {"managed.handoff.continue", "managed.handoff.revise"})
            EXPECT_EQ(scene.item(QString::fromLatin1(key))->isEnabled(), side.confirms) << key;
        QQuickItem* navigate = scene.item(QStringLiteral("managed.handoff.navigate"));
        ASSERT_NE(navigate, nullptr);
        EXPECT_EQ(navigate->property("text").toString(), QString::fromUtf8(side.navigate));
        EXPECT_FALSE(scene.item(QStringLiteral("managed.handoff.failure_actions"))->isVisible());
        // The picture is taken once, from the side where the buttons are enabled.
        if (side.confirms)
            scene.saveScreenshots(QStringLiteral("managed_handoff_notice_review"), animations);
        // Raises the button's signal directly, so the check does not depend on the button's
        // position or on mouse delivery.
        QMetaObject::invokeMethod(navigate, "pressed");
        EXPECT_EQ(selected, QStringList{QString::fromLatin1(side.selects)});
        // Clears the property while the model is still alive, which unloads the notice. Otherwise
        // its bindings would refer to a destroyed model on the next pass.
        scene.item(QStringLiteral("home"))->setProperty("given", QVariant());
        scene.grab();
    }
}

// Sets a flag when the task ends, so a test can pump events until then. The task is taken by value
// to live in the coroutine's frame, but the flag is a reference and must outlive the coroutine. A
// task that throws leaves the flag false.
QCoro::Task<void> markHandoffDone(QCoro::Task<void> task, bool& done)
{
    co_await std::move(task);
    done = true;
}

// The views over the program's host: the dialog it opens from a conversation and the notice of the
// hand-off it then records.
class ManagedHandoffViewsTest : public ManagedHostFixture {
protected:
    // Call this after each change to the scene and before reading items, so that panels opening or
    // closing have had 400 ms of scene time.
    void settle(vexa_kit::KitScene& scene)
    {
        scene.grab();
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    }
};

// The runtime knows only the built-in agent, yet the dialog shows no button for it. This covers
// the step between host and dialog, which the dialog tests above skip.
TEST_F(ManagedHandoffViewsTest, WithOnlyTheBuiltInAgentTheDialogListsNoAgentAndCannotSubmit)
{
    // The runtime's list has to be set before the refresh, which is what brings it to the host.
    runtime->providers = {handoffProvider("varnel", "Server")};
    runTask(host->refreshProviders());
    // The opening text becomes the conversation's one message, so it is expected both as the goal
    // in field 0 and as the count of 1 in the transcript caption.
    const auto source = startOpen(QStringLiteral("로그인 고치기"));
    finishTurn(source);
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{R"(Item { objectName: "home"; anchors.fill: parent })", {}, {760, 720}};
    ASSERT_TRUE(scene.ok()) << scene.errors();
    bool closed = false;
    // The task stays pending while the dialog is open; both it and the flag are locals that last
    // to the end of the test.
    QCoro::Task<void> watched = markHandoffDone(showManagedHandoff(scene.item("home"), {.host = host.get(), .conversation = source}), closed);
    settle(scene);
    ASSERT_NE(scene.item(QStringLiteral("managed.handoff.dialog")), nullptr);
    QQuickItem* panel = scene.item(QStringLiteral("varnel.vexa_kit.dialog.inlinePanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->width(), 580, 0.5);
    EXPECT_EQ(scene.item(QStringLiteral("managed.handoff.provider.varnel")), nullptr);
    EXPECT_EQ(scene.item(QStringLiteral("managed.handoff.providers"))->childItems().size(), 1) << "only the repeater";
    QQuickItem* submit = scene.item(QStringLiteral("managed.handoff.submit"));
    // With no agent to name, the label falls back to the general word, as in the "no agent at all"
    // row above.
    EXPECT_EQ(submit->property("text").toString(), QStringLiteral("에이전트 로 넘기기"));
    EXPECT_FALSE(submit->isEnabled());
    EXPECT_EQ(scene.item(QStringLiteral("managed.handoff.field.0"))->property("text").toString(), QStringLiteral("로그인 고치기"));
    EXPECT_EQ(scene.item(QStringLiteral("managed.handoff.transcript_caption"))->property("text").toString(),
              QStringLiteral("메시지 1개는 기본으로 빼요"));

    // Every field left out: the dialog itself still refuses a submit it cannot make.
    for (int number = 0; number < 4; ++number)
        QMetaObject::invokeMethod(scene.item(QStringLiteral("managed.handoff.include.") + QString::number(number)), "changed",
                                  Q_ARG(QVariant, false));
    settle(scene);
    EXPECT_FALSE(scene.item(QStringLiteral("managed.handoff.field.0"))->isEnabled());
    scene.saveScreenshots(QStringLiteral("managed_handoff_dialog_no_agent"), animations);

    QMetaObject::invokeMethod(scene.item(QStringLiteral("managed.handoff.close")), "pressed");
    settle(scene);
    // Closing the dialog has to finish the awaiting task as well as take the overlay away, so both
    // the flag and the stack depth are checked.
    ASSERT_TRUE(pumpUntil([&] { return closed; }));
    EXPECT_EQ(vexa_kit::OverlayRouteStack::rootOf(scene.item("home"))->depth(), 0);
    // The one session is the source's own; a hand-off would have opened a second.
    EXPECT_EQ(runtime->sessions.size(), 1) << "nothing was handed off";
}

// Runs a hand-off to its failure and then dismisses it. The path is dialog, second session,
// unusable answer, failed record on the source, notice, and back to the original session.
TEST_F(ManagedHandoffViewsTest, AFailedHandoffOffersRetryAndTheOriginalSessionWhichClearsItAndSelectsIt)
{
    runtime->providers = {handoffProvider("varnel", "Server"), handoffProvider("codex", "Codex")};
    runTask(host->refreshProviders());
    // Two agents are available, so the built-in one is chosen before the source opens. That leaves
    // Codex as the agent to hand over to.
    host->choose(kHandoffBuiltIn);
    const auto source = startOpen(QStringLiteral("로그인 고치기"));
    finishTurn(source);
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{R"(
        Item {
            id: host
            objectName: "home"
            anchors.fill: parent
            property QtObject given: null
            Loader {
                width: 640
                active: host.given !== null
                sourceComponent: ManagedHandoffNotice { notice: host.given }
            }
        })",
                             {QStringLiteral("varnel.project_builder_app")}, {760, 720}};
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QStringList selected;
    // The dialog and the notice share this one source description, so selections made by either
    // land in the same list.
    const ManagedHandoffSource handing{.host = host.get(), .conversation = source, .bridge = nullptr,
                                       .selectSession = [&](QString id) { selected << id; }};

    // The dialog hands over to Codex; the receiving agent answers with something that is not an acknowledgement.
    bool closed = false;
    QCoro::Task<void> watched = markHandoffDone(showManagedHandoff(scene.item("home"), handing), closed);
    settle(scene);
    QQuickItem* submit = scene.item(QStringLiteral("managed.handoff.submit"));
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->property("text").toString(), QStringLiteral("Codex 로 넘기기"));
    // Compares the agent button with the submit button instead of a fixed number, so the check
    // survives a renumbering of the variants.
    EXPECT_EQ(scene.item(QStringLiteral("managed.handoff.provider.codex"))->property("variant").toInt(),
              scene.item(QStringLiteral("managed.handoff.submit"))->property("variant").toInt()) << "drawn as chosen";
    QMetaObject::invokeMethod(submit, "pressed");
    settle(scene);
    // The receiving session opens asynchronously and has to hold a turn before it can be answered.
    // The size is tested first so that session(1) is not asked for too early.
    ASSERT_TRUE(pumpUntil([&] { return runtime->sessions.size() == 2 && !session(1)->turns.isEmpty(); }));
    // A plain greeting followed by the end of the turn completes the answer without acknowledging
    // the hand-off, which is what makes it fail.
    session(1)->delta(QStringLiteral("안녕하세요"), QStringLiteral("call-1"));
    session(1)->finishTurn();
    // The task ends on failure too, and by then the failed phase is already recorded on the
    // source, as the next checks require.
    ASSERT_TRUE(pumpUntil([&] { return closed; }));
    ASSERT_TRUE(source->handoff());
    ASSERT_EQ(source->handoff()->phase, ManagedHandoffPhase::failed);
    EXPECT_TRUE(selected.isEmpty()) << "a failed hand-off selects nothing";

    ManagedHandoffNoticeModel notice;
    // Unlike in the model tests, the host is set here, so the notice's button can change the
    // recorded hand-off.
    notice.setSource(handing);
    scene.item(QStringLiteral("home"))->setProperty("given", QVariant::fromValue<QObject*>(&notice));
    settle(scene);
    QQuickItem* shown = scene.item(QStringLiteral("managed.handoff.notice"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    QQuickItem* retry = scene.item(QStringLiteral("managed.handoff.retry"));
    QQuickItem* original = scene.item(QStringLiteral("managed.handoff.original"));
    ASSERT_TRUE(retry && original);
    EXPECT_TRUE(retry->isVisible() && retry->isEnabled());
    EXPECT_TRUE(original->isVisible() && original->isEnabled());
    EXPECT_EQ(notice.alertTitle(), QStringLiteral("Codex 에 넘기지 못했어요"));
    scene.saveScreenshots(QStringLiteral("managed_handoff_notice_failed"), animations);

    // Returning to the original session does two things: it removes the failed record and selects
    // the source's id.
    QMetaObject::invokeMethod(original, "pressed");
    settle(scene);
    EXPECT_FALSE(source->handoff()) << "the failure is dismissed";
    EXPECT_EQ(selected, QStringList{source->id()});
    // The model is still set on the scene, so the notice has to hide by following the cleared
    // hand-off, with no new call to setSource().
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(managedHandoffPlaceholder(*source), std::nullopt);
    // The notice model was declared after the scene and so is destroyed first; unloading here
    // keeps QML from holding on to it.
    scene.item(QStringLiteral("home"))->setProperty("given", QVariant());
    settle(scene);
}

} // namespace
} // namespace varnel::project_builder_app
