#include "run_app/inspect/preview_inspect_controller.h"

#include "base/completer.h"
#include "preview_inspector/inspector/vm_service_preview_inspector.h"
#include "preview_inspector/tests/stand_in_fixture.h"

using varnel::Completer;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using namespace varnel::preview_inspector;
using namespace varnel::preview_inspector::testing;
using namespace varnel::run_app;
using namespace std::chrono_literals;

namespace {

class ControllerTest : public StandInTest {
protected:
    ControllerTest()
    {
        // Connected before attach, so the attach's own signal is already counted when a test
        // begins. Tests therefore compare `notes` with a value taken just before the step they
        // check, not with zero.
        QObject::connect(&controller, &PreviewInspectController::changed, [this] { ++notes; });
        controller.attach(&port);
    }
    // The body runs before the members are destroyed, so the controller lets go while its port and
    // inspector still exist. A test may have called dispose itself, so a second call has to be
    // harmless.
    ~ControllerTest() override { controller.dispose(); }

    // A failed ASSERT here returns from this helper alone: the test is marked failed, but its body
    // goes on.
    void turnOn()
    {
        runTask(controller.enable());
        ASSERT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectOn{}));
    }
    // Poll ticks of the inspector, each run to its end.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // One advance of 250ms makes one poll due. Waiting for the inspector to become idle
            // before the next advance keeps the polls from running into each other.
            time.advance(250ms);
            ASSERT_TRUE(pumpUntil([&] { return inspector->isIdle(); }));
        }
    }
    void pick(const QString& key)
    {
        service.click(key);
        tick();
    }
    void annotate(const QString& key, const QString& request)
    {
        // addAnnotation works on the current draft and uses it up, so each annotation needs a pick
        // of its own first.
        pick(key);
        ASSERT_TRUE(controller.draft());
        controller.addAnnotation(PreviewAnnotationIntent::change, request);
    }
    QList<QString> numbersAndRequests() const
    {
        // Gives one line per annotation, such as "2 둘째", or "1 하나 stale" when it has lost its
        // widget, so that one comparison covers order, numbering, text and staleness.
        QList<QString> out;
        for (const PreviewAnnotation& a : controller.annotations())
            out.append(QStringLiteral("%1 %2%3").arg(a.number).arg(a.request, a.stale ? QStringLiteral(" stale") : QString()));
        return out;
    }
    // Lets the loop run the detached work the controller started.
    void settle()
    {
        // The result is ignored on purpose: this waits at most 200ms for the inspector to become
        // idle, then lets the loop handle what is still queued.
        pumpUntil([&] { return inspector->isIdle(); }, 200ms);
        QCoreApplication::processEvents();
    }

    // The order of these members matters. The port refers to the inspector and the controller is
    // attached to the port, so destruction in reverse order takes the controller down first and
    // the inspector last.
    std::unique_ptr<VmServicePreviewInspector> inspector = std::make_unique<VmServicePreviewInspector>(QStringLiteral("/p"), service.uri(), time, time);
    VmServiceInspectorPort port{*inspector};
    PreviewInspectController controller;
    int notes = 0;
};

// Gives ScriptedPort a real Qt signal, so that listen can return a genuine QMetaObject::Connection
// that Qt also cuts when the context object dies.
class Emitter : public QObject {
    Q_OBJECT
signals:
    void event(const varnel::preview_inspector::PreviewInspectorEvent& event);
};

// A port whose answers the test hands out, for races the stand-in cannot time.
class ScriptedPort final : public PreviewInspectorPort {
public:
    // Suspends until the test completes `connected`; if that was done beforehand, the call goes
    // straight through. failConnect is read after the wait, so it decides the outcome at the
    // moment of release.
    QCoro::Task<PreviewInspectorStatus> connect() override
    {
        ++connects;
        co_await connected.future();
        if (failConnect)
            throw std::runtime_error("no route");
        co_return PreviewInspectorStatus(PreviewInspectorReady{});
    }
    // Records the request and finishes at once, so an empty `modes` proves that select mode was
    // not asked for at all.
    QCoro::Task<void> setSelectMode(bool enabled) override
    {
        modes.append(enabled);
        co_return;
    }
    // Held until `selected` completes, then echoes the id it was asked for, with the type "Late"
    // marking an answer that came after the wait.
    QCoro::Task<std::optional<PreviewSelection>> select(QString valueId) override
    {
        co_await selected.future();
        co_return PreviewSelection{.valueId = valueId, .widgetType = QStringLiteral("Late")};
    }
    QCoro::Task<void> highlight(QString valueId) override
    {
        highlights.append(valueId);
        co_return;
    }
    // Ignores the query and finds a widget as soon as `resolved` completes; while that is pending,
    // a re-check stays suspended and its annotation stays stale.
    QCoro::Task<std::optional<PreviewSelection>> resolve(PreviewResolveQuery) override
    {
        co_await resolved.future();
        co_return PreviewSelection{.valueId = QStringLiteral("found"), .widgetType = QStringLiteral("Late")};
    }
    // Sender and context live on the same thread, so the connection is direct: send runs the
    // listener before it returns, and tests can check the controller on the very next line.
    QMetaObject::Connection listen(QObject* context, Listener listener) override
    {
        return QObject::connect(&events, &Emitter::event, context, std::move(listener));
    }
    void send(const PreviewInspectorEvent& event) { emit events.event(event); }

    Emitter events;
    // Each one gates a single method. A completed one lets later calls through as well, so a test
    // that wants to hold a call again has to assign a fresh Completer.
    Completer<> connected, selected, resolved;
    int connects = 0;
    bool failConnect = false;
    QList<bool> modes;
    QList<QString> highlights;
};

PreviewSelection located(const QString& id)
{
    return PreviewSelection{.valueId = id,
                            .widgetType = QStringLiteral("Greeting"),
                            .location = PreviewSourceLocation{QStringLiteral("lib/home.dart"), 12, 7},
                            .isProject = true};
}

} // namespace

TEST_F(ControllerTest, EnablesOnceAndToggleWhileArmingTurnsOff)
{
    // The task runs as soon as it is called and suspends while connecting, which is why Arming can
    // be seen before anything is awaited. The second enable arrives in that state and has to share
    // the work: one "show" call and one connection in total.
    auto first = controller.enable();
    EXPECT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectArming{}));
    auto second = controller.enable();
    runTask(std::move(first));
    runTask(std::move(second));
    EXPECT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectOn{}));
    EXPECT_TRUE(service.selectMode());
    EXPECT_EQ(service.calls(ext(QStringLiteral("show"))), 1);
    EXPECT_EQ(service.connectionsEver(), 1);

    runTask(controller.disable());
    EXPECT_FALSE(service.selectMode());
    auto arming = controller.enable();
    ASSERT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectArming{}));
    // The pending enable is awaited after the toggle, so the last check also shows that its
    // completion does not bring On back.
    runTask(controller.toggle());
    runTask(std::move(arming));
    EXPECT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectOff{}));
}

TEST_F(ControllerTest, APickWhileArmingIsIgnoredAndTheFirstOnceOnBecomesTheDraft)
{
    ScriptedPort scripted;
    controller.attach(&scripted);
    auto arming = controller.enable();
    // Sent while connect is still held, so the mode is Arming and the pick is dropped, not kept
    // for later: the draft after arming is "first", not "early".
    scripted.send(PreviewSelectionChanged{located(QStringLiteral("early"))});
    EXPECT_FALSE(controller.draft());
    scripted.connected.complete();
    runTask(std::move(arming));
    ASSERT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectOn{}));
    // Arming asked for select mode exactly once, and with true.
    EXPECT_EQ(scripted.modes, QList<bool>{true});
    scripted.send(PreviewSelectionChanged{located(QStringLiteral("first"))});
    ASSERT_TRUE(controller.draft());
    EXPECT_EQ(controller.draft()->valueId, QStringLiteral("first"));
}

TEST_F(ControllerTest, AncestorChipsStayAndAPickOutsideThemReplacesThem)
{
    turnOn();
    pick(QStringLiteral("greeting"));
    const QList<PreviewPathNode> chips = controller.draftPath();
    ASSERT_EQ(chips.size(), 3);

    // The new target is itself one of the three chips, so the draft changes while the path stays
    // whole. Without that, stepping up to an ancestor would lose the chips leading back down.
    runTask(controller.changeTarget(service.idOf(QStringLiteral("home"))));
    EXPECT_EQ(controller.draft()->widgetType, QStringLiteral("HomePage"));
    EXPECT_EQ(controller.draftPath(), chips);
    // The app reports the chip's widget as its new pick: still one of the chips.
    tick();
    EXPECT_EQ(controller.draftPath(), chips);

    // The title is not among the chips of the greeting, so the path is rebuilt and now ends in the
    // picked widget itself.
    pick(QStringLiteral("title"));
    EXPECT_EQ(controller.draft()->widgetType, QStringLiteral("Text"));
    EXPECT_NE(controller.draftPath(), chips);
    EXPECT_EQ(controller.draftPath().last().valueId, service.idOf(QStringLiteral("title")));
}

TEST_F(ControllerTest, AddsNumberedRequestsAndRenumbersAfterRemoval)
{
    turnOn();
    pick(QStringLiteral("title"));
    const int before = notes;
    // The request is blank once trimmed, so it is refused without a signal and the draft survives
    // for another try.
    controller.addAnnotation(PreviewAnnotationIntent::change, QStringLiteral("  \t "));
    EXPECT_TRUE(controller.annotations().isEmpty());
    EXPECT_EQ(notes, before);
    EXPECT_TRUE(controller.draft());

    // The text is stored trimmed, and a successful add clears both the draft and its path.
    controller.addAnnotation(PreviewAnnotationIntent::question, QStringLiteral("  왜 잘리나요? "));
    EXPECT_FALSE(controller.draft());
    EXPECT_TRUE(controller.draftPath().isEmpty());
    annotate(QStringLiteral("greeting"), QStringLiteral("둘째"));
    annotate(QStringLiteral("g2"), QStringLiteral("셋째"));
    ASSERT_EQ(numbersAndRequests(), (QList<QString>{"1 왜 잘리나요?", "2 둘째", "3 셋째"}));
    EXPECT_EQ(controller.annotations().first().intent, PreviewAnnotationIntent::question);

    // Removing number 2 turns "3 셋째" into "2 셋째". A hover still set to 3 would then name no
    // annotation, so the removal clears it.
    controller.hover(3);
    EXPECT_EQ(controller.hovered(), 3);
    controller.removeAnnotation(2);
    EXPECT_EQ(numbersAndRequests(), (QList<QString>{"1 왜 잘리나요?", "2 셋째"}));
    EXPECT_EQ(controller.hovered(), std::nullopt);
    const int afterRemoval = notes;
    // An unknown number changes nothing and is not announced.
    controller.removeAnnotation(7);
    EXPECT_EQ(notes, afterRemoval);
    controller.clearAnnotations();
    EXPECT_TRUE(controller.annotations().isEmpty());
}

// Hover is tracked even for a stale annotation, but a highlight goes out just for a widget that
// can still be addressed. Ending the hover falls back to the draft.
TEST_F(ControllerTest, HoverHighlightsTheDraftOrAFreshAnnotationOnly)
{
    ScriptedPort scripted;
    controller.attach(&scripted);
    scripted.connected.complete();
    runTask(controller.enable());
    scripted.send(PreviewSelectionChanged{located(QStringLiteral("a"))});
    controller.addAnnotation(PreviewAnnotationIntent::change, QStringLiteral("하나"));
    // Losing the connection makes the first annotation stale, which the hover below relies on.
    scripted.send(PreviewInspectorDisconnected{QStringLiteral("끊김")});
    scripted.connected = Completer<>();
    scripted.connected.complete();
    // Left uncompleted, so the re-check that follows enabling cannot find the widget and freshen
    // the annotation before the hover.
    scripted.resolved = Completer<>();
    // Back on, with the first annotation stale until re-found (held), and a new draft.
    runTask(controller.enable());
    ASSERT_TRUE(controller.annotations().first().stale);
    scripted.send(PreviewSelectionChanged{located(QStringLiteral("b"))});

    controller.hover(1);
    EXPECT_EQ(controller.hovered(), 1);
    controller.hover(std::nullopt);
    EXPECT_EQ(controller.hovered(), std::nullopt);
    // Highlights are sent as detached work, so the loop has to run before the list is read. It
    // holds "b" alone: hovering stale annotation 1 sent nothing, and leaving it highlighted the
    // draft.
    QCoreApplication::processEvents();
    EXPECT_EQ(scripted.highlights, QList<QString>{QStringLiteral("b")});
}

TEST_F(ControllerTest, ARestartResetsAndReEnablingFindsTheWidgetsThatRemain)
{
    turnOn();
    annotate(QStringLiteral("greeting"), QStringLiteral("남는 위젯"));
    annotate(QStringLiteral("title"), QStringLiteral("사라질 위젯"));
    pick(QStringLiteral("g2"));
    const QString oldGreeting = controller.annotations().first().selection.valueId;

    service.restart();
    tick(4);
    EXPECT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectReset{}));
    EXPECT_FALSE(controller.draft());
    EXPECT_EQ(numbersAndRequests(), (QList<QString>{"1 남는 위젯 stale", "2 사라질 위젯 stale"}));

    // The restarted app no longer has the title.
    StandInWidget tree = sampleTree();
    // Has to be a reference into `tree`; with a copy, the title would still be there after
    // setTree.
    auto& column = tree.children[0].children[0].children[0].children;
    column.removeFirst();
    service.setTree(tree);
    // Arming and on notify once each; the re-check it starts notifies once when it has tried both.
    const int before = notes;
    runTask(controller.enable());
    // The clock moves a little at each check, so timed waits inside the re-check can expire while
    // the loop runs.
    ASSERT_TRUE(pumpUntil([&] {
        time.advance(10ms);
        return notes >= before + 3;
    }));
    settle();
    EXPECT_EQ(numbersAndRequests(), (QList<QString>{"1 남는 위젯", "2 사라질 위젯 stale"}));
    // Ids do not survive the restart, so finding the widget again has to replace the stored id as
    // well as clear the stale mark.
    EXPECT_EQ(controller.annotations().first().selection.valueId, service.idOf(QStringLiteral("greeting")));
    EXPECT_NE(controller.annotations().first().selection.valueId, oldGreeting);
}

TEST_F(ControllerTest, AClosedSocketMakesItUnavailableAndEveryAnnotationStale)
{
    turnOn();
    annotate(QStringLiteral("greeting"), QStringLiteral("하나"));
    service.closeConnections();
    // Advances one poll at a time until the loss shows, so the test does not depend on how many
    // polls that takes.
    ASSERT_TRUE(pumpUntil([&] {
        time.advance(250ms);
        return std::holds_alternative<PreviewInspectUnavailable>(controller.mode());
    }));
    EXPECT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectUnavailable{QStringLiteral("디버그 서비스 연결이 끊어졌습니다."),
                                                                              PreviewInspectorUnavailableCause::connectionFailed}));
    EXPECT_EQ(numbersAndRequests(), QList<QString>{"1 하나 stale"});
}

TEST_F(ControllerTest, DetachTurnsActiveModesIntoResetOrOffAndIgnoresOtherInspectors)
{
    // Both cases start from On with an annotation and a draft. An app that is gone leads to Reset,
    // one that still runs leads to Off.
    struct Case {
        bool appGone;
        PreviewInspectMode after;
    };
    for (const Case& c : {Case{true, PreviewInspectReset{}}, Case{false, PreviewInspectOff{}}}) {
        PreviewInspectController own;
        ScriptedPort scripted, other;
        scripted.connected.complete();
        own.attach(&scripted);
        runTask(own.enable());
        scripted.send(PreviewSelectionChanged{located(QStringLiteral("a"))});
        own.addAnnotation(PreviewAnnotationIntent::change, QStringLiteral("하나"));
        scripted.send(PreviewSelectionChanged{located(QStringLiteral("b"))});
        int seen = 0;
        QObject::connect(&own, &PreviewInspectController::changed, [&] { ++seen; });

        const int epoch = own.epoch();
        // The third argument names the inspector the caller means to detach. Because another one
        // is attached, the call has no effect: same inspector, same epoch, no signal.
        own.detach(true, true, &other);
        EXPECT_EQ(own.inspector(), &scripted);
        EXPECT_EQ(own.epoch(), epoch);
        EXPECT_EQ(seen, 0);

        // With false as the second argument the state changes in full, but no changed signal is
        // sent.
        own.detach(c.appGone, false, &scripted);
        EXPECT_EQ(own.mode(), c.after);
        EXPECT_EQ(seen, 0);
        EXPECT_FALSE(own.draft());
        EXPECT_TRUE(own.annotations().first().stale);
        EXPECT_EQ(own.inspector(), nullptr);
        // Events of the detached inspector no longer arrive.
        scripted.send(PreviewInspectorDisconnected{QStringLiteral("늦음")});
        EXPECT_EQ(own.mode(), c.after);
    }
}

TEST_F(ControllerTest, AnswersArrivingAfterADetachAreDropped)
{
    ScriptedPort scripted;
    controller.attach(&scripted);
    auto arming = controller.enable();
    // Detaches while connect is still held. When the answer comes, enable has to stop there: the
    // mode stays Off and setSelectMode is not reached.
    controller.detach(false, true, &scripted);
    scripted.connected.complete();
    runTask(std::move(arming));
    EXPECT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectOff{}));
    EXPECT_TRUE(scripted.modes.isEmpty());

    // `connected` is already complete from the first part, so this enable runs through without
    // waiting.
    controller.attach(&scripted);
    runTask(controller.enable());
    scripted.send(PreviewSelectionChanged{located(QStringLiteral("a"))});
    auto target = controller.changeTarget(QStringLiteral("parent"));
    controller.detach(true, true, &scripted);
    // The same port is attached again, so comparing port pointers could not tell that the pending
    // select belongs to the earlier attachment. Its answer still has to be dropped.
    controller.attach(&scripted);
    scripted.selected.complete();
    runTask(std::move(target));
    EXPECT_FALSE(controller.draft());

    // A re-check whose answer comes after a new attach leaves the annotation stale and says nothing.
    runTask(controller.enable());
    scripted.send(PreviewSelectionChanged{located(QStringLiteral("a"))});
    controller.addAnnotation(PreviewAnnotationIntent::change, QStringLiteral("하나"));
    controller.detach(true, true, &scripted);
    controller.attach(&scripted);
    auto rechecking = controller.recheck();
    controller.detach(true, true, &scripted);
    // Counted after the detach, so a signal from the detach itself is left out and just the
    // released answer could raise the number.
    const int before = notes;
    scripted.resolved.complete();
    runTask(std::move(rechecking));
    EXPECT_TRUE(controller.annotations().first().stale);
    EXPECT_EQ(notes, before);
}

TEST_F(ControllerTest, FailuresNeverEscapeAndAttachClearsUnavailable)
{
    // The inspector reports the refused arming before enable resumes, so the mode never turns on.
    service.refuseSelectMode(true);
    runTask(controller.enable());
    EXPECT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectReset{}));

    // With no isolate in the service, a new inspector connects but has nothing to inspect; the
    // mode then carries the standard message for that cause.
    service.setIsolates({});
    auto fresh = std::make_unique<VmServicePreviewInspector>(QStringLiteral("/p"), service.uri(), time, time);
    VmServiceInspectorPort freshPort{*fresh};
    controller.attach(&freshPort);
    runTask(controller.enable());
    EXPECT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectUnavailable{messageOf(PreviewInspectorUnavailableCause::noIsolate),
                                                                              PreviewInspectorUnavailableCause::noIsolate}));

    ScriptedPort failing;
    failing.failConnect = true;
    failing.connected.complete();
    // Attaching replaces the Unavailable left by the previous port with Off, so the new one can be
    // enabled.
    controller.attach(&failing);
    EXPECT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectOff{}));
    // connect throws here. enable catches it and shows a fixed message, not the exception's "no
    // route".
    runTask(controller.enable());
    EXPECT_EQ(controller.mode(), PreviewInspectMode(PreviewInspectUnavailable{QStringLiteral("요소 선택에 연결하지 못했어요"),
                                                                              PreviewInspectorUnavailableCause::connectionFailed}));
    // `failing` ends with this scope while the fixture's controller lives on, so the controller
    // has to let go of it first.
    controller.detach();
    runTask(fresh->dispose());

    // Without any port attached, enable finishes quietly and leaves the mode Off.
    PreviewInspectController none;
    runTask(none.enable());
    EXPECT_EQ(none.mode(), PreviewInspectMode(PreviewInspectOff{}));
}

TEST_F(ControllerTest, NothingIsAnnouncedAfterDispose)
{
    turnOn();
    const int before = notes;
    controller.dispose();
    service.click(QStringLiteral("title"));
    // The inspector belongs to the fixture, not to the controller, so it can still be polled after
    // the dispose.
    tick();
    controller.hover(2);
    controller.cancelDraft();
    EXPECT_EQ(notes, before);
}

// The flag is read and cleared in one step: a reader who comes after request() still gets it, and
// a second take returns false.
TEST(PreviewInspectRequestsTest, TakeReturnsThePendingFlagOnce)
{
    PreviewInspectRequests requests;
    int seen = 0;
    QObject::connect(&requests, &PreviewInspectRequests::changed, [&] { ++seen; });
    EXPECT_FALSE(requests.take());
    requests.request();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(requests.take());
    EXPECT_FALSE(requests.take());
}

// The toggle reads `attached` through a controller that stays the same object, so an attach that
// said nothing left the button disabled for an app whose debug service had just come up.
TEST_F(ControllerTest, AnAttachIsReportedToReaders)
{
    // The fixture has already attached the port, so it is detached first; `before` is read
    // afterwards and the expected single signal is the attach's own.
    controller.detach(false, true);
    ASSERT_FALSE(controller.attached());
    const int before = notes;
    controller.attach(&port);
    EXPECT_TRUE(controller.attached());
    EXPECT_EQ(notes, before + 1);
}

#include "preview_inspect_controller_test.moc"
