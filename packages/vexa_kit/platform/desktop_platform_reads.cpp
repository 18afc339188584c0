#include "vexa_kit/platform/desktop_platform_reads.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>

namespace varnel::vexa_kit {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kPortalNotFound = QStringLiteral("org.freedesktop.portal.Error.NotFound");

struct SettingKey {
    QString nameSpace;
    QString key;
};

// Indexed by DesktopPlatformReads::Setting.
const std::array<SettingKey, 4>& settingKeys()
{
    static const std::array<SettingKey, 4> keys{{
        {kAppearance, QStringLiteral("color-scheme")},
        {kAppearance, QStringLiteral("contrast")},
        {QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations")},
        {QStringLiteral("org.gnome.desktop.a11y.interface"), QStringLiteral("high-contrast")},
    }};
    return keys;
}

// `ReadOne` answers the value in one variant, the older `Read` in a variant inside a variant, and a
// change signal in one again; peeling every layer reads all three alike.
QVariant unwrapped(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

bool isUInt(const QVariant& value, uint expected)
{
    return value.metaType() == QMetaType::fromType<uint>() && value.toUInt() == expected;
}

bool isBool(const QVariant& value, bool expected)
{
    return value.metaType() == QMetaType::fromType<bool>() && value.toBool() == expected;
}

} // namespace

DesktopPlatformReads::DesktopPlatformReads(QObject* parent) : DesktopPlatformReads(QDBusConnection::sessionBus(), parent)
{
}

DesktopPlatformReads::DesktopPlatformReads(const QDBusConnection& bus, QObject* parent) : PlatformReads(parent), bus_(bus)
{
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
            followPrimaryScreen(screen);
            readRatio();
        });
        followPrimaryScreen(QGuiApplication::primaryScreen());
    }
    ratio_ = screen_ ? screen_->devicePixelRatio() : 1.0;

    if (!bus_.isConnected())
        return;
    // The bus finds the slot's argument types by name, and QDBusVariant has a name only once something
    // in the process has used the type; without it the change signal would never reach the slot.
    qRegisterMetaType<QDBusVariant>();
    bus_.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // A portal started after us (or restarted) answers the reads afresh.
    auto* watcher = new QDBusServiceWatcher(kPortalService, bus_, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] {
        portalLacksReadOne_ = false;
        readAll();
    });
    readAll();
}

bool DesktopPlatformReads::darkMode() const
{
    return settings_[ColorScheme].on;
}

bool DesktopPlatformReads::reduceMotion() const
{
    return settings_[EnableAnimations].on;
}

bool DesktopPlatformReads::highContrast() const
{
    return settings_[Contrast].on || settings_[GnomeHighContrast].on;
}

void DesktopPlatformReads::readAll()
{
    for (int setting = 0; setting < SettingCount; ++setting)
        read(Setting(setting), portalLacksReadOne_);
}

void DesktopPlatformReads::read(Setting setting, bool legacyRead)
{
    const SettingKey& key = settingKeys()[setting];
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface,
                                                       legacyRead ? QStringLiteral("Read") : QStringLiteral("ReadOne"));
    call << key.nameSpace << key.key;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, kReadTimeoutMs), this);
    const quint64 generation = settings_[setting].generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, setting, generation, legacyRead](QDBusPendingCallWatcher* w) {
        onReadFinished(w, setting, generation, legacyRead);
    });
}

void DesktopPlatformReads::onReadFinished(QDBusPendingCallWatcher* watcher, Setting setting, quint64 generation, bool legacyRead)
{
    watcher->deleteLater();
    // The desktop reported a change after this read was sent; its answer is older than what we hold.
    if (settings_[setting].generation != generation)
        return;
    const QDBusMessage reply = watcher->reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const QDBusError::ErrorType error = QDBusError(reply).type();
        if (!legacyRead && (error == QDBusError::UnknownMethod || error == QDBusError::UnknownInterface)) {
            portalLacksReadOne_ = true;
            read(setting, true);
        } else if (reply.errorName() == kPortalNotFound) {
            apply(setting, QVariant());
        }
        // Otherwise (no portal, timeout) the desktop said nothing, and the setting stays as it is.
        return;
    }
    apply(setting, reply.arguments().value(0));
}

void DesktopPlatformReads::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    const auto& keys = settingKeys();
    for (int setting = 0; setting < SettingCount; ++setting) {
        if (keys[setting].nameSpace == nameSpace && keys[setting].key == key) {
            ++settings_[setting].generation;
            apply(Setting(setting), value.variant());
            return;
        }
    }
}

void DesktopPlatformReads::apply(Setting setting, const QVariant& raw)
{
    const QVariant value = unwrapped(raw);
    bool on = false;
    switch (setting) {
    case ColorScheme: // 1 prefers dark; 0 (no preference) and 2 (prefers light) do not
    case Contrast: // 1 asks for higher contrast
        on = isUInt(value, 1);
        break;
    case EnableAnimations:
        on = isBool(value, false);
        break;
    case GnomeHighContrast:
        on = isBool(value, true);
        break;
    case SettingCount:
        return;
    }
    const bool dark = darkMode(), reduce = reduceMotion(), contrast = highContrast();
    settings_[setting].on = on;
    if (dark != darkMode() || reduce != reduceMotion() || contrast != highContrast())
        emit changed();
}

void DesktopPlatformReads::followPrimaryScreen(QScreen* screen)
{
    if (screen_)
        disconnect(screen_, nullptr, this, nullptr);
    screen_ = screen;
    if (!screen)
        return;
    // Qt has no signal for the ratio itself; it moves with the screen's density and geometry.
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, &DesktopPlatformReads::readRatio);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &DesktopPlatformReads::readRatio);
    connect(screen, &QScreen::geometryChanged, this, &DesktopPlatformReads::readRatio);
}

void DesktopPlatformReads::readRatio()
{
    const double ratio = screen_ ? screen_->devicePixelRatio() : 1.0;
    if (ratio == ratio_)
        return;
    ratio_ = ratio;
    emit changed();
}

} // namespace varnel::vexa_kit
