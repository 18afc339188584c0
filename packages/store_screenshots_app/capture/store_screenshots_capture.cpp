/*
 * Lists devices through one kept set of tools, remembers the chosen one by id, and turns a shot of
 * its screen into a new numbered file in the project. `capture` settles the device, overrides a
 * simulator's status bar at most once, takes the bytes and hands them to `store`, which makes the
 * folders, picks a name and writes. `refreshDevices`, `capture` and `store` take a lifetime guard
 * before they await and look at it afterwards, because the object may be gone by then. Failures
 * end as text in the state the page shows, not as exceptions.
 */
#include "store_screenshots_app/capture/store_screenshots_capture.h"

#include "workspace/human_edit/human_edit_writer.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::store_screenshots_app {

namespace {

// Makes `name` in `parent` (relative to the root) unless a folder is there; the problem otherwise.
QCoro::Task<std::optional<QString>> ensureFolder(std::shared_ptr<workspace::HumanEditWriter> writer, QString parent, QString name)
{
    // "store-assets" and "screens" give "store-assets/screens". An empty parent must add no slash,
    // since `filePath` takes "/screens" as an absolute path and would leave the root.
    const QString relative = parent.isEmpty() ? name : parent + u'/' + name;
    const QString path = QDir(writer->root()).filePath(relative);
    const QFileInfo there(path);
    if (there.isDir())
        co_return std::nullopt;
    // `exists` follows links and reports a dangling one as missing, so the link test is needed to
    // catch it before the folder is made. A link to a real folder already passed above.
    if (there.exists() || there.isSymLink())
        co_return path + QStringLiteral(" 가 폴더가 아니에요.");
    core::HumanFileMutationResult result;
    result = co_await writer->createDirectory(parent, name);
    // A refusal comes back as a value. Anything thrown instead passes through `store` to the catch
    // in `capture`.
    if (const auto* refused = std::get_if<core::HumanFileMutationRejected>(&result))
        co_return path + QStringLiteral(" 폴더를 만들지 못했어요. ") + refused->message;
    co_return std::nullopt;
}

} // namespace

StoreScreenshotsCapture::StoreScreenshotsCapture(LauncherSource launcher, varnel::TimerSource* timers,
                                                 SimulatorTools::Options toolsOptions, QObject* parent)
    : QObject(parent), launcher_(std::move(launcher)), timers_(timers), toolsOptions_(std::move(toolsOptions))
{
}

std::shared_ptr<SimulatorTools> StoreScreenshotsCapture::tools()
{
    // Kept after first use, so what the tools remember, such as a found adb path, lasts between
    // calls. Callers hold the shared pointer across awaits, which keeps the tools alive even if
    // this object goes first.
    if (!tools_)
        tools_ = std::make_shared<SimulatorTools>(CliRunner(launcher_, timers_), toolsOptions_);
    return tools_;
}

QCoro::Task<void> StoreScreenshotsCapture::refreshDevices()
{
    if (closed_ || loadingDevices_)
        co_return;
    const varnel::LifetimeGuard guard = lifetime_.guard();
    const std::shared_ptr<SimulatorTools> source = tools();
    // Set before the await, so a page rebuilt during the listing does not start a second one. It
    // stays set after a failure too, leaving the next try to an explicit refresh.
    devicesListed_ = true;
    loadingDevices_ = true;
    emit loadingDevicesChanged();
    std::optional<SimulatorDeviceList> listed;
    std::optional<QString> failure;
    try {
        listed = co_await source->devices();
    } catch (...) {
        failure = shownFailureText(std::current_exception());
    }
    // The guard comes first because `closed_` is a member and must not be read once the object is
    // gone.
    if (!guard.alive() || closed_)
        co_return;
    if (listed) {
        devices_ = listed->devices;
        deviceProblems_ = listed->problems;
        // An unset selection equals no id, so the first listing picks the first device. Later
        // listings keep the choice while its device is still there.
        const bool kept = std::any_of(devices_.cbegin(), devices_.cend(),
                                      [this](const SimulatorDevice& device) { return deviceId(device) == selectedDeviceId_; });
        if (!kept)
            setSelectedDeviceId(devices_.isEmpty() ? std::nullopt : std::optional<QString>(deviceId(devices_.first())));
    } else {
        // Only the problems are replaced here. The former devices and selection stay usable after
        // a failed listing.
        deviceProblems_ = {QStringLiteral("기기를 찾지 못했어요. ") + *failure};
    }
    emit devicesChanged();
    loadingDevices_ = false;
    emit loadingDevicesChanged();
}

QCoro::Task<void> StoreScreenshotsCapture::ensureDevicesListed()
{
    if (!devicesListed_)
        co_await refreshDevices();
}

QString StoreScreenshotsCapture::selectDevice(const SimulatorDevice& device)
{
    const QString id = deviceId(device);
    setSelectedDeviceId(id);
    return id;
}

std::optional<SimulatorDevice> StoreScreenshotsCapture::selectedDevice() const
{
    // The id is looked up in the newest listing each time, so a device that has left it gives none
    // even while its id is still selected.
    for (const SimulatorDevice& device : devices_)
        if (deviceId(device) == selectedDeviceId_)
            return device;
    return std::nullopt;
}

QCoro::Task<void> StoreScreenshotsCapture::capture(ScreenKind kind, QString projectRoot)
{
    if (closed_ || capturing_)
        co_return;
    const std::optional<SimulatorDevice> device = selectedDevice();
    if (!device) {
        setCaptureError(QStringLiteral("찍을 기기를 골라 주세요."));
        co_return;
    }
    const varnel::LifetimeGuard guard = lifetime_.guard();
    const std::shared_ptr<SimulatorTools> source = tools();
    // Set before the first await, so a second press meanwhile returns at the top instead of
    // running a parallel capture.
    capturing_ = true;
    emit capturingChanged();
    setCaptureError(std::nullopt);
    setCaptureNotice(std::nullopt);
    std::optional<QString> problem;
    try {
        // The pointer goes into the local copy of the device, so a refresh that replaces
        // `devices_` during the awaits does not disturb it.
        const auto* simulator = std::get_if<IosSimulator>(&*device);
        if (simulator && !overridden_.contains(simulator->udid)) {
            bool overrode = true;
            try {
                co_await source->overrideStatusBar(*simulator);
            } catch (...) {
                // A failed override does not stop the capture. The simulator is not recorded, so
                // its next capture tries again.
                overrode = false;
            }
            if (!guard.alive() || closed_)
                co_return;
            if (overrode) {
                overridden_.insert(simulator->udid, *simulator);
                setStatusBarOverridden(true);
            } else {
                setCaptureNotice(QStringLiteral("상태바를 9:41 로 맞추지 못해 보이는 그대로 찍었어요."));
            }
        }
        QByteArray png;
        png = co_await source->screenshot(*device);
        if (!guard.alive() || closed_)
            co_return;
        problem = co_await store(projectRoot, kind, std::move(png));
    } catch (...) {
        problem = QStringLiteral("화면을 찍지 못했어요. ") + shownFailureText(std::current_exception());
    }
    if (!guard.alive() || closed_)
        co_return;
    // The outcome is set before `capturing_` falls, so a listener to that last signal already sees
    // the error.
    if (problem)
        setCaptureError(problem);
    capturing_ = false;
    emit capturingChanged();
}

QCoro::Task<std::optional<QString>> StoreScreenshotsCapture::store(QString projectRoot, ScreenKind kind, QByteArray png)
{
    const varnel::LifetimeGuard guard = lifetime_.guard();
    auto writer = std::make_shared<workspace::HumanEditWriter>(projectRoot);
    // Splits "store-assets/screens" into "store-assets" and "screens". `ensureFolder` makes one
    // level per call, so the outer folder has to come first.
    const QString assets = screensFolder().section(u'/', 0, 0);
    const QString screens = screensFolder().section(u'/', 1);
    std::optional<QString> problem;
    problem = co_await ensureFolder(writer, QString(), assets);
    if (problem)
        co_return problem;
    problem = co_await ensureFolder(writer, assets, screens);
    if (problem)
        co_return problem;
    guard.check();
    // Read again just before numbering, so files added or removed outside the app count towards
    // the next name.
    refreshCaptures(projectRoot);
    const QString name = ScreenFileName::next(captures_, kind);
    core::HumanFileMutationResult result;
    result = co_await writer->importBytes(screensFolder(), name, png);
    guard.check();
    if (const auto* refused = std::get_if<core::HumanFileMutationRejected>(&result))
        problem = name + QStringLiteral(" 을 저장하지 못했어요. ") + refused->message;
    refreshCaptures(projectRoot);
    co_return problem;
}

void StoreScreenshotsCapture::refreshCaptures(const QString& projectRoot)
{
    if (closed_)
        return;
    QList<QString> names;
    const QDir folder(QDir(projectRoot).filePath(screensFolder()));
    // A missing folder lists nothing. The ending is compared in lower case, so "A.PNG" counts too.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (entry.isFile() && entry.fileName().toLower().endsWith(QStringLiteral(".png")))
            names.append(entry.fileName());
    std::sort(names.begin(), names.end());
    // Names alone are compared, so a file rewritten under its old name gives no signal.
    if (names == captures_)
        return;
    captures_ = names;
    emit capturesChanged();
}

QCoro::Task<void> StoreScreenshotsCapture::finish()
{
    // Emptied before the first await, so a second `finish` meanwhile finds nothing left to put
    // back. From the loop on only locals are used.
    const QList<IosSimulator> simulators = overridden_.values();
    overridden_.clear();
    setStatusBarOverridden(false);
    if (simulators.isEmpty())
        co_return;
    const std::shared_ptr<SimulatorTools> source = tools();
    for (const IosSimulator& simulator : simulators) {
        try {
            // One simulator that fails, for example because it was shut down, must not keep the
            // others from being put back.
            co_await source->clearStatusBar(simulator);
        } catch (...) {
        }
    }
}

QCoro::Task<void> StoreScreenshotsCapture::close()
{
    if (closed_)
        co_return;
    // Set before `finish`, so no new capture can begin during the clean-up. `finish` itself does
    // not test the flag and still runs.
    closed_ = true;
    co_await finish();
}

void StoreScreenshotsCapture::setSelectedDeviceId(std::optional<QString> id)
{
    // The setters stay silent on an equal value, so the page is not refreshed for nothing.
    if (selectedDeviceId_ == id)
        return;
    selectedDeviceId_ = std::move(id);
    emit selectedDeviceIdChanged();
}

void StoreScreenshotsCapture::setCaptureError(std::optional<QString> error)
{
    if (captureError_ == error)
        return;
    captureError_ = std::move(error);
    emit captureErrorChanged();
}

void StoreScreenshotsCapture::setCaptureNotice(std::optional<QString> notice)
{
    if (captureNotice_ == notice)
        return;
    captureNotice_ = std::move(notice);
    emit captureNoticeChanged();
}

void StoreScreenshotsCapture::setStatusBarOverridden(bool overridden)
{
    if (statusBarOverridden_ == overridden)
        return;
    statusBarOverridden_ = overridden;
    emit statusBarOverriddenChanged();
}

} // namespace varnel::store_screenshots_app
