/*
 * Fetches a project's conversation list and the selected conversation from the server service, and
 * runs the changes made to them. The public changes wrap an action in `mutate`; the action calls
 * the service, then `refresh`, which ends in `select` when there is a conversation to show. Each
 * of these coroutines takes a lifetime guard before its first wait and checks it on resuming,
 * before reading any member. `refresh` and `select` turn their own failures into `error_`, while
 * the actions let theirs reach `mutate`.
 */
#include "customer_app/conversations/customer_conversations_controller.h"

#include "customer_app/data/customer_random_key.h"
#include "customer_app/data/customer_server_service.h"

#include <QDateTime>
#include <algorithm>

namespace varnel::customer_app {

const QString CustomerConversationsController::listFailedText = QStringLiteral("대화 목록을 불러오지 못했어요. 다시 시도해 주세요.");
const QString CustomerConversationsController::conversationFailedText = QStringLiteral("대화를 불러오지 못했어요. 다시 시도해 주세요.");
const QString CustomerConversationsController::saveFailedText = QStringLiteral("대화를 저장하지 못했어요. 다시 시도해 주세요.");

CustomerConversationsController::CustomerConversationsController(CustomerServerService* service, QString projectId, QObject* parent)
    : QObject(parent), service_(service), projectId_(std::move(projectId))
{
}

// Coroutines that resume after this find their guard dead; they test it first in each condition,
// so no destroyed member is read.
CustomerConversationsController::~CustomerConversationsController() { lifetime_.end(); }

QList<CustomerConversation> CustomerConversationsController::sorted(QList<CustomerConversation> list)
{
    // The id decides ties because `std::sort` is not stable: two unpinned rows with equal times
    // would otherwise be free to swap between refreshes. A pinned row updated at 10 still comes
    // before an unpinned one updated at 20.
    std::sort(list.begin(), list.end(), [](const CustomerConversation& a, const CustomerConversation& b) {
        if (a.pinned != b.pinned)
            return a.pinned;
        if (a.updatedAt != b.updatedAt)
            return a.updatedAt > b.updatedAt;
        return a.id < b.id;
    });
    return list;
}

void CustomerConversationsController::announce()
{
    if (!disposed_)
        emit changed();
}

void CustomerConversationsController::dispose()
{
    // Raising both generations overtakes whatever fetch is under way. The other state, such as
    // `busy_`, stays as it was.
    disposed_ = true;
    ++listGeneration_;
    ++selectionGeneration_;
}

QCoro::Task<void> CustomerConversationsController::refresh(std::optional<QString> preferredId)
{
    const LifetimeGuard guard = lifetime_.guard();
    // The list generation is raised but the selection generation only read. With list 4 and
    // selection 7, this refresh holds 5 and 7; a `select` during the fetch makes the latter 8, so
    // the new list is applied but the selection is left alone.
    const quint64 list = ++listGeneration_;
    const quint64 selection = selectionGeneration_;
    loading_ = true;
    error_.reset();
    announce();

    std::optional<QList<CustomerConversation>> fetched;
    try {
        // The local copy lives in the coroutine frame, so it outlasts the controller if that is
        // destroyed during the wait.
        const QString project = projectId_;
        QList<CustomerConversation> answer = co_await service_->conversations(project);
        fetched = std::move(answer);
    } catch (...) {
    }
    // An overtaken refresh leaves `loading_` on, because the newer one still needs it and will
    // clear it.
    if (!guard.alive() || disposed_ || list != listGeneration_)
        co_return;
    loading_ = false;
    // A failed fetch keeps the previous list and selection.
    if (!fetched) {
        error_ = listFailedText;
        announce();
        co_return;
    }
    // Sorts a copy; `fetched` keeps the server's order for the search for an active conversation
    // below.
    conversations_ = sorted(*fetched);
    announce();
    // Checked after announcing, so a selection made by a directly connected handler of `changed`
    // counts too.
    if (selection != selectionGeneration_)
        co_return;

    // A preferred id replaces the current selection as the wish. If it is not in the list, the
    // choice falls to the first active conversation and then to the top sorted row, not back to
    // `selectedId_`.
    const std::optional<QString> wanted = preferredId ? preferredId : selectedId_;
    std::optional<QString> chosen;
    const auto has = [&](const QString& id) {
        return std::any_of(fetched->cbegin(), fetched->cend(), [&](const CustomerConversation& c) { return c.id == id; });
    };
    if (wanted && has(*wanted)) {
        chosen = wanted;
    } else {
        const auto active = std::find_if(fetched->cbegin(), fetched->cend(), [](const CustomerConversation& c) { return c.active; });
        if (active != fetched->cend())
            chosen = active->id;
        else if (!conversations_.isEmpty())
            chosen = conversations_.first().id;
    }
    // Only an empty list leads here, since any other has a first row to choose.
    if (!chosen) {
        selectedId_.reset();
        selected_.reset();
        loadingConversation_ = false;
        announce();
        co_return;
    }
    // Runs even when the id was selected already, so a refresh also reloads the shown
    // conversation.
    const QString id = *chosen;
    co_await select(id);
}

QCoro::Task<void> CustomerConversationsController::select(QString id)
{
    const LifetimeGuard guard = lifetime_.guard();
    const quint64 selection = ++selectionGeneration_;
    // The id changes at once while the content is emptied, so the old conversation is never shown
    // under the new id.
    selectedId_ = id;
    selected_.reset();
    loadingConversation_ = true;
    error_.reset();
    announce();

    std::optional<CustomerConversation> loaded;
    try {
        const QString project = projectId_;
        CustomerConversation answer = co_await service_->conversation(project, id);
        loaded = std::move(answer);
    } catch (...) {
    }
    // As with the list, an overtaken load leaves `loadingConversation_` to the newer selection.
    if (!guard.alive() || disposed_ || selection != selectionGeneration_)
        co_return;
    if (loaded)
        selected_ = std::move(loaded);
    else
        error_ = conversationFailedText;
    loadingConversation_ = false;
    announce();
}

QCoro::Task<bool> CustomerConversationsController::mutate(std::function<QCoro::Task<void>()> action)
{
    // Nothing waits between this check and setting `busy_`, so two calls on one thread cannot both
    // pass.
    if (disposed_ || busy_)
        co_return false;
    const LifetimeGuard guard = lifetime_.guard();
    busy_ = true;
    error_.reset();
    announce();

    bool succeeded = true;
    try {
        QCoro::Task<void> running = action();
        co_await std::move(running);
    } catch (...) {
        succeeded = false;
    }
    if (!guard.alive() || disposed_)
        co_return false;
    // A list failure inside the action does not throw. A rename that is saved but whose refresh
    // fails therefore returns true, with `listFailedText` left in `error_`.
    if (!succeeded)
        error_ = saveFailedText;
    busy_ = false;
    announce();
    co_return succeeded;
}

QCoro::Task<void> CustomerConversationsController::refreshAfter(QCoro::Task<void> change)
{
    const LifetimeGuard guard = lifetime_.guard();
    // A change that throws skips the refresh, and its exception goes on to `mutate`.
    co_await std::move(change);
    if (guard.alive() && !disposed_)
        co_await refresh();
}

QCoro::Task<void> CustomerConversationsController::createAction()
{
    const LifetimeGuard guard = lifetime_.guard();
    // Remembered to tell whether the user selected something else while the server was creating;
    // if so, that selection is preferred over the new conversation.
    const quint64 selection = selectionGeneration_;
    if (!pendingId_)
        pendingId_ = customerRandomKey(12);
    const QString project = projectId_;
    const QString id = *pendingId_;
    const CustomerConversation made = co_await service_->createConversation(project, id);
    Q_UNUSED(made);
    if (!guard.alive() || disposed_)
        co_return;
    // Cleared before the refresh, so a failed list fetch cannot make the next create reuse an id
    // that already exists.
    pendingId_.reset();
    const std::optional<QString> preferred = selection == selectionGeneration_ ? std::optional<QString>(id) : selectedId_;
    co_await refresh(preferred);
}

QCoro::Task<void> CustomerConversationsController::deleteAction(QString id)
{
    const LifetimeGuard guard = lifetime_.guard();
    const QString project = projectId_;
    co_await service_->deleteConversation(project, id);
    if (!guard.alive() || disposed_)
        co_return;
    // The draft goes only once the server has deleted the conversation; a failed deletion throws
    // above and keeps it.
    drafts_.remove(id);
    if (selectedId_ == id) {
        // A load of the deleted conversation still under way must not show it again.
        ++selectionGeneration_;
        selectedId_.reset();
        selected_.reset();
    }
    co_await refresh();
}

QCoro::Task<bool> CustomerConversationsController::create()
{
    return mutate([this] { return createAction(); });
}

QCoro::Task<bool> CustomerConversationsController::deleteConversation(QString id)
{
    return mutate([this, id] { return deleteAction(id); });
}

QCoro::Task<bool> CustomerConversationsController::pin(QString id, bool pinned)
{
    return mutate([this, id, pinned] { return refreshAfter(service_->pinConversation(projectId_, id, pinned)); });
}

QCoro::Task<bool> CustomerConversationsController::rename(QString id, QString title)
{
    return mutate([this, id, title] { return refreshAfter(service_->renameConversation(projectId_, id, title.trimmed())); });
}

QVariantList CustomerConversationsController::conversationValues() const
{
    QVariantList values;
    // `QDateTime` takes milliseconds, hence the division: 1500000 microseconds become 1500.
    for (const CustomerConversation& c : conversations_)
        values << QVariantMap{{QStringLiteral("id"), c.id},
                              {QStringLiteral("title"), c.title},
                              {QStringLiteral("updatedAt"), QDateTime::fromMSecsSinceEpoch(epochMicros(c.updatedAt) / 1000)},
                              {QStringLiteral("pinned"), c.pinned},
                              {QStringLiteral("active"), c.active}};
    return values;
}

} // namespace varnel::customer_app
