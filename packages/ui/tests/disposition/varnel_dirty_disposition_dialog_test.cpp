// The dirty-disposition dialog offscreen on the window's navigator: what it shows for a quit with
// only running sessions, the files-and-sessions and failure layouts, the cancel button's focus after
// the first frame, Escape as cancel, nothing reported or dismissed while saving, a long list that
// scrolls after six rows, and the project switch's own layout, saved as screenshots.

#include "ui/disposition/varnel_disposition_request.h"
#include "ui/disposition/varnel_dirty_disposition_model.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/window/overlay_route_stack.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using namespace std::chrono_literals;
using Choice = VarnelDispositionChoice;

// The home item collects each reported choice in order and does nothing else with it, so a test
// sees what the dialog does on its own. The list is replaced through concat because changing a var
// array in place gives no change signal.
constexpr auto kDispositionScene = R"(
        Item {
            id: home
            objectName: "home"
            anchors.fill: parent
            property var choices: []
            VarnelDirtyDispositionDialog {
                objectName: "ask"
                onChoose: choice => home.choices = home.choices.concat([choice])
            }
        })";

// The first label holds markup, so the tests that read row labels also show that outside text is
// not rendered as rich text. A count of 2 gives "<b>zsh</b>" and "npm run dev 1".
QList<VarnelRunningSession> runningSessions(int count)
{
    QList<VarnelRunningSession> out;
    for (int i = 0; i < count; ++i)
        out.append({i == 0 ? QStringLiteral("<b>zsh</b>") : QStringLiteral("npm run dev %1").arg(i)});
    return out;
}

// Holds one dialog in an offscreen scene together with the lookups the tests share. Changing the
// request and letting the scene settle are separate calls: after setRequest, a test calls settle
// before it reads the dialog.
class DispositionScene {
public:
    explicit DispositionScene(const VarnelDispositionRequest& request, QSize size = {720, 560})
        : scene(QString::fromUtf8(kDispositionScene), {QStringLiteral("varnel.ui")}, size, QStringLiteral("VarnelTheme.dark"))
    {
        // A scene that failed to load has no items to look up, so setup stops here. Tests
        // therefore assert scene.ok() before they use any other helper.
        if (!scene.ok())
            return;
        // The icons go to this scene's own engine, and before the request is set, so they are in
        // place when the rows that name them appear.
        registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        setRequest(request);
        settle();
    }

    void setRequest(const VarnelDispositionRequest& request)
    {
        // The parameter type turns a single or a batch value into the request variant first, so
        // the property receives the same type for both kinds.
        scene.item("ask")->setProperty("request", QVariant::fromValue(request));
    }
    void settle()
    {
        // Four steps of 100 ms give the dialog 400 ms to open or change and to move its focus
        // before the frame is taken.
        for (int i = 0; i < 4; ++i)
            scene.step(100ms);
        scene.grab();
    }
    QList<int> choices() const
    {
        QList<int> out;
        for (const QVariant& choice : scene.item("home")->property("choices").toList())
            out.append(choice.toInt());
        return out;
    }
    // The item must be present, since the lookup's result is used without a null check.
    QString text(const char* key) const { return scene.item(QLatin1String(key))->property("text").toString(); }
    // Null when the dialog does not show that choice; the tests use this to assert that a button
    // is absent.
    QQuickItem* button(Choice choice) const { return scene.item(keyOf(choice)); }
    // The number of routes on the stack that home belongs to. It reads 1 while the dialog is open,
    // so an unchanged 1 means that nothing closed it.
    int depth() { return vexa_kit::OverlayRouteStack::rootOf(scene.item("home"))->depth(); }
    // Texts of the items keyed `key` under `root`, in the visual tree's order.
    QStringList textsUnder(QQuickItem* root, const QString& key, const char* property = "text") const
    {
        QStringList out;
        QList<QQuickItem*> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == key && item->isVisible())
                out.append(item->property(property).toString());
            // Children go in front of what is still waiting, which makes the walk depth first. A
            // root with A (holding a1) and B is visited as root, A, a1, B. Appending them instead
            // would visit B before a1 and mix texts from different sections.
            pending = item->childItems() + pending;
        }
        return out;
    }
    void tapBarrier()
    {
        // Four pixels in from the bottom left corner, which lies outside the dialog's panel and so
        // hits the barrier.
        const QPointF corner(4, scene.window().height() - 4);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The buttons argument is the state after the event: the left button is held during
            // the press and no longer at the release.
            QMouseEvent event(type, corner, corner, Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&scene.window(), &event);
        }
        settle();
    }

    vexa_kit::KitScene scene;
};

// Gives "label/variant" for each choice asked for, in the order of the arguments and not of the
// layout. Position on screen needs a check of its own, as the quit test does with scene
// coordinates. An absent button gives "missing", so the comparison fails with a readable list.
QStringList buttonRow(const DispositionScene& s, std::initializer_list<Choice> choices)
{
    QStringList out;
    for (Choice choice : choices) {
        QQuickItem* button = s.button(choice);
        if (!button) {
            out.append("missing");
            continue;
        }
        const int variant = button->property("variant").toInt();
        out.append(button->property("text").toString() + "/" + QString::number(variant));
    }
    return out;
}

// Kit button variants as QML reads them.
const QString kPrimary = QString::number(0);
const QString kSecondary = QString::number(1);
const QString kGhost = QString::number(4);
const QString kDestructive = QString::number(6);

TEST(VarnelDirtyDispositionDialog, QuittingWithOnlyRunningSessionsAsksToStopThem)
{
    DispositionScene s(VarnelBatchDisposition{.runningSessions = runningSessions(2), .purpose = VarnelClosePurpose::quitApp});
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* dialog = s.scene.item("varnel.disposition.dialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(s.text("varnel.vexa_kit.dialog.title"), "실행 중인 것을 멈추고 종료할까요?");
    QQuickItem* panel = s.scene.item("varnel.vexa_kit.dialog.panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(s.textsUnder(panel, "varnel.ui.disposition.heading"), QStringList({"실행 중 프로세스 2개 — 전부 종료됩니다"}));
    EXPECT_EQ(s.textsUnder(panel, "varnel.ui.disposition.rowLabel"), QStringList({"<b>zsh</b>", "npm run dev 1"}));
    EXPECT_EQ(buttonRow(s, {Choice::stopAndContinue, Choice::cancel}),
              QStringList({"멈추고 종료/" + kPrimary, "취소/" + kSecondary}));
    EXPECT_FALSE(s.button(Choice::saveAllAndContinue));
    // Mapping the empty point gives each button's own origin in the scene, so this compares left
    // edges: the stop button comes before cancel.
    EXPECT_LT(s.button(Choice::stopAndContinue)->mapToScene({}).x(), s.button(Choice::cancel)->mapToScene({}).x());

    // The cancel button holds the focus once the dialog is shown, so Enter right away cancels.
    auto* focus = s.scene.item("ask")->property("cancelFocus").value<vexa_kit::FocusNode*>();
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->objectName(), "varnel.disposition.cancel");
    EXPECT_TRUE(focus->hasFocus());

    // Invokes the press directly, so the test does not depend on where the button lies.
    QMetaObject::invokeMethod(s.button(Choice::stopAndContinue), "pressed");
    EXPECT_EQ(s.choices(), QList<int>({int(Choice::stopAndContinue)}));
    s.scene.key(Qt::Key_Escape);
    s.settle();
    // Escape adds a second entry because the dialog is still open after the first choice. Closing
    // it is left to the code that receives the choice.
    EXPECT_EQ(s.choices(), QList<int>({int(Choice::stopAndContinue), int(Choice::cancel)}));
    EXPECT_EQ(s.depth(), 1) << "the dialog never closes itself";
    s.tapBarrier();
    EXPECT_EQ(s.depth(), 1) << "the barrier does not close it";
    // Still two entries: the tap on the barrier is not taken as cancel either.
    EXPECT_EQ(s.choices().size(), 2);
}

TEST(VarnelDirtyDispositionDialog, EscapeThatReachesItsRouteStillMeansCancel)
{
    DispositionScene s(VarnelSingleDisposition{"a.txt"});
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    // Takes the focus off the cancel button and gives it to the dialog's own focus item, so Escape
    // arrives by the other path. One entry in the result shows that the two paths do not both
    // report.
    s.scene.item("ask")->property("cancelFocus").value<vexa_kit::FocusNode*>()->unfocus();
    s.scene.item("varnel.vexa_kit.dialog.focus")->forceActiveFocus();
    s.scene.key(Qt::Key_Escape);
    s.settle();
    EXPECT_EQ(s.choices(), QList<int>({int(Choice::cancel)}));
}

TEST(VarnelDirtyDispositionDialog, FilesAndSessionsThenTheFailuresFirst)
{
    VarnelBatchDisposition batch{.dirtyFiles = {"lib/main.dart", "README.md"}, .runningSessions = runningSessions(1)};
    DispositionScene s(batch);
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* panel = s.scene.item("varnel.vexa_kit.dialog.panel");
    EXPECT_EQ(s.text("varnel.vexa_kit.dialog.title"), "닫기 전에 처분이 필요합니다");
    EXPECT_EQ(s.textsUnder(panel, "varnel.ui.disposition.heading"),
              QStringList({"저장되지 않은 파일 2개", "실행 중 프로세스 1개 — 계속하면 전부 종료됩니다"}));
    // With files at stake no button has the primary variant; discarding is marked destructive and
    // the other two are secondary.
    EXPECT_EQ(buttonRow(s, {Choice::saveAllAndContinue, Choice::discardAllAndContinue, Choice::cancel}),
              QStringList({"모두 저장하고 계속/" + kSecondary, "모두 폐기하고 계속/" + kDestructive, "취소/" + kSecondary}));
    EXPECT_TRUE(s.scene.item("varnel.disposition.dirty_list"));
    EXPECT_TRUE(s.scene.item("varnel.disposition.running_session_list"));
    s.scene.saveScreenshots(QStringLiteral("varnel_disposition_dialog"));

    // The state after a save that went halfway: lib/main.dart is gone from the unsaved files,
    // while README.md stays there and is also listed as a failure.
    batch.dirtyFiles = {"README.md"};
    batch.failures = {{"README.md", "<i>권한이 없습니다</i>"}};
    // The request is replaced while the dialog is open, so this also covers the change from one
    // layout to the other.
    s.setRequest(batch);
    s.settle();
    // Looked up again, so the checks do not rely on the earlier pointer outliving the change of
    // request.
    panel = s.scene.item("varnel.vexa_kit.dialog.panel");
    EXPECT_EQ(s.text("varnel.vexa_kit.dialog.title"), "일부 파일을 저장하지 못했습니다");
    EXPECT_EQ(s.textsUnder(panel, "varnel.ui.disposition.heading"),
              QStringList({"저장하지 못한 파일 1개", "저장되지 않은 파일 1개", "실행 중 프로세스 1개 — 계속하면 전부 종료됩니다"}));
    EXPECT_EQ(s.textsUnder(panel, "varnel.ui.disposition.rowMessage"), QStringList({"<i>권한이 없습니다</i>"}));
    EXPECT_EQ(buttonRow(s, {Choice::retry, Choice::discardFailedAndContinue, Choice::cancel}),
              QStringList({"다시 시도/" + kSecondary, "실패분 폐기하고 계속/" + kDestructive, "취소/" + kSecondary}));
    EXPECT_FALSE(s.button(Choice::saveAllAndContinue));
    s.scene.saveScreenshots(QStringLiteral("varnel_disposition_dialog_failures"));
    EXPECT_EQ(s.scene.takeWarnings(), QStringList());
}

TEST(VarnelDirtyDispositionDialog, WhileSavingNothingIsReportedOrDismissed)
{
    const VarnelBatchDisposition batch{.dirtyFiles = {"a.txt", "b.txt"}};
    // copyWith without arguments returns a copy in the saving phase. The batch itself stays in the
    // asking phase and is used again below.
    DispositionScene s(batch.copyWith());
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* saving = s.scene.item("varnel.disposition.saving");
    ASSERT_TRUE(saving);
    EXPECT_TRUE(saving->isVisible());
    for (Choice choice : {Choice::saveAllAndContinue, Choice::discardAllAndContinue, Choice::cancel}) {
        EXPECT_FALSE(s.button(choice)->property("isEnabled").toBool()) << keyOf(choice).toStdString();
        // The press is invoked although the button is disabled, so the empty list of choices below
        // also covers a press that gets past the disabled state.
        QMetaObject::invokeMethod(s.button(choice), "pressed");
    }
    auto* focus = s.scene.item("ask")->property("cancelFocus").value<vexa_kit::FocusNode*>();
    EXPECT_FALSE(focus->hasFocus()) << "no focus moves to cancel while saving";
    s.scene.key(Qt::Key_Escape);
    s.settle();
    s.tapBarrier();
    EXPECT_TRUE(s.choices().isEmpty());
    EXPECT_EQ(s.depth(), 1);

    // Back to asking: the buttons answer again and the saving row goes.
    s.setRequest(batch);
    s.settle();
    EXPECT_FALSE(s.scene.item("varnel.disposition.saving")->isVisible());
    QMetaObject::invokeMethod(s.button(Choice::cancel), "pressed");
    // Exactly one entry, which shows that none of the presses made while saving was kept and
    // reported later.
    EXPECT_EQ(s.choices(), QList<int>({int(Choice::cancel)}));
}

TEST(VarnelDirtyDispositionDialog, ShowsTheSavingRowText)
{
    DispositionScene s(VarnelSingleDisposition{"lib/main.dart"}.copyWith());
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QStringList texts;
    for (QQuickItem* child : s.scene.item("varnel.disposition.saving")->childItems())
        if (child->property("text").isValid())
            texts.append(child->property("text").toString());
    EXPECT_EQ(texts, QStringList({"저장하는 중…"}));
    EXPECT_EQ(s.text("varnel.ui.disposition.message"), "lib/main.dart 의 편집이 저장되지 않았습니다.");
    EXPECT_EQ(s.scene.item("varnel.ui.disposition.message")->property("textFormat").toInt(), Qt::PlainText);
}

TEST(VarnelDirtyDispositionDialog, FortyFilesShowSixRowsAndScroll)
{
    QList<QString> files;
    for (int i = 0; i < 40; ++i)
        files.append(QStringLiteral("lib/file_%1.dart").arg(i));
    // The window is 900 px high, so the limit of six rows and not the window sets the height of
    // the list.
    DispositionScene s(VarnelBatchDisposition{.dirtyFiles = files}, {720, 900});
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    QQuickItem* list = s.scene.item("varnel.disposition.dirty_list");
    ASSERT_TRUE(list);
    // Six rows of 24 px make 144 px, the upper limit that visibleRowsOf gives for 40 files.
    EXPECT_EQ(list->height(), 6 * 24);
    auto* view = list->findChild<QQuickItem*>(QStringLiteral("varnel.ui.virtualList.view"));
    ASSERT_TRUE(view);
    EXPECT_GT(view->property("contentHeight").toDouble(), view->height());
    EXPECT_LT(s.textsUnder(list, "varnel.ui.disposition.rowLabel").size(), 40) << "only the rows in view are built";
}

TEST(VarnelDirtyDispositionDialog, ProjectSwitchHasItsOwnLayout)
{
    // The switch layout needs all of this: unsaved files, no failures, the switch purpose and both
    // project names.
    DispositionScene s(VarnelBatchDisposition{.dirtyFiles = {"lib/main.dart", "package.json"},
                                              .runningSessions = runningSessions(1),
                                              .purpose = VarnelClosePurpose::switchWorkspace,
                                              .projectName = "앱",
                                              .targetProjectName = "새 앱"});
    ASSERT_TRUE(s.scene.ok()) << s.scene.errors();
    EXPECT_EQ(s.text("varnel.vexa_kit.dialog.title"), "저장하지 않은 변경이 있어요");
    EXPECT_EQ(s.text("varnel.ui.disposition.switchSentence"), "새 앱로 옮기기 전에 앱을 닫아요.");
    EXPECT_EQ(s.text("varnel.ui.disposition.switchNote"), "터미널은 닫히고 실행 중인 서버는 멈춰요.");
    QQuickItem* panel = s.scene.item("varnel.vexa_kit.dialog.panel");
    EXPECT_EQ(s.textsUnder(panel, "varnel.ui.disposition.rowLabel"),
              QStringList({"lib/main.dart · 저장 안 됨", "package.json · 저장 안 됨", "실행 중 · <b>zsh</b>"}));
    EXPECT_EQ(s.textsUnder(panel, "varnel.ui.disposition.rowIcon", "name"),
              QStringList({"lucide:file", "lucide:file", "lucide:terminal"}));
    // An opaque colour read as a string is its #rrggbb name, so the expected colour is turned into
    // its name too.
    EXPECT_EQ(s.textsUnder(panel, "varnel.ui.disposition.rowIcon", "color").first(), QColor::fromRgba(0xFFE7A719).name());
    // Cancel is the ghost button and saving the primary one, unlike the ordinary layout for files,
    // where both are secondary.
    EXPECT_EQ(buttonRow(s, {Choice::cancel, Choice::discardAllAndContinue, Choice::saveAllAndContinue}),
              QStringList({"취소/" + kGhost, "저장하지 않고 전환/" + kSecondary, "모두 저장하고 전환/" + kPrimary}));
    EXPECT_EQ(s.button(Choice::saveAllAndContinue)->height(), 40);
    // An actions item may exist, but it must not be visible and hold more than one child at the
    // same time.
    EXPECT_FALSE(s.scene.item("varnel.ui.disposition.actions")->isVisible() &&
                 s.scene.item("varnel.ui.disposition.actions")->childItems().size() > 1)
            << "no actions row";
    EXPECT_LE(panel->width(), 520);
    auto* focus = s.scene.item("ask")->property("cancelFocus").value<vexa_kit::FocusNode*>();
    EXPECT_TRUE(focus->hasFocus());
    s.scene.key(Qt::Key_Escape);
    // Read right after the key with no settle in between, so the choice has to be reported as the
    // key is handled.
    EXPECT_EQ(s.choices(), QList<int>({int(Choice::cancel)}));
    s.scene.saveScreenshots(QStringLiteral("varnel_disposition_dialog_switch"));
    EXPECT_EQ(s.scene.takeWarnings(), QStringList());
}

} // namespace
} // namespace varnel::ui
