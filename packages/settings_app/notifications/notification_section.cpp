/*
 * Supplies the notification settings page with its rows, texts, sizes and colours, and passes
 * presses on to the service. `NotificationSection` works its answers out from the service's
 * current state, and the service's `changed` signal is forwarded so that bindings read them again.
 * Presses start tasks that nobody waits for; their outcome comes back through that same signal.
 * The look and the geometry are plain functions of theme and width, without any state of the
 * service.
 */
#include "settings_app/notifications/notification_section.h"

#include "settings_app/frame/settings_overview_palette.h"
#include "settings_app/frame/settings_section_frame.h"

#include "base/async.h"
#include "vexa_core/component/contracts/card/core_card_style.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/layout_surface/card_style.h"

#include <QVariantMap>
#include <algorithm>

namespace varnel::settings_app {

namespace {

constexpr double kNotificationsWideFrom = 700;
constexpr double kNotificationsMaxWidth = 820;
// The card is dark in every theme, which is why the texts on it take the overview palette instead
// of the theme's colours.
const QColor kCardFill = QColor::fromRgba(0xFF1D2025);
const QColor kDivider = QColor::fromRgba(0xFF31353C);

// An empty description means the row has only a title, as for the sound.
struct RowText {
    QString title;
    QString description;
};

RowText rowText(NotificationPreference preference)
{
    switch (preference) {
    case NotificationPreference::approval:
        return {QStringLiteral("승인이 필요할 때"), QStringLiteral("에이전트가 파일을 바꾸려고 확인을 기다릴 때")};
    case NotificationPreference::failure:
        return {QStringLiteral("작업이 실패했을 때"), QStringLiteral("에이전트 세션이 실패해 멈췄을 때")};
    case NotificationPreference::limit:
        return {QStringLiteral("한도에 닿았을 때"), QStringLiteral("에이전트 · AI 사용 한도에 닿아 멈췄을 때")};
    case NotificationPreference::sound:
        return {QStringLiteral("알림 소리"), QString()};
    case NotificationPreference::quietHours:
        break;
    }
    return {QStringLiteral("방해 금지 시간"), QStringLiteral("22:00 ~ 08:00에는 알림을 모아 두었다가 아침에 보내요")};
}

} // namespace

// Works without a service or a snapshot: the rows are all there, unchecked. "preference" carries
// the enumerator's name, which `toggle` parses back, so renaming an enumerator changes both it and
// the row's key, such as "varnel.settings.notifications.sound".
QVariantList notificationSectionRows(const DesktopNotifications* service, const QList<NotificationPreference>& preferences)
{
    QVariantList rows;
    for (NotificationPreference preference : preferences) {
        const RowText text = rowText(preference);
        const bool checked = service && service->snapshot() && service->snapshot()->preferences().value(preference);
        rows.append(QVariantMap{{QStringLiteral("preference"), enumName(preference)},
                                {QStringLiteral("key"), QStringLiteral("varnel.settings.notifications.") + enumName(preference)},
                                {QStringLiteral("title"), text.title},
                                {QStringLiteral("description"), text.description},
                                {QStringLiteral("checked"), checked}});
    }
    return rows;
}

NotificationSection::NotificationSection(QObject* parent) : QObject(parent) {}

void NotificationSection::setService(DesktopNotifications* service)
{
    if (service_ == service)
        return;
    // On the first call the connection is still empty, and disconnecting it does nothing.
    disconnect(connection_);
    service_ = service;
    if (service_)
        connection_ = connect(service_, &DesktopNotifications::changed, this, &NotificationSection::changed);
    emit serviceChanged();
    emit changed();
    // Each newly set service is read once. Setting a service, then null, then the same service
    // connects it again but does not read it again, because `refreshed_` still names it.
    if (service_ && refreshed_ != service_) {
        refreshed_ = service_;
        detach(service_->refresh(), QStringLiteral("reading the notification settings for the section"));
    }
}

bool NotificationSection::loading() const
{
    // A failed read leaves no snapshot but an error text, and that ends the loading state so the
    // error can be shown.
    return !service_ || (!service_->snapshot() && service_->error().isEmpty());
}

bool NotificationSection::controlsEnabled() const
{
    // The same conditions under which `setPreference` accepts a call, so an enabled switch is not
    // silently refused.
    return service_ && service_->snapshot() && !service_->busy();
}

QVariantList NotificationSection::alertRows() const
{
    return notificationSectionRows(service_, {NotificationPreference::approval, NotificationPreference::failure,
                                              NotificationPreference::limit, NotificationPreference::sound});
}

QVariantList NotificationSection::quietRows() const
{
    return notificationSectionRows(service_, {NotificationPreference::quietHours});
}

QString NotificationSection::permissionText() const
{
    // Until a snapshot is there the permission may still be its initial `unsupported`, and the
    // text for that would be shown wrongly.
    if (!service_ || !service_->snapshot())
        return {};
    switch (service_->permission()) {
    case NotificationPermission::authorized:
        return {};
    case NotificationPermission::notDetermined:
        return QStringLiteral("컴퓨터 알림을 받으려면 OS 알림 권한을 허용해 주세요.");
    case NotificationPermission::denied:
        return QStringLiteral("OS 설정에서 Varnel 알림을 허용한 뒤 다시 확인해 주세요.");
    case NotificationPermission::unsupported:
        break;
    }
    return QStringLiteral("이 플랫폼에서는 컴퓨터 알림을 지원하지 않아요. 알림 설정은 저장할 수 있어요.");
}

QString NotificationSection::permissionButton() const
{
    if (!service_ || !service_->snapshot())
        return {};
    switch (service_->permission()) {
    case NotificationPermission::notDetermined:
        return QStringLiteral("컴퓨터 알림 허용");
    case NotificationPermission::denied:
        return QStringLiteral("다시 확인");
    // Authorized needs no button, and for unsupported a press could change nothing.
    default:
        return {};
    }
}

void NotificationSection::toggle(const QString& preference, bool value)
{
    // A name that is no preference is ignored.
    const std::optional<NotificationPreference> parsed = parseEnum<NotificationPreference>(preference);
    if (!service_ || !parsed)
        return;
    // `detach` is given a task without a result, so a small coroutine awaits the save and drops
    // the bool. The task is its parameter, not a capture, and so lives as long as the coroutine. A
    // failed save still shows through the service's error text.
    detach([](QCoro::Task<bool> saved) -> QCoro::Task<void> { co_await std::move(saved); }(service_->setPreference(*parsed, value)),
           QStringLiteral("saving a notification preference"));
}

void NotificationSection::pressPermission()
{
    if (!service_ || !controlsEnabled())
        return;
    // The system is asked only while the user has not decided. After a denial the choice is
    // changed in the system's settings, so the press merely reads the state again.
    if (service_->permission() == NotificationPermission::notDetermined)
        detach(service_->requestPermission(), QStringLiteral("asking for the notification permission"));
    else if (service_->permission() == NotificationPermission::denied)
        reload();
}

void NotificationSection::reload()
{
    // Skipped while a preference or a permission request is under way.
    if (service_ && !service_->busy())
        detach(service_->refresh(), QStringLiteral("reading the notification settings again"));
}

NotificationSectionGeometry notificationSectionGeometry(double width)
{
    NotificationSectionGeometry geometry;
    geometry.sidePadding = width >= kNotificationsWideFrom ? 44 : 20;
    geometry.verticalPadding = 32;
    // At width 699 the padding is 20 and the column 659; at 700 the padding is 44 and the column
    // 612. From 908 on it stays at 820, and below 40 it is 0 rather than negative.
    geometry.contentWidth = std::clamp(width - 2 * geometry.sidePadding, 0.0, kNotificationsMaxWidth);
    geometry.itemGap = 18;
    return geometry;
}

NotificationSectionLook resolveNotificationSection(const vexa_kit::ThemeData& theme)
{
    // The standard look of the frame, whose heading and description follow the theme. The notes
    // and errors below take theme colours too; only the row texts are fixed to the card.
    const SettingsSectionFrameLook frame = resolveSettingsSectionFrame(theme, false);
    const auto& scheme = theme.colorScheme();
    const SettingsOverviewPalette& onCard = settingsOverviewPalette();
    return {.headingSteps = frame.titleSteps,
            .descriptionSteps = frame.descriptionSteps,
            .rowTitleSteps = {QStringLiteral("bodyMedium"), QVariantMap{{QStringLiteral("fontWeight"), 600}}, textColourStep(onCard.text)},
            .rowDescriptionSteps = {QStringLiteral("bodySmall"), textColourStep(onCard.secondaryText)},
            .noteSteps = {QStringLiteral("bodyMedium"), textColourStep(vexa_kit::CoreColorToToolkit::toValue(scheme.resolve(scheme.onSurfaceVariant())))},
            .errorSteps = {QStringLiteral("bodyMedium"), textColourStep(vexa_kit::CoreColorToToolkit::toValue(scheme.resolve(scheme.error())))},
            .cardFill = kCardFill,
            .divider = kDivider};
}

NotificationSectionStyle::NotificationSectionStyle(QObject* parent) : ResolvedStyleOf(parent) {}

void NotificationSectionStyle::styleCard(QObject* cardLook, const QColor& fill) const
{
    // An object of another type, or null, is left as it is.
    if (auto* look = qobject_cast<vexa_kit::CardStyle*>(cardLook)) {
        vexa_core::CoreCardStyle card;
        // No inner padding, so the card's content reaches its edges and any spacing is up to that
        // content.
        card.padding = vexa_core::CoreEdgeInsets(0, 0, 0, 0);
        card.borderRadius = vexa_core::CoreBorderRadius{16, 16, 16, 16};
        card.borderWidth = 0;
        card.sizing = vexa_core::CoreCardSizing::expand;
        // `rgba()` packs alpha, red, green and blue in the same order as the constants above, 0xFF
        // first for an opaque fill.
        card.backgroundColor = vexa_core::CoreColor(quint32(fill.rgba()));
        look->setStyle(card);
    }
}

NotificationSectionLook NotificationSectionStyle::resolve(const vexa_kit::ThemeData& theme) const
{
    return resolveNotificationSection(theme);
}

} // namespace varnel::settings_app
