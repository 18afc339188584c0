/*
 * Keeps the members page's view matched to the workspace controller's present state. A change
 * signal runs follow(), which works out whether the page is allowed, replaces the Owner when the
 * pair of user and workspace differs, and then calls build(). The view is made by build() with the
 * owner's model, or with a null model when access is denied. Since the engine comes from the
 * parent item, itemChange() calls build() again once a parent or scene arrives.
 */
#include "customer_app/members/customer_ide_members_views.h"

#include "customer_app/views/customer_made_view.h"

#include <QQmlEngine>

namespace varnel::customer_app {

struct CustomerIdeMembersWorkspacePage::Owner {
    Owner(CustomerIdeWorkspaceController* workspaces, QString workspaceId, QString key, const Clock* clock) : key(std::move(key))
    {
        // The owner can outlive the workspace controller, because the page holds it only through a
        // QPointer. The callbacks therefore capture a guarded pointer and answer none, false or
        // nothing once it is null.
        const QPointer<CustomerIdeWorkspaceController> watched = workspaces;
        const QString id = workspaceId;
        members = std::make_unique<CustomerIdeMembersController>(
            workspaces->service(), workspaceId, workspaces->userId(),
            [watched] { return watched ? watched->currentUserId() : std::nullopt; },
            [watched, id] {
                // The id is fixed when the owner is made, so selecting another workspace turns
                // this false at once, even before follow() has replaced the owner.
                return watched && watched->serverAvailable() && !watched->accessRevoked() && watched->selected()
                       && watched->selected()->id == id && watched->selected()->role == CustomerRole::admin;
            },
            [watched]() -> QCoro::Task<void> {
                if (!watched)
                    co_return;
                QCoro::Task<void> refreshing = watched->refresh();
                co_await std::move(refreshing);
            },
            clock);
        // The unique_ptr members own both objects. Neither has a parent, so without this mark the
        // QML engine could take them over and collect them.
        QQmlEngine::setObjectOwnership(members.get(), QQmlEngine::CppOwnership);
        model = std::make_unique<CustomerIdeMembersPageModel>(members.get());
        QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
        listening = QObject::connect(workspaces, &CustomerIdeWorkspaceController::changed, members.get(),
                                     &CustomerIdeMembersController::accessChanged);
    }

    ~Owner()
    {
        // Cut the signal first, so no access change reaches the controller while it is being
        // disposed of.
        QObject::disconnect(listening);
        members->dispose();
    }

    QString key;
    std::unique_ptr<CustomerIdeMembersController> members;
    // Declared after the controller, so it is destroyed before the controller it reads.
    std::unique_ptr<CustomerIdeMembersPageModel> model;
    QMetaObject::Connection listening;
};

CustomerIdeMembersWorkspacePage::CustomerIdeMembersWorkspacePage(CustomerIdeWorkspaceController* controller, QQuickItem* parent,
                                                                 const Clock* clock)
    : QQuickItem(parent), controller_(controller), clock_(clock)
{
    setObjectName(QStringLiteral("varnel.ide_workspace.members"));
    if (controller)
        connect(controller, &CustomerIdeWorkspaceController::changed, this, &CustomerIdeMembersWorkspacePage::follow);
    // The base constructor sets the parent before this class's itemChange() can be called, so the
    // first build has to start here.
    follow();
}

CustomerIdeMembersWorkspacePage::~CustomerIdeMembersWorkspacePage()
{
    // The view reads the model; it goes first.
    drop();
}

CustomerIdeMembersController* CustomerIdeMembersWorkspacePage::members() const { return owner_ ? owner_->members.get() : nullptr; }

CustomerIdeMembersPageModel* CustomerIdeMembersWorkspacePage::model() const { return owner_ ? owner_->model.get() : nullptr; }

void CustomerIdeMembersWorkspacePage::drop()
{
    delete view_.data();
    viewKey_.reset();
    owner_.reset();
}

void CustomerIdeMembersWorkspacePage::follow()
{
    const std::optional<CustomerIdeWorkspace> selected = controller_ ? controller_->selected() : std::nullopt;
    const bool allowed = selected && selected->role == CustomerRole::admin && !controller_->accessRevoked();
    // An allowed key holds at least the separator, as in "user|workspace", so it cannot equal the
    // empty key of the denied state.
    const QString key = allowed ? controller_->currentUserId().value_or(QString()) + u'|' + selected->id : QString();
    if (!owner_ || owner_->key != key) {
        drop();
        if (allowed)
            owner_ = std::make_unique<Owner>(controller_.data(), selected->id, key, clock_);
    }
    build();
}

void CustomerIdeMembersWorkspacePage::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged || change == ItemSceneChange)
        build();
}

void CustomerIdeMembersWorkspacePage::geometryChange(const QRectF& now, const QRectF& before)
{
    QQuickItem::geometryChange(now, before);
    // The view is sized by hand, so it has to follow each change of this item's size.
    if (view_)
        view_->setSize(size());
}

void CustomerIdeMembersWorkspacePage::build()
{
    const QString key = owner_ ? owner_->key : QString();
    QQuickItem* anchor = parentItem();
    QQmlEngine* engine = anchor ? qmlEngine(anchor) : nullptr;
    if ((view_ && viewKey_ == key) || !engine)
        return;
    delete view_.data();
    QQuickItem* view = makeCustomerView(qmlContext(anchor), QStringLiteral("CustomerIdeMembersPageView.qml"),
                                        {{QStringLiteral("model"), QVariant::fromValue<QObject*>(owner_ ? owner_->model.get() : nullptr)}},
                                        this, "The members page's view");
    // On failure view_ is already null, since deleting the old view cleared the guarded pointer,
    // so the next call to build() tries again.
    if (!view)
        return;
    view_ = view;
    viewKey_ = key;
}

} // namespace varnel::customer_app
