#include "store_screenshots_app/capture/store_screenshots_capture.h"

#include "base/posix_file.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "store_screenshots_app/tests/support/screenshots_launcher.h"
#include "toolchain/testing/stand_in.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace varnel;
using namespace varnel::store_screenshots_app;
using varnel::testing::runTask;

namespace {

// The length is explicit because it includes the literal's closing zero byte: 8 bytes of PNG
// signature, 8 of filler and that zero make 17. A capture path that treated the data as a C string
// would lose the last byte.
const QByteArray pngBytes("\x89PNG\r\n\x1a\n-screen-", 17);

TEST(SimulatorToolsTest, ReadsReadyAndroidDevices)
{
    // Two of the four device lines are ready. The heading, the blank line and the unauthorized and
    // offline entries are skipped, while leading spaces and a tab as separator are accepted.
    const QList<AndroidDevice> devices = SimulatorTools::parseAdbDevices(QStringLiteral(
        "List of devices attached\n"
        "emulator-5554          device product:sdk model:sdk_gphone64_arm64 device:emu64a transport_id:1\n"
        "ZX1 unauthorized usb:1-1 transport_id:2\n"
        "R5C offline\n"
        "  abc123\tdevice usb:3-1\n"
        "\n"));
    ASSERT_EQ(devices.size(), 2);
    // Underscores in the model become spaces, so "sdk_gphone64_arm64" reads as "sdk gphone64
    // arm64".
    EXPECT_EQ(devices.at(0), (AndroidDevice{QStringLiteral("emulator-5554"), QStringLiteral("sdk gphone64 arm64")}));
    EXPECT_EQ(SimulatorDevice(devices.at(0)), SimulatorDevice(devices.at(0)));
    EXPECT_EQ(deviceId(devices.at(0)), QStringLiteral("android:emulator-5554"));
    EXPECT_EQ(deviceLabel(devices.at(0)), QStringLiteral("sdk gphone64 arm64 · Android"));
    // This line carries no model, so the label falls back to the serial.
    EXPECT_EQ(deviceLabel(devices.at(1)), QStringLiteral("Android · abc123"));
}

TEST(SimulatorToolsTest, ReadsBootedSimulatorsFromTheirListing)
{
    // Of the four entries two survive: the shut-down phone and the watch are left out, and the
    // booted entry without a name is kept.
    const QByteArray listing = R"json({"devices":{
      "com.apple.CoreSimulator.SimRuntime.iOS-17-5":[
        {"state":"Booted","udid":"PAD-1","name":"iPad Pro (13-inch)"},
        {"state":"Shutdown","udid":"PHONE-1","name":"iPhone 15"},
        {"state":"Booted","udid":"NAMELESS"}],
      "com.apple.CoreSimulator.SimRuntime.watchOS-10-5":[{"state":"Booted","udid":"WATCH-1","name":"Watch"}]}})json";
    const QList<IosSimulator> simulators = SimulatorTools::parseSimulators(listing);
    ASSERT_EQ(simulators.size(), 2);
    // The runtime's last part becomes the system name: in "iOS-17-5" the first dash turns into a
    // space and the next into a dot.
    EXPECT_EQ(simulators.at(0), (IosSimulator{QStringLiteral("PAD-1"), QStringLiteral("iPad Pro (13-inch)"), QStringLiteral("iOS 17.5")}));
    // A simulator without a name is given a general one, so it can still be picked.
    EXPECT_EQ(simulators.at(1).name, QStringLiteral("iOS 시뮬레이터"));
    EXPECT_EQ(deviceLabel(simulators.at(0)), QStringLiteral("iPad Pro (13-inch) · iOS 17.5"));
    EXPECT_EQ(deviceId(simulators.at(0)), QStringLiteral("ios:PAD-1"));
    // A runtime identifier without version numbers gives the bare name.
    EXPECT_EQ(SimulatorTools::runtimeName(QStringLiteral("com.apple.CoreSimulator.SimRuntime.iOS")), QStringLiteral("iOS"));
    // A listing without "devices" is an error and must not pass for an empty list; reaching
    // `ADD_FAILURE` means nothing was thrown.
    try {
        SimulatorTools::parseSimulators("{\"runtimes\":{}}");
        ADD_FAILURE();
    } catch (const CliFailure& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("simctl 출력에 devices 가 없습니다."));
    }
}

TEST(ScreenFileNameTest, NumbersPerKindFromTheHighest)
{
    // Phone numbers 1 and 3 are in use, so the next is 4 and the gap at 2 stays open.
    // "07_phone_store.PNG" does not count because of its upper-case extension; otherwise the
    // answer would be 8.
    const QList<QString> names{QStringLiteral("01_phone_store.png"), QStringLiteral("03_phone_x.png"),
                               QStringLiteral("02_tablet_store.png"), QStringLiteral("notes.png"), QStringLiteral("Shot.PNG"),
                               QStringLiteral("07_phone_store.PNG")};
    EXPECT_EQ(ScreenFileName::next(names, ScreenKind::phone), QStringLiteral("04_phone_store.png"));
    EXPECT_EQ(ScreenFileName::next(names, ScreenKind::tablet), QStringLiteral("03_tablet_store.png"));
    EXPECT_EQ(ScreenFileName::next(names, ScreenKind::landscape), QStringLiteral("01_landscape_store.png"));
    // Two digits are a minimum width and not a limit, so 99 is followed by 100.
    EXPECT_EQ(ScreenFileName::next({QStringLiteral("99_phone_store.png")}, ScreenKind::phone), QStringLiteral("100_phone_store.png"));
    // Reading does not require the leading zero that writing adds.
    EXPECT_EQ(ScreenFileName::tryParse(QStringLiteral("5_landscape_a.png")), (ScreenFileName{5, ScreenKind::landscape}));
    // Each name breaks one rule: no number and kind, a capital in the kind, nothing after the
    // kind, text before the number, and an unknown kind.
    for (const char* name : {"Shot.PNG", "01_Phone_store.png", "01_phone_.png", "x01_phone_store.png", "01_watch_store.png"})
        EXPECT_EQ(ScreenFileName::tryParse(QString::fromUtf8(name)), std::nullopt) << name;
}

// Gives each test its own folder, clock and launcher. `capture` is declared last and so destroyed
// first, which matters because it holds the address of `time` and a callback that reads
// `launcher`.
class ScreenCaptureTest : public ::testing::Test {
protected:
    ScreenCaptureTest()
    {
        QDir().mkpath(project());
        // `which` looks only beside itself, so that an adb of this machine is never found.
        tool(QStringLiteral("which"), "here=$(dirname \"$0\")\n[ -x \"$here/$1\" ] && { echo \"$here/$1\"; exit 0; }\nexit 1\n");
        tool(QStringLiteral("xcrun"), "echo \"$*\" >> \"$(dirname \"$0\")/xcrun.calls\"\n");
        launcher = support::launcherWithPath(tools() + QStringLiteral(":/usr/bin:/bin"));
    }
    ~ScreenCaptureTest() override
    {
        if (capture)
            runTask(capture->close());
        EXPECT_FALSE(QFile::exists(tools() + QStringLiteral("/xcrun.calls")));
        // Each tool call leaves a detached time-out sleep behind. An hour is far beyond the
        // longest runner limit of 30 seconds, so those sleeps end before the clock is destroyed.
        time.advance(std::chrono::hours(1));
    }

    QString tools() const { return dir.path() + QStringLiteral("/tools"); }
    QString project() const { return dir.path() + QStringLiteral("/app"); }
    QString screens() const { return project() + QStringLiteral("/store-assets/screens"); }
    QString tool(const QString& name, const QByteArray& body) const
    {
        return toolchain::testing::writeStandIn(tools() + u'/' + name, body);
    }
    // An adb that lists `devices` and answers a screenshot with the file screen.bin beside it.
    void writeAdb(const QByteArray& devices, const QByteArray& screen) const
    {
        posix::writeFileSynced(tools() + QStringLiteral("/adb-devices.txt"), devices);
        posix::writeFileSynced(tools() + QStringLiteral("/screen.bin"), screen);
        // The pattern leaves out the second argument, which is the serial in a screenshot call.
        // `devices` has no third to fifth argument, so three spaces follow it. Any other call
        // exits with 2, so an unexpected command shows up as a failure.
        tool(QStringLiteral("adb"), "here=$(dirname \"$0\")\n"
                                    "case \"$1 $3 $4 $5\" in\n"
                                    "  'devices   ') cat \"$here/adb-devices.txt\" ;;\n"
                                    "  '-s exec-out screencap -p') cat \"$here/screen.bin\" ;;\n"
                                    "  *) echo \"unexpected: $*\" >&2; exit 2 ;;\n"
                                    "esac\n");
    }
    // Turns the simulator side off and passes no ANDROID_HOME or HOME unless a test supplies them.
    SimulatorTools::Options linuxOptions(QProcessEnvironment environment = {}) const
    {
        SimulatorTools::Options options;
        options.isMacOS = false;
        options.environment = environment;
        return options;
    }
    // The callback reads the member on each call, so a launcher assigned later is picked up. The
    // returned reference is valid until the next call replaces the object.
    StoreScreenshotsCapture& makeCapture(std::optional<SimulatorTools::Options> options = std::nullopt)
    {
        capture = std::make_unique<StoreScreenshotsCapture>([this] { return launcher; }, &time, options.value_or(linuxOptions()));
        return *capture;
    }
    QList<QString> screenFiles() const { return QDir(screens()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    varnel::testing::FakeTime time;
    std::shared_ptr<core::ProcessLauncher> launcher;
    std::unique_ptr<StoreScreenshotsCapture> capture;
};

TEST_F(ScreenCaptureTest, AdbIsFoundInAnSdkAndOnlyAFoundPathIsKept)
{
    const QString sdk = dir.path() + QStringLiteral("/sdk");
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("ANDROID_HOME"), sdk);
    environment.insert(QStringLiteral("HOME"), dir.path() + QStringLiteral("/home"));
    SimulatorTools tools(CliRunner([this] { return launcher; }, &time), linuxOptions(environment));
    // The SDK folder is named but holds no adb yet. The miss must not be remembered, since the
    // same object has to find the file below.
    EXPECT_EQ(runTask(tools.adbPath()), std::nullopt);

    const QString adb = toolchain::testing::writeStandIn(sdk + QStringLiteral("/platform-tools/adb"), "exit 0\n");
    EXPECT_EQ(runTask(tools.adbPath()), adb);
    // With the file gone the same path is still returned, which shows that a found path is kept
    // and not looked up again.
    QFile::remove(adb);
    EXPECT_EQ(runTask(tools.adbPath()), adb);

    const QString homeAdb = toolchain::testing::writeStandIn(dir.path() + QStringLiteral("/home/Android/Sdk/platform-tools/adb"), "exit 0\n");
    environment.remove(QStringLiteral("ANDROID_HOME"));
    // A new object is needed because the first one has kept its path. Without ANDROID_HOME the
    // search moves on to the SDK folder under HOME.
    SimulatorTools fresh(CliRunner([this] { return launcher; }, &time), linuxOptions(environment));
    EXPECT_EQ(runTask(fresh.adbPath()), homeAdb);
}

TEST_F(ScreenCaptureTest, CapturesAreNumberedFilesInTheProject)
{
    writeAdb("List of devices attached\nemulator-5554 device product:sdk model:sdk_gphone64_arm64\nZX1 unauthorized\n", pngBytes);
    StoreScreenshotsCapture& c = makeCapture();
    // No device has been listed yet, so nothing is selected and the capture ends with a request to
    // choose one.
    runTask(c.capture(ScreenKind::phone, project()));
    EXPECT_EQ(c.captureError(), QStringLiteral("찍을 기기를 골라 주세요."));

    runTask(c.refreshDevices());
    // The unauthorized device is left out, and the one remaining device is selected without a call
    // to choose it.
    ASSERT_EQ(c.devices().size(), 1);
    EXPECT_TRUE(c.deviceProblems().isEmpty());
    EXPECT_EQ(c.selectedDeviceId(), QStringLiteral("android:emulator-5554"));
    ASSERT_TRUE(c.selectedDevice());

    QDir().mkpath(screens());
    // A file outside the naming scheme appears among the captures but does not affect the
    // numbering.
    posix::writeFileSynced(screens() + QStringLiteral("/Shot.PNG"), pngBytes);
    runTask(c.capture(ScreenKind::phone, project()));
    // A capture that succeeds also clears the error left by the earlier attempt.
    EXPECT_EQ(c.captureError(), std::nullopt);
    runTask(c.capture(ScreenKind::tablet, project()));
    EXPECT_EQ(c.captureError(), std::nullopt) << c.captureError().value_or(QString()).toStdString();
    runTask(c.capture(ScreenKind::phone, project()));
    // Numbers run separately for each kind: the tablet capture starts at 01 although a phone
    // capture exists, and the second phone capture gets 02. The list is in name order.
    EXPECT_EQ(c.captures(), (QList<QString>{QStringLiteral("01_phone_store.png"), QStringLiteral("01_tablet_store.png"),
                                            QStringLiteral("02_phone_store.png"), QStringLiteral("Shot.PNG")}));
    // Read back byte for byte, so a change made by decoding or by cutting at the zero byte would
    // show.
    QFile file(screens() + QStringLiteral("/02_phone_store.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), pngBytes);
    EXPECT_FALSE(c.capturing());
    EXPECT_FALSE(c.statusBarOverridden());
}

TEST_F(ScreenCaptureTest, ACaptureFolderThatIsAFileStopsTheCapture)
{
    writeAdb("emulator-5554 device\n", pngBytes);
    QDir().mkpath(project() + QStringLiteral("/store-assets"));
    // A plain file takes the place where the capture folder belongs.
    posix::writeFileSynced(screens(), "not a folder");
    StoreScreenshotsCapture& c = makeCapture();
    runTask(c.refreshDevices());
    runTask(c.capture(ScreenKind::phone, project()));
    EXPECT_EQ(c.captureError(), screens() + QStringLiteral(" 가 폴더가 아니에요."));
    // The failed capture leaves the file in place and adds nothing beside it, such as a temporary
    // file.
    EXPECT_EQ(QDir(project() + QStringLiteral("/store-assets")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QList<QString>{QStringLiteral("screens")});
    EXPECT_FALSE(c.capturing());
}

TEST_F(ScreenCaptureTest, AnImportTheWriterRefusesIsNamed)
{
    writeAdb("emulator-5554 device\n", pngBytes);
    // A folder holds the name the next capture would take.
    QDir().mkpath(screens() + QStringLiteral("/01_phone_store.png"));
    StoreScreenshotsCapture& c = makeCapture();
    runTask(c.refreshDevices());
    runTask(c.capture(ScreenKind::phone, project()));
    // Only the start of the message is fixed; the reason after it comes from the failed write, so
    // the test asks just that there is one.
    const QString prefix = QStringLiteral("01_phone_store.png 을 저장하지 못했어요. ");
    ASSERT_TRUE(c.captureError());
    EXPECT_TRUE(c.captureError()->startsWith(prefix)) << c.captureError()->toStdString();
    EXPECT_GT(c.captureError()->size(), prefix.size());
    // The folder blocking the name does not count as a capture, although its name fits the scheme.
    EXPECT_TRUE(c.captures().isEmpty());
}

TEST_F(ScreenCaptureTest, DeviceFailuresBecomeTheCaptureError)
{
    writeAdb("emulator-5554 device\n", "plain text, not an image");
    StoreScreenshotsCapture& c = makeCapture();
    runTask(c.refreshDevices());
    runTask(c.capture(ScreenKind::phone, project()));
    EXPECT_EQ(c.captureError(), QStringLiteral("화면을 찍지 못했어요. 기기가 PNG 이미지를 보내지 않았어요."));
    // The image is judged before the project is touched, so a refused one does not even create the
    // folder.
    EXPECT_FALSE(QDir(screens()).exists());

    // Replaces adb while the device stays selected. It fails without any error text, so the
    // message falls back to the exit code that `CliRunner::bytes` reports.
    tool(QStringLiteral("adb"), "[ \"$1\" = devices ] && { echo 'emulator-5554 device'; exit 0; }\nexit 3\n");
    runTask(c.capture(ScreenKind::phone, project()));
    EXPECT_EQ(c.captureError(), QStringLiteral("화면을 찍지 못했어요. 종료 코드 3")) << c.captureError().value_or(QString()).toStdString();
}

TEST_F(ScreenCaptureTest, ListingFailuresBecomeProblemLines)
{
    // Two error lines, the first padded with spaces: the problem shows the first one trimmed and
    // drops "second".
    tool(QStringLiteral("adb"), "echo '  daemon not running  ' >&2\necho second >&2\nexit 1\n");
    StoreScreenshotsCapture& c = makeCapture();
    runTask(c.refreshDevices());
    EXPECT_TRUE(c.devices().isEmpty());
    EXPECT_EQ(c.deviceProblems(), QList<QString>{QStringLiteral("Android 기기 목록을 읽지 못했어요. daemon not running")});
    // A failed listing leaves nothing to select, and the loading flag must still be lowered.
    EXPECT_EQ(c.selectedDeviceId(), std::nullopt);
    EXPECT_FALSE(c.loadingDevices());
}

TEST_F(ScreenCaptureTest, ASimulatorsStatusBarIsSetOnceUntilFinished)
{
    // Where the simulator tool exists, a stand-in for it answers from files beside it.
    tool(QStringLiteral("xcrun"), "here=$(dirname \"$0\")\n"
                                  "echo \"$*\" >> \"$here/simulator.calls\"\n"
                                  "case \"$2\" in\n"
                                  "  list) cat \"$here/simctl.json\" ;;\n"
                                  "  io) cat \"$here/screen.bin\" ;;\n"
                                  "  status_bar) [ -f \"$here/status-bar-fails\" ] && { echo 'not supported' >&2; exit 1; } ;;\n"
                                  "esac\n"
                                  "exit 0\n");
    posix::writeFileSynced(tools() + QStringLiteral("/simctl.json"),
                           R"json({"devices":{"com.apple.CoreSimulator.SimRuntime.iOS-18-0":[{"state":"Booted","udid":"U1","name":"iPhone 16"}]}})json");
    posix::writeFileSynced(tools() + QStringLiteral("/screen.bin"), pngBytes);
    SimulatorTools::Options options = linuxOptions();
    options.isMacOS = true;
    StoreScreenshotsCapture& c = makeCapture(options);
    runTask(c.refreshDevices());
    ASSERT_EQ(c.devices().size(), 1);
    EXPECT_EQ(deviceLabel(c.devices().first()), QStringLiteral("iPhone 16 · iOS 18.0"));

    // Two captures in a row, of which the first alone should set the status bar.
    runTask(c.capture(ScreenKind::phone, project()));
    runTask(c.capture(ScreenKind::phone, project()));
    EXPECT_TRUE(c.statusBarOverridden());
    runTask(c.finish());
    EXPECT_FALSE(c.statusBarOverridden());
    posix::writeFileSynced(tools() + QStringLiteral("/status-bar-fails"), "");
    runTask(c.capture(ScreenKind::phone, project()));
    EXPECT_EQ(c.captureNotice(), QStringLiteral("상태바를 9:41 로 맞추지 못해 보이는 그대로 찍었어요."));
    EXPECT_EQ(c.captureError(), std::nullopt);
    EXPECT_FALSE(c.statusBarOverridden());
    EXPECT_EQ(c.captures().size(), 3);

    QFile file(tools() + QStringLiteral("/simulator.calls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QString> statusBarCalls = QString::fromUtf8(file.readAll()).split(u'\n').filter(QStringLiteral("status_bar"));
    const QString override = QStringLiteral(
        "simctl status_bar U1 override --time 9:41 --batteryState charged --batteryLevel 100 --cellularBars 4 --wifiBars 3");
    EXPECT_EQ(statusBarCalls, (QList<QString>{override, QStringLiteral("simctl status_bar U1 clear"), override}));
}

TEST_F(ScreenCaptureTest, NothingHappensAfterClose)
{
    writeAdb("emulator-5554 device\n", pngBytes);
    StoreScreenshotsCapture& c = makeCapture();
    // Closed before any use; the fixture's destructor closes it a second time, so a repeated close
    // has to be accepted.
    runTask(c.close());
    runTask(c.refreshDevices());
    runTask(c.capture(ScreenKind::phone, project()));
    EXPECT_TRUE(c.devices().isEmpty());
    EXPECT_FALSE(QDir(screens()).exists());
}

} // namespace
