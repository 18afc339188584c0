/*
 * Keeps one user's workspace list and selection in step with the service and with a copy in the
 * preferences. Loading, switching and creating share a pattern: refuse while `busy_`, note the
 * generation, call the service, let `accept` verify and store the answer, write the copy, then set
 * the error and notify. Two protections work side by side: the lifetime guard covers destruction
 * of the object during an await, and the generation covers disposal while it still exists. A
 * failed write of the copy changes only the error text, not the outcome.
 */
#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"

#include "base/failures.h"
#include "base/json.h"
#include "core/contract/preferences_store.h"
#include "customer_app/data/customer_errors.h"
#include "customer_app/data/customer_random_key.h"
#include "customer_app/data/customer_server_service.h"

#include <QRegularExpression>

namespace varnel::customer_app {

namespace {

bool nameAllowed(const QString& trimmed)
{
    // Counted in code points, not UTF-16 units: 80 emoji that take two units each have a `size()`
    // of 160 but count as 80 and pass, while 81 are refused.
    const QList<uint> points = trimmed.toUcs4();
    if (points.isEmpty() || points.size() > CustomerIdeWorkspaceController::maxNameLength)
        return false;
    // Control characters inside the name, such as a tab or a line break, are refused; those at the
    // ends that count as whitespace were already trimmed by the caller.
    return std::none_of(points.begin(), points.end(), [](uint c) { return c <= 0x1f || c == 0x7f; });
}

// The failure's general text followed by its reason, or by `fallback` when it has none.
QString failureText(const QString& prefix, const std::exception_ptr& failure, const QString& fallback)
{
    const QString reason = CustomerIdeWorkspaceController::reasonOf(failure);
    return prefix + (reason.isEmpty() ? fallback : reason);
}

} // namespace

CustomerIdeWorkspaceController::CustomerIdeWorkspaceController(std::function<bool()> serverAvailable, CustomerServerService* service,
                                                               std::function<std::optional<QString>()> currentUserId,
                                                               QString cacheScope, QString userId, core::PreferencesStore* preferences,
                                                               QObject* parent)
    : QObject(parent), serverAvailable_(std::move(serverAvailable)), service_(service), currentUserId_(std::move(currentUserId)),
      cacheScope_(std::move(cacheScope)), userId_(std::move(userId)), preferences_(preferences)
{
    // The scope becomes part of the preferences key, so a malformed one is refused before anything
    // can be read or written under it.
    static const QRegularExpression scopePattern(QStringLiteral("^[0-9a-f]{64}$"));
    if (!scopePattern.match(cacheScope_).hasMatch())
        throw FormatError(QStringLiteral("Invalid workspace cache scope"));
}

CustomerIdeWorkspaceController::~CustomerIdeWorkspaceController() = default;

bool CustomerIdeWorkspaceController::serverAvailable() const
{
    try {
        return serverAvailable_ && serverAvailable_();
    } catch (...) {
        return false;
    }
}

std::optional<QString> CustomerIdeWorkspaceController::currentUserId() const
{
    try {
        return currentUserId_ ? currentUserId_() : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

bool CustomerIdeWorkspaceController::accessRevoked() const
{
    if (!ready_ || !selectedId_)
        return false;
    // Compares the latest list with the remembered selection. If the workspace was chosen as
    // administrator and the list now gives another role, `selected_` still holds the old one and
    // the answer is true. A selected id with no remembered workspace counts as revoked too.
    const std::optional<CustomerIdeWorkspace> now = workspaces_ ? workspaces_->find(*selectedId_) : std::nullopt;
    return !now || !selected_ || now->role != selected_->role;
}

QString CustomerIdeWorkspaceController::reasonOf(const std::exception_ptr& failure)
{
    // Rethrowing is how the type held by an exception pointer is recovered; `failure` must not be
    // null.
    try {
        std::rethrow_exception(failure);
    } catch (const CustomerNetworkError&) {
        return QStringLiteral("서버에 닿지 못했어요. 연결을 확인해 주세요.");
    } catch (const CustomerRequestAborted&) {
        return QStringLiteral("서버에 닿지 못했어요. 연결을 확인해 주세요.");
    } catch (const CustomerRequestTimeout&) {
        return QStringLiteral("서버 응답이 늦어요. 잠시 뒤 다시 시도해 주세요.");
    } catch (const CustomerApiException& refused) {
        const int status = refused.statusCode();
        // Status 503 gives the server-trouble text followed by "(서버 응답 503)", while 409 matches no
        // case below and gives only the bracketed part.
        const QString code = QStringLiteral("(서버 응답 %1)").arg(status);
        if (status == 401 || status == 403)
            return QStringLiteral("로그인이 끝났어요. 로그아웃한 뒤 다시 로그인해 주세요. ") + code;
        if (status == 404)
            return QStringLiteral("서버가 아직 이 기능을 지원하지 않아요. ") + code;
        if (status >= 500)
            return QStringLiteral("서버에 문제가 있어요. 잠시 뒤 다시 시도해 주세요. ") + code;
        return code;
    } catch (const StateError& state) {
        if (state.message() == accessUnavailable)
            return QStringLiteral("지금은 서버를 쓸 수 없는 상태예요. 연결과 로그인을 확인해 주세요.");
        // An empty reason lets the caller use its own fallback text, as for an identity mismatch.
        return {};
    } catch (...) {
        return {};
    }
}

void CustomerIdeWorkspaceController::check(quint64 generation, bool remote) const
{
    // `dispose` raises the generation, so work begun earlier stops here. With `remote` false the
    // server's state is ignored, which lets the offline copy be read and written without a
    // connection; the user must match either way.
    if (disposed_ || generation != generation_ || currentUserId() != userId_ || (remote && !serverAvailable()))
        throw StateError(accessUnavailable);
}

void CustomerIdeWorkspaceController::accept(const CustomerIdeWorkspaces& list, quint64 generation)
{
    // Both tests come before the assignment, so a refused answer leaves the previous list in
    // place.
    check(generation, true);
    if (list.userId != userId_)
        throw StateError(identityChanged);
    workspaces_ = list;
}

QCoro::Task<bool> CustomerIdeWorkspaceController::cache(quint64 generation, LifetimeGuard guard)
{
    try {
        check(generation, false);
        if (!preferences_)
            co_return false;
        check(generation, false);
        QCoro::Task<bool> writing = preferences_->setString(cacheKey(), workspaces_->encode());
        const bool written = co_await std::move(writing);
        // After the await only locals are used, since the controller may be gone. In that case the
        // result is true, so no write failure is reported for an object that no longer exists.
        co_return written || !guard.alive();
    } catch (...) {
        co_return false;
    }
}

void CustomerIdeWorkspaceController::tell()
{
    if (!disposed_)
        emit changed();
}

QCoro::Task<void> CustomerIdeWorkspaceController::initialize(bool offline)
{
    if (busy_ || ready_ || disposed_)
        co_return;
    // `refresh` must be called before `busy_` is set here, because it returns at once when it
    // finds the flag set.
    if (!offline) {
        QCoro::Task<void> loading = refresh();
        co_await std::move(loading);
        co_return;
    }
    const quint64 generation = generation_;
    busy_ = true;
    tell();
    try {
        check(generation, false);
        const std::optional<QString> text = preferences_ ? preferences_->getString(cacheKey()) : std::nullopt;
        // A missing copy and one above the length limit are treated alike: the catch below sets
        // the error and `ready_` stays false, so `initialize` can be called again.
        if (!text || text->size() > maxCacheLength)
            throw FormatError(QStringLiteral("Missing workspace cache"));
        const Json document = parseJson(text->toUtf8(), QStringLiteral("workspace cache"));
        if (!document.is_object())
            throw FormatError(QStringLiteral("Missing workspace cache"));
        CustomerIdeWorkspaces list = CustomerIdeWorkspaces::fromJson(document);
        check(generation, false);
        if (list.userId != userId_)
            throw StateError(identityChanged);
        // Members change only after parsing and the identity test have passed, so a bad copy
        // cannot leave a half-filled selection.
        selectedId_ = list.selectedWorkspaceId;
        selected_ = selectedId_ ? list.find(*selectedId_) : std::nullopt;
        workspaces_ = std::move(list);
        offline_ = true;
        ready_ = true;
        error_.reset();
    } catch (...) {
        if (!disposed_)
            error_ = cacheOpenFailedText;
    }
    busy_ = false;
    tell();
}

QCoro::Task<void> CustomerIdeWorkspaceController::refresh()
{
    if (busy_ || disposed_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = generation_;
    busy_ = true;
    error_.reset();
    tell();
    std::exception_ptr failure;
    bool cached = true;
    try {
        // The check runs inside the try, so an unusable server or a changed user becomes an error
        // text and `busy_` is still cleared at the end.
        check(generation, true);
        QCoro::Task<CustomerIdeWorkspaces> listing = service_->listIdeWorkspaces();
        const CustomerIdeWorkspaces list = co_await std::move(listing);
        if (!guard.alive())
            co_return;
        accept(list, generation);
        // Once ready, the service's own selected workspace is not followed; only the details of
        // the current selection are renewed. The first load has no selection yet and takes the
        // service's choice.
        if (ready_) {
            // A role that changed keeps the old selection, which is what makes the access revoked.
            const std::optional<CustomerIdeWorkspace> now = selectedId_ ? list.find(*selectedId_) : std::nullopt;
            if (now && selected_ && now->role == selected_->role)
                selected_ = now;
        } else {
            selectedId_ = list.selectedWorkspaceId;
            selected_ = selectedId_ ? list.find(*selectedId_) : std::nullopt;
        }
        ready_ = true;
        offline_ = false;
        QCoro::Task<bool> caching = cache(generation, guard);
        cached = co_await std::move(caching);
        if (!guard.alive())
            co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // A call that failed after the controller went (its service with it) must not touch it.
    if (!guard.alive())
        co_return;
    // A failed refresh takes precedence over a failed write, and the two texts differ because
    // after a failed write the new list is already in use.
    if (failure && !disposed_)
        error_ = failureText(refreshFailurePrefix, failure, refreshFailureFallback);
    else if (!cached && !disposed_)
        error_ = refreshCacheFailedText;
    busy_ = false;
    tell();
}

QCoro::Task<bool> CustomerIdeWorkspaceController::selectWorkspace(QString id)
{
    // Choosing the current workspace again does nothing, unless its access was revoked: then the
    // switch runs and records the role now held.
    if (busy_ || disposed_ || (selectedId_ == id && !accessRevoked()))
        co_return false;
    const std::optional<CustomerIdeWorkspace> target = workspaces_ ? workspaces_->find(id) : std::nullopt;
    if (!target)
        co_return false;
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = generation_;
    busy_ = true;
    switching_ = true;
    error_.reset();
    tell();
    bool departed = false;
    bool hookFailed = false;
    bool cached = true;
    std::exception_ptr failure;
    try {
        check(generation, true);
        if (departure_) {
            // The hook is copied because it may be detached or replaced while its coroutine is
            // suspended, and that coroutine may still use what the hook captured.
            const DepartureHook hook = departure_;
            bool approved = false;
            try {
                QCoro::Task<bool> leaving = hook(target->name);
                approved = co_await std::move(leaving);
            } catch (...) {
                // Noted apart from other failures, so that the error below names the departure
                // rather than the service.
                hookFailed = true;
            }
            if (!guard.alive())
                co_return false;
            if (hookFailed) {
                departureFailed_ = true;
                throw StateError(QStringLiteral("WORKSPACE_DEPARTURE_FAILED"));
            }
            // A refusal is not an error: the selection and epoch stay as they were. The flags are
            // cleared here because this return skips the common ending.
            if (!approved) {
                busy_ = false;
                switching_ = false;
                tell();
                co_return false;
            }
            departureFailed_ = false;
            departed = true;
        }
        // The hook may have taken long, so access is checked again before the service is asked to
        // switch.
        check(generation, true);
        QCoro::Task<CustomerIdeWorkspaces> switchingCall = service_->selectIdeWorkspace(id, workspaces_->revision);
        const CustomerIdeWorkspaces list = co_await std::move(switchingCall);
        if (!guard.alive())
            co_return false;
        accept(list, generation);
        // The answer must confirm the requested workspace before the selection moves; otherwise
        // the old selection is kept and the switch counts as failed.
        if (list.selectedWorkspaceId != id)
            throw FormatError(QStringLiteral("Unexpected workspace selection"));
        selectedId_ = id;
        selected_ = list.find(id);
        offline_ = false;
        ready_ = true;
        QCoro::Task<bool> caching = cache(generation, guard);
        cached = co_await std::move(caching);
        if (!guard.alive())
            co_return false;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard.alive())
        co_return false;
    if (failure && !disposed_) {
        if (hookFailed) {
            error_ = departureFailedText;
        } else {
            // The space is added only after a reason, so an empty one leaves prefix and suffix
            // separated by just the prefix's own trailing space.
            const QString reason = reasonOf(failure);
            error_ = switchFailurePrefix + (reason.isEmpty() ? QString() : reason + u' ') + switchFailureSuffix;
        }
    } else if (!cached && !disposed_) {
        error_ = switchCacheFailedText;
    }
    // The released workspace's local resources are opened again even when the switch failed.
    if (departed)
        ++epoch_;
    busy_ = false;
    switching_ = false;
    tell();
    // True even when the offline copy could not be written, since the service has switched by
    // then.
    co_return !failure;
}

QCoro::Task<std::optional<CustomerIdeWorkspace>> CustomerIdeWorkspaceController::createWorkspace(QString name)
{
    if (busy_ || disposed_)
        co_return std::nullopt;
    const QString trimmed = name.trimmed();
    if (!nameAllowed(trimmed)) {
        error_ = nameRuleText;
        tell();
        co_return std::nullopt;
    }
    // The key belongs to the trimmed name and survives a failure. If "Team" fails, a retry with "
    // Team " sends the same key, while "Team B" gets a new one.
    if (trimmed != pendingCreateName_ || !pendingCreateKey_) {
        pendingCreateName_ = trimmed;
        pendingCreateKey_ = customerRandomKey(12);
    }
    const QString requestKey = *pendingCreateKey_;
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 generation = generation_;
    busy_ = true;
    error_.reset();
    tell();
    std::optional<CustomerIdeWorkspace> created;
    bool cached = true;
    std::exception_ptr failure;
    try {
        check(generation, true);
        QCoro::Task<CustomerIdeWorkspaces> creating = service_->createIdeWorkspace(trimmed, requestKey);
        const CustomerIdeWorkspaces list = co_await std::move(creating);
        if (!guard.alive())
            co_return std::nullopt;
        accept(list, generation);
        // The answer must both name the created workspace and contain it in its list; if not, the
        // request fails and its key is kept for a retry.
        created = list.createdWorkspaceId ? list.find(*list.createdWorkspaceId) : std::nullopt;
        if (!created)
            throw FormatError(QStringLiteral("Missing created workspace"));
        // Cleared on success only, so creating another workspace with the same name later is a new
        // request with a new key.
        pendingCreateName_.reset();
        pendingCreateKey_.reset();
        ready_ = true;
        QCoro::Task<bool> caching = cache(generation, guard);
        cached = co_await std::move(caching);
        if (!guard.alive())
            co_return std::nullopt;
    } catch (...) {
        failure = std::current_exception();
        created.reset();
    }
    if (!guard.alive())
        co_return std::nullopt;
    if (failure && !disposed_)
        error_ = failureText(createFailurePrefix, failure, createFailureFallback);
    else if (!cached && !disposed_)
        error_ = createCacheFailedText;
    busy_ = false;
    tell();
    co_return created;
}

void CustomerIdeWorkspaceController::attachDeparture(const void* owner, DepartureHook hook)
{
    // A later owner replaces the earlier one; a single hook is held at a time.
    departureOwner_ = owner;
    departure_ = std::move(hook);
}

void CustomerIdeWorkspaceController::detachDeparture(const void* owner)
{
    // When a new owner has attached before the old one detaches, the late call from the old one
    // must not remove the new hook.
    if (departureOwner_ != owner)
        return;
    departureOwner_ = nullptr;
    departure_ = nullptr;
}

void CustomerIdeWorkspaceController::dispose()
{
    // Work still awaiting an answer fails its next `check`, and `tell` stays silent from here on.
    // The object itself remains, so its getters can still be read.
    disposed_ = true;
    ++generation_;
    departure_ = nullptr;
    departureOwner_ = nullptr;
}

} // namespace varnel::customer_app
