// The workspace chat's cards: the status card's two forms, the change card, the feedback tray and
// the feedback card, as plain functions and drawn offscreen.

#include "project_builder_app/session/workspace_chat_change_card.h"
#include "project_builder_app/session/workspace_chat_feedback_view.h"
#include "project_builder_app/session/workspace_chat_status.h"
#include "project_builder_app/tests/session/scene_clicks.h"

#include "project_builder/feedback/builder_selection.h"
#include "project_builder/tests/support/editor_fixture.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include "project_builder/tests/qstring_printer.h"

#include <gtest/gtest.h>

namespace varnel::project_builder_app::cards_test {
namespace {

using project_builder::FileTexts;
using project_builder::PendingScreenFeedback;
using project_builder::WorkspaceEdit;
using vexa_kit::KitScene;
using State = WorkspaceChatStatusStep::State;

TEST(WorkspaceChatStatus, StepsAreDoneBelowTheStepCurrentAtItAndWaitingAbove)
{
    const struct {
        int step;
        QList<State> states;
        QStringList notes;
    } cases[] = {
            {0, {State::current, State::todo, State::todo}, {"", "대기", "대기"}},
            {1, {State::done, State::current, State::todo}, {"", "", "대기"}},
            {2, {State::done, State::done, State::current}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        const QList<WorkspaceChatStatusStep> steps = workspaceChatStatusSteps(c.step);
        ASSERT_EQ(steps.size(), 3);
        EXPECT_EQ(steps[0].label, u"바꿀 곳 찾기");
        EXPECT_EQ(steps[1].label, u"화면 고치기");
        EXPECT_EQ(steps[2].label, u"파일에 반영");
        // The messages give the step and the index, as the same comparison runs nine times.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(steps[i].state, c.states[i]) << c.step << " " << i;
            EXPECT_EQ(steps[i].note, c.notes[i]) << c.step << " " << i;
        }
    }
}

QString jsText(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

TEST(WorkspaceChatStatus, TheResultCardTakesTheToneOfAWarningOrASuccessAndRedrawsItsDetail)
{
    // The first card's detail is bound to a property of the host, so the test can change it later
    // and see whether a card already drawn follows. The third card shows progress and must keep
    // its title and result out of sight.
    KitScene scene(QStringLiteral(R"(Column {
        objectName: "host"; width: 460; spacing: 12
        property string detail: "파일을 쓸 수 없었어요."
        WorkspaceChatStatus { objectName: "warn"; width: 460; warning: true; title: "이 수정은 하지 못했어요"; detail: parent.detail }
        WorkspaceChatStatus { objectName: "done"; width: 460; title: "반영했어요"; detail: "두 파일" }
        WorkspaceChatStatus { objectName: "steps"; width: 460; progress: true; step: 1; title: "보이지 않음" }
    })"), {QStringLiteral("varnel.ui"), QStringLiteral("varnel.project_builder_app")}, {500, 420},
                   QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // Searches below one card only, because the three cards share the same keys. The result is
    // null when the card has no such part, which some checks below expect.
    auto part = [&](const char* card, const char* key) {
        return testing::itemIn(scene.item(QString::fromLatin1(card)), QString::fromLatin1(key));
    };
    const QColor warnTone = part("warn", "varnel.workspace_chat.status.mark")->property("color").value<QColor>();
    const QColor doneTone = part("done", "varnel.workspace_chat.status.mark")->property("color").value<QColor>();
    EXPECT_NE(warnTone, doneTone);
    // Colours are compared by the order of their channels, not by exact values, so the theme may
    // shift its shades as long as a warning is more red than blue and a success more green than
    // red.
    EXPECT_GT(warnTone.red(), warnTone.blue()) << "amber";
    EXPECT_GT(doneTone.green(), doneTone.red()) << "green";
    EXPECT_EQ(part("warn", "varnel.workspace_chat.status.title")->property("color").value<QColor>(), warnTone);
    EXPECT_EQ(part("warn", "varnel.workspace_chat.status.mark_text")->property("text").toString(), u"!");
    EXPECT_TRUE(part("warn", "varnel.workspace_chat.status.mark_text")->isVisible());
    // itemIn also finds hidden items, so null means the check mark is absent from the warning card
    // and not just invisible. The "!" text differs: it exists in both cards and is hidden in the
    // successful one.
    EXPECT_EQ(part("warn", "varnel.workspace_chat.status.check"), nullptr);
    EXPECT_FALSE(part("done", "varnel.workspace_chat.status.mark_text")->isVisible());
    ASSERT_NE(part("done", "varnel.workspace_chat.status.check"), nullptr);
    EXPECT_EQ(part("done", "varnel.workspace_chat.status.check")->property("name").toString(), u"lucide:check");

    EXPECT_FALSE(part("steps", "varnel.workspace_chat.status.result")->isVisible());
    // The step keys count from 0. With step at 1, "step.2" is the one still waiting and "step.1"
    // is the current one, whose note is empty.
    EXPECT_EQ(part("steps", "varnel.workspace_chat.status.step.2")->property("note").toString(), u"대기");
    EXPECT_EQ(part("steps", "varnel.workspace_chat.status.step.1")->property("note").toString(), QString());

    scene.item(QStringLiteral("host"))->setProperty("detail", QStringLiteral("다른 이유로 멈췄어요."));
    // A new frame is drawn before reading, so the card has had its chance to take up the changed
    // detail.
    scene.grab();
    EXPECT_EQ(part("warn", "varnel.workspace_chat.status.detail")->property("text").toString(), u"다른 이유로 멈췄어요.");
    scene.saveScreenshots(QStringLiteral("workspace-chat-status"));
}

// The list follows the order of the after texts, where lib/new.dart comes first. A file missing
// from the before texts is marked A and one found in both M. An edit without files gives an empty
// string.
TEST(WorkspaceChatChangeCard, ListsCreatedAndModifiedFilesInWriteOrder)
{
    const WorkspaceEdit edit{.directory = QStringLiteral("/r"), .reply = QStringLiteral("완료"),
                             .before = FileTexts({{QStringLiteral("lib/main.dart"), QStringLiteral("a")}}),
                             .after = FileTexts({{QStringLiteral("lib/new.dart"), QStringLiteral("n")},
                                                 {QStringLiteral("lib/main.dart"), QStringLiteral("b")}})};
    EXPECT_EQ(workspaceChatChangeFiles(edit), u"A  lib/new.dart\nM  lib/main.dart");
    EXPECT_EQ(workspaceChatChangeFiles(WorkspaceEdit{}), QString());
}

TEST(WorkspaceChatChangeCard, ShowsItsStateAndOffersTheToggleOnlyWhenAllowed)
{
    // The three cards stand for the three cases of the toggle: offered and pressable, offered but
    // disabled, and not offered. Only the first one counts its presses, in the host's toggles
    // property.
    KitScene scene(QStringLiteral(R"(Column {
        objectName: "host"; width: 460; spacing: 12
        property int toggles: 0
        WorkspaceChatChangeCard { objectName: "undone"; width: 460; files: "A  lib/new.dart\nM  lib/main.dart"; undone: true; canToggle: true; onToggle: parent.toggles++ }
        WorkspaceChatChangeCard { objectName: "applied"; width: 460; files: "M  lib/main.dart"; canToggle: true; toggleEnabled: false }
        WorkspaceChatChangeCard { objectName: "older"; width: 460; files: "M  lib/main.dart" }
    })"), {QStringLiteral("varnel.ui"), QStringLiteral("varnel.project_builder_app")}, {500, 420},
                   QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    auto part = [&](const char* card, const char* key) {
        return testing::itemIn(scene.item(QString::fromLatin1(card)), QString::fromLatin1(key));
    };
    EXPECT_EQ(part("undone", "varnel.workspace_chat.change.badge")->property("label").toString(), u"되돌림");
    EXPECT_EQ(part("undone", "varnel.workspace_chat.change.title")->property("text").toString(), u"이 변경을 되돌렸어요");
    QQuickItem* redo = part("undone", "varnel.workspace_chat.change.toggle");
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->property("label").toString(), u"다시 적용");
    EXPECT_TRUE(redo->property("pressable").toBool());
    // The click passes through the window like a real one. A count of exactly 1 shows that it was
    // handled, and handled once.
    testing::click(scene, redo);
    EXPECT_EQ(scene.item(QStringLiteral("host"))->property("toggles").toInt(), 1);

    EXPECT_EQ(part("applied", "varnel.workspace_chat.change.badge")->property("label").toString(), u"반영됨");
    EXPECT_TRUE(part("applied", "varnel.workspace_chat.change.badge")->property("showDot").toBool());
    EXPECT_EQ(part("applied", "varnel.workspace_chat.change.title")->property("text").toString(), u"파일에 반영됨");
    QQuickItem* undo = part("applied", "varnel.workspace_chat.change.toggle");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->property("label").toString(), u"되돌리기");
    // With toggleEnabled false the button keeps its place and label and only stops being
    // pressable.
    EXPECT_FALSE(undo->property("pressable").toBool()) << "disabled while a request runs";

    // Without canToggle the button is left out of the card altogether, while the file list is
    // still shown.
    EXPECT_EQ(part("older", "varnel.workspace_chat.change.toggle"), nullptr);
    EXPECT_EQ(part("older", "varnel.workspace_chat.change.files")->property("text").toString(), u"M  lib/main.dart");
    scene.saveScreenshots(QStringLiteral("workspace-chat-change-card"));
}

TEST(WorkspaceChatFeedbackView, SizeLabelAndShortSource)
{
    const struct {
        qsizetype bytes;
        const char* label;
    } sizes[] = {{500, "약 0.5KB"}, {10, "약 0.1KB"}, {0, "약 0.1KB"}, {2048, "약 2.0KB"}, {32769, "약 32.0KB"}};
    for (const auto& c : sizes)
        EXPECT_EQ(workspaceChatFeedbackSize(c.bytes), QString::fromUtf8(c.label)) << c.bytes;
    const struct {
        const char* source;
        // The folders are dropped at the last slash of either kind, and of two trailing numbers
        // only the first, the line, is kept: "lib/a/b.dart:12:5" becomes "b.dart:12". A single
        // number stays, and the colon after a drive letter must not be taken for the start of one.
        const char* shown;
    } sources[] = {{"lib/a/b.dart:12:5", "b.dart:12"}, {"lib/a/b.dart", "b.dart"}, {"C:\\app\\lib\\c.dart:7", "c.dart:7"},
                   {"main.dart:3", "main.dart:3"}};
    for (const auto& c : sources)
        EXPECT_EQ(workspaceChatShortSource(QString::fromUtf8(c.source)), QString::fromUtf8(c.shown)) << c.source;
}

// Takes a selection in lib/main.dart from the editor fixture and puts the given request into it.
// The result points to a const copy, so a selection cannot be changed through it once a feedback
// holds it. The intent matters to the notices: a question brings up one of its own.
std::shared_ptr<const project_builder::BuilderSelection> picked(const QString& request, int line,
                                                               project_builder::BuilderSelectionIntent intent
                                                               = project_builder::BuilderSelectionIntent::change)
{
    project_builder::BuilderSelection selection = project_builder::testing::pickAt(QStringLiteral("lib/main.dart"), line, intent);
    selection.request = request;
    return std::make_shared<const project_builder::BuilderSelection>(selection);
}

// Sets only the app's name and the device. "Pixel 7" is the text by which a later test tells
// whether the context went into the message.
project_builder::ScreenFeedbackContext screen()
{
    project_builder::ScreenFeedbackContext context;
    context.appName = QStringLiteral("예약앱");
    context.device = QStringLiteral("Pixel 7");
    return context;
}

// Joins a tray model to a scene that can show it. What the user does in the tray is recorded as
// text in calls, and copied text goes to copies, so tests can check the order and number of
// actions with neither a chat nor the system clipboard.
class FeedbackTray : public ::testing::Test {
protected:
    FeedbackTray()
    {
        // The lambdas capture this and run on clicks, by which time calls and copies, declared
        // further down, have been built.
        model.setCallbacks({.includeContext = [this](bool on) { calls.append(QStringLiteral("context=") + (on ? u'1' : u'0')); },
                            .includeScreenshots = {},
                            .remove = [this](int n) { calls.append(QStringLiteral("remove=") + QString::number(n)); },
                            .clear = [this] { calls.append(QStringLiteral("clear")); }});
        model.setClipboard([this](const QString& text) { copies.append(text); });
        // The model's timing follows the scene's clock, so a test moves it on with advance instead
        // of waiting.
        model.setTimerSource(&scene.time());
    }

    void show(const PendingScreenFeedback& feedback)
    {
        // The model is filled before the host receives it, because setting tray makes the Loader
        // build the card, which then finds its feedback in place. On later calls the property
        // already holds this same pointer, so a change reaches the tray through the model alone.
        model.setFeedback(feedback);
        scene.item(QStringLiteral("host"))->setProperty("tray", QVariant::fromValue<QObject*>(&model));
        scene.grab();
    }
    QQuickItem* key(const QString& name) { return scene.item(name); }
    QString copyLabel() { return key(QStringLiteral("varnel.workspace_chat.tray.copy"))->property("text").toString(); }

    // Outlives the scene, whose tray reads it to the end.
    WorkspaceChatFeedbackTrayModel model;
    // The Loader builds nothing while tray is null. Inside it, parent is the Loader and
    // parent.parent the host, which is where the model is read from.
    KitScene scene{QStringLiteral(R"(Item {
        objectName: "host"; anchors.fill: parent
        property QtObject tray: null
        Loader { active: parent.tray !== null; width: 520; sourceComponent: WorkspaceChatFeedbackTray { width: 520; model: parent.parent.tray } }
    })"), {QStringLiteral("varnel.ui"), QStringLiteral("varnel.project_builder_app")}, {560, 620}, QStringLiteral("VarnelTheme.dark")};
    QStringList calls;
    QStringList copies;
};

TEST_F(FeedbackTray, ShowsTheItemsAndTheTextTheModelWillReceive)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Chips are numbered from 1 in the order of these selections, and that number is what the
    // remove callback receives.
    const PendingScreenFeedback feedback(screen(), {picked(QStringLiteral("버튼을 초록색으로"), 1), picked(QStringLiteral("제목을 키워 줘"), 2)});
    show(feedback);
    EXPECT_EQ(key(QStringLiteral("varnel.workspace_chat.tray.title"))->property("text").toString(), u"화면 요청 2개");
    ASSERT_NE(key(QStringLiteral("varnel.workspace_chat.tray.chip.1")), nullptr);
    ASSERT_NE(key(QStringLiteral("varnel.workspace_chat.tray.chip.2.remove")), nullptr);
    EXPECT_EQ(key(QStringLiteral("varnel.workspace_chat.tray.chip.1.source"))->property("text").toString(), u"main.dart:1");
    EXPECT_EQ(key(QStringLiteral("varnel.workspace_chat.tray.text"))->property("text").toString(), feedback.message().text());
    // The mono text's lines are 1.5 apart, paragraph by paragraph.
    const QTextDocument* shownText = key(QStringLiteral("varnel.workspace_chat.tray.text"))->property("textDocument").value<QQuickTextDocument*>()->textDocument();
    // Qt gives a proportional line height in percent, so 150 is the 1.5. The loop visits each
    // paragraph because the height belongs to the block's format, not to the document.
    for (QTextBlock block = shownText->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.blockFormat().lineHeight(), 150) << block.text().toStdString();
    // The limit applies to the box two levels above the text; the text itself may be taller.
    EXPECT_LE(key(QStringLiteral("varnel.workspace_chat.tray.text"))->parentItem()->parentItem()->height(), 260);
    EXPECT_TRUE(key(QStringLiteral("varnel.workspace_chat.tray.context"))->property("value").toBool());
    EXPECT_FALSE(key(QStringLiteral("varnel.workspace_chat.tray.questions"))->isVisible());
    EXPECT_FALSE(key(QStringLiteral("varnel.workspace_chat.tray.too_large"))->isVisible());
    scene.saveScreenshots(QStringLiteral("workspace-chat-feedback-tray"));

    // The callbacks only record, so no click takes anything away and the three controls can be
    // pressed in turn on the same tray. The context was on, so its click asks for 0.
    testing::click(scene, key(QStringLiteral("varnel.workspace_chat.tray.chip.2.remove")));
    testing::click(scene, key(QStringLiteral("varnel.workspace_chat.tray.clear")));
    testing::click(scene, key(QStringLiteral("varnel.workspace_chat.tray.context")));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("remove=2"), QStringLiteral("clear"), QStringLiteral("context=0")}));
}

TEST_F(FeedbackTray, ClearingTheContextDropsTheHeaderAndLowersTheSize)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    const PendingScreenFeedback with(screen(), {picked(QStringLiteral("버튼을 초록색으로"), 1)});
    show(with);
    // Read before the second show, which replaces the model's text.
    const QString fullText = model.text();
    const qsizetype fullBytes = with.message().byteLength();
    // copyWith returns a new feedback and leaves the first as it is. With the context off, the
    // message loses the part that names the app and the device.
    const PendingScreenFeedback without = with.copyWith(false);
    show(without);
    EXPECT_FALSE(key(QStringLiteral("varnel.workspace_chat.tray.context"))->property("value").toBool());
    EXPECT_LT(without.message().byteLength(), fullBytes);
    EXPECT_TRUE(fullText.contains(QStringLiteral("Pixel 7")));
    EXPECT_FALSE(model.text().contains(QStringLiteral("Pixel 7")));
    // The label has to follow the feedback now shown, so the expected text is worked out from the
    // shorter message.
    EXPECT_EQ(key(QStringLiteral("varnel.workspace_chat.tray.size"))->property("text").toString(),
              workspaceChatFeedbackSize(without.message().byteLength()));
}

TEST_F(FeedbackTray, NoticesShowAloneAndTogether)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    using project_builder::BuilderSelectionIntent;
    // A Hangul syllable takes three bytes in UTF-8, so this request alone comes to about 120000
    // bytes, enough to bring up the size notice. Where exactly the limit lies is not tested here.
    const QString huge(40000, u'가');
    // One notice depends on the intent of the selections and the other on the size of the message.
    // The last case shows that neither hides the other.
    const struct {
        QList<PendingScreenFeedback::Selection> selections;
        bool questions;
        bool tooLarge;
    } cases[] = {
            {{picked(QStringLiteral("이건 뭐야?"), 1, BuilderSelectionIntent::question)}, true, false},
            {{picked(huge, 1)}, false, true},
            {{picked(huge, 1, BuilderSelectionIntent::question)}, true, true},
    };
    for (const auto& c : cases) {
        // All cases go through the same tray, so the second one also shows that the questions
        // notice disappears again.
        show(PendingScreenFeedback(std::nullopt, c.selections));
        EXPECT_EQ(key(QStringLiteral("varnel.workspace_chat.tray.questions"))->isVisible(), c.questions);
        EXPECT_EQ(key(QStringLiteral("varnel.workspace_chat.tray.too_large"))->isVisible(), c.tooLarge);
    }
}

// The second press comes 1500 ms after the first and copies again, but it does not restart the
// wait. At 1500 + 499 = 1999 ms the label still says copied, and one millisecond later it reverts.
// Had the second press restarted the wait, the label would stay until 3500 ms.
TEST_F(FeedbackTray, CopyingTwiceCopiesTwiceAndTheLabelRevertsTwoSecondsAfterTheFirstPress)
{
    ASSERT_TRUE(scene.ok()) << scene.errors();
    show(PendingScreenFeedback(std::nullopt, {picked(QStringLiteral("버튼을 초록색으로"), 1)}));
    EXPECT_EQ(copyLabel(), u"원문 복사");
    testing::click(scene, key(QStringLiteral("varnel.workspace_chat.tray.copy")));
    EXPECT_EQ(copyLabel(), u"복사했어요");
    scene.time().advance(std::chrono::milliseconds(1500));
    testing::click(scene, key(QStringLiteral("varnel.workspace_chat.tray.copy")));
    EXPECT_EQ(copies.size(), 2);
    // What is copied is the model's full text, the same that the tray shows.
    EXPECT_EQ(copies[0], model.text());
    scene.time().advance(std::chrono::milliseconds(499));
    // The label is read only after a new frame, so that a change made by the timer has reached the
    // item.
    scene.grab();
    EXPECT_EQ(copyLabel(), u"복사했어요");
    scene.time().advance(std::chrono::milliseconds(1));
    scene.grab();
    EXPECT_EQ(copyLabel(), u"원문 복사");
}

TEST(WorkspaceChatFeedbackCard, StartsFoldedUnfoldsItsTextAndQuotesOnlyAPresentLabel)
{
    PendingScreenFeedback pending(screen(), {picked(QStringLiteral("버튼을 초록색으로"), 1), picked(QStringLiteral("여백"), 2)});
    project_builder::WorkspaceChatFeedback feedback = project_builder::WorkspaceChatFeedback::fromMessage(pending.message());
    // The labels are set by hand, one present and one null, so exactly one quoted label must show
    // up.
    feedback.items[0].label = QStringLiteral("예약하기");
    feedback.items[1].label = QString();
    KitScene scene(QStringLiteral(R"(Item {
        objectName: "host"; anchors.fill: parent
        property var record: null
        Loader { active: parent.record !== null; width: 520; sourceComponent: WorkspaceChatFeedbackCard { width: 520; feedback: parent.parent.record } }
    })"), {QStringLiteral("varnel.ui"), QStringLiteral("varnel.project_builder_app")}, {560, 620}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The QML property is a plain var, so the record is passed as a map. Setting it makes the
    // Loader build the card, as with the tray.
    scene.item(QStringLiteral("host"))->setProperty("record", workspaceChatFeedbackMap(feedback));
    scene.grab();
    QQuickItem* card = scene.item(QStringLiteral("varnel.workspace_chat.feedback"));
    ASSERT_NE(card, nullptr);
    // The card is given 520, but the box three levels above the title has to stay within 470.
    EXPECT_LE(scene.item(QStringLiteral("varnel.workspace_chat.feedback.title"))->parentItem()->parentItem()->parentItem()->width(), 470);
    QStringList labels;
    // Only visible labels are gathered, so a label item that exists but is hidden would not count
    // as shown.
    for (QQuickItem* item : testing::visibleItemsIn(card, QStringLiteral("varnel.workspace_chat.tags.label")))
        labels.append(item->property("text").toString());
    EXPECT_EQ(labels, QStringList{QStringLiteral("\"예약하기\"")});
    // The text item exists while the card is folded and is merely hidden, so this pointer can
    // still be used after the click.
    QQuickItem* text = scene.item(QStringLiteral("varnel.workspace_chat.feedback.text"));
    QQuickItem* toggle = scene.item(QStringLiteral("varnel.workspace_chat.feedback.toggle"));
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(toggle->property("text").toString(), u"전체 메시지 보기");
    testing::click(scene, toggle);
    EXPECT_TRUE(text->isVisible());
    // Unfolding shows the record's whole text, not a shortened form.
    EXPECT_EQ(text->property("text").toString(), feedback.text);
    EXPECT_EQ(toggle->property("text").toString(), u"원문 접기");
    scene.saveScreenshots(QStringLiteral("workspace-chat-feedback-card"));
}

} // namespace
} // namespace varnel::project_builder_app::cards_test
