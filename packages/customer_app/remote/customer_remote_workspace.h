#pragma once
// The remote-app area: the list of apps or one app's view over one controller. The host owns the view
// when it passes one, else the area keeps its own (starting at the list). In full form the area loads
// the list itself after the frame in which it is shown, and turns a name asked for elsewhere into the
// create page once the list is known. Its three operations need no mounted area, so the customer
// shell's command search calls them too. A QML host sets the same inputs as properties.

#include "customer_app/preview/customer_preview_allowed.h"
#include "customer_app/remote/customer_remote_area_model.h"
#include "customer_app/remote/customer_remote_command.h"
#include "customer_app/remote/customer_remote_controller.h"

#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace varnel::customer_app {

struct CustomerRemoteWorkspaceInputs {
    CustomerRemoteController* controller = nullptr;
    bool remoteAllowed = false;
    CustomerPreviewBuilder previewBuilder;
    bool compact = false;
    std::optional<QString> newAppName;
    // None: the area keeps its own view.
    std::optional<CustomerRemoteView> view;
    std::function<void(CustomerRemoteView)> onView;
};

class CustomerRemoteWorkspace : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::customer_app::CustomerRemoteController* controller READ controller WRITE setController NOTIFY inputsChanged)
    Q_PROPERTY(bool usable READ remoteAllowed WRITE setUsable NOTIFY inputsChanged)
    // "list", "app", or empty for the area's own.
    Q_PROPERTY(QString view READ viewText WRITE setViewText NOTIFY inputsChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY inputsChanged)
    // The host's onView: called with "list" or "app" on every view change the area makes (QML reads
    // a property named "on…" as a signal handler).
    Q_PROPERTY(QJSValue viewAction READ onViewValue WRITE setOnViewValue NOTIFY inputsChanged)
    // Called with the preview address and revision; returns the preview item.
    Q_PROPERTY(QJSValue previewBuilder READ previewBuilderValue WRITE setPreviewBuilderValue NOTIFY inputsChanged)
    Q_PROPERTY(QString pendingAppName READ pendingAppNameText WRITE setPendingAppName NOTIFY inputsChanged)
    Q_PROPERTY(varnel::customer_app::CustomerRemoteAreaModel* model READ model CONSTANT)
    Q_PROPERTY(QString viewInForce READ viewInForceText NOTIFY stateChanged)
    Q_PROPERTY(bool areaUsable READ usable NOTIFY stateChanged)
    // "none", "section", "loading", "failed" or "unavailable".
    Q_PROPERTY(QString listState READ listState NOTIFY stateChanged)
    // The pending name still held, for the create page.
    Q_PROPERTY(QString initialName READ initialName NOTIFY stateChanged)

public:
    explicit CustomerRemoteWorkspace(QQuickItem* parent = nullptr);
    ~CustomerRemoteWorkspace() override;

    // Calls `then` (the caller shows the app view) and starts opening the app.
    static void open(CustomerRemoteController* controller, const QString& projectId, const std::function<void()>& then);
    // Starts the command; only `create` calls `then` afterwards. `context` is the item the
    // conversations and history dialogs open over.
    static void run(QQuickItem* context, CustomerRemoteController* controller, CustomerRemoteCommand command,
                    const std::function<void()>& then);
    // Back to the list: deselects the app and ends create mode, then calls `then`.
    static void leave(CustomerRemoteController* controller, const std::function<void()>& then);

    void setInputs(CustomerRemoteWorkspaceInputs inputs);
    CustomerRemoteController* controller() const { return controller_; }
    bool remoteAllowed() const { return inputs_.remoteAllowed; }
    bool compact() const { return inputs_.compact; }
    const CustomerPreviewBuilder& previewBuilder() const { return inputs_.previewBuilder; }
    const std::optional<QString>& newAppName() const { return inputs_.newAppName; }
    CustomerRemoteAreaModel* model() const { return model_.get(); }

    // The controller is there and the host allows its use.
    bool usable() const { return controller_ && inputs_.remoteAllowed; }
    CustomerRemoteView viewInForce() const { return inputs_.view.value_or(ownView_); }
    QString listState() const;
    QString initialName() const { return pendingName_.value_or(QString()); }
    bool loadAttempted() const { return loadAttempted_; }
    bool createRequested() const { return createRequested_; }
    // The view made from QML; none before the area is in a scene.
    QQuickItem* content() const { return content_; }

    // The list's, the page's and the rows' actions.
    Q_INVOKABLE void createFromList();
    Q_INVOKABLE void openApp(const QString& projectId);
    Q_INVOKABLE void runCommand(const QString& command);
    Q_INVOKABLE void back();
    Q_INVOKABLE void stopTurn();
    Q_INVOKABLE void askDelete(const QString& projectId);
    Q_INVOKABLE QQuickItem* previewItem(const QString& address, int revision);

signals:
    void inputsChanged();
    void stateChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;

private:
    void setController(CustomerRemoteController* controller);
    void setUsable(bool usable);
    QString viewText() const;
    void setViewText(const QString& view);
    void setCompact(bool compact);
    QJSValue onViewValue() const { return onViewScript_; }
    void setOnViewValue(const QJSValue& onView);
    QJSValue previewBuilderValue() const { return previewScript_; }
    void setPreviewBuilderValue(const QJSValue& builder);
    QString pendingAppNameText() const { return inputs_.newAppName.value_or(QString()); }
    void setPendingAppName(const QString& name);
    QString viewInForceText() const;

    // After any input change: keeps the first pending name, schedules the load and the create.
    void inputsMoved();
    void controllerMoved();
    void scheduleLoad();
    void followPending();
    bool autoCreateDue() const;
    void showView(CustomerRemoteView view);
    void build();

    CustomerRemoteWorkspaceInputs inputs_;
    QPointer<CustomerRemoteController> controller_;
    std::unique_ptr<CustomerRemoteAreaModel> model_;
    QMetaObject::Connection listening_;
    QJSValue onViewScript_;
    QJSValue previewScript_;
    CustomerRemoteView ownView_ = CustomerRemoteView::list;
    bool loadAttempted_ = false;
    bool firstInputsTaken_ = false;
    bool createRequested_ = false;
    bool createScheduled_ = false;
    std::optional<QString> pendingName_;
    // Moves on every input change and when the area leaves the screen: a scheduled load or a load
    // that runs checks it.
    quint64 inputsEpoch_ = 0;
    QPointer<QQuickItem> content_;
    Lifetime lifetime_{QStringLiteral("the remote-app area")};
};

} // namespace varnel::customer_app
