#pragma once
// The knowledge page of the open project as the app shows it: it binds a publication port to the
// signed-in user, the selected team workspace and the project, and builds the knowledge views with
// it. The binding is redone whenever what it depends on may have changed (first shown, new
// configuration, a notification of the workspace controller) and only then replaces the port; a
// port is handed out only for an administrator's workspace that is selected, not revoked and not
// switching, and it stays current only while all of that and the page itself still hold.

#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"
#include "renewal_app/knowledge/page/knowledge_page.h"
#include "varnel/knowledge/workspace_knowledge_port.h"

#include <QPointer>
#include <QQuickItem>
#include <memory>
#include <optional>

namespace varnel::app {

struct VarnelKnowledgePageConfig {
    std::optional<QString> root;
    std::shared_ptr<projects_app::ProjectRegistry> registry;
    customer_app::CustomerIdeWorkspaceController* controller = nullptr;
    // The app's present root path; none once the app state is gone.
    std::function<std::optional<QString>()> appRootPath;
    std::function<void()> back;
    std::optional<renewal_app::KnowledgeTraceToShow> trace;
    // Present only with a root.
    std::function<void(QString, int)> openSource;
    customer_app::CustomerServerService* service = nullptr;
    // Handed to the ports; empty: the desktop's opener and clipboard.
    customer_app::CustomerUrlOpener urlOpener;
    std::function<void(QString)> writeClipboard;
};

// What a port is bound to, compared whole.
struct KnowledgeBindingRecord {
    std::optional<QString> rootPath;
    const projects_app::ProjectRegistry* registry = nullptr;
    const customer_app::CustomerIdeWorkspaceController* controller = nullptr;
    QString userId;
    std::optional<QString> workspaceId;
    std::optional<customer_app::CustomerRole> role;
    bool accessRevoked = false;
    bool switching = false;
    quint64 epoch = 0;
    const customer_app::CustomerServerService* service = nullptr;
    bool operator==(const KnowledgeBindingRecord&) const = default;
};

class VarnelKnowledgePage : public QQuickItem {
    Q_OBJECT
public:
    explicit VarnelKnowledgePage(VarnelKnowledgePageConfig config, QQuickItem* parent = nullptr);
    ~VarnelKnowledgePage() override;

    // A new configuration from the shell's rebuild.
    void setConfig(VarnelKnowledgePageConfig config);
    // Binds once more; nothing changes when the record is the same.
    void bindAction();
    void workspaceChangedAction();
    // The page left the view tree: it stops listening and closes its port.
    void leave();

    std::shared_ptr<_WorkspaceKnowledgePort> port() const { return port_; }
    int rebuilds() const { return rebuilds_; }
    renewal_app::KnowledgePage* knowledgePage() const { return page_; }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    KnowledgeBindingRecord recordOf() const;
    void listenTo(customer_app::CustomerIdeWorkspaceController* controller);
    void rebuild();

    VarnelKnowledgePageConfig config_;
    std::optional<KnowledgeBindingRecord> last_;
    std::shared_ptr<_WorkspaceKnowledgePort> port_;
    // Read by the ports' still-current callbacks, which may outlive the page.
    std::shared_ptr<bool> shown_ = std::make_shared<bool>(true);
    QPointer<customer_app::CustomerIdeWorkspaceController> listening_;
    QMetaObject::Connection listener_;
    QPointer<renewal_app::KnowledgePage> page_;
    int rebuilds_ = 0;
};

} // namespace varnel::app
