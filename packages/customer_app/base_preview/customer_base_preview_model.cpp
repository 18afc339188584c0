/*
 * Holds the sample shop's state and turns it into the strings and records the views draw. Events
 * come in through the invokable methods; those that change the tab or the open page go through
 * moveTo, which stores both and then signals. The derived getters compute from the current state
 * on each read, so a single changed signal refreshes them all. The separate place and filter
 * signals follow it, once the new state can be read.
 */
#include "customer_app/base_preview/customer_base_preview_model.h"

#include <QVariantMap>

namespace varnel::customer_app {

namespace {

// Serves as the booking page's key, and as its title while it is open.
const QString kBooking = QStringLiteral("샘플 예약");
const QString kSelected = QStringLiteral(" · 선택됨");

} // namespace

CustomerBasePreviewModel::CustomerBasePreviewModel(QObject* parent)
    : QObject(parent), shopName_(QStringLiteral("단골 예약")), category_(customerSampleCategories().front())
{
}

void CustomerBasePreviewModel::setShopName(const QString& name)
{
    if (name == shopName_)
        return;
    shopName_ = name;
    emit changed();
}

QString CustomerBasePreviewModel::bookingsTitle() const
{
    return sampleBooking_.isEmpty() ? QStringLiteral("아직 샘플 예약이 없어요") : QStringLiteral("샘플 예약 완료");
}

QVariantList CustomerBasePreviewModel::services() const
{
    QVariantList records;
    const QList<CustomerSampleService>& all = customerSampleServices();
    for (int i = 0; i < all.size(); ++i) {
        const CustomerSampleService& s = all[i];
        // The index is the position in the sample list, which pressService and chooseService
        // expect back.
        records.append(QVariantMap{{QStringLiteral("index"), i},
                                   {QStringLiteral("category"), s.category},
                                   {QStringLiteral("detail"), s.detail},
                                   {QStringLiteral("duration"), s.duration},
                                   {QStringLiteral("name"), s.name},
                                   {QStringLiteral("photo"), s.photo},
                                   {QStringLiteral("price"), s.price},
                                   {QStringLiteral("widePhoto"), s.widePhoto}});
    }
    return records;
}

QStringList CustomerBasePreviewModel::serviceOptions() const
{
    QStringList labels;
    const QList<CustomerSampleService>& all = customerSampleServices();
    for (int i = 0; i < all.size(); ++i)
        labels.append(all[i].name + QStringLiteral(" · ") + all[i].price + (i == selectedService_ ? kSelected : QString()));
    return labels;
}

QVariantList CustomerBasePreviewModel::timeOptions() const
{
    QVariantList options;
    // The slot is kept apart from its label, because a chosen label carries the suffix and would
    // not match if it were passed to chooseTime.
    for (const QString& slot : customerSampleTimeSlots())
        options.append(QVariantMap{{QStringLiteral("slot"), slot},
                                   {QStringLiteral("label"), slot + (slot == selectedTime_ ? kSelected : QString())}});
    return options;
}

QStringList CustomerBasePreviewModel::categories() const { return customerSampleCategories(); }

QString CustomerBasePreviewModel::detailKind() const
{
    if (openPage_.isEmpty())
        return {};
    switch (customerSampleDetailOf(openPage_).kind) {
    case CustomerSampleDetail::Kind::booking:
        return QStringLiteral("booking");
    case CustomerSampleDetail::Kind::location:
        return QStringLiteral("location");
    case CustomerSampleDetail::Kind::text:
        break;
    }
    return QStringLiteral("text");
}

QString CustomerBasePreviewModel::detailText() const { return openPage_.isEmpty() ? QString() : customerSampleDetailOf(openPage_).text; }
double CustomerBasePreviewModel::detailSize() const { return customerSampleDetailOf(openPage_).size; }
bool CustomerBasePreviewModel::detailMuted() const { return customerSampleDetailOf(openPage_).muted; }

// An open page wins over the tab. Tabs 0 and 1 give an empty string, as they have no page area of
// their own.
QString CustomerBasePreviewModel::pageArea() const
{
    if (!openPage_.isEmpty())
        return QStringLiteral("detail");
    if (selectedTab_ == 2)
        return QStringLiteral("bookings");
    if (selectedTab_ == 3)
        return QStringLiteral("my");
    return {};
}

QString CustomerBasePreviewModel::layoutFor(double width)
{
    switch (customerBasePreviewLayoutFor(width)) {
    case CustomerBasePreviewLayout::desktop:
        return QStringLiteral("desktop");
    case CustomerBasePreviewLayout::tablet:
        return QStringLiteral("tablet");
    case CustomerBasePreviewLayout::phone:
        break;
    }
    return QStringLiteral("phone");
}

QVariantList CustomerBasePreviewModel::gridServices(bool desktop) const
{
    QVariantList indices;
    for (int index : customerWideGridServices(selectedTab_, category_, searchText_, desktop))
        indices.append(index);
    return indices;
}

QString CustomerBasePreviewModel::currentLink() const
{
    if (!openPage_.isEmpty())
        return {};
    if (selectedTab_ == 0)
        return QStringLiteral("홈");
    if (selectedTab_ == 1)
        return QStringLiteral("서비스");
    return {};
}

// The empty check matters because currentLink is empty on other tabs and on detail pages, where an
// empty link would otherwise count as current.
bool CustomerBasePreviewModel::linkCurrent(const QString& link) const { return !link.isEmpty() && link == currentLink(); }

void CustomerBasePreviewModel::moveTo(int tab, const QString& page)
{
    // Compared before the members are overwritten. Choosing the tab already shown, with no page
    // open, still emits changed but not placeChanged.
    const bool moved = tab != selectedTab_ || page != openPage_;
    selectedTab_ = tab;
    openPage_ = page;
    emit changed();
    if (moved)
        emit placeChanged();
}

void CustomerBasePreviewModel::chooseTab(int tab) { moveTo(tab, {}); }
void CustomerBasePreviewModel::openDetail(const QString& page) { moveTo(selectedTab_, page); }
void CustomerBasePreviewModel::back() { moveTo(selectedTab_, {}); }

void CustomerBasePreviewModel::pressService(int index)
{
    if (index < 0 || index >= customerSampleServices().size())
        return;
    selectedService_ = index;
    // The tab stays as it was, so back returns to the list the service was pressed in.
    moveTo(selectedTab_, kBooking);
}

void CustomerBasePreviewModel::chooseService(int index)
{
    if (index < 0 || index >= customerSampleServices().size())
        return;
    selectedService_ = index;
    emit changed();
}

void CustomerBasePreviewModel::chooseTime(const QString& slot)
{
    selectedTime_ = slot;
    emit changed();
}

// The booking is stored as text, service name and time joined by a dot, so later choices do not
// alter it. The move to tab 2 closes the booking page and shows the result. The chosen time is
// kept.
void CustomerBasePreviewModel::confirm()
{
    if (!canConfirm())
        return;
    sampleBooking_ = customerSampleServices()[selectedService_].name + QStringLiteral(" · ") + selectedTime_;
    moveTo(2, {});
}

void CustomerBasePreviewModel::editSearch(const QString& text)
{
    if (text == searchText_)
        return;
    // Stored before moveTo, whose changed signal makes the views read the grid again. A new search
    // text also closes an open page and switches to tab 1, even from another tab.
    searchText_ = text;
    moveTo(1, {});
    emit filterChanged();
}

// Unlike a search edit, this keeps the tab and the open page.
void CustomerBasePreviewModel::chooseCategory(const QString& category)
{
    const bool moved = category != category_;
    category_ = category;
    emit changed();
    if (moved)
        emit filterChanged();
}

} // namespace varnel::customer_app
