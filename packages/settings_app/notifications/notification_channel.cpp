/*
 * Turns the app's notification calls into messages on the host's channel and checks what comes
 * back. Both permission calls share `askPermission`, which maps the answer to an enumerator, while
 * `submit` packs its arguments through `submitArguments`. The object keeps only a reference to the
 * router, which must outlive it and the calls still running.
 */
#include "settings_app/notifications/notification_channel.h"

#include "base/failures.h"

namespace varnel::settings_app {

qint64 epochMillisFloor(Timestamp at)
{
    const qint64 micros = epochMicros(at);
    // Integer division cuts towards zero, so negative values are rounded up in size first: -1
    // gives -1, -1000 gives -1 and -1001 gives -2.
    return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
}

Json NativeDesktopNotificationPlatform::submitArguments(const QString& id, const QString& title, const QString& body, bool sound,
                                                        std::optional<Timestamp> at)
{
    Json arguments = Json::object();
    arguments["id"] = toStd(id);
    arguments["title"] = toStd(title);
    arguments["body"] = toStd(body);
    arguments["sound"] = sound;
    arguments["at"] = at ? Json(epochMillisFloor(*at)) : Json(nullptr);
    return arguments;
}

// `method` is taken by value so that it is still there for the error texts after the wait.
QCoro::Task<NotificationPermission> NativeDesktopNotificationPlatform::askPermission(QString method)
{
    Json answer;
    try {
        answer = co_await router_.invoke(kNotificationChannel, method);
    } catch (const core::MissingChannelHandlerError&) {
        co_return NotificationPermission::unsupported;
    }
    // A null answer counts as no support, like a missing handler. Other answers that are not a
    // known name throw, so a mismatch with the host is not mistaken for a refusal.
    if (answer.is_null())
        co_return NotificationPermission::unsupported;
    if (!answer.is_string())
        throw FormatError(method + QStringLiteral(" answered ") + jsonTypeName(answer) + QStringLiteral(", not a permission name"));
    const QString name = fromStd(answer.get<std::string>());
    const std::optional<NotificationPermission> permission = parseEnum<NotificationPermission>(name);
    if (!permission)
        throw FormatError(method + QStringLiteral(" answered the unknown permission ") + name);
    co_return *permission;
}

QCoro::Task<NotificationPermission> NativeDesktopNotificationPlatform::permission()
{
    return askPermission(QStringLiteral("permission"));
}

QCoro::Task<NotificationPermission> NativeDesktopNotificationPlatform::requestPermission()
{
    return askPermission(QStringLiteral("requestPermission"));
}

QCoro::Task<bool> NativeDesktopNotificationPlatform::submit(QString id, QString title, QString body, bool sound, std::optional<Timestamp> at)
{
    const Json arguments = submitArguments(id, title, body, sound, at);
    const QString method = QStringLiteral("submit");
    const Json answer = co_await router_.invoke(kNotificationChannel, method, arguments);
    // Anything but a plain true, null included, counts as not accepted.
    co_return answer.is_boolean() && answer.get<bool>();
}

QCoro::Task<void> NativeDesktopNotificationPlatform::cancelDigest()
{
    try {
        const QString method = QStringLiteral("cancelDigest");
        co_await router_.invoke(kNotificationChannel, method);
    } catch (const core::MissingChannelHandlerError&) {
    }
}

} // namespace varnel::settings_app
