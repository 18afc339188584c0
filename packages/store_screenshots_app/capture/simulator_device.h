#pragma once
// A device that screens can be captured from: a booted iOS simulator or an Android device or
// emulator that `adb` reports ready.

#include <QString>
#include <variant>

namespace varnel::store_screenshots_app {

struct IosSimulator {
    QString udid;
    QString name;
    QString runtime;

    // "ios:<udid>"
    QString id() const { return QStringLiteral("ios:") + udid; }
    // "<name> · <runtime>"
    QString label() const { return name + QStringLiteral(" · ") + runtime; }
    bool operator==(const IosSimulator&) const = default;
};

struct AndroidDevice {
    QString serial;
    QString model;

    // "android:<serial>"
    QString id() const { return QStringLiteral("android:") + serial; }
    // "<model> · Android", or "Android · <serial>" when the model is only the serial.
    QString label() const
    {
        return model == serial ? QStringLiteral("Android · ") + serial : model + QStringLiteral(" · Android");
    }
    bool operator==(const AndroidDevice&) const = default;
};

using SimulatorDevice = std::variant<IosSimulator, AndroidDevice>;

inline QString deviceId(const SimulatorDevice& device)
{
    return std::visit([](const auto& d) { return d.id(); }, device);
}
inline QString deviceLabel(const SimulatorDevice& device)
{
    return std::visit([](const auto& d) { return d.label(); }, device);
}

} // namespace varnel::store_screenshots_app
