// The members page over the largest roster the service may send, 1,000 members and 200 invitations,
// fed as the program feeds it: a workspace controller whose service signs in to the local stand-in
// on loopback and reads the roster from it. Three figures, each against its frame budget:
// - first frame: from creating the page to the first frame painted with the roster in it (the view
//   built, the read sent and answered, the records checked, the rows laid out and painted);
// - re-render after a write: from switching a disabled member on (the write raises the revision
//   every row's role selector is keyed by) to the next frame painted;
// - re-render with the write's answer: from the last reply of the write (the roster read again)
//   arriving to the next frame painted.
// The stand-in answers the roster reads with the reply it would give, made ready beforehand, so its
// own assembly of the roster is not counted. Frames are grabs of an offscreen window. One run first,
// not counted; each run makes the page anew and enables another member. Ends with 1 when a median
// misses its budget.
// Prints its rows for scripts/bench.sh.
//
//   QT_QPA_PLATFORM=offscreen varnel_members_page_bench [--runs N]

#include "base/iso_time.h"
#include "core/testing/in_memory_preferences_store.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/members/customer_ide_members_views.h"
#include "customer_app/testing/in_memory_keychain_store.h"
#include "fake_service/fake_customer_service.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

Q_IMPORT_QML_PLUGIN(varnel_vexa_kitPlugin)
Q_IMPORT_QML_PLUGIN(varnel_uiPlugin)
Q_IMPORT_QML_PLUGIN(varnel_customer_appPlugin)

namespace {

using namespace varnel;
using namespace varnel::customer_app;
using namespace std::chrono_literals;
using customer_app::testing::InMemoryKeychainStore;

constexpr int kMembers = 1000;
constexpr int kInvitations = 200;
constexpr double kFirstFrameGoalMs = 250;
constexpr double kRerenderGoalMs = 100;
constexpr QSize kPage(1200, 760);
const QString kAdminEmail = QStringLiteral("admin@example.test");
const QString kWorkspaceName = QStringLiteral("데모 작업 공간");
// The form the service gives workspace keys: 48 lower-case hexadecimal digits.
const QString kWorkspaceKey = QStringLiteral("5eed").repeated(12);

QElapsedTimer wall;

double nowMs() { return double(wall.nsecsElapsed()) / 1e6; }

// The process's CPU time: on a loaded machine the wall time also counts waiting for a processor.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The client the service speaks through; notes when the last roster reply arrived, ahead of the
// service's own handling of it.
class TimedClient final : public QNetworkAccessManager {
public:
    double rosterArrivedMs = -1;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override
    {
        QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
        if (request.url().path() == u"/customerIdeMembers/members")
            connect(reply, &QNetworkReply::finished, this, [this] { rosterArrivedMs = nowMs(); });
        return reply;
    }
};

// The page's surroundings as the program gives them: an application root with the program's dark
// theme and the kit's own services (real clock, timers and frame scheduler) in an offscreen window.
class Scene {
public:
    Scene()
    {
        engine_.addImportPath(QStringLiteral("qrc:/"));
        new vexa_kit::VexaKitServices(&engine_);
        QQmlComponent component(&engine_);
        component.setData(QStringLiteral(R"(
import QtQuick
import varnel.vexa_kit
import varnel.ui
VexaApp {
    width: %1
    height: %2
    theme: VarnelTheme.dark
    darkTheme: VarnelTheme.dark
    themeMode: VexaLayerController.Dark
    home: Component {
        Rectangle {
            color: Theme.data ? Theme.data.surface : "transparent"
            Item { objectName: "view"; anchors.fill: parent }
        }
    }
}
)")
                              .arg(kPage.width())
                              .arg(kPage.height())
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/members_page_bench.qml")));
        root_.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root_) {
            errors_ = component.errorString();
            return;
        }
        window_.resize(kPage);
        root_->setParentItem(window_.contentItem());
        window_.show();
    }

    bool ok() const { return root_ != nullptr; }
    const QString& errors() const { return errors_; }

    // The item whose objectName is `key`, anywhere in the window.
    QQuickItem* item(const QString& key) const { return find(window_.contentItem(), key); }

    // Lays out, renders and reads back one frame of the window as it is now.
    void grab()
    {
        window_.requestUpdate();
        window_.grabWindow();
    }

private:
    static QQuickItem* find(QQuickItem* under, const QString& key)
    {
        if (under->objectName() == key)
            return under;
        for (QQuickItem* child : under->childItems())
            if (QQuickItem* found = find(child, key))
                return found;
        return nullptr;
    }

    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
    QString errors_;
};

// Member i: every tenth an administrator, every ninth customer from the fifth on disabled (those the
// runs switch on), every third customer with a shared app.
bool isAdmin(int i) { return i % 10 == 0; }
bool startsDisabled(int i) { return !isAdmin(i) && i % 9 == 4; }

Json seedDocument()
{
    Json invitations = Json::array();
    for (int i = 0; i < kInvitations; ++i)
        invitations.push_back(Json{{"email", toStd(QStringLiteral("invitee-%1@example.test").arg(i, 3, 10, QChar(u'0')))},
                                   {"role", i % 4 == 0 ? "admin" : "customer"}});
    Json accounts = Json::array();
    accounts.push_back(Json{{"email", toStd(kAdminEmail)},
                            {"displayName", "관리자"},
                            {"plan", "admin"},
                            {"ideWorkspaces", Json::array({Json{{"name", toStd(kWorkspaceName)},
                                                                {"role", "admin"},
                                                                {"id", toStd(kWorkspaceKey)},
                                                                {"invitations", invitations}}})}});
    for (int i = 1; i < kMembers; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 4, 10, QChar(u'0'));
        Json membership{{"id", toStd(kWorkspaceKey)}, {"role", isAdmin(i) ? "admin" : "customer"}, {"enabled", !startsDisabled(i)}};
        if (!isAdmin(i) && i % 3 == 0)
            membership["sharedApps"] = Json::array({toStd(QStringLiteral("예약 앱 ") + number)});
        accounts.push_back(Json{{"email", toStd(QStringLiteral("member-%1@example.test").arg(number))},
                                {"displayName", toStd(QStringLiteral("멤버 ") + number)},
                                {"businessName", isAdmin(i) ? "" : toStd(QStringLiteral("가게 ") + number)},
                                {"ideMemberships", Json::array({membership})}});
    }
    return Json{{"accounts", accounts}};
}

// The stand-in's roster as it answers it now. It keeps no last-seen times and no delivery failures,
// so the reply gets them spread over the rows, as a workspace in use would show them.
QByteArray rosterReply(fake_service::FakeCustomerService& fake, const QString& viewer)
{
    Json roster = fake.ideMembersReplyOf(kWorkspaceKey, viewer);
    const Timestamp observed = *parseIso(fromStd(roster["observedAt"].get<std::string>()));
    int i = 0;
    for (Json& member : roster["members"]) {
        if (i % 11 != 5)
            member["lastSeenAt"] = toStd(formatIsoUtc(observed - std::chrono::minutes(i * 53)));
        ++i;
    }
    i = 0;
    for (Json& invitation : roster["invitations"]) {
        const Timestamp created = observed - std::chrono::hours(i % 13 == 0 ? 9 * 24 : (i % 7) * 24 + i % 24);
        invitation["createdAt"] = toStd(formatIsoUtc(created));
        invitation["expiresAt"] = toStd(formatIsoUtc(created + std::chrono::days(7)));
        if (i % 17 == 0)
            invitation["deliveryState"] = "failed";
        ++i;
    }
    return dumpJson(roster);
}

// The same reply once the server took the member switched on.
QByteArray rosterAfterEnabling(fake_service::FakeCustomerService& fake, const QString& viewer, const QString& userId)
{
    Json roster = parseJson(rosterReply(fake, viewer));
    for (Json& member : roster["members"]) {
        if (member["userId"] == toStd(userId)) {
            member["enabled"] = true;
            member["version"] = member["version"].get<qint64>() + 1;
        }
    }
    return dumpJson(roster);
}

// Runs the event loop (without sleeping: the stand-in answers in this thread) until `done`.
template <class Done>
bool pumpUntil(Done done, double limitMs = 20000)
{
    const double start = nowMs();
    while (!done()) {
        if (nowMs() - start > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

void drain()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

struct Figures {
    double firstFrameMs = 0;
    double firstFrameCpuMs = 0;
    double spinnerFrameMs = 0;
    double writeFrameMs = 0;
    double answerFrameMs = 0;
    double writeRoundTripMs = 0;
};

struct World {
    fake_service::FakeCustomerService* fake;
    QString userId;
    CustomerIdeWorkspaceController* workspaces;
    TimedClient* client;
    Scene* scene;
    QQuickItem* slot;
};

// One page made, painted, written to and painted again; false (with the reason printed) when the
// page did not get where it should.
bool measure(World& world, const QString& enable, Figures& figures)
{
    fake_service::FakeCustomerService& fake = *world.fake;
    fake.injectNext(QStringLiteral("customerIdeMembers"), QStringLiteral("members"),
                    {.status = 200, .body = rosterReply(fake, world.userId)});
    drain();

    const double cpuStart = cpuMs();
    const double start = nowMs();
    auto* page = new CustomerIdeMembersWorkspacePage(world.workspaces, world.slot);
    page->setSize(QSizeF(kPage));
    world.scene->grab();
    figures.spinnerFrameMs = nowMs() - start;
    CustomerIdeMembersController* members = page->members();
    if (!members) {
        std::fprintf(stderr, "the page was denied\n");
        return false;
    }
    if (!pumpUntil([&] { return members->loaded() && !members->busy(); })) {
        std::fprintf(stderr, "the roster never arrived\n");
        return false;
    }
    world.scene->grab();
    figures.firstFrameMs = nowMs() - start;
    figures.firstFrameCpuMs = cpuMs() - cpuStart;

    QQuickItem* roster = world.scene->item(QStringLiteral("ide.members.roster"));
    QQuickItem* headerItem = world.scene->item(QStringLiteral("ide.members.header"));
    const QString header = headerItem ? headerItem->property("text").toString() : QString();
    if (!roster || roster->property("count").toInt() != kMembers || header != kWorkspaceName + QStringLiteral(" · 1000명")) {
        std::fprintf(stderr, "the roster was not shown: %s, %s\n", qPrintable(header), qPrintable(members->error().value_or(QString())));
        return false;
    }
    if (int(members->roster()->invitations.size()) != kInvitations) {
        std::fprintf(stderr, "the invitations were not read\n");
        return false;
    }

    fake.injectNext(QStringLiteral("customerIdeMembers"), QStringLiteral("members"),
                    {.status = 200, .body = rosterAfterEnabling(fake, world.userId, enable)});
    drain();
    const quint64 revision = members->revision();
    world.client->rosterArrivedMs = -1;
    const double write = nowMs();
    page->model()->switchMember(enable, true);
    world.scene->grab();
    figures.writeFrameMs = nowMs() - write;
    if (members->revision() == revision || !members->busy()) {
        std::fprintf(stderr, "the write did not start\n");
        return false;
    }
    if (!pumpUntil([&] { return !members->busy(); })) {
        std::fprintf(stderr, "the write never ended\n");
        return false;
    }
    world.scene->grab();
    const double painted = nowMs();
    figures.writeRoundTripMs = painted - write;
    figures.answerFrameMs = painted - world.client->rosterArrivedMs;
    const std::optional<CustomerIdeMember> enabled = members->roster() ? members->roster()->find(enable) : std::nullopt;
    if (world.client->rosterArrivedMs < 0 || !enabled || !enabled->enabled || members->error()) {
        std::fprintf(stderr, "the write's answer was not shown: %s\n", qPrintable(members->error().value_or(QString())));
        return false;
    }

    delete page;
    drain();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    wall.start();
    int runs = 5;
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());
    ui::VarnelFonts::install();

    fake_service::FakeCustomerService fake;
    fake.listen(0);
    fake.seed(seedDocument());
    const QString userId = fake.userIdOf(kAdminEmail);
    std::vector<QString> disabled;
    const Json seeded = fake.ideMembersReplyOf(kWorkspaceKey, userId);
    for (const Json& member : seeded["members"])
        if (!member["enabled"].get<bool>())
            disabled.push_back(fromStd(member["userId"].get<std::string>()));
    if (int(disabled.size()) < runs + 1) {
        std::fprintf(stderr, "only %d disabled members for %d runs\n", int(disabled.size()), runs + 1);
        return 2;
    }

    TimedClient client;
    auto analytics = std::make_shared<InMemoryKeychainStore>();
    // Analytics stays idle: only the page's own calls go over the wire.
    analytics->failReads = true;
    CustomerServerService::Environment environment;
    environment.client = &client;
    CustomerServerService service(analytics, QUrl(QStringLiteral("varnel://desktop/auth/done")), fake.baseUrl(), [] {},
                                  std::make_shared<InMemoryKeychainStore>(), std::make_shared<InMemoryKeychainStore>(), std::nullopt,
                                  environment);
    core::testing::InMemoryPreferencesStore preferences;
    try {
        QCoro::waitFor(service.saveTokens(fake.issueSession(userId), [] { return true; }, false));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "could not sign in: %s\n", failure.what());
        return 2;
    }
    CustomerIdeWorkspaceController workspaces([] { return true; }, &service, [&service] { return service.authenticatedUserId(); },
                                              QStringLiteral("ab").repeated(32), userId, &preferences);
    QCoro::waitFor(workspaces.initialize(false));
    if (!workspaces.selected() || workspaces.selected()->id != kWorkspaceKey || workspaces.selected()->role != CustomerRole::admin) {
        std::fprintf(stderr, "the administrator's workspace was not selected\n");
        return 2;
    }

    Scene scene;
    if (!scene.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(scene.errors()));
        return 2;
    }
    World world{.fake = &fake, .userId = userId, .workspaces = &workspaces, .client = &client, .scene = &scene,
                .slot = scene.item(QStringLiteral("view"))};
    scene.grab();

    // One run first, not counted: the page's QML types and the faces load on the first page.
    Figures warmUp;
    if (!measure(world, disabled[0], warmUp))
        return 2;
    std::vector<double> first, firstCpu, spinner, write, answer, roundTrip;
    for (int run = 0; run < runs; ++run) {
        Figures figures;
        if (!measure(world, disabled[size_t(run) + 1], figures))
            return 2;
        first.push_back(figures.firstFrameMs);
        firstCpu.push_back(figures.firstFrameCpuMs);
        spinner.push_back(figures.spinnerFrameMs);
        write.push_back(figures.writeFrameMs);
        answer.push_back(figures.answerFrameMs);
        roundTrip.push_back(figures.writeRoundTripMs);
    }

    const double firstFrame = median(first);
    const double writeFrame = median(write);
    const double answerFrame = median(answer);
    std::printf("row\tmembers page: first frame over 1,000 members and 200 invitations\t%.1f ms\t–\t–\t≤ %.0f ms\t"
                "from creating the page to the first frame painted with the roster, its read answered by the in-process "
                "stand-in on loopback with a ready reply; median of %d runs after one not counted, offscreen grabs, Release "
                "(CPU of the process %.1f ms; the first frame, before the reply, %.1f ms)\n",
                firstFrame, kFirstFrameGoalMs, runs, median(firstCpu), median(spinner));
    std::printf("row\tmembers page: re-render after a write (new revision)\t%.1f ms\t–\t–\t≤ %.0f ms\t"
                "from switching a disabled member on to the next frame painted, every row keyed by the new revision; "
                "median of %d runs\n",
                writeFrame, kRerenderGoalMs, runs);
    std::printf("row\tmembers page: re-render with the write's answer\t%.1f ms\t–\t–\t≤ %.0f ms\t"
                "from the reply of the roster read again after the write to the next frame painted; median of %d runs "
                "(the whole write, three loopback calls, to that frame %.1f ms)\n",
                answerFrame, kRerenderGoalMs, runs, median(roundTrip));
    return firstFrame <= kFirstFrameGoalMs && writeFrame <= kRerenderGoalMs && answerFrame <= kRerenderGoalMs ? 0 : 1;
}
