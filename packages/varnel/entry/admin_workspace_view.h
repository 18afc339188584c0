#pragma once
// The signed-in administrator's view under the sign-in gate: the IDE-workspace host of the account's
// user, kept while the API base and user id stay the same. Without a known user id it is an empty
// view of no size until the account controller changes.

#include "varnel/entry/varnel_app_entry.h"

#include <QPointer>
#include <QQuickItem>
#include <memory>

namespace varnel::app {

class AdminWorkspaceView : public QQuickItem {
    Q_OBJECT

public:
    struct Inputs {
        VarnelAppBuildInputs build;
        VarnelAppBuilderFactory appBuilder;
        std::function<std::optional<QString>()> claimLaunchRoot;
        std::function<std::optional<QString>()> claimMissingLaunchPath;
        QString supportFolder;
    };

    explicit AdminWorkspaceView(Inputs inputs, QQuickItem* parent = nullptr);
    ~AdminWorkspaceView() override;

    DesktopIdeWorkspaceHost* host() const { return host_.get(); }
    // "<API base>|<user id>", empty while no host is shown.
    const QString& hostKey() const { return key_; }

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void rebuild();
    std::optional<QString> userId() const;

    Inputs inputs_;
    QPointer<customer_app::CustomerController> controller_;
    QMetaObject::Connection controllerConnection_;
    std::unique_ptr<DesktopIdeWorkspaceHost> host_;
    QPointer<QQuickItem> hostView_;
    QString key_;
};

} // namespace varnel::app
