#pragma once
// What the apps list shows of the customer controller, in its home form or as the apps page: the
// heading, the cards, the newest revisions, the summary tiles and the geometry rules, all derived
// anew whenever the controller changes, with "now" read once per rebuild from the controller's
// clock. The page keeps no state of its own; its owner hands it the controller, the actions and
// the preview builder.

#include "customer_app/projects/customer_project_card_list.h"
#include "customer_app/remote/customer_remote_workspace.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;

namespace varnel::customer_app {

class CustomerController;

struct CustomerProjectsInputs {
    CustomerController* controller = nullptr;
    bool home = false;
    // Empty: no new app can be started now.
    std::function<void()> create;
    std::function<void(const CustomerProject&)> open;
    std::function<void(const CustomerProject&)> share;
    CustomerPreviewBuilder previewBuilder;
    // Fills the area at the foot of the apps page; empty: the page ends with its grid.
    std::function<void(QQuickItem* area)> trailing;
};

class CustomerProjectsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by makeCustomerProjects")
    Q_PROPERTY(bool home READ home NOTIFY changed)
    Q_PROPERTY(QString overline READ overline NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
    Q_PROPERTY(varnel::customer_app::CustomerProjectCardList* cards READ cards CONSTANT)
    // The revisions panel's rows: {projectId, label, day, statusLabel, statusText, statusFill, statusIcon}.
    Q_PROPERTY(QVariantList revisions READ revisions NOTIFY changed)
    // The summary tiles: {title, value, caption}.
    Q_PROPERTY(QVariantList summary READ summary NOTIFY changed)
    Q_PROPERTY(bool hasTrailing READ hasTrailing NOTIFY changed)

public:
    explicit CustomerProjectsModel(QObject* parent = nullptr);

    void setInputs(CustomerProjectsInputs inputs);
    const CustomerProjectsInputs& inputs() const { return inputs_; }

    bool home() const { return inputs_.home; }
    QString overline() const;
    QString title() const;
    bool canCreate() const { return static_cast<bool>(inputs_.create); }
    CustomerProjectCardList* cards() const { return cards_; }
    const QList<CustomerRevisionRow>& revisionRows() const { return revisionRows_; }
    QVariantList revisions() const;
    const CustomerProjectsSummary& summaryValues() const { return summary_; }
    QVariantList summary() const;
    bool hasTrailing() const { return static_cast<bool>(inputs_.trailing); }

    // The geometry rules for the page's views (see customer_projects_rules.h).
    Q_INVOKABLE QVariantMap grid(qreal width) const;
    Q_INVOKABLE int tilesPerRow(qreal width) const { return customerSummaryPerRow(width); }
    Q_INVOKABLE qreal inset(qreal width) const { return customerProjectsInset(width); }
    Q_INVOKABLE bool sideBySide(qreal width) const { return inputs_.home && customerProjectsSideBySide(width); }
    Q_INVOKABLE qreal minHeight(qreal height) const { return customerProjectsMinHeight(height); }
    Q_INVOKABLE qreal panelContentHeight(qreal minHeight) const { return customerPanelContentHeight(minHeight); }

    Q_INVOKABLE void create() const;
    Q_INVOKABLE void open(const QString& projectId) const;
    Q_INVOKABLE void share(const QString& projectId) const;
    // The delete dialog for the app, over the workspace of `context` (else `context`), when deleting
    // is available.
    Q_INVOKABLE void remove(const QString& projectId, QQuickItem* context) const;
    // Builds the app's live preview into `slot`, sized to it; the slot owns what it gets.
    Q_INVOKABLE void buildPreview(QQuickItem* slot, const QString& address, int reloadToken) const;
    Q_INVOKABLE void fillTrailing(QQuickItem* area) const;

signals:
    void changed();

private:
    void rebuild();
    std::optional<CustomerProject> projectOf(const QString& projectId) const;

    CustomerProjectsInputs inputs_;
    QPointer<CustomerController> controller_;
    QMetaObject::Connection controllerConnection_;
    CustomerProjectCardList* cards_;
    QList<CustomerRevisionRow> revisionRows_;
    CustomerProjectsSummary summary_;
};

// The page over `inputs`, made with `engine` and filling `parent`; the page owns its model.
QQuickItem* makeCustomerProjects(QQmlEngine& engine, CustomerProjectsInputs inputs, QQuickItem* parent);

} // namespace varnel::customer_app
