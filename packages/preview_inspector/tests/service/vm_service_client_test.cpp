#include "preview_inspector/service/vm_service_client.h"

#include "preview_inspector/service/vm_service_errors.h"
#include "preview_inspector/tests/stand_in_fixture.h"

using varnel::testing::pumpUntil;
using varnel::Json;
using varnel::fromStd;
using varnel::toStd;
using varnel::testing::runTask;
using namespace varnel::preview_inspector;
using namespace varnel::preview_inspector::testing;

using VmServiceClientTest = StandInTest;

namespace {

// Rethrows the stored exception to sort it by type. Any other exception gives a fixed text that
// matches no expected message, so the test fails with a readable difference.
QString rpcMessage(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const VmServiceRpcError& rpc) {
        return rpc.message();
    } catch (...) {
        return QStringLiteral("not an RPC error");
    }
}

// Runs the task to its end and turns the outcome into text, so a failure can be compared in one
// line. A task that succeeds gives "no failure" and does not pass for an error.
template <class T>
QString failureOf(QCoro::Task<T> task)
{
    try {
        runTask(std::move(task));
    } catch (...) {
        return rpcMessage(std::current_exception());
    }
    return QStringLiteral("no failure");
}

} // namespace

// Three isolates give three outcomes: isolates/1 answers with its extensions, the collected
// isolates/2 throws a sentinel, and the unknown isolates/9 is an RPC error.
TEST_F(VmServiceClientTest, AsksTheServiceAndTellsErrorsFromSentinels)
{
    service.setIsolates({StandInIsolate::flutter(QStringLiteral("isolates/1"), QStringLiteral("main")),
                         StandInIsolate{.id = QStringLiteral("isolates/2"), .name = QStringLiteral("gone"), .collected = true}});
    runTask(client->open(service.uri()));
    EXPECT_EQ(runTask(client->getVM()), (QList<VmIsolateRef>{{QStringLiteral("isolates/1"), QStringLiteral("main")},
                                                             {QStringLiteral("isolates/2"), QStringLiteral("gone")}}));
    EXPECT_TRUE(runTask(client->getIsolate(QStringLiteral("isolates/1"))).contains(ext(QStringLiteral("show"))));
    EXPECT_THROW(runTask(client->getIsolate(QStringLiteral("isolates/2"))), VmServiceSentinel);
    EXPECT_EQ(failureOf(client->getIsolate(QStringLiteral("isolates/9"))), QStringLiteral("Invalid params: isolateId"));

    runTask(client->streamListen(QStringLiteral("Isolate")));
    // Caught by hand because the code has to be read as well: 103 is the service's answer to a
    // stream that is already subscribed.
    try {
        runTask(client->streamListen(QStringLiteral("Isolate")));
        ADD_FAILURE() << "a second subscription was accepted";
    } catch (const VmServiceRpcError& error) {
        EXPECT_EQ(error.code(), 103);
    }
    // Compares the whole object, so an extra parameter added by the client would show.
    EXPECT_EQ(service.callsOf(QStringLiteral("getIsolate")).first().params, (Json{{"isolateId", "isolates/1"}}));
}

TEST_F(VmServiceClientTest, DeliversStreamEventsOfTheStreamsListenedTo)
{
    runTask(client->open(service.uri()));
    QList<VmServiceEvent> events;
    QObject::connect(client.get(), &VmServiceClient::eventReceived, [&](const VmServiceEvent& e) { events.append(e); });
    runTask(client->streamListen(QStringLiteral("Isolate")));
    // Sent first, on a stream nobody listens to. If it were let through, it would arrive before
    // the isolate event and the count below would be 2.
    service.sendExtensionEvent(QStringLiteral("Flutter.FrameworkInitialization"));
    service.sendIsolateEvent(QStringLiteral("ServiceExtensionAdded"), ext(QStringLiteral("show")));
    ASSERT_TRUE(pumpUntil([&] { return !events.isEmpty(); }));
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().streamId, QStringLiteral("Isolate"));
    EXPECT_EQ(events.first().kind, QStringLiteral("ServiceExtensionAdded"));
    EXPECT_EQ(events.first().extensionRPC, ext(QStringLiteral("show")));
}

TEST_F(VmServiceClientTest, FailsEveryPendingRequestWhenTheSocketCloses)
{
    runTask(client->open(service.uri()));
    int done = 0;
    QObject::connect(client.get(), &VmServiceClient::done, [&] { ++done; });
    service.holdMethod(QStringLiteral("getVM"));
    auto first = client->getVM();
    auto second = client->request(QStringLiteral("getVM"));
    ASSERT_TRUE(pumpUntil([&] { return service.calls(QStringLiteral("getVM")) == 2; }));
    service.closeConnections();
    EXPECT_EQ(failureOf(std::move(first)), QStringLiteral("Service connection disposed"));
    EXPECT_EQ(failureOf(std::move(second)), QStringLiteral("Service connection disposed"));
    EXPECT_EQ(done, 1);
    // A request made after the close fails with the same message and does not wait for an answer
    // that cannot come.
    EXPECT_EQ(failureOf(client->getVM()), QStringLiteral("Service connection disposed"));
}

// Calling dispose() twice still signals the end once, and the request left waiting fails as it
// does when the socket closes.
TEST_F(VmServiceClientTest, DisposeFailsPendingRequestsAndEndsOnce)
{
    runTask(client->open(service.uri()));
    int done = 0;
    QObject::connect(client.get(), &VmServiceClient::done, [&] { ++done; });
    service.holdMethod(QStringLiteral("getVM"));
    auto pending = client->getVM();
    client->dispose();
    client->dispose();
    EXPECT_EQ(failureOf(std::move(pending)), QStringLiteral("Service connection disposed"));
    EXPECT_EQ(done, 1);
    // A disposed client cannot be opened again; that is a misuse of its state, not an RPC error.
    EXPECT_THROW(runTask(client->open(service.uri())), varnel::StateError);
}

TEST_F(VmServiceClientTest, RefusesAnAnswerLargerThan16MiBAsAnRpcError)
{
    runTask(client->open(service.uri()));
    // The quotes make this one valid JSON string, so it is refused for its size, 1 MiB over the
    // limit, and not for its form.
    const QByteArray huge = '"' + QByteArray(17 * 1024 * 1024, 'x') + '"';
    service.setRawResult(ext(QStringLiteral("getRootWidgetSummaryTree")), huge);
    const QString failure = failureOf(client->callServiceExtension(ext(QStringLiteral("getRootWidgetSummaryTree")),
                                                                  QStringLiteral("isolates/1"), {}));
    // The text would be "not an RPC error" if the refusal came as another exception or as a lost
    // connection.
    EXPECT_TRUE(failure.contains(QStringLiteral("larger than"))) << failure.toStdString();
    // The connection stays usable.
    EXPECT_EQ(runTask(client->getVM()).size(), 1);
    // A frame that is not an object answers nothing and breaks nothing.
    service.sendRawFrame(QStringLiteral("[1,2,3]"));
    EXPECT_EQ(runTask(client->getVM()).size(), 1);
}

// Nothing is expected to listen on port 1. Failing to connect is a StateError, since no request
// has been sent that could have an RPC error.
TEST_F(VmServiceClientTest, CannotOpenAnAddressWhereNothingListens)
{
    QUrl address = service.uri();
    address.setPort(1);
    EXPECT_THROW(runTask(client->open(address)), varnel::StateError);
}
