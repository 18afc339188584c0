#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"

#include "base/failures.h"
#include "customer_app/controller/customer_action_failure.h"
#include "customer_app/data/customer_random_key.h"
#include "customer_app/data/customer_server_service.h"

#include <QRegularExpression>

namespace varnel::customer_app {

CustomerIdeWorkspaceController::CustomerIdeWorkspaceController(std::function<bool()> canUseServer, CustomerServerService* service,
                                                               std::function<std::optional<QString>()> currentUserId,
                                                               QString cacheScope, QString userId, QObject* parent)
    : QObject(parent), canUseServer_(std::move(canUseServer)), service_(service), currentUserId_(std::move(currentUserId)),
      cacheScope_(std::move(cacheScope)), userId_(std::move(userId))
{
    static const QRegularExpression scopePattern(QStringLiteral("^[a-f0-9]{64}$"));
    if (!scopePattern.match(cacheScope_).hasMatch())
        throw FormatError(QStringLiteral("Invalid workspace cache scope"));
}

CustomerIdeWorkspaceController::~CustomerIdeWorkspaceController() = default;

std::optional<QString> CustomerIdeWorkspaceController::selectedId() const
{
    return selected_ ? std::optional<QString>(selected_->id) : std::nullopt;
}

QCoro::Task<void> CustomerIdeWorkspaceController::initialize()
{
    if (busy_ || loaded_ || disposed_)
        co_return;
    QCoro::Task<void> loading = refresh();
    co_await std::move(loading);
}

void CustomerIdeWorkspaceController::take(const CustomerIdeWorkspaces& list)
{
    workspaces_ = list;
    const std::optional<CustomerIdeWorkspace> current = selected_ ? list.find(selected_->id) : std::nullopt;
    if (selected_ && current && current->role == selected_->role) {
        selected_ = current;
    } else if (selected_ && loaded_) {
        // The selected workspace vanished or its role changed: the app must give it up.
        accessRevoked_ = true;
    } else {
        selected_ = list.selectedWorkspaceId ? list.find(*list.selectedWorkspaceId) : std::nullopt;
    }
    loaded_ = true;
}

void CustomerIdeWorkspaceController::failWith(const std::exception_ptr& failure)
{
    errorText_ = refreshFailurePrefix + customerActionErrorText(failure).value_or(refreshFailureFallback);
}

QCoro::Task<void> CustomerIdeWorkspaceController::refresh()
{
    if (busy_ || disposed_)
        co_return;
    const LifetimeGuard guard = lifetime_.guard();
    busy_ = true;
    errorText_.reset();
    emit changed();
    std::exception_ptr failure;
    CustomerIdeWorkspaces list;
    try {
        QCoro::Task<CustomerIdeWorkspaces> listing = service_->listIdeWorkspaces();
        list = co_await std::move(listing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard.alive() || disposed_)
        co_return;
    busy_ = false;
    if (failure)
        failWith(failure);
    else
        take(list);
    emit changed();
}

QCoro::Task<bool> CustomerIdeWorkspaceController::selectWorkspace(QString id)
{
    if (disposed_ || busy_ || switching_ || selectedId() == id)
        co_return false;
    const std::optional<CustomerIdeWorkspace> target = workspaces_.find(id);
    if (!target)
        co_return false;
    const LifetimeGuard guard = lifetime_.guard();
    switching_ = true;
    departureFailed_ = false;
    emit changed();
    if (departure_) {
        bool proceed = false;
        bool failed = false;
        try {
            const DepartureHook hook = departure_;
            QCoro::Task<bool> leaving = hook(target->name);
            proceed = co_await std::move(leaving);
        } catch (...) {
            failed = true;
        }
        if (!guard.alive() || disposed_)
            co_return false;
        if (failed || !proceed) {
            switching_ = false;
            departureFailed_ = failed;
            emit changed();
            co_return false;
        }
        // The running app is gone now, so whatever comes next is built afresh.
        ++generation_;
    }
    std::exception_ptr failure;
    CustomerIdeWorkspaces list;
    try {
        QCoro::Task<CustomerIdeWorkspaces> switchingCall = service_->selectIdeWorkspace(id, workspaces_.revision);
        list = co_await std::move(switchingCall);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard.alive() || disposed_)
        co_return false;
    switching_ = false;
    if (failure) {
        failWith(failure);
        emit changed();
        co_return false;
    }
    errorText_.reset();
    workspaces_ = list;
    selected_ = list.find(id);
    accessRevoked_ = false;
    loaded_ = true;
    emit changed();
    co_return true;
}

QCoro::Task<std::optional<QString>> CustomerIdeWorkspaceController::create(QString name)
{
    if (disposed_ || busy_)
        co_return std::nullopt;
    const LifetimeGuard guard = lifetime_.guard();
    busy_ = true;
    errorText_.reset();
    emit changed();
    std::exception_ptr failure;
    CustomerIdeWorkspaces list;
    try {
        QString requestKey = customerRandomKey();
        QCoro::Task<CustomerIdeWorkspaces> creating = service_->createIdeWorkspace(name.trimmed(), std::move(requestKey));
        list = co_await std::move(creating);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard.alive() || disposed_)
        co_return std::nullopt;
    busy_ = false;
    if (failure) {
        failWith(failure);
        emit changed();
        co_return std::nullopt;
    }
    take(list);
    emit changed();
    co_return list.createdWorkspaceId;
}

void CustomerIdeWorkspaceController::attachDeparture(const void* owner, DepartureHook hook)
{
    departureOwner_ = owner;
    departure_ = std::move(hook);
}

void CustomerIdeWorkspaceController::detachDeparture(const void* owner)
{
    if (departureOwner_ != owner)
        return;
    departureOwner_ = nullptr;
    departure_ = nullptr;
}

void CustomerIdeWorkspaceController::dispose()
{
    disposed_ = true;
    departure_ = nullptr;
    departureOwner_ = nullptr;
}

} // namespace varnel::customer_app
