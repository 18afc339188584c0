/*
 * Keeps an inner knowledge page supplied with a port that matches the present user, workspace and
 * project. Configuration changes and controller notifications take the same path: a record of the
 * binding is compared with the last one, the port is replaced if they differ, and the inner page
 * then receives fresh inputs. A shared flag marks the end of the page's life, after which updates
 * are ignored and callbacks held by old ports answer false.
 */
#include "varnel/knowledge/varnel_knowledge_page.h"

#include "projects_app/registry/project_paths.h"

namespace varnel::app {

VarnelKnowledgePage::VarnelKnowledgePage(VarnelKnowledgePageConfig config, QQuickItem* parent)
    : QQuickItem(parent), config_(std::move(config))
{
    setObjectName(QStringLiteral("varnel.knowledge"));
    // The inner page does not follow its parent's size by itself. It does not exist until the
    // first rebuild, hence the null check.
    const auto fitPage = [this] {
        if (page_)
            page_->setSize(size());
    };
    connect(this, &QQuickItem::widthChanged, this, fitPage);
    connect(this, &QQuickItem::heightChanged, this, fitPage);
    listenTo(config_.controller);
    bindAction();
    rebuild();
}

VarnelKnowledgePage::~VarnelKnowledgePage() { leave(); }

void VarnelKnowledgePage::setConfig(VarnelKnowledgePageConfig config)
{
    if (!*shown_)
        return;
    // Compared before the assignment below overwrites the old controller. An unchanged controller
    // keeps its existing connection.
    const bool otherController = config.controller != config_.controller;
    config_ = std::move(config);
    if (otherController)
        listenTo(config_.controller);
    bindAction();
    rebuild();
}

void VarnelKnowledgePage::listenTo(customer_app::CustomerIdeWorkspaceController* controller)
{
    // The old connection goes first, so a replaced controller can no longer trigger rebuilds here.
    // On the first call the connection is empty and this does nothing.
    disconnect(listener_);
    listening_ = controller;
    if (controller)
        listener_ = connect(controller, &customer_app::CustomerIdeWorkspaceController::changed, this, [this] { workspaceChangedAction(); });
}

KnowledgeBindingRecord VarnelKnowledgePage::recordOf() const
{
    KnowledgeBindingRecord record;
    record.rootPath = config_.root;
    record.registry = config_.registry.get();
    record.controller = config_.controller;
    record.service = config_.service;
    if (const auto* controller = config_.controller) {
        record.userId = controller->userId();
        record.workspaceId = controller->selectedId();
        if (controller->selected())
            record.role = controller->selected()->role;
        record.accessRevoked = controller->accessRevoked();
        record.switching = controller->switching();
        record.epoch = controller->epoch();
    }
    return record;
}

void VarnelKnowledgePage::bindAction()
{
    const KnowledgeBindingRecord record = recordOf();
    if (last_ && *last_ == record)
        return;
    // Stored before the conditions are checked, so a refused binding is remembered too and is not
    // tried again until the record differs. An epoch going from 4 to 5 is enough to differ, even
    // with the same user and workspace.
    last_ = record;
    // Closed as well as dropped, because the inner page still shares the old port until the next
    // rebuild.
    if (port_)
        port_->close();
    port_.reset();
    if (!record.rootPath || record.role != customer_app::CustomerRole::admin || !record.workspaceId || record.accessRevoked
        || record.switching || !config_.controller || !config_.registry || !config_.service)
        return;

    const QString path = *record.rootPath;
    const QString userId = record.userId;
    const QString workspaceId = *record.workspaceId;
    const QPointer<customer_app::CustomerIdeWorkspaceController> controller(config_.controller);
    const QPointer<VarnelKnowledgePage> page(this);
    const std::shared_ptr<bool> shown = shown_;
    // The user, workspace and path are captured as they are now, while the configuration and
    // controller are read at each call. A switch therefore makes the old port stale even before
    // the next binding. The weak pointers and the shared flag let the callback run after the page
    // or controller is gone.
    auto stillCurrent = [page, shown, controller, path, userId, workspaceId] {
        if (!*shown || !page || !controller)
            return false;
        const VarnelKnowledgePageConfig& config = page->config_;
        const std::optional<QString> appRoot = config.appRootPath ? config.appRootPath() : std::nullopt;
        if (!config.root || !projects_app::isSameProjectPath(*config.root, path) || !appRoot
            || !projects_app::isSameProjectPath(*appRoot, path))
            return false;
        if (config.controller != controller.data())
            return false;
        const std::optional<customer_app::CustomerIdeWorkspace>& selected = controller->selected();
        // Server availability is tested here but is not a condition for making the port: while the
        // server is unavailable a port can exist without being current.
        return controller->currentUserId() == userId && controller->selectedId() == workspaceId && selected
            && selected->role == customer_app::CustomerRole::admin && !controller->accessRevoked() && !controller->switching()
            && controller->serverAvailable();
    };
    port_ = std::make_shared<_WorkspaceKnowledgePort>(WorkspaceKnowledgePortInputs{
        .service = config_.service,
        .registry = config_.registry,
        .projectPath = path,
        .userId = userId,
        .workspaceId = workspaceId,
        .stillCurrent = std::move(stillCurrent),
        .urlOpener = config_.urlOpener,
        .writeClipboard = config_.writeClipboard,
    });
}

void VarnelKnowledgePage::workspaceChangedAction()
{
    if (!*shown_)
        return;
    // Binding comes first, so the rebuild hands over the new port rather than the closed one. The
    // counter covers controller notifications, not rebuilds from a new configuration.
    bindAction();
    ++rebuilds_;
    rebuild();
}

void VarnelKnowledgePage::rebuild()
{
    std::optional<QString> projectName;
    if (config_.root && config_.registry)
        if (const auto entry = config_.registry->find(*config_.root))
            projectName = entry->name;
    renewal_app::KnowledgePageInputs inputs{
        .root = config_.root,
        .back = config_.back,
        .trace = config_.trace,
        .port = port_,
        .projectName = projectName,
        .openSource = config_.root ? config_.openSource : std::function<void(QString, int)>{},
    };
    // The page keeps its documents, graph and map across rebuilds: it only takes the new inputs.
    if (page_) {
        page_->setInputs(std::move(inputs));
        return;
    }
    page_ = new renewal_app::KnowledgePage(std::move(inputs), this);
    page_->setSize(size());
}

// Reached from the destructor or from losing the parent item, whichever is first; the flag turns
// the second call into a no-op. It is never set back, so a page that has left stays inactive even
// if it gets a parent again.
void VarnelKnowledgePage::leave()
{
    if (!*shown_)
        return;
    *shown_ = false;
    disconnect(listener_);
    listening_ = nullptr;
    if (port_)
        port_->close();
}

void VarnelKnowledgePage::itemChange(ItemChange change, const ItemChangeData& value)
{
    // The item here is the new parent: null means removal, while a move to another parent keeps
    // the page active.
    if (change == ItemParentHasChanged && !value.item && *shown_)
        leave();
    QQuickItem::itemChange(change, value);
}

} // namespace varnel::app
