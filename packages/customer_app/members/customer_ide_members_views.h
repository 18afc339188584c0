#pragma once
// The members destination of the development environment. It decides, on every change of the
// workspace controller, whether the page may be shown at all: only for a selected administrator
// workspace whose access was not revoked. Each pair of signed-in user and workspace gets an owner of
// its own, with a new members controller tied to the workspace controller; the owner goes (and
// disposes of the controller) when the pair changes, access is lost or the page goes.

#include "customer_app/ide_workspace/customer_ide_workspace_controller.h"
#include "customer_app/members/customer_ide_members_page_model.h"

#include <QPointer>
#include <QQuickItem>
#include <memory>

namespace varnel::customer_app {

class CustomerIdeMembersWorkspacePage : public QQuickItem {
    Q_OBJECT
public:
    static inline const QString deniedText = QStringLiteral("관리자 권한을 확인해 주세요.");

    // `clock` (the system clock when null) is handed to every members controller.
    explicit CustomerIdeMembersWorkspacePage(CustomerIdeWorkspaceController* controller, QQuickItem* parent = nullptr,
                                             const Clock* clock = nullptr);
    ~CustomerIdeMembersWorkspacePage() override;
    CustomerIdeWorkspaceController* controller() const { return controller_; }
    // The present owner's; null while the page is denied.
    CustomerIdeMembersController* members() const;
    CustomerIdeMembersPageModel* model() const;

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;

private:
    struct Owner;

    void follow();
    void build();
    void drop();

    QPointer<CustomerIdeWorkspaceController> controller_;
    const Clock* clock_;
    std::unique_ptr<Owner> owner_;
    // The key of the owner the view was built for; empty for the denied text; none before any view.
    std::optional<QString> viewKey_;
    QPointer<QQuickItem> view_;
};

} // namespace varnel::customer_app
