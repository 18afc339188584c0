#include "preview_inspector/inspector/vm_service_preview_inspector.h"

#include "base/failures.h"
#include "preview_inspector/tests/stand_in_fixture.h"

#include <QRegularExpression>

using varnel::testing::pumpUntil;
using varnel::Json;
using varnel::fromStd;
using varnel::toStd;
using varnel::testing::runTask;
using namespace varnel::preview_inspector;
using namespace varnel::preview_inspector::testing;
using namespace std::chrono_literals;

namespace {

// Typed as the status itself, not as the ready alternative, so it compares directly with what
// connect() returns.
const PreviewInspectorStatus kReady = PreviewInspectorReady{};
// The request a poll sends. Arming does not send it, so the count of its calls tells how many
// polls have run.
const QString kSummary = ext(QStringLiteral("getSelectedSummaryWidget"));

// Builds the event from UTF-8 text, since the expected messages are Korean.
PreviewInspectorEvent disconnected(const char* message)
{
    return PreviewInspectorDisconnected{QString::fromUtf8(message)};
}

PreviewInspectorEvent reset(PreviewSelectModeResetReason reason)
{
    return PreviewSelectModeReset{reason};
}

// Lets a test watch a running task without blocking on it. The result is stored before the flag is
// raised, so once `*done` holds, `*out` can be read; both must outlive the task.
QCoro::Task<void> noteResult(QCoro::Task<std::optional<PreviewSelection>> work, bool* done, std::optional<PreviewSelection>* out)
{
    *out = co_await std::move(work);
    *done = true;
}

class InspectorTest : public StandInTest {
protected:
    InspectorTest()
    {
        QObject::connect(inspector.get(), &VmServicePreviewInspector::event, [this](const PreviewInspectorEvent& e) { events.append(e); });
    }

    void ready() { ASSERT_EQ(runTask(inspector->connect()), kReady); }
    void arm()
    {
        runTask(inspector->setSelectMode(true));
        ASSERT_TRUE(service.selectMode());
    }
    // Ticks of the poll timer, each with the poll it starts run to its end.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // One period at a time: a single long step would not leave each poll room to finish
            // before the next one is due.
            time.advance(250ms);
            ASSERT_TRUE(pumpUntil([&] { return inspector->isIdle(); }));
        }
    }
    // Moves the fake clock on in small steps while the loop runs, until `done` holds: for waits
    // that begin only once an answer from the stand-in has been read.
    bool driveUntil(const std::function<bool()>& done)
    {
        return pumpUntil([&] {
            // Looks before moving the clock, so a condition that already holds costs no fake time.
            if (done())
                return true;
            time.advance(10ms);
            return done();
        });
    }
    // Gives an empty selection when the event is of another kind, so a comparison fails plainly
    // where a null pointer would be read. The index must exist in `events`.
    PreviewSelection pickedSelection(int at = 0)
    {
        const auto* changed = std::get_if<PreviewSelectionChanged>(&events.at(at));
        return changed ? changed->selection : PreviewSelection{};
    }

    // The same fake clock fills both of the last arguments, so one advance() moves everything the
    // inspector measures with them.
    std::unique_ptr<VmServicePreviewInspector> inspector =
        std::make_unique<VmServicePreviewInspector>(QStringLiteral("/p"), service.uri(), time, time);
    QList<PreviewInspectorEvent> events;
};

} // namespace

TEST_F(InspectorTest, ConcurrentConnectsShareOneAttempt)
{
    auto first = inspector->connect();
    auto second = inspector->connect();
    EXPECT_EQ(runTask(std::move(first)), kReady);
    EXPECT_EQ(runTask(std::move(second)), kReady);
    EXPECT_EQ(runTask(inspector->connect()), kReady);
    EXPECT_EQ(service.connectionsEver(), 1);
    EXPECT_EQ(service.calls(QStringLiteral("getVM")), 1);

    // Attached: the project root and a marker of its own among the pub roots, both streams listened.
    const QList<QString> roots = service.pubRoots();
    ASSERT_EQ(roots.size(), 2);
    // The root given as /p is registered with a closing slash.
    EXPECT_EQ(roots.first(), QStringLiteral("/p/"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^/__varnel_preview_inspector__/[0-9a-f]{16}/$")).match(roots.last()).hasMatch());
    const auto listens = service.callsOf(QStringLiteral("streamListen"));
    ASSERT_EQ(listens.size(), 2);
    EXPECT_EQ(listens[0].params["streamId"], "Extension");
    EXPECT_EQ(listens[1].params["streamId"], "Isolate");
    // Arming is what sends getSelectedWidget, and its objectGroup parameter is where the group
    // name of this session can be read.
    runTask(inspector->setSelectMode(true));
    const QString group = fromStd(service.callsOf(ext(QStringLiteral("getSelectedWidget"))).first().params["objectGroup"].get<std::string>());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^varnel-preview-[0-9a-f]{16}$")).match(group).hasMatch()) << group.toStdString();
}

// Disposing leaves select mode, frees the object group and takes back the marker root, but the
// project root stays registered.
TEST_F(InspectorTest, DisposesOnceWithCleanUpInTheApp)
{
    ready();
    arm();
    runTask(inspector->dispose());
    EXPECT_FALSE(service.selectMode());
    EXPECT_EQ(service.calls(ext(QStringLiteral("disposeGroup"))), 1);
    EXPECT_EQ(service.pubRoots(), QList<QString>{QStringLiteral("/p/")});
    EXPECT_TRUE(pumpUntil([&] { return service.connections() == 0; }));

    // A second dispose() ends quietly and sends nothing: the disposeGroup count stays at 1.
    runTask(inspector->dispose());
    EXPECT_EQ(service.calls(ext(QStringLiteral("disposeGroup"))), 1);
    EXPECT_EQ(runTask(inspector->connect()), PreviewInspectorStatus(PreviewInspectorUnavailable::of(PreviewInspectorUnavailableCause::disposed)));
    EXPECT_EQ(service.connectionsEver(), 1);
    // Two seconds of fake time: neither leaving select mode nor closing the socket through
    // dispose() counts as an event to report.
    tick(8);
    EXPECT_TRUE(events.isEmpty());
}

// Disposal is final even for an inspector that was never connected: connect() answers from its own
// state and opens no socket.
TEST_F(InspectorTest, ConnectAfterDisposeTouchesNoNetwork)
{
    runTask(inspector->dispose());
    const auto status = runTask(inspector->connect());
    EXPECT_EQ(toString(status), QStringLiteral("PreviewInspectorUnavailable(disposed: 이미 해제된 인스펙터입니다.)"));
    EXPECT_EQ(service.connectionsEver(), 0);
}

// None of the three clean-up calls is answered, so dispose() can end only by giving up on each in
// turn, after three seconds in all.
TEST_F(InspectorTest, CleanUpStepsEndAfterOneSecondEach)
{
    ready();
    arm();
    service.holdMethod(ext(QStringLiteral("show")));
    service.holdMethod(ext(QStringLiteral("disposeGroup")));
    service.holdMethod(ext(QStringLiteral("removePubRootDirectories")));
    bool done = false;
    // The task and the flag are passed as parameters because they are kept in the coroutine's
    // frame. Captures would live in the lambda object, which is gone at the end of this statement
    // while the coroutine still runs.
    auto disposing = [](QCoro::Task<void> work, bool* flag) -> QCoro::Task<void> {
        co_await std::move(work);
        *flag = true;
    }(inspector->dispose(), &done);
    for (const char* step : {"show", "disposeGroup", "removePubRootDirectories"}) {
        // The step must have been called before its second is spent, since the wait for a step
        // starts with that step.
        ASSERT_TRUE(pumpUntil([&] { return service.calls(ext(QString::fromUtf8(step))) >= 1 && !done; })) << step;
        EXPECT_FALSE(done);
        time.advance(1s);
    }
    runTask(std::move(disposing));
    EXPECT_TRUE(done);
}

TEST_F(InspectorTest, TellsWhyItCannotAttach)
{
    using Cause = PreviewInspectorUnavailableCause;
    // Offers `show` but none of the inspector's other extensions, which is not enough to attach.
    StandInIsolate bare{.id = QStringLiteral("isolates/7"), .name = QStringLiteral("main"), .extensions = {ext(QStringLiteral("show"))}};
    StandInIsolate untracked = StandInIsolate::flutter(QStringLiteral("isolates/2"), QStringLiteral("worker"));
    untracked.creationTracked = false;
    StandInIsolate gone{.id = QStringLiteral("isolates/3"), .name = QStringLiteral("main.gone"), .collected = true};
    // In the third case the collected isolate is passed over and the untracked one decides the
    // outcome: isolates/4 would do, but is not used.
    struct Case {
        QList<StandInIsolate> isolates;
        Cause cause;
    } cases[] = {
        {{}, Cause::noIsolate},
        {{bare}, Cause::noInspector},
        {{gone, untracked, StandInIsolate::flutter(QStringLiteral("isolates/4"), QStringLiteral("ui"))}, Cause::widgetCreationNotTracked},
    };
    for (const Case& c : cases) {
        service.setIsolates(c.isolates);
        // A fresh inspector for each case, so no earlier attempt is shared. The fixture's own one
        // stays unconnected, which lets the connection count fall to 0.
        VmServicePreviewInspector attempt(QStringLiteral("/p"), service.uri(), time, time);
        EXPECT_EQ(runTask(attempt.connect()), PreviewInspectorStatus(PreviewInspectorUnavailable::of(c.cause))) << toString(c.cause).toStdString();
        // The connection of a failed attach is closed.
        EXPECT_TRUE(pumpUntil([&] { return service.connections() == 0; }));
    }

    QUrl nowhere = service.uri();
    // Nothing is expected to listen on port 1, so the attempt fails at the socket, before any
    // isolate is asked for.
    nowhere.setPort(1);
    VmServicePreviewInspector unreachable(QStringLiteral("/p"), nowhere, time, time);
    EXPECT_EQ(runTask(unreachable.connect()), PreviewInspectorStatus(PreviewInspectorUnavailable::of(Cause::connectionFailed)));
}

// The usable isolate is listed second. In list order the untracked worker would come first and end
// the attach with widgetCreationNotTracked; the single getIsolate call shows that it was not even
// asked.
TEST_F(InspectorTest, TriesIsolatesNamedMainFirst)
{
    StandInIsolate untracked = StandInIsolate::flutter(QStringLiteral("isolates/2"), QStringLiteral("worker"));
    untracked.creationTracked = false;
    service.setIsolates({untracked, StandInIsolate::flutter(QStringLiteral("isolates/5"), QStringLiteral("main.dart:main()"))});
    ready();
    EXPECT_EQ(service.callsOf(QStringLiteral("getIsolate")).first().params["isolateId"], "isolates/5");
    EXPECT_EQ(service.calls(QStringLiteral("getIsolate")), 1);
}

TEST_F(InspectorTest, ReportsPicksOfProjectAndOtherWidgets)
{
    ready();
    arm();
    // The RichText picked here is not the project's own, so the selection names HomePage, the
    // project widget it stands under, and keeps RichText as what was replaced.
    service.click(QStringLiteral("rich"));
    tick();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(pickedSelection().toString(), QStringLiteral("PreviewSelection(HomePage @ lib/home.dart:5:3 (← RichText), path 2)"));
    // The same widget is still selected, and an unchanged selection is not reported again.
    tick();
    EXPECT_EQ(events.size(), 1);
    service.click(QStringLiteral("title"));
    tick();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(pickedSelection(1).text, QStringLiteral("Hello"));

    // A widget outside the project, with no summary widget, is reported bare on every fourth poll.
    service.setSelected(std::nullopt, QStringLiteral("material"));
    // Three ticks have passed since arming, so this is the fourth poll and one tick is enough.
    tick();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events.last(), PreviewInspectorEvent(PreviewSelectionChanged{PreviewSelection{
                                 .valueId = service.idOf(QStringLiteral("material")), .widgetType = QStringLiteral("MaterialApp")}}));
    // Takes in the eighth poll, which finds the same outside widget again and stays silent.
    tick(4);
    EXPECT_EQ(events.size(), 3);
}

// Seven failures are borne, and one good poll sets the count back to zero. Here 14 of the first 15
// polls fail without an event, because no eight of them are in a row.
TEST_F(InspectorTest, TheEighthFailedPollInARowDisconnects)
{
    ready();
    arm();
    service.failMethod(kSummary);
    tick(7);
    service.clearFailures();
    tick();
    service.failMethod(kSummary);
    tick(7);
    EXPECT_TRUE(events.isEmpty());
    tick();
    EXPECT_EQ(events, QList<PreviewInspectorEvent>{disconnected("앱이 응답하지 않습니다.")});
    // After the disconnect the polling stops, so the count must not grow over the next four
    // periods.
    const int polls = service.calls(kSummary);
    tick(4);
    EXPECT_EQ(service.calls(kSummary), polls);
}

TEST_F(InspectorTest, ARestartWhileArmedResetsSelectModeOnce)
{
    ready();
    arm();
    service.restart();
    // Four periods are enough for polling alone to find the restart, with no event from the
    // framework.
    tick(4);
    EXPECT_EQ(events, QList<PreviewInspectorEvent>{reset(PreviewSelectModeResetReason::appRestarted)});
    const int polls = service.calls(kSummary);
    // The reset has also ended the polling: no more requests go out, and the event is not
    // repeated.
    tick(8);
    EXPECT_EQ(service.calls(kSummary), polls);
    EXPECT_EQ(events.size(), 1);
}

// With select mode off nobody needs to be told of a restart. The lost session shows up at the next
// use, which registers the roots a second time under a new marker.
TEST_F(InspectorTest, ARestartWhileNotArmedIsSilentAndTheNextUseAttachesAfresh)
{
    ready();
    const QString firstMarker = service.pubRoots().last();
    service.restart();
    tick(8);
    arm();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(service.calls(ext(QStringLiteral("addPubRootDirectories"))), 2);
    EXPECT_NE(service.pubRoots().last(), firstMarker);
    EXPECT_TRUE(service.pubRoots().last().startsWith(QStringLiteral("/__varnel_preview_inspector__/")));
}

// The app's own exit is found by polling within four periods, reported once, and ends the polling
// as a restart does.
TEST_F(InspectorTest, LeavingSelectModeInTheAppIsReported)
{
    ready();
    arm();
    service.leaveSelectModeInApp();
    tick(4);
    EXPECT_EQ(events, QList<PreviewInspectorEvent>{reset(PreviewSelectModeResetReason::exitedInApp)});
    const int polls = service.calls(kSummary);
    tick(4);
    EXPECT_EQ(service.calls(kSummary), polls);
}

// The clock is never advanced here, so a poll cannot be what finds the change; the stream event
// alone must set off the check.
TEST_F(InspectorTest, FrameworkEventsCheckHealthAtOnce)
{
    ready();
    arm();
    service.leaveSelectModeInApp();
    service.sendExtensionEvent(QStringLiteral("Flutter.ServiceExtensionStateChanged"));
    ASSERT_TRUE(pumpUntil([&] { return !events.isEmpty(); }));
    EXPECT_EQ(events, QList<PreviewInspectorEvent>{reset(PreviewSelectModeResetReason::exitedInApp)});

    // A reset does not use up the inspector: it can be armed again at once, and the next change is
    // reported as a second event.
    arm();
    service.restart();
    service.sendIsolateEvent(QStringLiteral("ServiceExtensionAdded"), ext(QStringLiteral("show")));
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events.last(), reset(PreviewSelectModeResetReason::appRestarted));
}

TEST_F(InspectorTest, ABurstOfHighlightsSelectsOnlyTheLast)
{
    ready();
    arm();
    // Highlighting works only with ids this session has given out. The path of this pick supplies
    // three: app, home and greeting.
    service.click(QStringLiteral("greeting"));
    tick();
    ASSERT_EQ(pickedSelection().path.size(), 3);
    // All three are started before any is waited for. The later calls replace the earlier ones,
    // whose tasks still end normally without sending anything.
    auto a = inspector->highlight(service.idOf(QStringLiteral("app")));
    auto b = inspector->highlight(service.idOf(QStringLiteral("home")));
    auto c = inspector->highlight(service.idOf(QStringLiteral("greeting")));
    runTask(std::move(a));
    runTask(std::move(b));
    runTask(std::move(c));
    const auto selections = service.callsOf(ext(QStringLiteral("setSelectionById")));
    ASSERT_EQ(selections.size(), 1);
    EXPECT_EQ(selections.first().params["arg"], toStd(service.idOf(QStringLiteral("greeting"))));
    // An id this session never handed out is not sent.
    runTask(inspector->highlight(service.idOf(QStringLiteral("title"))));
    EXPECT_EQ(service.calls(ext(QStringLiteral("setSelectionById"))), 1);
    // The highlighted widget is not reported back as a pick.
    tick();
    EXPECT_EQ(events.size(), 1);
}

TEST_F(InspectorTest, IdsFromBeforeARestartDoNothing)
{
    ready();
    arm();
    service.click(QStringLiteral("greeting"));
    tick();
    const QString old = service.idOf(QStringLiteral("home"));
    const auto selected = runTask(inspector->select(old));
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->widgetType, QStringLiteral("HomePage"));
    // Disarmed before the restart, so that the restart itself brings no reset event.
    runTask(inspector->setSelectMode(false));

    service.restart();
    // Clears the record of the select() above, so the counts below start from 0.
    service.forgetCalls();
    time.advance(2s);
    runTask(inspector->highlight(old));
    EXPECT_EQ(service.calls(ext(QStringLiteral("setSelectionById"))), 0);
    EXPECT_EQ(runTask(inspector->select(old)), std::nullopt);
    EXPECT_EQ(service.calls(ext(QStringLiteral("setSelectionById"))), 0);
    // The one event is the first pick; stale ids are dropped without a report.
    EXPECT_TRUE(events.size() == 1);
}

TEST_F(InspectorTest, ResolveFindsAWidgetAgainOnceTheRestartedTreeIsReady)
{
    ready();
    arm();
    service.click(QStringLiteral("greeting"));
    tick();
    // Taken before the restart, because a query holds the type, place and path types but no id,
    // and so outlives the session.
    const auto query = PreviewResolveQuery::fromSelection(pickedSelection());
    ASSERT_TRUE(query);
    service.restart();
    service.setTreeReady(false);
    // Hides the fixture's ready() from here on, so connecting has to come first.
    const QString ready = ext(QStringLiteral("isWidgetTreeReady"));
    bool done = false;
    std::optional<PreviewSelection> found;
    auto resolving = noteResult(inspector->resolve(*query), &done, &found);
    // Three questions without an end show that resolve() keeps asking while the tree is not ready.
    ASSERT_TRUE(driveUntil([&] { return service.calls(ready) >= 3; }));
    EXPECT_FALSE(done);
    service.setTreeReady(true);
    ASSERT_TRUE(driveUntil([&] { return done; }));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->valueId, service.idOf(QStringLiteral("greeting")));
    // The widget is the same but its id is new, as ids do not carry over a restart.
    EXPECT_NE(found->valueId, pickedSelection().valueId);
    EXPECT_EQ(found->location, query->location);
    EXPECT_EQ(PreviewResolveQuery::fromSelection(*found), query);
}

// The tree never becomes ready, so the search ends with no selection. Thirty attempts over at
// least 3 s come to about 100 ms each.
TEST_F(InspectorTest, ResolveGivesUpAfterThirtyAttempts)
{
    ready();
    service.setTreeReady(false);
    const QString ready = ext(QStringLiteral("isWidgetTreeReady"));
    bool done = false;
    std::optional<PreviewSelection> found;
    const auto start = time.now();
    auto resolving = noteResult(inspector->resolve({QStringLiteral("Greeting"), {QStringLiteral("lib/home.dart"), 12, 7}, {}}), &done, &found);
    ASSERT_TRUE(driveUntil([&] { return done; }));
    EXPECT_FALSE(found);
    EXPECT_EQ(service.calls(ready), 30);
    EXPECT_GE(time.now() - start, std::chrono::microseconds(3s));
}

TEST_F(InspectorTest, AClosedSocketIsReportedAndALostPollIsNoFailure)
{
    ready();
    arm();
    // Keeps the poll unanswered, so that it is still in flight when the socket closes.
    service.holdMethod(kSummary);
    time.advance(250ms);
    ASSERT_TRUE(pumpUntil([&] { return service.calls(kSummary) == 1; }));
    service.closeConnections();
    // Waits for the report and for the cut-off poll to end; otherwise a late failure of that poll
    // could slip past the check.
    ASSERT_TRUE(pumpUntil([&] { return !events.isEmpty() && inspector->isIdle(); }));
    EXPECT_EQ(events, QList<PreviewInspectorEvent>{disconnected("디버그 서비스 연결이 끊어졌습니다.")});
    tick(8);
    EXPECT_EQ(events.size(), 1);

    service.clearFailures();
    service.releaseHeld();
    // Unlike dispose(), a lost socket is not final: connect() opens a second one.
    ready();
    EXPECT_EQ(service.connectionsEver(), 2);
}

TEST_F(InspectorTest, ArmingThatFailsIsReported)
{
    // Arming before any connect() does not throw; the failure arrives as an event.
    runTask(inspector->setSelectMode(true));
    EXPECT_EQ(events, QList<PreviewInspectorEvent>{disconnected("디버그 서비스에 연결되어 있지 않습니다.")});
    ready();
    service.refuseSelectMode(true);
    runTask(inspector->setSelectMode(true));
    EXPECT_EQ(events.last(), reset(PreviewSelectModeResetReason::appRestarted));
    // A refused arming must not start the polling, so the summary is never asked for.
    tick(4);
    EXPECT_EQ(service.calls(kSummary), 0);
}

TEST_F(InspectorTest, PrintsItsTextForms)
{
    // The access code in the address is masked, so this form can go into a log.
    EXPECT_EQ(inspector->toString(), QStringLiteral("VmServicePreviewInspector(ws://127.0.0.1:%1/<token>/ws)").arg(service.uri().port()));
    EXPECT_EQ(toString(reset(PreviewSelectModeResetReason::exitedInApp)), QStringLiteral("PreviewSelectModeReset(exitedInApp)"));
    EXPECT_EQ(toString(disconnected("앱이 응답하지 않습니다.")), QStringLiteral("PreviewInspectorDisconnected(앱이 응답하지 않습니다.)"));
    EXPECT_EQ(toString(kReady), QStringLiteral("PreviewInspectorReady()"));
    EXPECT_EQ(toString(PreviewInspectorUnavailableCause::noInspector), QStringLiteral("PreviewInspectorUnavailableCause.noInspector"));
    EXPECT_EQ(toString(PreviewSelectModeResetReason::appRestarted), QStringLiteral("PreviewSelectModeResetReason.appRestarted"));
    EXPECT_EQ(messageOf(PreviewInspectorUnavailableCause::connectionFailed), QStringLiteral("디버그 서비스에 연결하지 못했습니다."));
    // A relative project root is refused by the constructor, before any connection is tried.
    EXPECT_THROW(VmServicePreviewInspector(QStringLiteral("relative/p"), service.uri(), time, time), varnel::InvalidArgumentError);
}
