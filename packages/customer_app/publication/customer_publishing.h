#pragma once
// The publishing overview of one app: the preview link, an own address and store publication (the
// last two still being prepared, so the overview never leaves its first page). While it is shown it
// tells the nearest listener above its view which app and page it shows: at first display, for
// every other app, and before it hands over to the share page's link view.

#include "customer_app/publication/customer_publishing_location.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::customer_app {

struct CustomerPublishingTile {
    QString title;
    QString description;
    QString value;
    QString badge;
    bool active = false;
    bool mono = true;
    // Opens the share page's link view.
    bool managesLink = false;

    bool operator==(const CustomerPublishingTile&) const = default;
};

// The three tiles for the app's active link, or for none.
QList<CustomerPublishingTile> customerPublishingTiles(const std::optional<QString>& activeLink);

class CustomerPublishingState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The item the notices rise from.
    Q_PROPERTY(QQuickItem* view READ view WRITE setView NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName WRITE setProjectName NOTIFY changed)
    // Empty: no open link.
    Q_PROPERTY(QString activeLink READ activeLink WRITE setActiveLink NOTIFY changed)
    Q_PROPERTY(bool canCopy READ canCopy WRITE setCanCopy NOTIFY changed)
    // Empty: nothing to announce.
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(QString page READ pageName NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tileValues NOTIFY changed)

public:
    explicit CustomerPublishingState(QObject* parent = nullptr);

    QQuickItem* view() const { return view_; }
    void setView(QQuickItem* view);
    const QString& projectId() const { return projectId_; }
    // Another app returns to the overview and announces it again.
    void setProjectId(const QString& projectId);
    const QString& projectName() const { return projectName_; }
    void setProjectName(const QString& name);
    const QString& activeLink() const { return activeLink_; }
    void setActiveLink(const QString& link);
    bool canCopy() const { return canCopy_; }
    void setCanCopy(bool canCopy);
    const QString& message() const { return message_; }
    void setMessage(const QString& message);
    CustomerPublishingPage page() const { return page_; }
    QString pageName() const { return enumName(page_); }
    QVariantList tileValues() const;

    // The preview-link tile: the overview's location first, then the link view.
    Q_INVOKABLE void openLink();
    // Runs the copy action, when there is one.
    Q_INVOKABLE void copy();
    void navigate(CustomerPublishingPage page);
    // Sends the location of `page`, or of the shown page, from the view; nothing once it is gone.
    void announce(std::optional<CustomerPublishingPage> page = std::nullopt);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void changed();
    void copyRequested();
    void manageLinkRequested();

private:
    bool shown() const { return view_ && view_->isVisible(); }
    void load() { announce(); }

    QPointer<QQuickItem> view_;
    QString projectId_;
    QString projectName_;
    QString activeLink_;
    bool canCopy_ = false;
    QString message_;
    CustomerPublishingPage page_ = CustomerPublishingPage::overview;
    bool completed_ = false;
};

} // namespace varnel::customer_app
