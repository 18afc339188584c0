#pragma once
// The platform's device tools as the screen capture uses them: `xcrun simctl` for booted iOS
// simulators (macOS only) and `adb` for Android devices and emulators. Every call goes through the
// feature's runner; only the commands and the parts of their output read here are fixed.

#include "store_screenshots_app/capture/simulator_device.h"
#include "store_screenshots_app/setup/cli_runner.h"

#include <QProcessEnvironment>

namespace varnel::store_screenshots_app {

struct SimulatorDeviceList {
    QList<SimulatorDevice> devices;
    // Why a tool could not list its devices, one line each.
    QList<QString> problems;
};

class SimulatorTools {
public:
    struct Options {
        // Whether the iOS simulator tool exists here at all.
#ifdef Q_OS_MACOS
        bool isMacOS = true;
#else
        bool isMacOS = false;
#endif
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Default: whether a regular file is there.
        std::function<bool(const QString&)> fileExists;
    };

    static constexpr std::chrono::milliseconds listTimeout{20000};

    SimulatorTools(CliRunner runner, Options options);

    // Booted simulators first, then ready Android devices, each in the tools' order; never fails.
    QCoro::Task<SimulatorDeviceList> devices();
    // PNG bytes of the device's screen; fails with "기기가 PNG 이미지를 보내지 않았어요." for
    // anything else.
    QCoro::Task<QByteArray> screenshot(SimulatorDevice device);
    // 9:41, full battery and bars.
    QCoro::Task<void> overrideStatusBar(IosSimulator simulator);
    QCoro::Task<void> clearStatusBar(IosSimulator simulator);
    // `which adb`, else an SDK's platform-tools; only a found path is kept.
    QCoro::Task<std::optional<QString>> adbPath();

    // `simctl list devices booted -j`: the booted iOS simulators.
    static QList<IosSimulator> parseSimulators(const QByteArray& json);
    // "…SimRuntime.iOS-17-5" gives "iOS 17.5".
    static QString runtimeName(const QString& key);
    // `adb devices -l`: the devices in state "device".
    static QList<AndroidDevice> parseAdbDevices(const QString& text);

private:
    QCoro::Task<void> runStatusBar(QList<QString> arguments);

    CliRunner runner_;
    Options options_;
    std::optional<QString> adbPath_;
};

} // namespace varnel::store_screenshots_app
