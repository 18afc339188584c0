#pragma once
// The simulator source of store screenshots: the devices to capture from, the one chosen, and the
// numbered PNG files captured into the project's "store-assets/screens" through the person's own
// file writer. An iOS simulator's status bar is set to 9:41 and full before its first capture and
// put back by `finish`. After `close` every operation does nothing and late results are dropped.

#include "base/clock.h"
#include "base/lifetime.h"
#include "store_screenshots_app/capture/screen_file_name.h"
#include "store_screenshots_app/capture/simulator_tools.h"

#include <QMap>
#include <QObject>

namespace varnel::store_screenshots_app {

class StoreScreenshotsCapture : public QObject {
    Q_OBJECT

public:
    // The capture folder, relative to the project root.
    static QString screensFolder() { return QStringLiteral("store-assets/screens"); }

    StoreScreenshotsCapture(LauncherSource launcher, varnel::TimerSource* timers = nullptr,
                            SimulatorTools::Options toolsOptions = {}, QObject* parent = nullptr);

    const QList<SimulatorDevice>& devices() const { return devices_; }
    const QList<QString>& deviceProblems() const { return deviceProblems_; }
    bool loadingDevices() const { return loadingDevices_; }
    const std::optional<QString>& selectedDeviceId() const { return selectedDeviceId_; }
    // The PNG files of the capture folder, by name.
    const QList<QString>& captures() const { return captures_; }
    bool capturing() const { return capturing_; }
    const std::optional<QString>& captureError() const { return captureError_; }
    const std::optional<QString>& captureNotice() const { return captureNotice_; }
    bool statusBarOverridden() const { return statusBarOverridden_; }

    QCoro::Task<void> refreshDevices();
    // Lists the devices unless a listing already ran or runs: the page is built again on every
    // visit, and asking the tools again each time would only repeat what the person can refresh.
    QCoro::Task<void> ensureDevicesListed();
    QString selectDevice(const SimulatorDevice& device);
    std::optional<SimulatorDevice> selectedDevice() const;
    QCoro::Task<void> capture(ScreenKind kind, QString projectRoot);
    // Puts back every status bar this capture changed.
    QCoro::Task<void> finish();
    void refreshCaptures(const QString& projectRoot);
    virtual QCoro::Task<void> close();

signals:
    void devicesChanged();
    void loadingDevicesChanged();
    void selectedDeviceIdChanged();
    void capturesChanged();
    void capturingChanged();
    void captureErrorChanged();
    void captureNoticeChanged();
    void statusBarOverriddenChanged();

private:
    std::shared_ptr<SimulatorTools> tools();
    // The problem text, or none once the file is written.
    QCoro::Task<std::optional<QString>> store(QString projectRoot, ScreenKind kind, QByteArray png);
    void setSelectedDeviceId(std::optional<QString> id);
    void setCaptureError(std::optional<QString> error);
    void setCaptureNotice(std::optional<QString> notice);
    void setStatusBarOverridden(bool overridden);

    LauncherSource launcher_;
    varnel::TimerSource* timers_;
    SimulatorTools::Options toolsOptions_;
    std::shared_ptr<SimulatorTools> tools_;
    QList<SimulatorDevice> devices_;
    QList<QString> deviceProblems_;
    bool loadingDevices_ = false;
    bool devicesListed_ = false;
    std::optional<QString> selectedDeviceId_;
    QList<QString> captures_;
    bool capturing_ = false;
    std::optional<QString> captureError_;
    std::optional<QString> captureNotice_;
    bool statusBarOverridden_ = false;
    QMap<QString, IosSimulator> overridden_;
    bool closed_ = false;
    varnel::Lifetime lifetime_{QStringLiteral("the store-screenshots capture")};
};

} // namespace varnel::store_screenshots_app
