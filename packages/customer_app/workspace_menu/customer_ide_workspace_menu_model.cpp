/*
 * Adapts a workspace controller to what a menu shows and starts the actions chosen in it. Texts
 * and rows are computed from the controller on each read, and its change signal is passed on so
 * that views read again. Without a controller, readers give empty or fallback values and actions
 * do nothing. Actions run as detached tasks, so the calls that start them return without an
 * outcome.
 */
#include "customer_app/workspace_menu/customer_ide_workspace_menu_model.h"

#include "base/async.h"
#include "customer_app/ide_workspace/customer_ide_invitation_inbox.h"
#include "customer_app/workspace_menu/customer_ide_create_workspace.h"

#include <QTextBoundaryFinder>

namespace varnel::customer_app {

namespace {

// Awaits a task and drops its value, which lets a call that answers something be detached as a
// task without a result. An exception still passes through.
template <class T>
QCoro::Task<void> ignoreAnswer(QCoro::Task<T> call)
{
    co_await std::move(call);
}

} // namespace

CustomerIdeWorkspaceMenuModel::CustomerIdeWorkspaceMenuModel(CustomerIdeWorkspaceController* controller, QObject* parent)
    : QObject(parent), controller_(controller)
{
    if (controller)
        connect(controller, &CustomerIdeWorkspaceController::changed, this, &CustomerIdeWorkspaceMenuModel::changed);
}

QString CustomerIdeWorkspaceMenuModel::triggerText() const
{
    return controller_ && controller_->selected() ? controller_->selected()->name : noSelectionText;
}

QString CustomerIdeWorkspaceMenuModel::avatarOf(const QString& name)
{
    if (name.isEmpty())
        return {};
    // Cuts at a grapheme boundary rather than after one UTF-16 unit, so a leading emoji stored as
    // a surrogate pair ends at 2 and is not split in half.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : name.size());
}

QVariantList CustomerIdeWorkspaceMenuModel::rows() const
{
    QVariantList rows;
    // A list the controller does not have yet gives no rows, the same as an empty one.
    if (!controller_ || !controller_->workspaces())
        return rows;
    for (const CustomerIdeWorkspace& workspace : controller_->workspaces()->workspaces) {
        const QString role = workspace.role == CustomerRole::admin ? QStringLiteral("Admin") : QStringLiteral("고객");
        // An admin's workspace with 3 members and 2 apps gets the subtitle "Admin 3명 · 앱 2".
        rows.append(QVariantMap{
            {QStringLiteral("id"), workspace.id},
            {QStringLiteral("title"), workspace.name},
            {QStringLiteral("subtitle"), role + u' ' + QString::number(workspace.memberCount) + QStringLiteral("명 · 앱 ")
                                             + QString::number(workspace.appCount)},
            {QStringLiteral("avatar"), avatarOf(workspace.name)},
            {QStringLiteral("selected"), controller_->selectedId() == workspace.id},
        });
    }
    return rows;
}

QString CustomerIdeWorkspaceMenuModel::errorText() const
{
    return controller_ ? controller_->error().value_or(QString()) : QString();
}

void CustomerIdeWorkspaceMenuModel::choose(const QString& id)
{
    if (controller_ && itemsEnabled())
        detach(ignoreAnswer(controller_->selectWorkspace(id)), QStringLiteral("switching the team workspace"));
}

void CustomerIdeWorkspaceMenuModel::showInvitations(QQmlComponent* content, QQuickItem* context)
{
    if (!controller_ || !invitationsEnabled())
        return;
    detach(showCustomerIdeInvitations(content, context, controller_.data()), QStringLiteral("showing the received invitations"));
}

void CustomerIdeWorkspaceMenuModel::showCreate(QQuickItem* context)
{
    if (controller_ && createEnabled())
        detach(showCreateIdeWorkspace(context, controller_.data()), QStringLiteral("creating a team workspace"));
}

} // namespace varnel::customer_app
