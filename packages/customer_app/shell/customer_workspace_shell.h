#pragma once
// The customer workspace's state: a few view flags of its own over the customer controller, whose
// current page decides what fills the body, and the one remote-app controller of the customer mode,
// kept in step with the account and the page. Everything the top bar, the navigation, the banner and
// the page table show is derived here on every read, so the view only draws it; `changed` follows
// every change of the controller, the remote controller or a flag.

#include "base/clock.h"
#include "base/lifetime.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/remote/customer_remote_command.h"
#include "customer_app/remote/customer_remote_controller.h"
#include "customer_app/remote/customer_remote_workspace.h"
#include "customer_app/shell/customer_publishing_location.h"
#include "vexa_kit/popover/popover_controller.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace varnel::vexa_kit {
class FrameScheduler;
} // namespace varnel::vexa_kit

namespace varnel::customer_app {

class CustomerServerService;

// What the invitation inbox is opened with.
struct CustomerInvitationsRequest {
    CustomerController* controller = nullptr;
    // Whether accepting is still allowed: the service can be used and the guest tour is off.
    std::function<bool()> canAccept;
    CustomerServerService* service = nullptr;
    // The signed-in user id now, which may have changed since the inbox opened.
    std::function<std::optional<QString>()> currentUserId;
    QString userId;
};

struct CustomerWorkspaceShellParameters {
    CustomerServerService* service = nullptr;
    CustomerController* controller = nullptr;
    CustomerPreviewBuilder previewBuilder;
    // The update dialog, opened over the given item.
    std::function<void(QQuickItem* context)> showUpdates;
    // The remote controller's timers; the system's when null.
    TimerSource* timers = nullptr;
    // Opens the invitation inbox over the given item; none leaves the account menu without it.
    std::function<void(QQuickItem* context, const CustomerInvitationsRequest& request)> showInvitations;
    // Where the publishing location is checked after the frame; the view's engine's when null.
    vexa_kit::FrameScheduler* frameScheduler = nullptr;
};

class CustomerWorkspaceShell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the sign-in gate")
    Q_PROPERTY(varnel::customer_app::CustomerController* controller READ controller CONSTANT)
    Q_PROPERTY(varnel::customer_app::CustomerRemoteController* remote READ remote CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::PopoverController* accountMenu READ accountMenu CONSTANT)
    // The workspace's view, which dialogs open over; set by the view.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(bool signingIn READ signingIn NOTIFY changed)
    Q_PROPERTY(bool browsing READ browsing NOTIFY changed)
    Q_PROPERTY(QString page READ pageName NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString contentKey READ contentKey NOTIFY changed)
    Q_PROPERTY(bool homeShowsApps READ homeShowsApps NOTIFY changed)
    Q_PROPERTY(bool showsStart READ showsStart NOTIFY changed)
    Q_PROPERTY(bool baseFlow READ baseFlow NOTIFY changed)
    Q_PROPERTY(bool usesAppSidebar READ usesAppSidebar NOTIFY changed)
    Q_PROPERTY(QString navigationPage READ navigationPageName NOTIFY changed)
    Q_PROPERTY(QString remoteTitle READ remoteTitle NOTIFY changed)
    Q_PROPERTY(bool remoteAvailable READ remoteAvailable NOTIFY changed)
    Q_PROPERTY(bool startRequested READ startRequested NOTIFY changed)
    Q_PROPERTY(bool sidebarCollapsed READ sidebarCollapsed NOTIFY changed)
    Q_PROPERTY(QString browseSample READ browseSample NOTIFY changed)
    Q_PROPERTY(QString breadcrumb READ breadcrumb NOTIFY changed)
    Q_PROPERTY(bool breadcrumbGoesBack READ breadcrumbGoesBack NOTIFY changed)
    Q_PROPERTY(QString workspaceName READ workspaceName NOTIFY changed)
    Q_PROPERTY(QString avatarLetter READ avatarLetter NOTIFY changed)
    Q_PROPERTY(bool admin READ admin NOTIFY changed)
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder NOTIFY changed)
    Q_PROPERTY(QString errorNotice READ errorNotice NOTIFY changed)
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY changed)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY changed)
    Q_PROPERTY(QString bannerMessage READ bannerMessage NOTIFY changed)
    Q_PROPERTY(bool bannerHasProgress READ bannerHasProgress NOTIFY changed)
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY changed)
    Q_PROPERTY(QString accountName READ accountName NOTIFY changed)
    Q_PROPERTY(QString accountEmail READ accountEmail NOTIFY changed)
    Q_PROPERTY(bool invitationsOffered READ invitationsOffered NOTIFY changed)
    Q_PROPERTY(QString currentProjectId READ currentProjectId NOTIFY changed)
    Q_PROPERTY(QString currentProjectName READ currentProjectName NOTIFY changed)
    Q_PROPERTY(QVariantList navigation READ navigation CONSTANT)
    // What the pages offer: the apps list's new-app action, the base start page's start action and
    // the apps list's embedded full-stack list.
    Q_PROPERTY(bool newAppOffered READ newAppOffered NOTIFY changed)
    Q_PROPERTY(bool startOffered READ startOffered NOTIFY changed)
    Q_PROPERTY(bool remoteListOffered READ remoteListOffered NOTIFY changed)

public:
    static inline const QString defaultBrowseSample = QStringLiteral("피부과 예약");

    explicit CustomerWorkspaceShell(CustomerWorkspaceShellParameters parameters, QObject* parent = nullptr);
    ~CustomerWorkspaceShell() override;

    // The shell of the workspace view at or above `item`, or null; the pages reach it this way.
    static CustomerWorkspaceShell* maybeOf(QQuickItem* item);

    CustomerController* controller() const { return controller_; }
    CustomerServerService* service() const { return parameters_.service; }
    CustomerRemoteController* remote() const { return remote_; }
    vexa_kit::PopoverController* accountMenu() const { return accountMenu_; }
    const CustomerPreviewBuilder& previewBuilder() const { return parameters_.previewBuilder; }
    // The timers the editors wait on; the system's when null.
    TimerSource* timers() const { return parameters_.timers; }
    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);

    // ---- state ----
    bool startRequested() const { return startRequested_; }
    bool sidebarCollapsed() const { return sidebarCollapsed_; }
    const QString& browseSample() const { return browseSample_; }
    const std::optional<CustomerPublishingLocation>& publishing() const { return publishing_; }
    quint64 publishingGeneration() const { return publishingGeneration_; }
    const std::optional<QString>& remoteScope() const { return remoteScope_; }
    const std::optional<CustomerPage>& remotePage() const { return remotePage_; }

    // ---- derived ----
    bool signingIn() const;
    bool browsing() const;
    CustomerPage page() const;
    QString pageName() const { return customerPageName(page()); }
    bool homeShowsApps() const;
    bool showsStart() const;
    bool baseFlow() const;
    bool usesAppSidebar() const;
    CustomerPage navigationPage() const;
    QString navigationPageName() const { return customerPageName(navigationPage()); }
    QString remoteTitle() const;
    bool remoteAvailable() const { return remoteScope_.has_value(); }
    // The name of the page view the body shows (the view's page table is keyed by it).
    QString content() const;
    // Changes whenever the page view has to be made anew although `content` stays.
    QString contentKey() const;
    QString breadcrumb() const;
    bool breadcrumbGoesBack() const;
    QString workspaceName() const;
    QString avatarLetter() const;
    bool admin() const;
    QString searchPlaceholder() const;
    // The error text shown above the page, empty when none is shown.
    QString errorNotice() const;
    bool bannerShown() const;
    QString bannerTitle() const;
    QString bannerMessage() const;
    bool bannerHasProgress() const;
    bool hasAccount() const;
    QString accountName() const;
    QString accountEmail() const;
    bool invitationsOffered() const;
    QString currentProjectId() const;
    QString currentProjectName() const;
    // The navigation entries in order: `{page, label, glyph, section}`, `section` the heading that
    // stands before the entry in the sidebar, if any.
    QVariantList navigation() const;
    bool newAppOffered() const;
    bool startOffered() const;
    bool remoteListOffered() const;

    // ---- operations ----
    Q_INVOKABLE void navigate(const QString& page);
    // The navigation's entries: "홈" first drops the new-app request.
    Q_INVOKABLE void choose(const QString& page);
    Q_INVOKABLE void toggleSidebar();
    // The apps list's new-app action: the start page under "홈", "내 앱" still selected.
    Q_INVOKABLE void requestNewApp();
    Q_INVOKABLE void openProject(const QString& id);
    // The apps list's share action: the app selected, then the share page.
    Q_INVOKABLE void shareProject(const QString& id);
    // The base start page's start action.
    Q_INVOKABLE void startFromBase();
    // The full-stack area's view change: "app" shows the full-stack page, "list" the apps list.
    Q_INVOKABLE void showRemoteView(const QString& view);
    Q_INVOKABLE void openBuildProgress();
    Q_INVOKABLE void setBrowseSample(const QString& sample);
    Q_INVOKABLE void goBackFromPublishing();
    // Ctrl+K and the search field: the command search, or the end of the guest tour.
    Q_INVOKABLE void search();
    Q_INVOKABLE void help();
    Q_INVOKABLE void startLeavingBrowse();
    QCoro::Task<void> leaveBrowse();
    void openRemote(const QString& id);
    void runRemote(CustomerRemoteCommand command);
    Q_INVOKABLE void openRemoteById(const QString& id) { openRemote(id); }
    // The inputs of an embedded remote-app area: the full-stack page's app view, or the list in its
    // compact form at the end of the apps page.
    CustomerRemoteWorkspaceInputs remoteWorkspaceInputs(CustomerRemoteView view) const;
    // `view` "app" or "list".
    Q_INVOKABLE void fillRemoteWorkspace(QQuickItem* area, const QString& view) const;
    // Takes a location the publishing page announced; checked after the current frame, dropped when
    // another came meanwhile or the page or app moved on. True: the announcement goes no further.
    bool publishingMoved(CustomerPublishingLocation location);
    // The same from QML: the page's name and an optional function that goes back.
    Q_INVOKABLE bool publishingMoved(const QString& projectId, const QString& page, const QJSValue& back = {});

    // The account menu's entries; each closes the menu first.
    Q_INVOKABLE void menuNavigate(const QString& page);
    Q_INVOKABLE void menuHelp();
    Q_INVOKABLE void menuSignOut();
    Q_INVOKABLE void menuInvitations();
    Q_INVOKABLE void menuUpdates();

    // The help dialog's and the command search's answers, as their dialogs close with them.
    void helpAnswered(const QVariant& answer);
    void searchAnswered(const QVariant& answer);

signals:
    void changed();
    void viewChanged();

private:
    void controllerChanged();
    void endDraft();
    void syncRemote();
    void notify();
    QCoro::Task<void> showHelp();
    QCoro::Task<void> showSearch();
    QCoro::Task<void> signOutDialog();
    bool publishingForCurrent() const;

    CustomerWorkspaceShellParameters parameters_;
    QPointer<CustomerController> controller_;
    CustomerRemoteController* remote_ = nullptr;
    vexa_kit::PopoverController* accountMenu_ = nullptr;
    QPointer<QQuickItem> view_;
    QString browseSample_ = defaultBrowseSample;
    bool startRequested_ = false;
    bool sidebarCollapsed_ = false;
    bool searching_ = false;
    std::optional<CustomerPublishingLocation> publishing_;
    quint64 publishingGeneration_ = 0;
    std::optional<QString> remoteScope_;
    std::optional<CustomerPage> remotePage_;
    QMetaObject::Connection controllerListener_;
    Lifetime lifetime_{QStringLiteral("the customer workspace")};
};

} // namespace varnel::customer_app
