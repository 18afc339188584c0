/*
 * Exercises the controller that loads a user's workspaces, switches between them, creates new ones
 * and keeps an offline copy in a preferences store. Tests script the fake service with injected
 * answers, run the controller's tasks, and then compare its state, its error text and the number
 * of requests sent. Tasks that must be interrupted are started without waiting, and the test waits
 * until the request has reached the fake before it changes the user, disposes the controller or
 * destroys it. Expected request counts include the list read by initialize(), so order matters in
 * every count.
 */
#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"

#include "core/testing/in_memory_preferences_store.h"
#include "core/usecase/json_file_preferences_store.h"
#include "customer_app/tests/data/customer_server_service_test_support.h"

#include <QTemporaryDir>

namespace varnel::customer_app::testing {
namespace {

using namespace std::chrono_literals;
using varnel::testing::pumpUntil;
using varnel::testing::runTask;
using Controller = CustomerIdeWorkspaceController;

// 64 characters, all lower-case hex digits, as the controller's constructor requires.
const QString kCacheScope = QStringLiteral("ab").repeated(32);
const QString kEndpoint = QStringLiteral("customerIdeWorkspace");

// The controller takes raw pointers to the service and the preferences. Both are declared before
// it, so they are still there when it is destroyed.
class CustomerIdeWorkspaceControllerTest : public CustomerServiceFixture {
protected:
    CustomerIdeWorkspaceControllerTest()
    {
        // The order matters: the first workspace is the one the fake reports as selected, and it
        // sits at index 0 of the list, which the helpers and tests edit by position.
        first = fake->putIdeWorkspace(userId, QStringLiteral("데모 작업 공간"));
        second = fake->putIdeWorkspace(userId, QStringLiteral("두 번째"));
        service = makeService();
        signIn(*service);
        controller = make(&preferences);
    }

    // Makes a further controller over the same service and scope, with a store of the caller's
    // choice; an empty user stands for the fixture's. The callbacks read the fixture's members on
    // each call, so later assignments take effect.
    std::unique_ptr<Controller> make(core::PreferencesStore* store, QString user = {})
    {
        return std::make_unique<Controller>([this] { return online; }, service.get(),
                                            [this] { return signedInAs ? signedInAs : service->authenticatedUserId(); }, kCacheScope,
                                            user.isEmpty() ? userId : user, store);
    }

    // The list the fake answers, with the given role for the first workspace.
    void nextListWithFirstAs(const char* role)
    {
        // Edits a copy of the fake's answer for a single request. The fake's own data keeps the
        // old role, so a list read without an injection shows it again.
        Json list = fake->ideCatalogOf(userId);
        list["workspaces"][0]["role"] = role;
        fake->injectNext(kEndpoint, QStringLiteral("listMine"), {.status = 200, .body = dumpJson(list)});
    }

    // The offline copy the controller would have written, for `user`.
    QString copyFor(const QString& user)
    {
        // Goes through the same type that reads the copy back, so the text has the valid format
        // and differs in its user alone.
        CustomerIdeWorkspaces list = CustomerIdeWorkspaces::fromJson(fake->ideCatalogOf(userId));
        list.userId = user;
        return list.encode();
    }

    // The request keys of all create calls that reached the fake, in the order of arrival.
    QStringList createKeys() const
    {
        QStringList keys;
        for (const fake_service::LoggedRequest& request : fake->requests())
            if (request.path == u"/customerIdeWorkspace/create")
                keys.append(fromStd(parseJson(request.body)["requestKey"].get<std::string>()));
        return keys;
    }

    QString first, second;
    bool online = true;
    // Empty means the user the service is signed in as; a value simulates that somebody else has
    // signed in meanwhile.
    std::optional<QString> signedInAs;
    core::testing::InMemoryPreferencesStore preferences;
    std::unique_ptr<CustomerServerService> service;
    std::unique_ptr<Controller> controller;
};

// The four scopes break the rule one way each: 63 digits, an upper-case letter among 64, a letter
// beyond f, and 65 digits.
TEST_F(CustomerIdeWorkspaceControllerTest, RefusesACacheScopeThatIsNotSixtyFourLowerCaseHexDigits)
{
    for (const QString& scope : {QStringLiteral("a").repeated(63), QStringLiteral("A") + QStringLiteral("a").repeated(63),
                                 QStringLiteral("g").repeated(64), QStringLiteral("a").repeated(65)}) {
        try {
            // The callbacks are empty because the check happens in the constructor; reaching the
            // next line means the scope was accepted.
            Controller({}, service.get(), {}, scope, userId, &preferences);
            ADD_FAILURE() << "made with " << scope.toStdString();
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), u"Invalid workspace cache scope");
        }
    }
    // Sixteen different digits taken four times make 64, so the valid form is tried with each hex
    // digit.
    EXPECT_NO_THROW(Controller({}, service.get(), {}, QStringLiteral("0123456789abcdef").repeated(4), userId, &preferences));
}

// Uses a store on disk in place of the one in memory, to show that the copy survives being
// written, closed over and read by another store.
TEST_F(CustomerIdeWorkspaceControllerTest, AnOnlineStartLoadsOnceAndWritesTheOfflineCopyARealFileReadsBack)
{
    QTemporaryDir folder;
    core::JsonFilePreferencesStore file(folder.filePath(QStringLiteral("preferences.json")));
    controller = make(&file);
    int changes = 0;
    QObject::connect(controller.get(), &Controller::changed, [&] { ++changes; });
    runTask(controller->initialize(false));
    // Repeating the call is harmless: the request count below stays at 1.
    runTask(controller->initialize(false));
    EXPECT_TRUE(controller->ready());
    EXPECT_FALSE(controller->offline());
    EXPECT_EQ(controller->selectedId(), first);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(fake->countRequests(kEndpoint, QStringLiteral("listMine")), 1);
    EXPECT_EQ(controller->cacheKey(), QStringLiteral("varnel.ide-workspaces.v1.") + kCacheScope);
    // A missing value becomes an empty text, which does not parse as JSON, so an unwritten copy
    // makes the test fail here.
    const Json stored = parseJson(file.getString(controller->cacheKey()).value_or(QString()).toUtf8());
    EXPECT_FALSE(stored.contains("createdWorkspaceId"));
    EXPECT_EQ(stored["schema"], 1);

    // A second store on the same path has nothing in memory from the first, so what it returns
    // comes from the file.
    core::JsonFilePreferencesStore reopened(folder.filePath(QStringLiteral("preferences.json")));
    online = false;
    // Made after `online` turned false, so this controller has the offline copy as its one source.
    auto later = make(&reopened);
    runTask(later->initialize(true));
    EXPECT_TRUE(later->ready());
    EXPECT_TRUE(later->offline());
    EXPECT_EQ(later->selectedId(), first);
    EXPECT_EQ(later->selected(), controller->selected());
    EXPECT_EQ(later->workspaces(), controller->workspaces());
    EXPECT_EQ(later->error(), std::nullopt);
    // The count has not moved since the online start, so the second controller asked the server
    // nothing.
    EXPECT_EQ(fake->countRequests(kEndpoint, QStringLiteral("listMine")), 1);
}

// The copy is bound by length and by owner. A copy that fails either check, or does not parse,
// leaves the controller without list and selection and with the same error text for each reason.
TEST_F(CustomerIdeWorkspaceControllerTest, AnOfflineCopyIsReadUpToItsLengthLimitAndOnlyForItsOwnUser)
{
    const QString own = copyFor(userId);
    struct Case {
        const char* name;
        std::optional<QString> stored;
        bool ready;
    };
    // JSON allows trailing blanks, so padding changes the length and not the content: own.size()
    // plus the difference gives exactly maxCacheLength, and one more blank goes over it.
    const QString atLimit = own + QString(Controller::maxCacheLength - own.size(), u' ');
    const Case cases[] = {
        {"exactly at the limit", atLimit, true},
        {"one past the limit", atLimit + u' ', false},
        {"missing", std::nullopt, false},
        {"another user's", copyFor(QStringLiteral("00000000-0000-4000-8000-000000000000")), false},
        {"not an object", QStringLiteral("[]"), false},
        {"not JSON", QStringLiteral("{"), false},
    };
    online = false;
    for (const Case& c : cases) {
        // Clears the copy of the case before; without this the missing case would find one.
        preferences.values.clear();
        // The key depends on the scope, which the fixture's controller and the fresh one share.
        if (c.stored)
            preferences.values.insert(controller->cacheKey(), *c.stored);
        auto fresh = make(&preferences);
        runTask(fresh->initialize(true));
        EXPECT_EQ(fresh->ready(), c.ready) << c.name;
        EXPECT_EQ(fresh->busy(), false) << c.name;
        EXPECT_EQ(fresh->error(), c.ready ? std::nullopt : std::optional<QString>(Controller::cacheOpenFailedText)) << c.name;
        if (!c.ready) {
            EXPECT_EQ(fresh->selectedId(), std::nullopt) << c.name;
            EXPECT_EQ(fresh->workspaces(), std::nullopt) << c.name;
        }
    }
}

// When a refresh shows another role, the earlier selection stays as it was and is marked as
// revoked. Either choosing it again or a list with the old role ends that.
TEST_F(CustomerIdeWorkspaceControllerTest, ARoleSeenChangedKeepsTheSelectionAsRevokedUntilTheRoleComesBack)
{
    runTask(controller->initialize(false));
    const std::optional<CustomerIdeWorkspace> chosen = controller->selected();
    nextListWithFirstAs("customer");
    runTask(controller->refresh());
    // Compared with the selection taken before the refresh, so the old role is kept and not
    // quietly replaced by the new one.
    EXPECT_EQ(controller->selected(), chosen);
    EXPECT_TRUE(controller->accessRevoked());
    // Choosing the selected workspace is allowed only while it is revoked.
    EXPECT_TRUE(runTask(controller->selectWorkspace(first)));
    EXPECT_EQ(fake->countRequests(kEndpoint, QStringLiteral("switchWorkspace")), 1);
    EXPECT_FALSE(controller->accessRevoked());
    // No longer revoked, so choosing the current workspace is refused without a request; the count
    // stays at 1.
    EXPECT_FALSE(runTask(controller->selectWorkspace(first)));
    EXPECT_EQ(fake->countRequests(kEndpoint, QStringLiteral("switchWorkspace")), 1);

    nextListWithFirstAs("customer");
    runTask(controller->refresh());
    // The second way back: the list itself shows the earlier role again, and no switch is needed.
    nextListWithFirstAs("admin");
    runTask(controller->refresh());
    EXPECT_FALSE(controller->accessRevoked());
}

// Disappearing from the list counts like a changed role: the selection does not jump to the
// workspace the server now names.
TEST_F(CustomerIdeWorkspaceControllerTest, AWorkspaceGoneFromTheListIsRevoked)
{
    runTask(controller->initialize(false));
    Json list = fake->ideCatalogOf(userId);
    list["workspaces"].erase(0);
    // The removed workspace was the selected one, so the answer has to name a remaining one to be
    // consistent in itself.
    list["selectedWorkspaceId"] = toStd(second);
    fake->injectNext(kEndpoint, QStringLiteral("listMine"), {.status = 200, .body = dumpJson(list)});
    runTask(controller->refresh());
    EXPECT_EQ(controller->selectedId(), first);
    EXPECT_TRUE(controller->accessRevoked());
}

// Takes one hook through four outcomes in a row: it declines, it throws, it agrees but the server
// refuses, and it agrees and the switch succeeds. The epoch moves in the last two, where the hook
// had agreed.
TEST_F(CustomerIdeWorkspaceControllerTest, TheDepartureHookDecidesWhetherTheSwitchGoesOnAndTheEpochMoves)
{
    runTask(controller->initialize(false));
    QStringList asked;
    // The hook reads this variable by reference, so assigning a new function changes its next
    // answer without attaching it again.
    std::function<bool()> answer = [] { return false; };
    int owner = 0;
    // The address of `owner` identifies who attached the hook. The name is taken by value, so the
    // coroutine has its own copy for as long as it runs.
    controller->attachDeparture(&owner, [&](QString name) -> QCoro::Task<bool> {
        asked.append(name);
        co_return answer();
    });

    int changes = 0;
    QObject::connect(controller.get(), &Controller::changed, [&] { ++changes; });
    EXPECT_FALSE(runTask(controller->selectWorkspace(second)));
    EXPECT_EQ(asked, QStringList{QStringLiteral("두 번째")});
    EXPECT_EQ(controller->selectedId(), first);
    EXPECT_EQ(controller->epoch(), 0u);
    // Declining is a choice and not a failure, so no error is shown, the selection stays and
    // nothing is sent.
    EXPECT_EQ(controller->error(), std::nullopt);
    EXPECT_FALSE(controller->busy());
    EXPECT_FALSE(controller->switching());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(fake->countRequests(kEndpoint, QStringLiteral("switchWorkspace")), 0);

    // A throwing hook stops the switch like a refusal, but it is reported as a failed departure
    // with its own text.
    answer = [] () -> bool { throw StateError(QStringLiteral("agents still running")); };
    EXPECT_FALSE(runTask(controller->selectWorkspace(second)));
    EXPECT_TRUE(controller->departureFailed());
    EXPECT_EQ(controller->error(), Controller::departureFailedText);
    EXPECT_EQ(controller->epoch(), 0u);
    EXPECT_EQ(fake->countRequests(kEndpoint, QStringLiteral("switchWorkspace")), 0);

    answer = [] { return true; };
    // The hook agrees this time and the server turns the switch down, so the failure comes after
    // the departure.
    fake->injectNext(kEndpoint, QStringLiteral("switchWorkspace"), {.status = 409, .body = "{}"});
    EXPECT_FALSE(runTask(controller->selectWorkspace(second)));
    EXPECT_FALSE(controller->departureFailed());
    EXPECT_EQ(controller->error(), u"작업 공간을 바꾸지 못했어요. (서버 응답 409) 기존 작업 기록을 다시 엽니다.");
    EXPECT_EQ(controller->selectedId(), first);
    // The departure has already taken place, so the epoch moves from 0 to 1 although the first
    // workspace stays selected: its resources have to be opened again.
    EXPECT_EQ(controller->epoch(), 1u);

    int stranger = 0;
    // Detaching with an address that did not attach the hook changes nothing; the hook is still
    // asked in the next switch.
    controller->detachDeparture(&stranger);
    EXPECT_TRUE(runTask(controller->selectWorkspace(second)));
    EXPECT_EQ(controller->selectedId(), second);
    EXPECT_EQ(controller->selected()->name, u"두 번째");
    EXPECT_EQ(controller->epoch(), 2u);
    EXPECT_EQ(controller->error(), std::nullopt);
    // The offline copy is updated with the switch, so a later offline start opens the second
    // workspace.
    EXPECT_EQ(CustomerIdeWorkspaces::fromJson(parseJson(preferences.getString(controller->cacheKey())->toUtf8())).selectedWorkspaceId,
              second);

    // Without a hook nothing is released, so the resources are not rebuilt for it.
    controller->detachDeparture(&owner);
    EXPECT_TRUE(runTask(controller->selectWorkspace(first)));
    // Still 2, the value after the switch before, although the selection has changed.
    EXPECT_EQ(controller->epoch(), 2u);
    // Declined, thrown, refused by the server and successful make four questions; the switch after
    // detaching asked none.
    EXPECT_EQ(asked.size(), 4);
}

// The answer has status 200 but still names the first workspace as selected, while the second was
// asked for. The controller does not take the status alone as success.
TEST_F(CustomerIdeWorkspaceControllerTest, ASwitchAnsweredForAnotherWorkspaceFails)
{
    runTask(controller->initialize(false));
    Json list = fake->ideCatalogOf(userId);
    fake->injectNext(kEndpoint, QStringLiteral("switchWorkspace"), {.status = 200, .body = dumpJson(list)});
    EXPECT_FALSE(runTask(controller->selectWorkspace(second)));
    // Prefix and suffix follow each other directly, because there is no specific reason to put
    // between them.
    EXPECT_EQ(controller->error(), Controller::switchFailurePrefix + Controller::switchFailureSuffix);
    EXPECT_EQ(controller->selectedId(), first);
}

// Checks the user's text for each kind of failure: a refused status, an answer that cannot be
// read, no usable server state and no connection.
TEST_F(CustomerIdeWorkspaceControllerTest, EachFailureCarriesItsReason)
{
    struct Case {
        fake_service::FakeInjection injection;
        QString reason;
    };
    // 403, 404 and 503 have a sentence of their own with the status behind it, 409 shows just the
    // status, and an answer with another schema falls back to the general hint.
    const Case cases[] = {
        {{.status = 403, .body = "{}"}, QStringLiteral("로그인이 끝났어요. 로그아웃한 뒤 다시 로그인해 주세요. (서버 응답 403)")},
        {{.status = 404, .body = "{}"}, QStringLiteral("서버가 아직 이 기능을 지원하지 않아요. (서버 응답 404)")},
        {{.status = 503, .body = "{}"}, QStringLiteral("서버에 문제가 있어요. 잠시 뒤 다시 시도해 주세요. (서버 응답 503)")},
        {{.status = 409, .body = "{}"}, QStringLiteral("(서버 응답 409)")},
        {{.status = 200, .body = "{\"schema\":2}"}, QStringLiteral("연결과 계정 권한을 확인해 주세요.")},
    };
    for (const Case& c : cases) {
        fake->injectNext(kEndpoint, QStringLiteral("listMine"), c.injection);
        runTask(controller->refresh());
        EXPECT_EQ(controller->error(), Controller::refreshFailurePrefix + c.reason) << c.reason.toStdString();
        // No list has been loaded before these failures, so the controller has nothing to be ready
        // with.
        EXPECT_FALSE(controller->ready());
    }
    // Calls the mapping directly with a network error, without having to cause one.
    EXPECT_EQ(Controller::reasonOf(std::make_exception_ptr(CustomerNetworkError(QStringLiteral("refused")))),
              u"서버에 닿지 못했어요. 연결을 확인해 주세요.");

    // The controller asks its callback before the request, so being offline has a text different
    // from a failed connection.
    online = false;
    runTask(controller->refresh());
    EXPECT_EQ(controller->error(), Controller::refreshFailurePrefix + QStringLiteral("지금은 서버를 쓸 수 없는 상태예요. 연결과 로그인을 확인해 주세요."));
    online = true;

    // A real connection failure: on this machine's port 1 nothing is expected to listen, so the
    // connection is refused.
    auto unreachable = makeService(nullptr, QUrl(QStringLiteral("http://127.0.0.1:1/")));
    signIn(*unreachable);
    // The callbacks answer for this service, so that the controller gets as far as sending the
    // request.
    Controller far([] { return true; }, unreachable.get(), [&] { return unreachable->authenticatedUserId(); }, kCacheScope, userId,
                   &preferences);
    runTask(far.refresh());
    EXPECT_EQ(far.error(), Controller::refreshFailurePrefix + QStringLiteral("서버에 닿지 못했어요. 연결을 확인해 주세요."));
}

// A store that refuses the copy does not undo what the server has done. Refresh, switch and create
// each keep their result and differ in the error text they set.
TEST_F(CustomerIdeWorkspaceControllerTest, ARefusedCopyKeepsTheRefreshedListAndSaysSo)
{
    preferences.refuseWrites = true;
    runTask(controller->initialize(false));
    EXPECT_TRUE(controller->ready());
    EXPECT_EQ(controller->workspaces()->workspaces.size(), 2);
    EXPECT_EQ(controller->selectedId(), first);
    EXPECT_EQ(controller->error(), Controller::refreshCacheFailedText);
    preferences.refuseWrites = false;
    runTask(controller->refresh());
    // The next refresh whose copy is written clears the earlier error.
    EXPECT_EQ(controller->error(), std::nullopt);
    preferences.refuseWrites = true;
    // Answers true although the copy failed, because the switch on the server went through.
    EXPECT_TRUE(runTask(controller->selectWorkspace(second)));
    EXPECT_EQ(controller->selectedId(), second);
    EXPECT_EQ(controller->error(), Controller::switchCacheFailedText);
    EXPECT_TRUE(runTask(controller->createWorkspace(QStringLiteral("세 번째"))));
    EXPECT_EQ(controller->error(), Controller::createCacheFailedText);
}

// The user is checked again after the answer arrives, so a list asked for by one user is not taken
// over once another has signed in.
TEST_F(CustomerIdeWorkspaceControllerTest, ASignInOfAnotherUserDuringARefreshDropsTheAnswer)
{
    runTask(controller->initialize(false));
    const std::optional<CustomerIdeWorkspaces> before = controller->workspaces();
    fake->injectNext(kEndpoint, QStringLiteral("listMine"), {.delay = 100ms});
    nextListWithFirstAs("customer");
    auto refreshing = startVoidTask(controller->refresh());
    // The count is 2 because initialize() made the first request. Waiting for it makes sure the
    // user changes after the request was sent and before its answer.
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(kEndpoint, QStringLiteral("listMine")) == 2; }));
    signedInAs = QStringLiteral("00000000-0000-4000-8000-000000000000");
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return refreshing->done; }));
    EXPECT_EQ(controller->workspaces(), before);
    EXPECT_FALSE(controller->accessRevoked());
    // The same text as for an offline state, since a changed user makes the server equally
    // unusable for this controller.
    EXPECT_EQ(controller->error(), Controller::refreshFailurePrefix + QStringLiteral("지금은 서버를 쓸 수 없는 상태예요. 연결과 로그인을 확인해 주세요."));
    EXPECT_FALSE(controller->busy());
}

// Unlike destruction, dispose() leaves the object in place, so the test can still look at its
// state after the late answer.
TEST_F(CustomerIdeWorkspaceControllerTest, DisposalDuringARefreshLeavesEverythingAndTellsNobody)
{
    fake->injectNext(kEndpoint, QStringLiteral("listMine"), {.delay = 100ms});
    auto refreshing = startVoidTask(controller->refresh());
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(kEndpoint, QStringLiteral("listMine")) == 1; }));
    int changes = 0;
    // Connected after the refresh has started, so its opening notification is not counted and any
    // count above 0 comes from after the disposal.
    QObject::connect(controller.get(), &Controller::changed, [&] { ++changes; });
    controller->dispose();
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return refreshing->done; }));
    EXPECT_FALSE(controller->ready());
    EXPECT_EQ(controller->error(), std::nullopt);
    EXPECT_EQ(changes, 0);
    // The late answer must not write an offline copy either.
    EXPECT_TRUE(preferences.values.isEmpty());
}

// Destroys the controller in the middle of a refresh, a switch and a create. Each task still has
// to finish with its plain failure value, without an exception and without using the destroyed
// object.
TEST_F(CustomerIdeWorkspaceControllerTest, ACallFailingAfterTheControllerWentTouchesNothing)
{
    runTask(controller->initialize(false));
    // One failure is queued for each method. The list's is used up by the first refresh, so the
    // controllers made later can initialize normally.
    for (const char* method : {"listMine", "switchWorkspace", "create"})
        fake->injectNext(kEndpoint, QString::fromLatin1(method), {.status = 503, .body = "{}", .delay = 100ms});
    auto refreshing = startVoidTask(controller->refresh());
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(kEndpoint, QStringLiteral("listMine")) == 2; }));
    // The task is suspended in the service call at this point, and the object it belongs to goes
    // away under it.
    controller.reset();
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return refreshing->done; }));
    EXPECT_FALSE(refreshing->error);

    controller = make(&preferences);
    runTask(controller->initialize(false));
    auto switching = startTask(controller->selectWorkspace(second));
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(kEndpoint, QStringLiteral("switchWorkspace")) == 1; }));
    controller.reset();
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return switching->done; }));
    EXPECT_EQ(switching->value, false);

    controller = make(&preferences);
    runTask(controller->initialize(false));
    auto creating = startTask(controller->createWorkspace(QStringLiteral("새 공간")));
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(kEndpoint, QStringLiteral("create")) == 1; }));
    controller.reset();
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return creating->done; }));
    // The outer optional tells that the task returned a value, the inner one that this value is no
    // workspace.
    ASSERT_TRUE(creating->value);
    EXPECT_EQ(*creating->value, std::nullopt);
}

// A key that stays the same across retries lets the server recognise a repeated create whose first
// answer was lost. It changes with the name and after a success.
TEST_F(CustomerIdeWorkspaceControllerTest, ACreateKeepsItsRequestKeyForTheSameNameUntilItSucceeds)
{
    runTask(controller->initialize(false));
    // The fake leaves this request unanswered, so it is uncertain to the client whether the
    // workspace was created.
    fake->injectNext(kEndpoint, QStringLiteral("create"), {.neverAnswer = true});
    auto creating = startTask(controller->createWorkspace(QStringLiteral(" 새 공간 ")));
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(kEndpoint, QStringLiteral("create")) == 1; }));
    // Moves time past the controller's wait for an answer, which ends the call with the timeout
    // text.
    tick(30s);
    ASSERT_TRUE(pumpUntil([&] { return creating->done; }));
    ASSERT_TRUE(creating->value);
    EXPECT_EQ(*creating->value, std::nullopt);
    EXPECT_EQ(controller->error(), Controller::createFailurePrefix + QStringLiteral("서버 응답이 늦어요. 잠시 뒤 다시 시도해 주세요."));

    fake->injectNext(kEndpoint, QStringLiteral("create"), {.status = 503, .body = "{}"});
    // The first attempt had blanks around the name. The name is trimmed before it is compared, so
    // this counts as the same one and reuses the key.
    EXPECT_FALSE(runTask(controller->createWorkspace(QStringLiteral("새 공간"))));
    fake->injectNext(kEndpoint, QStringLiteral("create"), {.status = 503, .body = "{}"});
    EXPECT_FALSE(runTask(controller->createWorkspace(QStringLiteral("다른 공간"))));
    const std::optional<CustomerIdeWorkspace> made = runTask(controller->createWorkspace(QStringLiteral("다른 공간")));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name, u"다른 공간");
    EXPECT_EQ(controller->workspaces()->find(made->id), made);
    // Creating adds to the list but does not select the new workspace.
    EXPECT_EQ(controller->selectedId(), first);
    EXPECT_EQ(controller->error(), std::nullopt);
    ASSERT_TRUE(runTask(controller->createWorkspace(QStringLiteral("다른 공간"))));

    const QStringList keys = createKeys();
    // The five calls are: timeout, 503 on the same name, 503 on another name, success on that
    // name, and that name once more.
    ASSERT_EQ(keys.size(), 5);
    // Keys are 16 characters long and carry no '=' padding.
    EXPECT_EQ(keys[0].size(), 16);
    EXPECT_FALSE(keys[0].contains(u'='));
    // By position: 1 repeats 0 after the timeout, 2 is new for another name, 3 repeats 2 after the
    // 503, and 4 is new because 3 succeeded.
    EXPECT_EQ(keys[1], keys[0]);
    EXPECT_NE(keys[2], keys[1]);
    EXPECT_EQ(keys[3], keys[2]);
    EXPECT_NE(keys[4], keys[3]);
}

TEST_F(CustomerIdeWorkspaceControllerTest, ANameMustHaveOneToEightyCodePointsAndNoControlCharacter)
{
    runTask(controller->initialize(false));
    // One code point outside the basic plane, stored as two UTF-16 units. Eighty of them have a
    // QString size of 160, so a limit on size() would wrongly refuse them.
    const QString astral = QString::fromUcs4(U"\U0001F600");
    struct Case {
        const char* name;
        QString text;
        bool allowed;
    };
    // Blanks and the line break at the ends are trimmed before counting, so 83 characters with 80
    // left are allowed. A line break or delete character within the rest is refused.
    const Case cases[] = {
        {"80 astral code points", astral.repeated(80), true},
        {"81 astral code points", astral.repeated(81), false},
        {"80 after trimming", QStringLiteral("  ") + QStringLiteral("가").repeated(80) + QStringLiteral("\n"), true},
        {"blank", QStringLiteral("   "), false},
        {"a line break inside", QStringLiteral("첫 줄\n둘째 줄"), false},
        {"a delete character", QStringLiteral("이름\x7f"), false},
    };
    for (const Case& c : cases) {
        const int before = fake->countRequests(kEndpoint, QStringLiteral("create"));
        const std::optional<CustomerIdeWorkspace> made = runTask(controller->createWorkspace(c.text));
        EXPECT_EQ(made.has_value(), c.allowed) << c.name;
        // A refused name costs no request: the difference is 0, and 1 for an allowed one.
        EXPECT_EQ(fake->countRequests(kEndpoint, QStringLiteral("create")) - before, c.allowed ? 1 : 0) << c.name;
        EXPECT_EQ(controller->error(), c.allowed ? std::nullopt : std::optional<QString>(Controller::nameRuleText)) << c.name;
    }
}

// While a refresh runs, initialize, create and select return at once without sending anything;
// they are not queued for later.
TEST_F(CustomerIdeWorkspaceControllerTest, OneOperationAtATime)
{
    fake->injectNext(kEndpoint, QStringLiteral("listMine"), {.delay = 100ms});
    auto refreshing = startVoidTask(controller->refresh());
    // Busy is set before the refresh first suspends, so calls made right after it already see it.
    EXPECT_TRUE(controller->busy());
    runTask(controller->initialize(false));
    EXPECT_FALSE(runTask(controller->createWorkspace(QStringLiteral("새 공간"))));
    EXPECT_FALSE(runTask(controller->selectWorkspace(second)));
    ASSERT_TRUE(pumpUntil([&] { return fake->countRequests(kEndpoint, QStringLiteral("listMine")) == 1; }));
    tick(100ms);
    ASSERT_TRUE(pumpUntil([&] { return refreshing->done; }));
    // Checked after the refresh has ended, so a call put off until then would show up in these
    // counts.
    EXPECT_EQ(fake->countRequests(kEndpoint, QStringLiteral("listMine")), 1);
    EXPECT_EQ(fake->countRequests(kEndpoint, QStringLiteral("create")), 0);
    EXPECT_EQ(fake->countRequests(kEndpoint, QStringLiteral("switchWorkspace")), 0);
    // Nothing else is running now; this one is refused because the list has no workspace with that
    // id.
    EXPECT_FALSE(runTask(controller->selectWorkspace(QStringLiteral("f").repeated(48))));
}

} // namespace
} // namespace varnel::customer_app::testing
