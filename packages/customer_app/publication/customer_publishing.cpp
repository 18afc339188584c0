/*
 * Holds what the publishing overview shows and reports its location to listeners above the view.
 * Setters emit changed() only for a real change, and the tiles are built anew from the active link
 * whenever they are read. Location reports all pass through announce(), which needs a visible
 * view. The first report waits for componentComplete(); after that a new project id or a
 * navigation sends the next.
 */
#include "customer_app/publication/customer_publishing.h"

#include "customer_app/publication/publication_url_label.h"
#include "vexa_kit/app/vexa_kit_services.h"

#include <QVariantMap>

namespace varnel::customer_app {

QList<CustomerPublishingTile> customerPublishingTiles(const std::optional<QString>& activeLink)
{
    // Only the first tile depends on the link. The other two keep the defaults, inactive and not
    // managing a link, whatever is passed in.
    return {
        {.title = QStringLiteral("미리보기 링크"),
         .description = QStringLiteral("받은 사람이 바로 열어 봐요"),
         .value = activeLink ? publicationUrlLabel(QUrl(*activeLink)) : QStringLiteral("링크를 만들어 주세요"),
         .badge = activeLink ? QStringLiteral("완료") : QStringLiteral("닫힘"),
         .active = activeLink.has_value(),
         .managesLink = true},
        {.title = QStringLiteral("내 주소로 공개"),
         .description = QStringLiteral("손님이 언제든 들어오는 주소"),
         .value = QStringLiteral("아직 연결된 주소가 없어요"),
         .badge = QStringLiteral("준비 중")},
        {.title = QStringLiteral("앱스토어 · 구글플레이"),
         .description = QStringLiteral("심사를 거쳐 스토어에 올려요"),
         .value = QStringLiteral("출시 서비스를 준비하고 있어요"),
         .badge = QStringLiteral("준비 중"),
         .mono = false},
    };
}

CustomerPublishingState::CustomerPublishingState(QObject* parent) : QObject(parent) {}

void CustomerPublishingState::setView(QQuickItem* view)
{
    if (view_ == view)
        return;
    view_ = view;
    emit changed();
}

void CustomerPublishingState::setProjectId(const QString& projectId)
{
    if (projectId_ == projectId)
        return;
    projectId_ = projectId;
    // Reset before the signal, so a reader never sees the new app together with the page left open
    // for the old one.
    page_ = CustomerPublishingPage::overview;
    emit changed();
    // While QML is still setting the initial properties the view may not be set yet, so the report
    // is left to componentComplete().
    if (completed_)
        load();
}

void CustomerPublishingState::setProjectName(const QString& name)
{
    if (projectName_ == name)
        return;
    projectName_ = name;
    emit changed();
}

void CustomerPublishingState::setActiveLink(const QString& link)
{
    if (activeLink_ == link)
        return;
    activeLink_ = link;
    emit changed();
}

void CustomerPublishingState::setCanCopy(bool canCopy)
{
    if (canCopy_ == canCopy)
        return;
    canCopy_ = canCopy;
    emit changed();
}

void CustomerPublishingState::setMessage(const QString& message)
{
    if (message_ == message)
        return;
    message_ = message;
    emit changed();
    // Clearing the message is silent. The same text set twice is announced once, because the early
    // return above stops the second; clearing it in between makes it heard again.
    if (!message_.isEmpty() && view_)
        vexa_kit::VexaKitServices::of(view_).announcer().announce(message_, vexa_core::CoreTextDirection::ltr);
}

QVariantList CustomerPublishingState::tileValues() const
{
    QVariantList values;
    // The property marks "no link" with an empty string, the tile function with an absent value;
    // passing the empty string on would show the link as active.
    const auto link = activeLink_.isEmpty() ? std::nullopt : std::optional<QString>(activeLink_);
    for (const CustomerPublishingTile& tile : customerPublishingTiles(link)) {
        values.append(QVariantMap{{QStringLiteral("title"), tile.title},
                                  {QStringLiteral("description"), tile.description},
                                  {QStringLiteral("value"), tile.value},
                                  {QStringLiteral("badge"), tile.badge},
                                  {QStringLiteral("active"), tile.active},
                                  {QStringLiteral("mono"), tile.mono},
                                  {QStringLiteral("managesLink"), tile.managesLink}});
    }
    return values;
}

void CustomerPublishingState::openLink()
{
    // Names the overview explicitly and leaves page_ as it is.
    announce(CustomerPublishingPage::overview);
    emit manageLinkRequested();
}

void CustomerPublishingState::copy()
{
    if (canCopy_)
        emit copyRequested();
}

void CustomerPublishingState::navigate(CustomerPublishingPage page)
{
    // A hidden or missing view leaves the page unchanged too, so page_ doesn't move on without a
    // report.
    if (!shown())
        return;
    if (page_ != page) {
        page_ = page;
        emit changed();
    }
    // Sent even when the page was already the shown one, so listeners hear of each navigation.
    announce();
}

void CustomerPublishingState::announce(std::optional<CustomerPublishingPage> page)
{
    if (!shown())
        return;
    CustomerPublishingLocation location{projectId_, page.value_or(page_), {}};
    if (location.page != CustomerPublishingPage::overview) {
        // The callback travels with the location and may be kept by a listener beyond this
        // object's life, so it holds the state weakly. The overview has no page to return to and
        // sends no callback.
        location.back = [self = QPointer<CustomerPublishingState>(this)] {
            if (self)
                self->navigate(CustomerPublishingPage::overview);
        };
    }
    sendCustomerPublishingLocation(view_, location);
}

void CustomerPublishingState::componentComplete()
{
    completed_ = true;
    load();
}

} // namespace varnel::customer_app
