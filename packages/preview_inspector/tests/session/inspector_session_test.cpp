#include "preview_inspector/session/inspector_session.h"

#include "preview_inspector/service/vm_service_errors.h"
#include "preview_inspector/tests/stand_in_fixture.h"

using varnel::Json;
using varnel::fromStd;
using varnel::toStd;
using varnel::testing::runTask;
using namespace varnel::preview_inspector;
using namespace varnel::preview_inspector::testing;

using InspectorSessionTest = StandInTest;

namespace {

// Awaits the call and records a VmServiceTimeout in the flag; any other exception still passes on
// to whoever runs the task. The flag is written through a pointer, so it has to outlive the task.
QCoro::Task<void> noteTimeout(QCoro::Task<bool> call, bool* failed)
{
    try {
        co_await std::move(call);
    } catch (const VmServiceTimeout&) {
        *failed = true;
    }
}

} // namespace

TEST_F(InspectorSessionTest, SendsEachOperationWithItsParameters)
{
    auto session = openSession();
    runTask(session->setSelection(service.idOf(QStringLiteral("home"))));
    runTask(session->sizeOf(service.idOf(QStringLiteral("home"))));
    runTask(session->setSelectMode(true));
    runTask(session->disposeGroup());
    runTask(session->removeMarker());

    const Json selection = service.callsOf(ext(QStringLiteral("setSelectionById"))).first().params;
    EXPECT_EQ(selection, (Json{{"isolateId", "isolates/1"}, {"arg", toStd(service.idOf(QStringLiteral("home")))},
                               {"objectGroup", "varnel-preview-0123456789abcdef"}}));
    // The same group goes out as "groupName" here but as "objectGroup" with the selection, and the
    // depth travels as the text "0", not as a number.
    const Json layout = service.callsOf(ext(QStringLiteral("getLayoutExplorerNode"))).first().params;
    EXPECT_EQ(layout["subtreeDepth"], "0");
    EXPECT_EQ(layout["groupName"], "varnel-preview-0123456789abcdef");
    EXPECT_EQ(service.callsOf(ext(QStringLiteral("show"))).first().params["enabled"], "true");
    // This call was sent by openSession, which passes the project root and the marker together,
    // hence arg0 and arg1.
    EXPECT_EQ(service.callsOf(ext(QStringLiteral("addPubRootDirectories"))).first().params,
              (Json{{"isolateId", "isolates/1"}, {"arg0", "file:///p/"}, {"arg1", "file:///__varnel_preview_inspector__/fedcba9876543210/"}}));
    EXPECT_EQ(service.callsOf(ext(QStringLiteral("removePubRootDirectories"))).first().params["arg0"],
              "file:///__varnel_preview_inspector__/fedcba9876543210/");
    EXPECT_EQ(service.pubRoots(), QList<QString>{QStringLiteral("/p/")});
}

TEST_F(InspectorSessionTest, DecodesJsonTextResultsAndKeepsOtherText)
{
    auto session = openSession();
    const QString tree = ext(QStringLiteral("getRootWidgetSummaryTree"));
    // The answer is a JSON string whose content is JSON again, so it has to be decoded twice
    // before the child "y" can be found.
    service.setRawResult(tree, R"("{\"valueId\":\"x\",\"children\":[{\"valueId\":\"y\"}]}")");
    const auto node = runTask(session->summaryTree());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->children.first().valueId, QStringLiteral("y"));

    // Text that does not parse comes back from call unchanged as a string, while summaryTree,
    // which needs an object, gives no node instead of raising.
    service.setRawResult(tree, R"("{not json")");
    EXPECT_EQ(runTask(session->call(QStringLiteral("getRootWidgetSummaryTree"))), Json("{not json"));
    EXPECT_FALSE(runTask(session->summaryTree()));
    // "show" answers without "result": the whole map is the answer.
    EXPECT_EQ(runTask(session->call(QStringLiteral("show")))["method"], "ext.flutter.inspector.show");
    EXPECT_EQ(runTask(session->selectModeEnabled()), false);
    EXPECT_TRUE(runTask(session->setSelectMode(true)));
    EXPECT_EQ(runTask(session->selectModeEnabled()), true);
    // The same request now returns false: the result tells whether the mode was really switched
    // on, not merely that the call was answered.
    service.refuseSelectMode(true);
    EXPECT_FALSE(runTask(session->setSelectMode(true)));
}

TEST_F(InspectorSessionTest, ReadsTextAndSizeAnswers)
{
    auto session = openSession();
    const QString properties = ext(QStringLiteral("getProperties"));
    const QString layout = ext(QStringLiteral("getLayoutExplorerNode"));
    const QString id = service.idOf(QStringLiteral("title"));
    EXPECT_EQ(runTask(session->textData(id)), QStringLiteral("Hello"));
    EXPECT_EQ(runTask(session->sizeOf(id)), (PreviewBounds{100, 20}));
    EXPECT_EQ(runTask(session->textData(service.idOf(QStringLiteral("home")))), std::nullopt);

    // Only an entry named "data" inside a list counts. Its value wins over its description, so the
    // first case gives "v" and not "d". Without a value the description is used with its enclosing
    // quotes removed; a lone quote is no pair and stays. An entry with neither is passed over for
    // the next one, which gives "quoted".
    struct TextCase {
        const char* answer;
        std::optional<const char*> text;
    } texts[] = {
        {R"([{"name":"data","value":"v","description":"\"d\""}])", "v"},
        {R"([{"name":"data"},{"name":"data","description":"\"quoted\""}])", "quoted"},
        {R"([{"name":"data","description":"\""}])", "\""},
        {R"([{"name":"data","description":"plain"}])", "plain"},
        {R"({"name":"data","value":"v"})", std::nullopt},
        {R"([{"name":"style","value":"v"}])", std::nullopt},
    };
    for (const TextCase& c : texts) {
        service.setRawResult(properties, c.answer);
        const auto got = runTask(session->textData(id));
        if (c.text)
            EXPECT_EQ(got, QString::fromUtf8(*c.text)) << c.answer;
        else
            EXPECT_FALSE(got) << c.answer;
    }

    // Width and height may each be a number or numeric text, so 3 and "4.5" give 3 by 4.5. An
    // infinite side, a trailing unit, a missing side or a size that is not an object gives no size
    // at all, never a partial one.
    struct SizeCase {
        const char* answer;
        std::optional<PreviewBounds> size;
    } sizes[] = {
        {R"({"size":{"width":3,"height":"4.5"}})", PreviewBounds{3, 4.5}},
        {R"({"size":{"width":"Infinity","height":"4"}})", std::nullopt},
        {R"({"size":{"width":"12px","height":4}})", std::nullopt},
        {R"({"size":{"width":3}})", std::nullopt},
        {R"({"size":[3,4]})", std::nullopt},
        {R"([])", std::nullopt},
    };
    for (const SizeCase& c : sizes) {
        service.setRawResult(layout, c.answer);
        EXPECT_EQ(runTask(session->sizeOf(id)), c.size) << c.answer;
    }
}

// The check has three answers: true while the marker root is still listed, false once a restart
// has dropped it, and nullopt when the app's answer cannot settle the question.
TEST_F(InspectorSessionTest, TellsTheGenerationByTheMarker)
{
    auto session = openSession();
    // Moving the clock first shows that the check resets the age: without the reset, three seconds
    // would be reported below instead of zero.
    time.advance(std::chrono::seconds(3));
    EXPECT_EQ(runTask(session->isSameGeneration()), true);
    EXPECT_EQ(session->sinceGenerationCheck(), std::chrono::microseconds(0));
    service.restart();
    EXPECT_EQ(runTask(session->isSameGeneration()), false);
    // A malformed answer, like the failed call after it, must not read as false, or a passing
    // error would look like a restart.
    service.setRawResult(ext(QStringLiteral("getPubRootDirectories")), R"({"roots":[]})");
    EXPECT_EQ(runTask(session->isSameGeneration()), std::nullopt);
    service.failMethod(ext(QStringLiteral("getPubRootDirectories")));
    EXPECT_EQ(runTask(session->isSameGeneration()), std::nullopt);

    // This session's extension set lacks getPubRootDirectories, so it answers nullopt without
    // asking. The count stays at 4, one for each check made above.
    InspectorSession without({ext(QStringLiteral("show"))}, session->objectGroup(), session->isolateId(), session->markerUri(), client, time, time);
    EXPECT_EQ(runTask(without.isSameGeneration()), std::nullopt);
    EXPECT_EQ(service.calls(ext(QStringLiteral("getPubRootDirectories"))), 4);
}

// Unlike a failed method, which gives nullopt, a connection lost during the check reaches the
// caller as an exception.
TEST_F(InspectorSessionTest, ALostConnectionIsRaisedByTheGenerationCheck)
{
    auto session = openSession();
    service.holdMethod(ext(QStringLiteral("getPubRootDirectories")));
    auto check = session->isSameGeneration();
    // The connection may be closed only once the service has received the request; closing earlier
    // would not test a call in flight.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return service.calls(ext(QStringLiteral("getPubRootDirectories"))) == 1; }));
    service.closeConnections();
    try {
        runTask(std::move(check));
        ADD_FAILURE() << "the lost connection was not raised";
    } catch (...) {
        EXPECT_TRUE(InspectorSession::isConnectionLost(std::current_exception()));
    }
}

TEST_F(InspectorSessionTest, ACallWithoutAnswerFailsAfterFiveSeconds)
{
    auto session = openSession();
    service.holdMethod(ext(QStringLiteral("isWidgetTreeReady")));
    bool failed = false;
    auto call = noteTimeout(session->isWidgetTreeReady(), &failed);
    // The service must have the call before the clock moves, so that the advances below count
    // against a wait that has already begun.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return service.calls(ext(QStringLiteral("isWidgetTreeReady"))) == 1; }));
    // The limit is exact: nothing fails at 4999 ms, and one more millisecond makes the full 5000.
    time.advance(std::chrono::milliseconds(4999));
    EXPECT_FALSE(failed);
    time.advance(std::chrono::milliseconds(1));
    // Finishing the task lets the timeout reach noteTimeout's handler before the flag is read.
    runTask(std::move(call));
    EXPECT_TRUE(failed);
}

TEST(InspectorSessionMemory, KeepsTheNewest4096Ids)
{
    varnel::testing::FakeTime time;
    // An empty extension set and a null client are enough, since the id memory never calls the
    // app.
    InspectorSession session({}, QStringLiteral("g"), QStringLiteral("i"), QStringLiteral("file:///m/"), nullptr, time, time);
    for (int i = 0; i < 4096; ++i)
        session.remember(QString::number(i), QStringLiteral("W"), std::nullopt);
    // Remembering a known id replaces its details and moves it to the newest end without adding an
    // entry. That leaves "1" as the oldest, so "4096" pushes out "1" rather than "0", and "2"
    // becomes the first.
    session.remember(QStringLiteral("0"), QStringLiteral("Again"), QStringLiteral("lib/a.dart:1:2"));
    EXPECT_EQ(session.issuedIds().last(), QStringLiteral("0"));
    session.remember(QStringLiteral("4096"), QStringLiteral("W"), std::nullopt);
    EXPECT_EQ(session.issuedCount(), 4096);
    EXPECT_FALSE(session.isIssued(QStringLiteral("1")));
    EXPECT_TRUE(session.isIssued(QStringLiteral("0")));
    EXPECT_TRUE(session.isIssued(QStringLiteral("4096")));
    EXPECT_EQ(session.issued(QStringLiteral("0"))->widgetType, QStringLiteral("Again"));
    EXPECT_EQ(session.issued(QStringLiteral("0"))->sourceKey, QStringLiteral("lib/a.dart:1:2"));
    EXPECT_EQ(session.issuedIds().first(), QStringLiteral("2"));
}
