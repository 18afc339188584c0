/*
 * Checks how the desktop's dark mode, reduced motion and high contrast settings are read from a
 * settings portal over D-Bus. Most tests use a private bus with a fake portal on one connection
 * and the reads on another, then pump events until the awaited state is reached. Starting values
 * come from asynchronous calls and later ones from change signals, and both feed the same three
 * flags. Signals from one sender arrive in order, so several tests send a recognisable last change
 * and then count how many were reported. The fixture also fails a test that logs a warning.
 */
#include "vexa_kit/platform/desktop_platform_reads.h"

#include "base/testing/run_task.h"
#include "fake_settings_portal.h"
#include "private_session_bus.h"

#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

using testing::FakeSettingsPortal;
using testing::PrivateSessionBus;
using varnel::testing::pumpUntil;

// Two namespaces have a say in high contrast: `kContrast` is read under `kAppearance` and
// `kHighContrast` under `kA11y`.
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kInterface = QStringLiteral("org.gnome.desktop.interface");
const QString kA11y = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString kColorScheme = QStringLiteral("color-scheme");
const QString kContrast = QStringLiteral("contrast");
const QString kAnimations = QStringLiteral("enable-animations");
const QString kHighContrast = QStringLiteral("high-contrast");
// The upper limit for each pumped wait in these tests; a condition not met by then fails the test.
constexpr std::chrono::milliseconds kWait{2000};

// Global because a Qt message handler is a plain function pointer and cannot carry state of its
// own.
QStringList capturedWarnings;

void captureWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Keeps warnings and anything more severe; debug and info messages are dropped and do not fail
    // a test.
    if (type != QtDebugMsg && type != QtInfoMsg)
        capturedWarnings << text;
}

// Bundles the three flags so that one comparison also shows that the settings a test did not touch
// have stayed off.
struct Reads {
    bool dark, reduceMotion, highContrast;
    bool operator==(const Reads&) const = default;
};

// Lets GoogleTest print a mismatch by flag name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Reads& r)
{
    return out << "{dark " << r.dark << ", reduceMotion " << r.reduceMotion << ", highContrast " << r.highContrast << "}";
}

Reads readsOf(const DesktopPlatformReads& reads)
{
    return {reads.darkMode(), reads.reduceMotion(), reads.highContrast()};
}

// How many times the reads reported a change.
struct ChangeCount {
    int count = 0;
    // The connection holds this object's address, so the counter must not be copied or moved and
    // has to live as long as changes can be reported.
    explicit ChangeCount(PlatformReads* reads) { QObject::connect(reads, &PlatformReads::changed, [this] { ++count; }); }
};

// Every read that was sent has been answered (or has failed) and its watcher is gone.
bool readsSettled(const DesktopPlatformReads& reads)
{
    // The pending-call watchers are children of the reads object, so an empty list means that no
    // call is still open.
    return reads.findChildren<QDBusPendingCallWatcher*>().isEmpty();
}

// The portal is not on the bus until a test calls `publishPortal()`, which lets a test start the
// reads with no portal present.
struct PortalFixture : ::testing::Test {
    PrivateSessionBus bus;
    FakeSettingsPortal portal;
    // Stays null when `SetUp` stops at its first assertion. `TearDown` runs even then, and
    // installing null brings back Qt's default handler.
    QtMessageHandler previousHandler = nullptr;

    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
        capturedWarnings.clear();
        previousHandler = qInstallMessageHandler(captureWarnings);
    }
    // The old handler goes back first, so that messages logged after this point are no longer
    // captured.
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(u'\n').toStdString();
    }

    // Takes a connection of its own from the private bus, separate from the one `startReads()`
    // opens.
    void publishPortal() { ASSERT_TRUE(portal.publish(bus.connect())); }

    // Reads on a connection of their own, as the application would be a different peer than the portal.
    std::unique_ptr<DesktopPlatformReads> startReads() { return std::make_unique<DesktopPlatformReads>(bus.connect()); }

    std::unique_ptr<DesktopPlatformReads> startSettledReads()
    {
        auto reads = startReads();
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return without a value and
        // this function has to return the reads.
        EXPECT_TRUE(pumpUntil([&] { return readsSettled(*reads); }, kWait));
        return reads;
    }
};

// Runs the whole table twice, with and without the portal's ReadOne method, and expects the same
// results. For the colour scheme only 1 means dark; 0 and 2 do not. Animations work the other way
// round: false is what turns reduced motion on.
TEST_F(PortalFixture, ReadsTheDesktopAtStartFromNewAndOlderPortals)
{
    publishPortal();
    struct Case {
        QString nameSpace, key;
        QVariant value;
        Reads expected;
    };
    const std::vector<Case> cases{
        {kAppearance, kColorScheme, QVariant::fromValue(1u), {true, false, false}},
        {kAppearance, kColorScheme, QVariant::fromValue(0u), {false, false, false}},
        {kAppearance, kColorScheme, QVariant::fromValue(2u), {false, false, false}},
        {kAppearance, kContrast, QVariant::fromValue(1u), {false, false, true}},
        {kAppearance, kContrast, QVariant::fromValue(0u), {false, false, false}},
        {kInterface, kAnimations, QVariant(false), {false, true, false}},
        {kInterface, kAnimations, QVariant(true), {false, false, false}},
        {kA11y, kHighContrast, QVariant(true), {false, false, true}},
        {kA11y, kHighContrast, QVariant(false), {false, false, false}},
    };
    for (const bool hasReadOne : {true, false}) {
        portal.hasReadOne = hasReadOne;
        for (const Case& c : cases) {
            // Clears the previous case, so each one shows the effect of a single key with the
            // others missing.
            portal.clear();
            portal.set(c.nameSpace, c.key, c.value);
            auto reads = startSettledReads();
            EXPECT_EQ(readsOf(*reads), c.expected)
                << "ReadOne " << hasReadOne << ": " << c.key.toStdString() << " = " << c.value.toString().toStdString();
        }
    }
}

// Colour scheme and contrast count only as unsigned integers, animations and high contrast only as
// booleans. Even a signed 1 is not taken for dark. The rule holds for starting values and for live
// changes alike.
TEST_F(PortalFixture, ValuesOfTheWrongTypeReadAsOff)
{
    publishPortal();
    // What each key would mean were it the right type: dark, high contrast, reduce motion, high contrast.
    portal.set(kAppearance, kColorScheme, QVariant(int(1)));
    portal.set(kAppearance, kContrast, QVariant(QStringLiteral("1")));
    portal.set(kInterface, kAnimations, QVariant::fromValue(0u));
    portal.set(kA11y, kHighContrast, QVariant(QStringLiteral("true")));
    auto reads = startSettledReads();
    EXPECT_EQ(readsOf(*reads), (Reads{false, false, false}));

    ChangeCount changed(reads.get());
    portal.change(kAppearance, kColorScheme, QVariant(true));
    portal.change(kInterface, kAnimations, QVariant(QStringLiteral("false")));
    // Marks that every change before it has arrived: the same sender's signals arrive in order.
    portal.change(kA11y, kHighContrast, QVariant(true));
    ASSERT_TRUE(pumpUntil([&] { return reads->highContrast(); }, kWait));
    EXPECT_EQ(readsOf(*reads), (Reads{false, false, true}));
    // The two mistyped changes arrived before the marker, so a count of 1 means they reported
    // nothing.
    EXPECT_EQ(changed.count, 1);
}

// Changes are reported by their effect on the flags, not by the number of signals. Six signals are
// sent, and three of them flip a flag: dark on, reduced motion on, dark off.
TEST_F(PortalFixture, ALiveChangeFlipsDarkModeAndReportsOnlyRealChanges)
{
    publishPortal();
    portal.set(kAppearance, kColorScheme, QVariant::fromValue(0u));
    auto reads = startSettledReads();
    ChangeCount changed(reads.get());

    // "Prefer light" is no more dark than "no preference": nothing to report.
    portal.change(kAppearance, kColorScheme, QVariant::fromValue(2u));
    portal.change(kAppearance, kColorScheme, QVariant::fromValue(1u));
    ASSERT_TRUE(pumpUntil([&] { return reads->darkMode(); }, kWait));
    // The step from 0 to 2 came first and left dark mode off, so only the step to 1 is counted.
    EXPECT_EQ(changed.count, 1);

    // The same value again, then an unrelated key, then a marker change to know both have arrived.
    portal.change(kAppearance, kColorScheme, QVariant::fromValue(1u));
    portal.change(kAppearance, QStringLiteral("accent-color"), QVariant(1.0));
    portal.change(kInterface, kAnimations, QVariant(false));
    ASSERT_TRUE(pumpUntil([&] { return reads->reduceMotion(); }, kWait));
    EXPECT_EQ(changed.count, 2);

    portal.change(kAppearance, kColorScheme, QVariant::fromValue(0u));
    ASSERT_TRUE(pumpUntil([&] { return !reads->darkMode(); }, kWait));
    EXPECT_EQ(changed.count, 3);
}

// The flag is on while at least one source asks for it. Switching off the accessibility key
// changes nothing as long as contrast is still 1; the flag drops only when that goes to 0 as well.
TEST_F(PortalFixture, HighContrastHoldsWhileEitherSourceAsksForIt)
{
    publishPortal();
    portal.set(kAppearance, kContrast, QVariant::fromValue(1u));
    portal.set(kA11y, kHighContrast, QVariant(true));
    auto reads = startSettledReads();
    ASSERT_TRUE(reads->highContrast());
    ChangeCount changed(reads.get());

    portal.change(kA11y, kHighContrast, QVariant(false));
    portal.change(kInterface, kAnimations, QVariant(false));
    ASSERT_TRUE(pumpUntil([&] { return reads->reduceMotion(); }, kWait));
    EXPECT_TRUE(reads->highContrast());
    EXPECT_EQ(changed.count, 1) << "only the marker";

    portal.change(kAppearance, kContrast, QVariant::fromValue(0u));
    ASSERT_TRUE(pumpUntil([&] { return !reads->highContrast(); }, kWait));
    EXPECT_EQ(changed.count, 2);
}

// Forces the awkward order: the reads are sent, a live change to dark arrives, and only then do
// the answers come with the old value 0. The newer signal has to win over the late answer.
TEST_F(PortalFixture, AnAnswerOlderThanALiveChangeDoesNotUndoIt)
{
    publishPortal();
    portal.holdAnswers = true;
    portal.set(kAppearance, kColorScheme, QVariant::fromValue(0u));
    auto reads = startReads();
    // Four calls, one for each key. Waiting until all are held makes sure that they were sent
    // before the live change.
    ASSERT_TRUE(pumpUntil([&] { return portal.held() == 4; }, kWait));

    portal.change(kAppearance, kColorScheme, QVariant::fromValue(1u));
    ASSERT_TRUE(pumpUntil([&] { return reads->darkMode(); }, kWait));
    // The portal answers the reads sent before the change with what it held then.
    portal.set(kAppearance, kColorScheme, QVariant::fromValue(0u));
    portal.releaseAnswers();
    ASSERT_TRUE(pumpUntil([&] { return readsSettled(*reads); }, kWait));
    EXPECT_TRUE(reads->darkMode());
}

// The answers are never released in this test. Starting must not wait for them, the flags stay off
// although the portal holds a dark setting, and change signals still get through.
TEST_F(PortalFixture, ASilentPortalBlocksNothing)
{
    publishPortal();
    portal.holdAnswers = true;
    portal.set(kAppearance, kColorScheme, QVariant::fromValue(1u));
    QElapsedTimer clock;
    clock.start();
    auto reads = startReads();
    // Measures the constructor alone, before any events are pumped, so a blocking call to the
    // silent portal would show up here.
    EXPECT_LT(clock.elapsed(), 500);
    ASSERT_TRUE(pumpUntil([&] { return portal.held() == 4; }, kWait));
    EXPECT_EQ(readsOf(*reads), (Reads{false, false, false}));

    // Live changes still arrive while the reads wait.
    portal.change(kInterface, kAnimations, QVariant(false));
    ASSERT_TRUE(pumpUntil([&] { return reads->reduceMotion(); }, kWait));
    EXPECT_FALSE(reads->darkMode());
}

// With nobody to answer, the first calls fail, yet they must settle with everything off and
// without a warning.
TEST_F(PortalFixture, WithoutAPortalEverythingIsOffUntilOneAppears)
{
    auto reads = startSettledReads();
    EXPECT_EQ(readsOf(*reads), (Reads{false, false, false}));

    ChangeCount changed(reads.get());
    // Set before publishing and never sent as a change, so dark mode can come on only if the reads
    // notice the new portal and ask again.
    portal.set(kAppearance, kColorScheme, QVariant::fromValue(1u));
    publishPortal();
    ASSERT_TRUE(pumpUntil([&] { return reads->darkMode(); }, kWait));
    EXPECT_EQ(changed.count, 1);
}

TEST_F(PortalFixture, APortalWithoutTheSettingsReadsAsOff)
{
    publishPortal();
    auto reads = startSettledReads();
    // Shows that the portal really was asked for all four keys, so the flags are off because it
    // lacks the settings and not because no call got through.
    EXPECT_EQ(portal.answered(), 4);
    EXPECT_EQ(readsOf(*reads), (Reads{false, false, false}));
}

// Uses no fixture, since it wants a connection that fails, and therefore installs and restores the
// message handler itself.
TEST(DesktopPlatformReadsTest, WithoutABusEverythingIsOffAndQuiet)
{
    capturedWarnings.clear();
    // The block that follows ends the life of `reads` before the handler is restored, so a warning
    // from its destructor is captured too.
    const QtMessageHandler previous = qInstallMessageHandler(captureWarnings);
    {
        const QString name = QStringLiteral("desktop-platform-reads-no-bus");
        QDBusConnection nowhere = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/varnel-bus"), name);
        ASSERT_FALSE(nowhere.isConnected());
        DesktopPlatformReads reads(nowhere);
        EXPECT_EQ(readsOf(reads), (Reads{false, false, false}));
        // Without a connection no call may be left waiting; this is checked directly, with no
        // event pumping before it.
        EXPECT_TRUE(readsSettled(reads));
        QDBusConnection::disconnectFromBus(name);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(u'\n').toStdString();
}

// The pixel ratio comes from the primary screen and not from the portal. The private bus only
// supplies the connection the constructor needs, and nothing is published on it.
TEST(DesktopPlatformReadsTest, PixelRatioIsThePrimaryScreens)
{
    PrivateSessionBus bus;
    DesktopPlatformReads reads(bus.connect());
    ASSERT_TRUE(QGuiApplication::primaryScreen());
    EXPECT_EQ(reads.devicePixelRatio(), QGuiApplication::primaryScreen()->devicePixelRatio());
}

} // namespace
} // namespace varnel::vexa_kit
