/*
 * Answers the updater's platform questions by sending method calls over the router and turning the
 * JSON replies into typed values. The version question makes do with whatever the native side
 * offers, trying a second method when the first gives no object. Transaction queries and
 * recoveries share one strict path that refuses an empty id, a null answer or an answer about
 * another transaction. The recovery object holds no logic of its own and calls back into the same
 * two transaction methods.
 */
#include "desktop_updater/channel/method_channel_desktop_updater.h"

#include "desktop_updater/feed/update_errors.h"

namespace varnel::desktop_updater {

namespace {

// A field of the wrong type counts as missing here, not as an error.
std::optional<QString> channelTextOrNone(const Json& object, const char* key)
{
    if (!object.contains(key) || !object[key].is_string())
        return std::nullopt;
    return fromStd(object[key].get<std::string>());
}

} // namespace

// Both lambdas capture this object's address, so a copy's recovery_ would still call the object it
// was copied from.
MethodChannelDesktopUpdater::MethodChannelDesktopUpdater(core::MethodChannelRouter& router)
    : router_(router),
      recovery_([this](QString id) { return queryInstallTransaction(std::move(id)); },
                [this](QString id) { return recoverPendingInstallTransaction(std::move(id)); })
{
}

// Only the two "nobody answers this" errors become null; any other failure of the call reaches the
// caller.
QCoro::Task<Json> MethodChannelDesktopUpdater::invokeOrNull(QString method)
{
    QCoro::Task<Json> call = router_.invoke(channelName, method);
    Json answer;
    try {
        answer = co_await std::move(call);
    } catch (const core::MissingChannelHandlerError&) {
        answer = Json();
    } catch (const core::MethodNotImplementedError&) {
        answer = Json();
    }
    co_return answer;
}

QCoro::Task<std::optional<DesktopVersionInfo>> MethodChannelDesktopUpdater::currentVersionInfo()
{
    Json info;
    info = co_await invokeOrNull(QStringLiteral("getCurrentVersionInfo"));
    // An object settles the question even if both of its fields are missing; the second method is
    // asked only when the first answer is no object.
    if (info.is_object())
        co_return DesktopVersionInfo::fromParts(channelTextOrNone(info, "version"), channelTextOrNone(info, "buildNumber"));
    Json version;
    version = co_await invokeOrNull(QStringLiteral("getCurrentVersion"));
    if (!version.is_string())
        co_return std::nullopt;
    // A reply of " 42 " becomes build "42", while a blank one means the version is unknown.
    const QString build = fromStd(version.get<std::string>()).trimmed();
    if (build.isEmpty())
        co_return std::nullopt;
    co_return DesktopVersionInfo::fromParts(std::nullopt, build);
}

QCoro::Task<void> MethodChannelDesktopUpdater::installVerifiedUpdate(VerifiedNativeInstallRequest request)
{
    const QString method = QStringLiteral("installUpdate");
    const Json arguments = request.installArguments();
    co_await router_.invoke(channelName, method, arguments);
}

QCoro::Task<NativeInstallTransactionStatus> MethodChannelDesktopUpdater::queryInstallTransaction(QString transactionId)
{
    NativeInstallTransactionStatus status;
    status = co_await invokeTransactionStatus(QStringLiteral("queryInstallTransaction"), transactionId);
    co_return status;
}

QCoro::Task<NativeInstallTransactionStatus> MethodChannelDesktopUpdater::recoverPendingInstallTransaction(QString transactionId)
{
    NativeInstallTransactionStatus status;
    status = co_await invokeTransactionStatus(QStringLiteral("recoverPendingInstallTransaction"), transactionId);
    co_return status;
}

QCoro::Task<NativeInstallTransactionStatus> MethodChannelDesktopUpdater::invokeTransactionStatus(QString method, QString transactionId)
{
    // Checked before the router is called, so an empty id never reaches the native side.
    if (transactionId.isEmpty())
        throw InvalidArgumentError(QStringLiteral("transactionId"), transactionId, QStringLiteral("must not be empty"));
    const Json arguments{{"transactionId", toStd(transactionId)}};
    Json answer;
    answer = co_await router_.invoke(channelName, method, arguments);
    if (answer.is_null())
        throw StateError(QStringLiteral("Native helper returned no transaction status."));
    const NativeInstallTransactionStatus status = NativeInstallTransactionStatus::fromJson(answer);
    if (status.transactionId != transactionId)
        throwFormatError(QStringLiteral("Native helper changed the transaction binding."));
    co_return status;
}

// Rethrows the stored exception to learn its type. A null pointer, another exception type or
// another code all give false.
bool isMacOSPrivilegedHelperApprovalRequiredError(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const core::MethodChannelError& channelError) {
        return channelError.code() == QStringLiteral("PrivilegedHelperApprovalRequired");
    } catch (...) {
    }
    return false;
}

} // namespace varnel::desktop_updater
