/*
 * Works out what the device switch, menu and action buttons show, and which device key a press
 * should send. The free functions hold the rules for a given device, and VarnelPreviewDeviceLook
 * applies them to the one it holds. Its choosing methods only return a key; the held device
 * changes when a key comes in through setDeviceId, whose signal makes QML read the derived
 * properties again.
 */
#include "ui/preview/varnel_preview_device_controls.h"

#include "base/number_text.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_core/color/core_color_tokens.h"
#include "vexa_kit/toggle_group/filter_look.h"

#include <QVariantMap>

namespace varnel::ui {

namespace {

QString iconOf(VarnelPreviewFrameKind kind)
{
    switch (kind) {
    case VarnelPreviewFrameKind::phone: return QStringLiteral("assets/preview/smartphone.svg");
    case VarnelPreviewFrameKind::tablet:
    case VarnelPreviewFrameKind::foldable: return QStringLiteral("assets/preview/tablet.svg");
    case VarnelPreviewFrameKind::desktop:
    case VarnelPreviewFrameKind::plain: return QStringLiteral("assets/preview/monitor.svg");
    }
    // Reached only by a value outside the enumerators; foldables and plain devices borrow the
    // nearest icon above.
    return {};
}

} // namespace

QString previewDeviceSwitchLabel(const VarnelPreviewDevice& device)
{
    // The id is checked along with the kind, so a catalogue phone keeps its model name instead of
    // the generic one.
    if (device.kind == VarnelPreviewFrameKind::phone && device.id == QLatin1String("phone"))
        return QStringLiteral("휴대폰");
    if (device.kind == VarnelPreviewFrameKind::tablet && device.id == QLatin1String("tablet"))
        return QStringLiteral("태블릿");
    if (device.kind == VarnelPreviewFrameKind::desktop || device.kind == VarnelPreviewFrameKind::plain)
        return QStringLiteral("데스크탑");
    return device.label;
}

QString previewDeviceSwitchValue(const VarnelPreviewDevice& device)
{
    // The turned id loses its suffix, so "tablet-rotated" still marks the "tablet" option.
    return device.kind == VarnelPreviewFrameKind::plain ? QStringLiteral("desktop") : device.presetId();
}

std::optional<VarnelPreviewDevice> previewDeviceSwitchChoice(const VarnelPreviewDevice& device, const QString& id)
{
    // Pressing the marked option sends nothing, so a turned or folded device is not reset by it.
    if (id == previewDeviceSwitchValue(device))
        return std::nullopt;
    // Searches all presets, even when the switch shows only three. The device sent is the unturned
    // preset with its default condition; only the safe-area flag carries over.
    for (const VarnelPreviewDevice& option : VarnelPreviewDevice::presets())
        if (option.id == id)
            return option.withSafeArea(device.safeArea);
    return std::nullopt;
}

std::optional<VarnelPreviewDevice> previewDeviceMenuChoice(const VarnelPreviewDevice& device, const QString& id)
{
    if (id == device.presetId())
        return std::nullopt;
    // Only catalogue models are looked up here, in contrast to the switch.
    for (const VarnelPreviewDevice& option : VarnelPreviewDevice::catalog())
        if (option.id == id)
            return option.withSafeArea(device.safeArea);
    return std::nullopt;
}

vexa_core::CoreFilterStyle previewDeviceSwitchStyle()
{
    using vexa_core::CoreColor;
    using vexa_core::CoreColorTokens;
    // Normal and selected labels share everything but the weight, so selecting a segment changes
    // neither font size nor line height.
    const auto label = [](int weight) {
        return vexa_core::CoreTextStyle{.fontSize = 13, .lineHeight = 1.4, .fontWeight = weight, .letterSpacing = -0.01,
                                        .fontFamily = VarnelFonts::interfaceFamily()};
    };
    vexa_core::CoreToggleGroupStyle group;
    group.backgroundColor = CoreColor::fromToken(CoreColorTokens::surfaceContainer);
    group.selectedItemColor = CoreColor::fromToken(CoreColorTokens::surfaceRaised);
    group.borderRadius = vexa_core::CoreBorderRadius{8, 8, 8, 8};
    group.itemBorderRadius = vexa_core::CoreBorderRadius{6, 6, 6, 6};
    group.padding = vexa_core::CoreEdgeInsets(3, 3, 3, 3);
    group.itemPadding = vexa_core::CoreEdgeInsets(8, 0, 8, 0);
    group.itemHeight = 26;
    group.itemSpacing = 2;
    group.labelStyle = label(500);
    group.selectedLabelStyle = label(600);
    vexa_core::CoreFilterStyle filter;
    filter.toggleGroupStyle = group;
    return filter;
}

bool previewDeviceRotates(const VarnelPreviewDevice& device)
{
    // Kinds are listed explicitly, so a newly added kind does not turn until it is named here.
    return device.kind == VarnelPreviewFrameKind::phone || device.kind == VarnelPreviewFrameKind::tablet
        || device.kind == VarnelPreviewFrameKind::foldable;
}

bool previewDeviceFolds(const VarnelPreviewDevice& device)
{
    // Matches the cases in which toggledFold can act: without a profile it returns the device
    // unchanged.
    return device.kind == VarnelPreviewFrameKind::foldable && device.profileId.has_value();
}

namespace {

QString degrees(double angle)
{
    // Halves round away from zero, so 112.5 reads "113°".
    return QString::number(roundHalfAwayFromZero(angle)) + QStringLiteral("°");
}

} // namespace

QString previewDeviceFoldLabel(const VarnelPreviewDevice& device)
{
    const double angle = device.foldAngle();
    // Only exactly 0 and exactly 180 count as shut and open. At 180 with a partial angle of 90 the
    // whole label reads "현재 완전히 펼침 180° · 부분 접기 · 90°".
    const QString state = angle == 0 ? QStringLiteral("완전히 접힘") : angle == 180 ? QStringLiteral("완전히 펼침") : QStringLiteral("부분 펼침");
    const double next = device.nextFoldAngle();
    const QString step = next == 0     ? QStringLiteral("완전히 접기 · 커버 화면")
                         : next == 180 ? QStringLiteral("완전히 펼치기 · 내부 화면")
                                       : QStringLiteral("부분 접기 · ") + degrees(next);
    return QStringLiteral("현재 ") + state + QLatin1Char(' ') + degrees(angle) + QStringLiteral(" · ") + step;
}

QString previewDeviceFoldIcon(const VarnelPreviewDevice& device)
{
    const double angle = device.foldAngle();
    return angle == 0 ? QStringLiteral("smartphone") : angle == 180 ? QStringLiteral("panel-left") : QStringLiteral("book-open");
}

void VarnelPreviewDeviceLook::setDeviceId(const QString& key)
{
    // An unchanged key stops here without a signal, so a binding that writes the same value back
    // causes no further updates.
    if (key == key_)
        return;
    key_ = key;
    // Both fields are set before the signal, because its receivers read them at once. An unknown
    // key is kept as given, so deviceId returns it while everything else describes the desktop.
    device_ = VarnelPreviewDevice::fromKey(key).value_or(VarnelPreviewDevice::desktop());
    emit changed();
}

void VarnelPreviewDeviceLook::setShowAll(bool showAll)
{
    if (showAll == showAll_)
        return;
    showAll_ = showAll;
    emit showAllChanged();
}

QVariantList VarnelPreviewDeviceLook::options() const
{
    const QList<VarnelPreviewDevice>& presets = VarnelPreviewDevice::presets();
    QVariantList list;
    // Relies on presets beginning with phone, tablet and desktop. The list made by first lives
    // until the loop ends.
    for (const VarnelPreviewDevice& device : showAll_ ? presets : presets.first(3))
        list.append(QVariantMap{{QStringLiteral("id"), device.id},
                                {QStringLiteral("label"), previewDeviceSwitchLabel(device)},
                                {QStringLiteral("icon"), iconOf(device.kind)}});
    return list;
}

QVariantList VarnelPreviewDeviceLook::menuOptions() const
{
    QVariantList list;
    for (const VarnelPreviewDevice& device : VarnelPreviewDevice::catalog())
        list.append(QVariantMap{{QStringLiteral("id"), device.id},
                                {QStringLiteral("label"), device.label},
                                {QStringLiteral("current"), device.id == device_.presetId()}});
    return list;
}

QString VarnelPreviewDeviceLook::menuLabel() const
{
    return QStringLiteral("기종 선택 · ") + device_.label;
}

QString VarnelPreviewDeviceLook::choose(const QString& id) const
{
    const std::optional<VarnelPreviewDevice> chosen = previewDeviceSwitchChoice(device_, id);
    // The empty text tells QML to send nothing. With the safe-area flag on, the chosen device
    // differs from its preset, so its key carries a number.
    return chosen ? chosen->key() : QString();
}

void VarnelPreviewDeviceLook::styleFilter(QObject* filter) const
{
    // The style object is found by type and object name among the filter's descendants; a null
    // filter or one without that child is left as it is.
    if (auto* look = filter ? filter->findChild<vexa_kit::FilterStyle*>(QStringLiteral("varnel.vexa_kit.filter.style")) : nullptr)
        look->setStyle(previewDeviceSwitchStyle());
}

QString VarnelPreviewDeviceLook::menuChoose(const QString& id) const
{
    const std::optional<VarnelPreviewDevice> chosen = previewDeviceMenuChoice(device_, id);
    return chosen ? chosen->key() : QString();
}

} // namespace varnel::ui
