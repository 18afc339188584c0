// App builds and edits: submitting a build job, following it to its end by polling, cancelling it,
// and the workspace calls that change an app at once. One job is followed at a time; the cancel and
// account generations replace locks, so every await is followed by a check.

#include "base/failures.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/model/customer_json_fields.h"
#include "customer_app/model/customer_workspace_reader.h"

namespace varnel::customer_app {

namespace {

const QString buildEndpoint = QStringLiteral("customerWorkspace");
constexpr int buildPollAttempts = 5;

// A poll that failed on the way, at a busy service or with a broken reply is tried again; a
// refusal is final.
bool retriesBuildPoll(const std::exception_ptr& failure)
{
    if (isTransientCustomerFailure(failure))
        return true;
    try {
        std::rethrow_exception(failure);
    } catch (const FormatError&) {
        return true;
    } catch (...) {
        return false;
    }
}

Json cancelRequest(const QString& jobId) { return Json{{"jobId", toStd(jobId)}}; }

} // namespace

QCoro::Task<CustomerSnapshot> CustomerServerService::workspaceCall(QString method, Json request)
{
    Json reply;
    reply = co_await call(buildEndpoint, method, request);
    co_return customerSnapshotFromWorkspace(reply);
}

QCoro::Task<CustomerSnapshot> CustomerServerService::edit(QString projectId, QString instruction)
{
    const Json request{{"projectId", toStd(projectId)}, {"instruction", toStd(instruction)}};
    co_return co_await submitBuild(QStringLiteral("edit"), request);
}

QCoro::Task<CustomerSnapshot> CustomerServerService::extraEdit(QString projectId, QString instruction, QString offerId,
                                                               qint64 maxCredits)
{
    const Json request{{"projectId", toStd(projectId)},
                       {"instruction", toStd(instruction)},
                       {"offerId", toStd(offerId)},
                       {"maxCredits", maxCredits}};
    co_return co_await submitBuild(QStringLiteral("extraEdit"), request);
}

QCoro::Task<CustomerSnapshot> CustomerServerService::editConversation(QString projectId, QString conversationId,
                                                                      QString instruction, std::optional<QString> offerId,
                                                                      std::optional<qint64> maxCredits)
{
    if (offerId && !maxCredits)
        throw InvalidArgumentError(QStringLiteral("maxCredits"), QString(), QStringLiteral("Missing credit maximum"));
    Json request{{"projectId", toStd(projectId)}, {"instruction", toStd(instruction)}, {"conversationId", toStd(conversationId)}};
    if (offerId) {
        request["offerId"] = toStd(*offerId);
        request["maxCredits"] = *maxCredits;
    }
    co_return co_await submitBuild(offerId ? QStringLiteral("extraEdit") : QStringLiteral("edit"), request);
}

QCoro::Task<CustomerSnapshot> CustomerServerService::customize(QString projectId, QString description)
{
    const Json request{{"projectId", toStd(projectId)}, {"description", toStd(description)}};
    co_return co_await submitBuild(QStringLiteral("customize"), request);
}

QCoro::Task<CustomerSnapshot> CustomerServerService::customizeConversation(QString projectId, QString conversationId,
                                                                           QString description)
{
    const Json request{{"projectId", toStd(projectId)}, {"description", toStd(description)}, {"conversationId", toStd(conversationId)}};
    co_return co_await submitBuild(QStringLiteral("customize"), request);
}

QCoro::Task<CustomerSnapshot> CustomerServerService::submitBuild(QString method, Json request)
{
    const LifetimeGuard guard = lifetime_.guard();
    // The same request sent again, after a lost reply, repeats its key, so the service runs it once.
    const QString key = requestKey(method, request);
    const quint64 cancels = buildCancelGeneration_;
    const quint64 account = accountGeneration_;
    Json payload = request;
    payload["requestKey"] = toStd(key);
    Json reply;
    reply = co_await call(buildEndpoint, method, payload);
    guard.check();
    if (accountGeneration_ != account)
        throw CustomerBuildCancelled();
    const QString jobId = customerText(reply, "id", "build submit");
    if (buildCancelGeneration_ != cancels) {
        // The cancel came before the job had an id: it is this call's to send.
        co_await call(buildEndpoint, QStringLiteral("cancelBuild"), cancelRequest(jobId));
        guard.check();
        throw CustomerBuildCancelled();
    }
    co_return co_await waitForBuild(jobId);
}

QCoro::Task<CustomerSnapshot> CustomerServerService::waitForBuild(QString jobId)
{
    const LifetimeGuard guard = lifetime_.guard();
    activeJobId_ = jobId;
    const quint64 cancels = buildCancelGeneration_;
    const quint64 account = accountGeneration_;
    const auto overtaken = [&] { return buildCancelGeneration_ != cancels || accountGeneration_ != account; };
    const Timestamp deadline = clock_->now() + buildDeadline;
    const Json request{{"jobId", toStd(jobId)}};
    int failures = 0;
    QString state;
    Json status;
    for (;;) {
        if (overtaken())
            throw CustomerBuildCancelled();
        // The service's job runs on and stays the active one: the person is told it takes long, and
        // a later cancel or the same request again still reaches it.
        if (clock_->now() > deadline)
            throw CustomerRequestTimeout(buildDeadline);
        std::exception_ptr failure;
        try {
            status = co_await call(buildEndpoint, QStringLiteral("buildStatus"), request);
        } catch (...) {
            failure = std::current_exception();
        }
        guard.check();
        if (overtaken())
            throw CustomerBuildCancelled();
        if (failure) {
            if (!retriesBuildPoll(failure) || ++failures > buildPollAttempts)
                std::rethrow_exception(failure);
            co_await timers_->sleep(buildRetryDelay * failures);
            guard.check();
            continue;
        }
        state = customerText(status, "state", "build status");
        if (state == u"queued" || state == u"running") {
            failures = 0;
            co_await timers_->sleep(buildPollInterval);
            guard.check();
            continue;
        }
        if (state != u"succeeded" && state != u"failed" && state != u"cancelled")
            throw FormatError(QStringLiteral("Invalid build state"));
        break;
    }
    activeJobId_.reset();
    forgetRequestKey();
    if (state == u"cancelled")
        throw CustomerBuildCancelled();
    if (state == u"failed") {
        const std::optional<QString> code = customerOptionalText(status, "errorCode", "build status");
        if (code == u"ai_token_limit") {
            reportAiLimit();
            throw CustomerAiTokenLimit();
        }
        if (code == u"ai_credit_limit" || code == u"ai_company_limit" || code == u"ai_allowance_unfunded")
            reportAiLimit();
        throw CustomerBuildFailed(code);
    }
    co_return co_await snapshot();
}

QCoro::Task<void> CustomerServerService::cancelBuild()
{
    const LifetimeGuard guard = lifetime_.guard();
    const std::optional<QString> key = lastRequestKey_;
    const quint64 cancels = buildCancelGeneration_;
    const quint64 account = accountGeneration_;
    const std::optional<QString> job = activeJobId_;
    if (job) {
        co_await call(buildEndpoint, QStringLiteral("cancelBuild"), cancelRequest(*job));
        guard.check();
    }
    // A job that ended, or another build that began, while the cancel was on its way is left alone.
    if (buildCancelGeneration_ != cancels || accountGeneration_ != account || activeJobId_ != job || lastRequestKey_ != key)
        co_return;
    ++buildCancelGeneration_;
    activeJobId_.reset();
    forgetRequestKey();
}

QCoro::Task<CustomerSnapshot> CustomerServerService::startFromBase()
{
    const LifetimeGuard guard = lifetime_.guard();
    const QString method = QStringLiteral("startFromBase");
    const Json request{{"requestKey", toStd(requestKey(method, Json::object()))}};
    Json reply;
    reply = co_await call(buildEndpoint, method, request);
    guard.check();
    // The next start is another app: it draws a new key. A failed start keeps it for its retry.
    lastRequestKeySource_.reset();
    co_return customerSnapshotFromWorkspace(reply);
}

QCoro::Task<CustomerSnapshot> CustomerServerService::restoreRevision(QString projectId, QString revisionId)
{
    const Json request{{"projectId", toStd(projectId)}, {"revisionId", toStd(revisionId)}};
    co_return co_await workspaceCall(QStringLiteral("restoreRevision"), request);
}

QCoro::Task<CustomerSnapshot> CustomerServerService::deleteProject(QString projectId, QString confirmationName)
{
    const Json request{{"projectId", toStd(projectId)}, {"confirmationName", toStd(confirmationName)}};
    co_return co_await workspaceCall(QStringLiteral("deleteProject"), request);
}

QCoro::Task<QMap<QString, QString>> CustomerServerService::sourceFiles(QString projectId, QString revisionId)
{
    const Json request{{"projectId", toStd(projectId)}, {"revisionId", toStd(revisionId)}};
    Json reply;
    reply = co_await call(buildEndpoint, QStringLiteral("sourceFiles"), request);
    QMap<QString, QString> files;
    for (const auto& [path, text] : reply.items()) {
        if (!text.is_string())
            throw CustomerTypeError(QStringLiteral("source file %1 is not a text").arg(fromStd(path)));
        files.insert(fromStd(path), fromStd(text.get<std::string>()));
    }
    co_return files;
}

} // namespace varnel::customer_app
