/*
 * Finds the devices that screens can be captured from, takes their screenshots and sets the status
 * bar of iOS simulators, by running `xcrun simctl` and `adb` through a CliRunner. Listing runs
 * each tool and hands its output to a parser that turns it into device values. A tool that fails
 * while listing becomes a problem text beside the devices found, whereas the screenshot and status
 * bar calls throw. The path of `adb` is looked up on first need and shared by listing and
 * capturing.
 */
#include "store_screenshots_app/capture/simulator_tools.h"

#include "base/json.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace varnel::store_screenshots_app {

namespace {

const QString xcrun = QStringLiteral("xcrun");

// Shortens a tool's error output for display. Trimming first skips leading blank lines, and empty
// output gives an empty string.
QString firstLineOf(const QString& text) { return text.trimmed().section(u'\n', 0, 0).trimmed(); }

bool isPng(const QByteArray& bytes)
{
    // The eight bytes every PNG starts with. The hex escape ends at 0x89 because P is not a
    // hexadecimal digit.
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return bytes.size() >= 8 && bytes.startsWith(signature);
}

} // namespace

// Without a file check from the caller, the real file system is asked, and only a regular file
// counts. A caller can pass its own check to control which paths seem to exist.
SimulatorTools::SimulatorTools(CliRunner runner, Options options) : runner_(std::move(runner)), options_(std::move(options))
{
    if (!options_.fileExists)
        options_.fileExists = [](const QString& path) { return QFileInfo(path).isFile(); };
}

// Takes the part after the last dot, turns its first dash into a space and the later ones into
// dots. "com.apple.CoreSimulator.SimRuntime.iOS-17-5" gives "iOS-17-5" and then "iOS 17.5". A part
// without a dash is returned unchanged.
QString SimulatorTools::runtimeName(const QString& key)
{
    const QString last = key.section(u'.', -1);
    const qsizetype dash = last.indexOf(u'-');
    if (dash < 0)
        return last;
    return last.left(dash) + u' ' + last.mid(dash + 1).replace(u'-', u'.');
}

// Output without a `devices` object is an error and throws, but a single malformed entry is just
// skipped, so it cannot hide the other simulators.
QList<IosSimulator> SimulatorTools::parseSimulators(const QByteArray& json)
{
    const Json top = parseJson(json, QStringLiteral("simctl"));
    if (!top.is_object() || !top.contains("devices") || !top["devices"].is_object())
        throw CliFailure(QStringLiteral("simctl 출력에 devices 가 없습니다."));
    QList<IosSimulator> simulators;
    for (const auto& [key, list] : top["devices"].items()) {
        const QString runtimeKey = fromStd(key);
        // The leading dot matters: a tvOS key contains ".tvOS-", which does not match ".iOS-".
        if (!runtimeKey.contains(QStringLiteral(".iOS-")) || !list.is_array())
            continue;
        for (const Json& entry : list) {
            if (!entry.is_object())
                continue;
            const auto state = entry.find("state");
            const auto udid = entry.find("udid");
            // The udid is required because every later simctl call addresses the device by it. A
            // missing name only leads to a general label.
            if (state == entry.end() || *state != "Booted" || udid == entry.end() || !udid->is_string())
                continue;
            const auto name = entry.find("name");
            simulators.append(IosSimulator{
                fromStd(udid->get<std::string>()),
                name != entry.end() && name->is_string() ? fromStd(name->get<std::string>()) : QStringLiteral("iOS 시뮬레이터"),
                runtimeName(runtimeKey),
            });
        }
    }
    return simulators;
}

// Reads `adb devices -l`, where each line holds a serial, a state and then details such as
// "model:Pixel_7".
QList<AndroidDevice> SimulatorTools::parseAdbDevices(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QList<AndroidDevice> devices;
    for (const QString& line : text.split(u'\n')) {
        const QList<QString> fields = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        // Keeps only devices in the state "device", which drops offline and unauthorized ones. The
        // heading "List of devices attached" goes too, as its second word is "of".
        if (fields.size() < 2 || fields.at(1) != QStringLiteral("device"))
            continue;
        // The serial stands in as the model until a model field is found. AndroidDevice::label()
        // recognises that case by the two being equal.
        AndroidDevice device{fields.at(0), fields.at(0)};
        for (qsizetype i = 2; i < fields.size(); ++i) {
            if (fields.at(i).startsWith(QStringLiteral("model:"))) {
                // Cuts off the six characters of "model:" and restores the spaces, so
                // "model:Pixel_7" becomes "Pixel 7".
                device.model = fields.at(i).mid(6).replace(u'_', u' ');
                break;
            }
        }
        devices.append(device);
    }
    return devices;
}

// Asks the search path first, then the SDK folders named by the environment, then the usual
// install folders below the home directory and LOCALAPPDATA. The first candidate that exists wins.
QCoro::Task<std::optional<QString>> SimulatorTools::adbPath()
{
    if (adbPath_) {
        // A copy: QCoro moves out of what co_return names.
        const std::optional<QString> cached = adbPath_;
        co_return cached;
    }
    std::optional<QString> found;
    const QString adb = QStringLiteral("adb");
    found = co_await runner_.which(adb);
    if (!found) {
        const QProcessEnvironment& environment = options_.environment;
        QList<QString> sdks;
        for (const char* name : {"ANDROID_HOME", "ANDROID_SDK_ROOT"})
            if (environment.contains(QLatin1String(name)))
                sdks.append(environment.value(QLatin1String(name)));
        const char* homeName = environment.contains(QStringLiteral("HOME")) ? "HOME" : "USERPROFILE";
        if (environment.contains(QLatin1String(homeName))) {
            const QString home = environment.value(QLatin1String(homeName));
            sdks.append(home + QStringLiteral("/Library/Android/sdk"));
            sdks.append(home + QStringLiteral("/Android/Sdk"));
        }
        if (environment.contains(QStringLiteral("LOCALAPPDATA")))
            sdks.append(environment.value(QStringLiteral("LOCALAPPDATA")) + QStringLiteral("/Android/Sdk"));
        for (const QString& sdk : std::as_const(sdks)) {
            const QString candidate = QDir(sdk).filePath(QStringLiteral("platform-tools/adb"));
            if (options_.fileExists(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    // Only a hit is remembered. After a miss the next call searches again, so an `adb` installed
    // in the meantime is found without a restart.
    if (found)
        adbPath_ = found;
    co_return found;
}

// Each platform is queried in its own try block, so a failure on one side adds a problem and the
// devices of the other are still listed.
QCoro::Task<SimulatorDeviceList> SimulatorTools::devices()
{
    SimulatorDeviceList list;
    if (options_.isMacOS) {
        try {
            const QList<QString> arguments{QStringLiteral("simctl"), QStringLiteral("list"), QStringLiteral("devices"),
                                           QStringLiteral("booted"), QStringLiteral("-j")};
            CliRunner::RunOptions options;
            options.timeout = listTimeout;
            core::ProcessRunResult result;
            result = co_await runner_.run(xcrun, arguments, std::move(options));
            // A tool that ran but reported failure is told apart from one that could not be run,
            // which arrives as an exception below. Unreadable JSON from the parser also ends up in
            // that handler.
            if (result.exitCode != 0) {
                list.problems.append(QStringLiteral("iOS 시뮬레이터 목록을 읽지 못했어요. ") + firstLineOf(result.stderr));
            } else {
                for (const IosSimulator& simulator : parseSimulators(result.stdout.toUtf8()))
                    list.devices.append(simulator);
            }
        } catch (...) {
            list.problems.append(QStringLiteral("Xcode 명령줄 도구(xcrun)를 실행하지 못했어요. ")
                                 + shownFailureText(std::current_exception()));
        }
    }
    std::optional<QString> adb;
    adb = co_await adbPath();
    // Not finding `adb` adds no problem: the list simply has no Android devices.
    if (adb) {
        try {
            const QList<QString> arguments{QStringLiteral("devices"), QStringLiteral("-l")};
            core::ProcessRunResult result;
            result = co_await runner_.run(*adb, arguments);
            if (result.exitCode != 0) {
                list.problems.append(QStringLiteral("Android 기기 목록을 읽지 못했어요. ") + firstLineOf(result.stderr));
            } else {
                for (const AndroidDevice& device : parseAdbDevices(result.stdout))
                    list.devices.append(device);
            }
        } catch (...) {
            list.problems.append(QStringLiteral("adb 를 실행하지 못했어요. ") + shownFailureText(std::current_exception()));
        }
    }
    co_return list;
}

// The device is taken by value, so it lives in the coroutine frame and stays valid across each
// co_await, including through the pointer from get_if.
QCoro::Task<QByteArray> SimulatorTools::screenshot(SimulatorDevice device)
{
    QByteArray bytes;
    if (const auto* simulator = std::get_if<IosSimulator>(&device)) {
        const QList<QString> arguments{QStringLiteral("simctl"), QStringLiteral("io"), simulator->udid, QStringLiteral("screenshot"),
                                       QStringLiteral("--type=png"), QStringLiteral("-")};
        bytes = co_await runner_.bytes(xcrun, arguments);
    } else {
        const AndroidDevice android = std::get<AndroidDevice>(device);
        std::optional<QString> adb;
        adb = co_await adbPath();
        // When the search finds nothing the plain name is run anyway, so the failure comes from
        // the attempt to start it.
        const QString executable = adb.value_or(QStringLiteral("adb"));
        const QList<QString> arguments{QStringLiteral("-s"), android.serial, QStringLiteral("exec-out"), QStringLiteral("screencap"),
                                       QStringLiteral("-p")};
        bytes = co_await runner_.bytes(executable, arguments);
    }
    // A tool may send something other than an image, so the signature is checked before the bytes
    // are returned as a screenshot.
    if (!isPng(bytes))
        throw CliFailure(QStringLiteral("기기가 PNG 이미지를 보내지 않았어요."));
    co_return bytes;
}

// Shared by setting and clearing. A failure is thrown with the full command and the first line of
// its error output, so the message shows which call went wrong.
QCoro::Task<void> SimulatorTools::runStatusBar(QList<QString> arguments)
{
    core::ProcessRunResult result;
    result = co_await runner_.run(xcrun, arguments);
    if (result.exitCode != 0)
        throw CliFailure(xcrun + u' ' + arguments.join(u' ') + QStringLiteral(": ") + firstLineOf(result.stderr));
}

// Fixes the time, battery and signal shown, so screenshots do not differ by them. simctl keeps the
// override until it is cleared, so clearStatusBar() has to follow once capturing is done.
QCoro::Task<void> SimulatorTools::overrideStatusBar(IosSimulator simulator)
{
    const QList<QString> arguments{QStringLiteral("simctl"), QStringLiteral("status_bar"), simulator.udid, QStringLiteral("override"),
                                   QStringLiteral("--time"), QStringLiteral("9:41"), QStringLiteral("--batteryState"),
                                   QStringLiteral("charged"), QStringLiteral("--batteryLevel"), QStringLiteral("100"),
                                   QStringLiteral("--cellularBars"), QStringLiteral("4"), QStringLiteral("--wifiBars"), QStringLiteral("3")};
    co_await runStatusBar(arguments);
}

QCoro::Task<void> SimulatorTools::clearStatusBar(IosSimulator simulator)
{
    const QList<QString> arguments{QStringLiteral("simctl"), QStringLiteral("status_bar"), simulator.udid, QStringLiteral("clear")};
    co_await runStatusBar(arguments);
}

} // namespace varnel::store_screenshots_app
