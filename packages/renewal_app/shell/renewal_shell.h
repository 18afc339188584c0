#pragma once
// The main window's frame until the renewed window lands: a thin title row (account name, role
// badge, team-workspace menu, connection badge), the connection notice and the workbench, with the
// knowledge and account pages shown over the workbench through their builders when asked. It takes
// the whole parameter record, so the real window will receive the same wiring; navigation requests
// for destinations it does not have yet are recorded and taken without effect.

#include "renewal_app/navigation/renewal_navigation_request.h"
#include "renewal_app/shell/renewal_shell_parameters.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::renewal_app {

class RenewalShell : public QQuickItem, public RenewalNavigationHandler {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(varnel::renewal_app::RenewalNavigationHandler)
    Q_PROPERTY(QString accountName READ accountName NOTIFY parametersChanged)
    Q_PROPERTY(QString accountRole READ accountRole NOTIFY parametersChanged)
    Q_PROPERTY(QString businessName READ businessName NOTIFY parametersChanged)
    // "workbench", "knowledge" or "account".
    Q_PROPERTY(QString page READ page NOTIFY pageChanged)
    Q_PROPERTY(double noticeHeight READ noticeHeight NOTIFY noticeHeightChanged)
    // Where the built views go; set once by the view.
    Q_PROPERTY(QQuickItem* menuSlot MEMBER menuSlot_ WRITE setMenuSlot)
    Q_PROPERTY(QQuickItem* badgeSlot MEMBER badgeSlot_ WRITE setBadgeSlot)
    Q_PROPERTY(QQuickItem* noticeSlot MEMBER noticeSlot_ WRITE setNoticeSlot)
    Q_PROPERTY(QQuickItem* contentSlot MEMBER contentSlot_ WRITE setContentSlot)

public:
    explicit RenewalShell(QQuickItem* parent = nullptr);
    ~RenewalShell() override;

    // Rebuilds the title row's views and the notice and shows the given workbench.
    void setParameters(RenewalShellParameters parameters);
    const RenewalShellParameters& parameters() const { return parameters_; }

    QString accountName() const { return parameters_.accountName; }
    QString accountRole() const { return parameters_.accountRole; }
    QString businessName() const { return parameters_.businessName.value_or(QString()); }
    QString page() const;
    double noticeHeight() const;
    RenewalDestination destination() const { return destination_; }
    // Requests for destinations the frame does not show yet, in arrival order.
    const QList<RenewalDestination>& ignoredDestinations() const { return ignored_; }
    QQuickItem* pageItem() const { return pageItem_; }

    bool handleRenewalNavigation(const RenewalNavigationRequest& request) override;
    // The knowledge page of `root` (none: of no project) over the workbench, until its back action.
    void showKnowledgePage(std::optional<QString> root, std::optional<KnowledgeTraceToShow> trace = std::nullopt);
    // The account page over the workbench; `sectionTitle` follows its section changes.
    void showAccountPage();
    QString sectionTitle() const { return sectionTitle_; }
    Q_INVOKABLE void backToWorkbench();

    void setMenuSlot(QQuickItem* slot);
    void setBadgeSlot(QQuickItem* slot);
    void setNoticeSlot(QQuickItem* slot);
    void setContentSlot(QQuickItem* slot);

signals:
    void parametersChanged();
    void pageChanged();
    void noticeHeightChanged();

private:
    enum class Page { workbench, knowledge, account };
    void rebuildTitleViews();
    void mountContent();
    void showPage(Page page, QQuickItem* item);

    RenewalShellParameters parameters_;
    RenewalDestination destination_ = RenewalDestination::workbench;
    Page page_ = Page::workbench;
    QList<RenewalDestination> ignored_;
    QString sectionTitle_;
    QPointer<QQuickItem> menuSlot_;
    QPointer<QQuickItem> badgeSlot_;
    QPointer<QQuickItem> noticeSlot_;
    QPointer<QQuickItem> contentSlot_;
    QPointer<QQuickItem> menuItem_;
    QPointer<QQuickItem> badgeItem_;
    QPointer<QQuickItem> noticeItem_;
    QPointer<QQuickItem> pageItem_;
    QPointer<QQuickItem> mountedWorkbench_;
    QList<QMetaObject::Connection> fits_;
};

} // namespace varnel::renewal_app
