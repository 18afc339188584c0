// Team workspaces, their members and invitations. The account can change while a call is in flight
// (a sign-out, another sign-in), so the user is noted before sending and compared again after the
// reply: a reply that arrives for another account is never returned.

#include "base/failures.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/model/customer_json_fields.h"

namespace varnel::customer_app {

namespace {

// Shared by the checks below, so a changed account and a reply for the wrong user or workspace
// look the same to callers.
[[noreturn]] void teamIdentityChanged() { throw StateError(QStringLiteral("WORKSPACE_IDENTITY_CHANGED")); }

// True when the reply carries `key` with anything but `expected`.
bool teamReplyDiffers(const Json& reply, const char* key, const Json& expected)
{
    // An absent key counts as no difference, so a reply that leaves it out passes. A key that is
    // present with null differs from any string.
    const auto found = reply.find(key);
    return found != reply.end() && *found != expected;
}

} // namespace

// Throws before anything is sent when nobody is signed in. The id it returns is the one that later
// checks compare with, so it has to be taken before the first await.
QString CustomerServerService::teamCallUser() const
{
    const std::optional<QString> user = authenticatedUserId();
    if (!user)
        throw StateError(QStringLiteral("AUTHENTICATION_REQUIRED"));
    return *user;
}

// The parameters are taken by value because the coroutine still needs them after it suspends;
// references to a caller's temporaries could dangle by then.
QCoro::Task<Json> CustomerServerService::callAsUser(QString endpoint, QString method, Json request, QString user)
{
    const LifetimeGuard guard = lifetime_.guard();
    CallOptions options;
    options.expectedUserId = user;
    Json reply;
    reply = co_await call(endpoint, method, request, options);
    guard.check();
    // A sign-out during the call makes authenticatedUserId() empty, which also differs from
    // `user`, so it ends here just like a switch to another account.
    if (authenticatedUserId() != user)
        teamIdentityChanged();
    co_return reply;
}

// Checks the account twice: callAsUser() compares the session's user after the reply, and the
// parsed list must itself name that user. The list is parsed first, so a malformed reply fails in
// fromJson() before the comparison.
QCoro::Task<CustomerIdeWorkspaces> CustomerServerService::ideWorkspaceCall(QString method, Json request)
{
    const QString user = teamCallUser();
    const QString endpoint = QStringLiteral("customerIdeWorkspace");
    Json reply;
    reply = co_await callAsUser(endpoint, method, request, user);
    CustomerIdeWorkspaces list = CustomerIdeWorkspaces::fromJson(reply);
    if (list.userId != user)
        teamIdentityChanged();
    co_return list;
}

QCoro::Task<Json> CustomerServerService::ideMembersCall(QString method, Json request)
{
    const QString user = teamCallUser();
    const QString endpoint = QStringLiteral("customerIdeMembers");
    Json reply;
    reply = co_await callAsUser(endpoint, method, request, user);
    // The workspace is compared only when the request named one. For a request with workspaceKey
    // "w1", a reply with workspaceId "w2" throws, while a reply without workspaceId is accepted.
    const auto workspaceKey = request.find("workspaceKey");
    if (teamReplyDiffers(reply, "userId", Json(toStd(user)))
        || (workspaceKey != request.end() && teamReplyDiffers(reply, "workspaceId", *workspaceKey)))
        teamIdentityChanged();
    co_return reply;
}

QCoro::Task<CustomerIdeWorkspaces> CustomerServerService::listIdeWorkspaces()
{
    const QString method = QStringLiteral("listMine");
    const Json request = Json::object();
    co_return co_await ideWorkspaceCall(method, request);
}

// The revision the caller last saw goes along unchanged; nothing here compares it with the
// returned list.
QCoro::Task<CustomerIdeWorkspaces> CustomerServerService::selectIdeWorkspace(QString workspaceKey, qint64 expectedRevision)
{
    const QString method = QStringLiteral("switchWorkspace");
    const Json request{{"workspaceKey", toStd(workspaceKey)}, {"expectedRevision", expectedRevision}};
    co_return co_await ideWorkspaceCall(method, request);
}

// The caller makes requestKey. A repeated call carries the same key only if the caller passes it
// again.
QCoro::Task<CustomerIdeWorkspaces> CustomerServerService::createIdeWorkspace(QString name, QString requestKey)
{
    const QString method = QStringLiteral("create");
    const Json request{{"name", toStd(name)}, {"requestKey", toStd(requestKey)}};
    co_return co_await ideWorkspaceCall(method, request);
}

QCoro::Task<CustomerIdeMembers> CustomerServerService::ideMembers(QString workspaceKey)
{
    const QString method = QStringLiteral("members");
    const Json request{{"workspaceKey", toStd(workspaceKey)}};
    Json reply;
    reply = co_await ideMembersCall(method, request);
    co_return CustomerIdeMembers::fromJson(reply);
}

// All addresses go out in one request under one role and one requestKey, so there is a single
// reply for the whole batch and no result per address here.
QCoro::Task<CustomerIdeMembers> CustomerServerService::inviteIdeMembers(QString workspaceKey, QStringList emails,
                                                                        CustomerRole role, QString requestKey)
{
    const QString method = QStringLiteral("invite");
    const Json request{{"workspaceKey", toStd(workspaceKey)},
                       {"emails", customerTextArray(emails)},
                       {"role", toStd(customerIdeRoleText(role))},
                       {"requestKey", toStd(requestKey)}};
    Json reply;
    reply = co_await ideMembersCall(method, request);
    co_return CustomerIdeMembers::fromJson(reply);
}

// The userId in this request names the member to change, whereas ideMembersCall() compares the
// userId of the reply with the signed-in user. The two usually differ, so they must not be mixed
// up.
QCoro::Task<void> CustomerServerService::setIdeMember(QString workspaceKey, QString userId, qint64 expectedVersion,
                                                      CustomerRole role, bool enabled)
{
    const QString method = QStringLiteral("setMember");
    const Json request{{"workspaceKey", toStd(workspaceKey)},
                       {"userId", toStd(userId)},
                       {"expectedVersion", expectedVersion},
                       {"role", toStd(customerIdeRoleText(role))},
                       {"enabled", enabled}};
    co_await ideMembersCall(method, request);
}

QCoro::Task<CustomerIdeMembers> CustomerServerService::resendIdeInvitation(QString workspaceKey, QString invitationKey,
                                                                           qint64 expectedVersion)
{
    const QString method = QStringLiteral("resend");
    const Json request{
        {"workspaceKey", toStd(workspaceKey)}, {"invitationKey", toStd(invitationKey)}, {"expectedVersion", expectedVersion}};
    Json reply;
    reply = co_await ideMembersCall(method, request);
    co_return CustomerIdeMembers::fromJson(reply);
}

// The reply is dropped, but ideMembersCall() has checked it by then. An identity error can
// therefore arrive after the service has handled the request, and does not prove that the
// invitation still stands.
QCoro::Task<void> CustomerServerService::cancelIdeInvitation(QString workspaceKey, QString invitationKey, qint64 expectedVersion)
{
    const QString method = QStringLiteral("cancelInvitation");
    const Json request{
        {"workspaceKey", toStd(workspaceKey)}, {"invitationKey", toStd(invitationKey)}, {"expectedVersion", expectedVersion}};
    co_await ideMembersCall(method, request);
}

// The request has no workspaceKey, so of the reply's own fields only userId is checked.
QCoro::Task<CustomerIdeInvitations> CustomerServerService::ideInvitations()
{
    const QString method = QStringLiteral("invitationsForMe");
    const Json request = Json::object();
    Json reply;
    reply = co_await ideMembersCall(method, request);
    co_return CustomerIdeInvitations::fromJson(reply);
}

// Identified by the invitation alone, so no workspace is compared here either. Nothing is
// returned: a caller that wants the resulting workspaces has to ask for them with
// listIdeWorkspaces().
QCoro::Task<void> CustomerServerService::acceptIdeInvitation(QString invitationKey)
{
    const QString method = QStringLiteral("acceptInvitation");
    const Json request{{"invitationKey", toStd(invitationKey)}};
    co_await ideMembersCall(method, request);
}

} // namespace varnel::customer_app
