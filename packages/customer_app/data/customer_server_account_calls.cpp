// The account's own settings, the data export, an app's preview link and the feedback board.

#include "base/failures.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/model/customer_workspace_reader.h"

namespace varnel::customer_app {

namespace {

// Sends account and feedback requests through the shared call() helper, with each method building
// its own JSON request. The replies are handled in different ways: saveNotifications drops its
// reply, saveProfile reloads the whole snapshot, share reads the snapshot out of the reply, and
// feedback hands the raw JSON on. exportData passes its reply to a saver that must be installed
// beforehand.
const QString accountCallsEndpoint = QStringLiteral("customerAccount");

} // namespace

QCoro::Task<void> CustomerServerService::saveNotifications(bool enabled)
{
    const QString method = QStringLiteral("saveNotifications");
    const Json request{{"enabled", enabled}};
    co_await call(accountCallsEndpoint, method, request);
}

QCoro::Task<CustomerSnapshot> CustomerServerService::saveProfile(QString displayName, QString businessName)
{
    // The service may go away during the call, so the guard is taken first and checked before
    // snapshot() uses the object again.
    const LifetimeGuard guard = lifetime_.guard();
    const QString method = QStringLiteral("saveProfile");
    const Json request{{"displayName", toStd(displayName)}, {"businessName", toStd(businessName)}};
    co_await call(accountCallsEndpoint, method, request);
    guard.check();
    co_return co_await snapshot();
}

QString CustomerServerService::accountExportText(const Json& account)
{
    // The account sits one level down, beside formatVersion, so a reader can tell the layout
    // before it looks at the data.
    const Json file{{"formatVersion", 1}, {"account", account}};
    // Indents by two spaces and leaves non-ASCII text unescaped. The strict handler throws on
    // invalid UTF-8 instead of replacing bytes.
    return QString::fromStdString(file.dump(2, ' ', false, Json::error_handler_t::strict));
}

QCoro::Task<std::optional<QUrl>> CustomerServerService::exportData()
{
    const LifetimeGuard guard = lifetime_.guard();
    // Checked before the call, so no data is fetched that could not be saved.
    if (!exportSaver_)
        throw StateError(QStringLiteral("No export saver is installed"));
    const QString method = QStringLiteral("exportData");
    Json reply;
    reply = co_await call(accountCallsEndpoint, method, Json::object());
    guard.check();
    // A local copy keeps the callable alive while its coroutine runs, even if the member is
    // replaced meanwhile.
    const ExportSaver saver = exportSaver_;
    co_return co_await saver(accountExportText(reply));
}

QCoro::Task<CustomerSnapshot> CustomerServerService::share(QString projectId, bool enabled)
{
    const QString endpoint = QStringLiteral("customerWorkspace");
    const QString method = QStringLiteral("share");
    const Json request{{"projectId", toStd(projectId)}, {"enabled", enabled}};
    Json reply;
    reply = co_await call(endpoint, method, request);
    co_return customerSnapshotFromWorkspace(reply);
}

QCoro::Task<Json> CustomerServerService::feedback(QString method, Json request)
{
    static const QStringList methods = {QStringLiteral("list"),    QStringLiteral("detail"),    QStringLiteral("create"),
                                        QStringLiteral("comment"), QStringLiteral("setStatus"), QStringLiteral("vote")};
    // The method name comes from the caller, so a name outside the six, such as "delete", throws
    // before a request is sent.
    if (!methods.contains(method))
        throw InvalidArgumentError(QStringLiteral("method"), method, QStringLiteral("Is no method of the feedback board"));
    const QString endpoint = QStringLiteral("customerFeedback");
    co_return co_await call(endpoint, method, request);
}

} // namespace varnel::customer_app
