#pragma once
// The "알림" section of the settings page: the notification preferences as toggles, the operating
// system's permission and the service's status text. It keeps nothing of its own: every property is
// read from the service and changes whenever the service tells of a change.

#include "settings_app/notifications/desktop_notifications.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::settings_app {

// The rows of one card: { preference, key, title, description, checked }.
QVariantList notificationSectionRows(const DesktopNotifications* service, const QList<NotificationPreference>& preferences);

class NotificationSection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* service READ serviceObject WRITE setServiceObject NOTIFY serviceChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool controlsEnabled READ controlsEnabled NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QVariantList alertRows READ alertRows NOTIFY changed)
    Q_PROPERTY(QVariantList quietRows READ quietRows NOTIFY changed)
    // Empty when no permission group is shown; the button's text empty when it has none.
    Q_PROPERTY(QString permissionText READ permissionText NOTIFY changed)
    Q_PROPERTY(QString permissionButton READ permissionButton NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    explicit NotificationSection(QObject* parent = nullptr);

    DesktopNotifications* service() const { return service_; }
    QObject* serviceObject() const { return service_; }
    // A service other than the last one refreshed is refreshed at once.
    void setService(DesktopNotifications* service);
    void setServiceObject(QObject* service) { setService(qobject_cast<DesktopNotifications*>(service)); }

    bool loading() const;
    bool controlsEnabled() const;
    bool busy() const { return service_ && service_->busy(); }
    QVariantList alertRows() const;
    QVariantList quietRows() const;
    QString permissionText() const;
    QString permissionButton() const;
    QString errorText() const { return service_ ? service_->error() : QString(); }

    // By the preference's name; an unknown name is ignored.
    Q_INVOKABLE void toggle(const QString& preference, bool value);
    // "컴퓨터 알림 허용" asks for the permission, "다시 확인" reads it again.
    Q_INVOKABLE void pressPermission();
    Q_INVOKABLE void reload();

signals:
    void serviceChanged();
    void changed();

private:
    QPointer<DesktopNotifications> service_;
    QPointer<DesktopNotifications> refreshed_;
    QMetaObject::Connection connection_;
};

struct NotificationSectionLook {
    Q_GADGET
    Q_PROPERTY(QVariantList headingSteps MEMBER headingSteps)
    Q_PROPERTY(QVariantList descriptionSteps MEMBER descriptionSteps)
    Q_PROPERTY(QVariantList rowTitleSteps MEMBER rowTitleSteps)
    Q_PROPERTY(QVariantList rowDescriptionSteps MEMBER rowDescriptionSteps)
    Q_PROPERTY(QVariantList noteSteps MEMBER noteSteps)
    Q_PROPERTY(QVariantList errorSteps MEMBER errorSteps)
    Q_PROPERTY(QColor cardFill MEMBER cardFill)
    Q_PROPERTY(QColor divider MEMBER divider)

public:
    QVariantList headingSteps;
    QVariantList descriptionSteps;
    // On the cards, which are dark whatever the theme.
    QVariantList rowTitleSteps;
    QVariantList rowDescriptionSteps;
    QVariantList noteSteps;
    QVariantList errorSteps;
    QColor cardFill;
    QColor divider;

    bool operator==(const NotificationSectionLook&) const = default;
};

NotificationSectionLook resolveNotificationSection(const vexa_kit::ThemeData& theme);

struct NotificationSectionGeometry {
    Q_GADGET
    Q_PROPERTY(double sidePadding MEMBER sidePadding)
    Q_PROPERTY(double verticalPadding MEMBER verticalPadding)
    Q_PROPERTY(double contentWidth MEMBER contentWidth)
    Q_PROPERTY(double itemGap MEMBER itemGap)

public:
    double sidePadding = 0;
    double verticalPadding = 0;
    double contentWidth = 0;
    double itemGap = 0;

    bool operator==(const NotificationSectionGeometry&) const = default;
};

// Sides 44 from 700 wide (20 below), 32 above and below, the column at most 820 wide, items 18 apart.
NotificationSectionGeometry notificationSectionGeometry(double width);

class NotificationSectionStyle : public vexa_kit::ResolvedStyleOf<NotificationSectionLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::settings_app::NotificationSectionLook value READ value NOTIFY valueChanged)

public:
    explicit NotificationSectionStyle(QObject* parent = nullptr);

    Q_INVOKABLE varnel::settings_app::NotificationSectionGeometry geometry(double width) const
    {
        return notificationSectionGeometry(width);
    }
    // Hands a kit `Card`'s `look` the section's card: no padding, corner radius 16, no border, `fill`.
    Q_INVOKABLE void styleCard(QObject* cardLook, const QColor& fill) const;

protected:
    NotificationSectionLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::settings_app

Q_DECLARE_METATYPE(varnel::settings_app::NotificationSectionLook)
Q_DECLARE_METATYPE(varnel::settings_app::NotificationSectionGeometry)
