#pragma once
// The sample shop app's state while it is shown: the tab, the open detail page, the booking flow's
// choices, the sample booking, and the wide layout's category and search text. Every layout reads
// this one state, so a change of width alone keeps all of it. Nothing is saved or sent.

#include "customer_app/base_preview/customer_sample_services.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerBasePreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString shopName READ shopName WRITE setShopName NOTIFY changed)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
    // Empty while no page is open.
    Q_PROPERTY(QString openPage READ openPage NOTIFY changed)
    Q_PROPERTY(int selectedService READ selectedService NOTIFY changed)
    // Empty until a slot is chosen.
    Q_PROPERTY(QString selectedTime READ selectedTime NOTIFY changed)
    // Empty until a booking is confirmed.
    Q_PROPERTY(QString sampleBooking READ sampleBooking NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)

    // Derived for the views.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString bookingsTitle READ bookingsTitle NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    // One record per service: the fields of CustomerSampleService plus `index`.
    Q_PROPERTY(QVariantList services READ services CONSTANT)
    Q_PROPERTY(QStringList serviceOptions READ serviceOptions NOTIFY changed)
    Q_PROPERTY(QVariantList timeOptions READ timeOptions NOTIFY changed)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    // "booking", "text" or "location" for the open page; empty while none is open.
    Q_PROPERTY(QString detailKind READ detailKind NOTIFY changed)
    Q_PROPERTY(QString detailText READ detailText NOTIFY changed)
    Q_PROPERTY(double detailSize READ detailSize NOTIFY changed)
    Q_PROPERTY(bool detailMuted READ detailMuted NOTIFY changed)
    // The indices of the services the wide grid shows now, by variant.
    Q_PROPERTY(QVariantList tabletGrid READ tabletGrid NOTIFY changed)
    Q_PROPERTY(QVariantList desktopGrid READ desktopGrid NOTIFY changed)
    // The desktop header link drawn as the current one: "홈", "서비스" or none.
    Q_PROPERTY(QString currentLink READ currentLink NOTIFY changed)
    // What the wide layout's page area shows: "detail", "bookings", "my" or nothing.
    Q_PROPERTY(QString pageArea READ pageArea NOTIFY changed)

public:
    explicit CustomerBasePreviewModel(QObject* parent = nullptr);

    const QString& shopName() const { return shopName_; }
    void setShopName(const QString& name);
    int selectedTab() const { return selectedTab_; }
    const QString& openPage() const { return openPage_; }
    int selectedService() const { return selectedService_; }
    const QString& selectedTime() const { return selectedTime_; }
    const QString& sampleBooking() const { return sampleBooking_; }
    const QString& category() const { return category_; }
    const QString& searchText() const { return searchText_; }

    QString title() const { return openPage_.isEmpty() ? shopName_ : openPage_; }
    QString bookingsTitle() const;
    bool canConfirm() const { return !selectedTime_.isEmpty(); }
    QVariantList services() const;
    QStringList serviceOptions() const;
    QVariantList timeOptions() const;
    QStringList categories() const;
    QString detailKind() const;
    QString detailText() const;
    double detailSize() const;
    bool detailMuted() const;
    QString pageArea() const;

    // "phone", "tablet" or "desktop" for a width.
    Q_INVOKABLE static QString layoutFor(double width);
    QVariantList gridServices(bool desktop) const;
    QVariantList tabletGrid() const { return gridServices(false); }
    QVariantList desktopGrid() const { return gridServices(true); }
    // Whether a desktop header link is drawn as the current one.
    bool linkCurrent(const QString& link) const;
    QString currentLink() const;

    // ---- events ----
    // Also the current tab: it closes the open page.
    Q_INVOKABLE void chooseTab(int tab);
    Q_INVOKABLE void openDetail(const QString& page);
    Q_INVOKABLE void back();
    // A service row or card: its booking flow. An index outside the services changes nothing.
    Q_INVOKABLE void pressService(int index);
    // A service option inside the booking flow.
    Q_INVOKABLE void chooseService(int index);
    Q_INVOKABLE void chooseTime(const QString& slot);
    // Nothing without a chosen time.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void editSearch(const QString& text);
    Q_INVOKABLE void chooseCategory(const QString& category);

signals:
    void changed();
    // The tab or the open page changed: the body starts again at the top.
    void placeChanged();
    // The category or the search text changed: the wide body starts again at the top.
    void filterChanged();

private:
    void moveTo(int tab, const QString& page);

    QString shopName_;
    int selectedTab_ = 0;
    QString openPage_;
    int selectedService_ = 0;
    QString selectedTime_;
    QString sampleBooking_;
    QString category_;
    QString searchText_;
};

} // namespace varnel::customer_app
