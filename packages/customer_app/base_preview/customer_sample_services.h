#pragma once
// The sample shop's constant data and the rules over it that do not depend on a view: which
// layout a width gets, which services the wide grid shows, and the texts of the detail pages.

#include <QList>
#include <QString>

namespace varnel::customer_app {

struct CustomerSampleService {
    QString category;
    QString detail;
    QString duration;
    QString name;
    QString photo;
    QString price;
    QString widePhoto;
};

// The four services, in the order every list shows them.
const QList<CustomerSampleService>& customerSampleServices();
// "10:30", "11:00", "13:30".
const QList<QString>& customerSampleTimeSlots();
// "전체" first, then the four categories the chips offer.
const QList<QString>& customerSampleCategories();

enum class CustomerBasePreviewLayout { phone, tablet, desktop };
// Tablet from 600, desktop from 1200.
CustomerBasePreviewLayout customerBasePreviewLayoutFor(double width);

// The services the wide grid shows, by index: the category's (every one for "전체") whose lower-case
// name holds the trimmed lower-case query; on the home tab without filter or query only the first
// four (desktop) or three (tablet).
QList<int> customerWideGridServices(int tab, const QString& category, const QString& searchText, bool desktop);

// What a detail page shows; the booking flow is built by the view from the state.
struct CustomerSampleDetail {
    enum class Kind { booking, text, location };
    Kind kind = Kind::text;
    QString text;
    double size = 15;
    bool muted = false;
};
CustomerSampleDetail customerSampleDetailOf(const QString& page);

} // namespace varnel::customer_app
