/*
 * Checks how the desktop about section turns an update session and a version label into an alert,
 * first on the object alone and then in two QML scenes. A scripted service hands out both as
 * futures that a test completes when it likes, so late, missing and outdated answers can be played
 * through. Statuses pushed on the session then change the alert, and the running version is added
 * to the title once it is known.
 */
#include "varnel/shell_views/desktop_about_section.h"

#include "base/completer.h"
#include "settings_app/about/about_section.h"
#include "base/testing/run_task.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// The settings page's about card comes from the application views' module.

using namespace varnel;
using namespace varnel::app;
using namespace varnel::update_app;
using varnel::testing::pumpUntil;

namespace {

// An update session whose status the test sets.
class ScriptedUpdateSession final : public VarnelUpdateSession {
public:
    // Starts idle, and the actions below finish at once without touching the status, so a status
    // changes only through push().
    ScriptedUpdateSession() : VarnelUpdateSession(VarnelUpdateIdle{}) {}
    void push(VarnelUpdateStatus status) { set(std::move(status)); }
    QCoro::Task<void> check() override { co_return; }
    QCoro::Task<void> download() override { co_return; }
    QCoro::Task<void> install() override { co_return; }
    QCoro::Task<void> openFreshInstall() override { co_return; }
    QCoro::Task<void> recoverPendingInstall() override { co_return; }
};

// An update service that answers when the test completes its two futures, counting the asks.
struct ScriptedService {
    ScriptedUpdateSession session;
    Completer<VarnelUpdateSession*> opened;
    Completer<std::optional<QString>> label;
    int opens = 0;
    int labelAsks = 0;

    DesktopUpdateSource source()
    {
        // The pointer in front tells services apart. Two sources made from the same service are
        // equal by it, although their functions are separate objects.
        return {this,
            [this]() -> QCoro::Task<VarnelUpdateSession*> {
                // Counted before the wait, so a test can read the number while the answer is still
                // open.
                ++opens;
                co_return co_await opened.future();
            },
            [this]() -> QCoro::Task<std::optional<QString>> {
                ++labelAsks;
                co_return co_await label.future();
            }};
    }
};

// Gives only the title, at normal text size, and nullopt when there is no alert, so a missing
// alert fails a comparison without being dereferenced.
std::optional<QString> titleOf(const DesktopAboutSection& section, double width = 800)
{
    const auto alert = section.alert(width, 1);
    return alert ? std::optional<QString>(alert->title) : std::nullopt;
}

} // namespace

// The two answers come one after the other here: the alert must not wait for the version, and the
// version must be added to an alert already shown.
TEST(DesktopAboutSectionTest, AvailableTitleGainsTheRunningVersionWhenItArrives)
{
    ScriptedService service;
    DesktopAboutSection section(nullptr);
    section.setSource(service.source());
    EXPECT_EQ(section.alert(800, 1), std::nullopt);

    // Pushed before the session is handed over, so the section has to read the status it finds on
    // opening and not just listen for changes.
    service.session.push(VarnelUpdateAvailable{QStringLiteral("1.2.0")});
    service.opened.complete(&service.session);
    ASSERT_TRUE(pumpUntil([&] { return section.alert(800, 1).has_value(); }));
    EXPECT_EQ(titleOf(section), QStringLiteral("새 버전 1.2.0 이 있어요"));

    service.label.complete(QStringLiteral("1.1.0"));
    ASSERT_TRUE(pumpUntil([&] { return section.versionKnown(); }));
    // The part in brackets is the running version; up to this point the title stood without it.
    EXPECT_EQ(titleOf(section), QStringLiteral("새 버전 1.2.0 이 있어요 (지금 1.1.0)"));
    const auto alert = section.alert(800, 1);
    EXPECT_EQ(alert->key, QStringLiteral("varnel.settings.about.update_available"));
    EXPECT_EQ(alert->buttonKey, QStringLiteral("varnel.settings.about.manage_update"));
    EXPECT_EQ(alert->buttonText, QStringLiteral("받아서 다시 시작"));
}

TEST(DesktopAboutSectionTest, FollowsTheSessionAndShowsNoAlertWithoutAnUpdate)
{
    ScriptedService service;
    int manages = 0;
    DesktopAboutSection section([&manages] { ++manages; });
    int changes = 0;
    QObject::connect(&section, &DesktopAboutSection::changed, [&changes] { ++changes; });
    section.setSource(service.source());
    service.opened.complete(&service.session);
    // A label of nullopt is still an answer: versionKnown() turns true with no version to show.
    service.label.complete(std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return section.versionKnown(); }));
    EXPECT_EQ(section.alert(800, 1), std::nullopt);

    // Opening and the label may have raised the signal already, so only the growth after this
    // point counts. The exact number for each push is left open.
    const int before = changes;
    service.session.push(VarnelUpdateDownloading{10, 100});
    // Checked without pumping events, so the section has to pass the session's change on at once.
    EXPECT_GT(changes, before);
    EXPECT_EQ(titleOf(section), QStringLiteral("업데이트를 받고 있어요"));
    service.session.push(VarnelUpdateReady{});
    EXPECT_EQ(titleOf(section), QStringLiteral("업데이트를 모두 받았어요"));
    EXPECT_EQ(section.alert(800, 1)->buttonText, QStringLiteral("다시 시작해 적용"));
    // These statuses follow directly on a shown alert, so the first one also proves that the alert
    // is taken away. A failed update stays quiet here as well.
    for (const VarnelUpdateStatus& quiet : {VarnelUpdateStatus{VarnelUpdateUpToDate{}},
             VarnelUpdateStatus{VarnelUpdateFailed{QStringLiteral("x")}}, VarnelUpdateStatus{VarnelUpdateChecking{}}}) {
        service.session.push(quiet);
        EXPECT_EQ(section.alert(800, 1), std::nullopt);
    }
    section.manage();
    EXPECT_EQ(manages, 1);
}

TEST(DesktopAboutSectionTest, OpensAndAsksOncePerService)
{
    ScriptedService first;
    ScriptedService second;
    DesktopAboutSection section(nullptr);
    section.setSource(first.source());
    // The same service again, by its pointer. Asking once more would repeat both requests each
    // time the settings page hands over its source.
    section.setSource(first.source());
    EXPECT_EQ(first.opens, 1);
    EXPECT_EQ(first.labelAsks, 1);

    // A replaced service's late answers are dropped.
    section.setSource(second.source());
    // Were this answer still followed, the title would speak of a finished download, so the title
    // check at the end tells the two services apart.
    first.session.push(VarnelUpdateReady{});
    first.opened.complete(&first.session);
    first.label.complete(QStringLiteral("0.9.0"));
    second.session.push(VarnelUpdateAvailable{QStringLiteral("2.0.0")});
    second.opened.complete(&second.session);
    second.label.complete(QStringLiteral("1.9.0"));
    // Waits for both the label and the alert, since the two futures are answered separately and
    // either may arrive first.
    ASSERT_TRUE(pumpUntil([&] { return section.versionKnown() && section.alert(800, 1); }));
    EXPECT_EQ(second.opens, 1);
    EXPECT_EQ(titleOf(section), QStringLiteral("새 버전 2.0.0 이 있어요 (지금 1.9.0)"));
}

// Compact form depends on width and text size separately; either is enough to cause it.
TEST(DesktopAboutSectionTest, CompactBelow560OrWithLargeText)
{
    const VarnelUpdateStatus ready = VarnelUpdateReady{};
    // One below the limit, while 560 itself is already wide. Compact form has a taller button, 44
    // against 32, and a gap of 12 under it.
    const auto narrow = planDesktopAboutAlert(ready, std::nullopt, 559, 1);
    EXPECT_TRUE(narrow->compact);
    EXPECT_EQ(narrow->buttonHeight, 44);
    EXPECT_EQ(narrow->buttonBottomGap, 12);
    const auto wide = planDesktopAboutAlert(ready, std::nullopt, 560, 1);
    EXPECT_FALSE(wide->compact);
    EXPECT_EQ(wide->buttonHeight, 32);
    // At 900 the width alone would give the wide form, so the text scale of 1.6 is what makes this
    // one compact.
    EXPECT_TRUE(planDesktopAboutAlert(ready, std::nullopt, 900, 1.6)->compact);
}

TEST(DesktopAboutSectionTest, VersionLabelsNameToolkitAndCompiler)
{
    EXPECT_TRUE(desktopToolkitVersionLabel().startsWith(QStringLiteral("Qt 6.")));
    EXPECT_TRUE(desktopRuntimeVersionLabel().startsWith(QStringLiteral("C++ ")));
    // The prefix "C++ " is four characters long, so a longer text means that something follows it.
    EXPECT_GT(desktopRuntimeVersionLabel().size(), 4);
}

TEST(DesktopAboutSectionTest, ViewShowsTheAlertInsideWhenWideAndBelowWhenCompact)
{
    ScriptedService service;
    int manages = 0;
    DesktopAboutSection section([&manages] { ++manages; });
    vexa_kit::ManualAnimationDriver animations;
    // The loader stays inactive until the host has a section. That leaves time to register the
    // icons on the scene's engine before the view is created and asks for them.
    auto scene = std::make_unique<vexa_kit::KitScene>(QStringLiteral(R"(
        Item {
            id: host
            objectName: "host"
            anchors.fill: parent
            property DesktopAboutSection section: null
            Loader {
                objectName: "loader"
                width: parent.width
                active: host.section !== null
                sourceComponent: Component {
                    DesktopAboutSectionView { width: parent ? parent.width : 0; section: host.section }
                }
            }
        })"),
                                                      QStringList{QStringLiteral("varnel.varnel")}, QSize(800, 220));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
    scene->item(QStringLiteral("host"))->setProperty("section", QVariant::fromValue<QObject*>(&section));
    section.setSource(service.source());
    scene->grab();
    // The source is set, but neither future is answered, so the card shows its versions without an
    // alert.
    EXPECT_EQ(scene->item(QStringLiteral("varnel.settings.about.update_available")), nullptr) << "no session yet";
    EXPECT_TRUE(scene->item(QStringLiteral("varnel.settings.about.toolkit_version"))->property("text").toString().startsWith(u"Qt "));

    service.session.push(VarnelUpdateAvailable{QStringLiteral("1.2.0")});
    service.opened.complete(&service.session);
    service.label.complete(QStringLiteral("1.1.0"));
    ASSERT_TRUE(pumpUntil([&] { return section.versionKnown() && section.alert(800, 1).has_value(); }));
    scene->grab();
    QQuickItem* alert = scene->item(QStringLiteral("varnel.settings.about.update_available"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->property("title").toString(), u"새 버전 1.2.0 이 있어요 (지금 1.1.0)");
    QQuickItem* button = scene->item(QStringLiteral("varnel.settings.about.manage_update"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->height(), 32);
    // The lower place for the button exists in the wide form too and is only hidden, so its
    // visibility is checked and not its presence.
    EXPECT_FALSE(scene->item(QStringLiteral("varnel.settings.about.manage_below"))->isVisible());
    // Raises the button's signal directly, which needs no pointer events and does not depend on
    // where the button lies.
    QMetaObject::invokeMethod(button, "pressed");
    EXPECT_EQ(manages, 1);
    scene->saveScreenshots(QStringLiteral("desktop_about_update_available"), animations);

    // Width 500 is below the limit of 560, so the button moves under the alert and is looked up
    // again by the same name.
    scene->item(QStringLiteral("loader"))->setWidth(500);
    scene->grab();
    EXPECT_TRUE(scene->item(QStringLiteral("varnel.settings.about.manage_below"))->isVisible());
    EXPECT_EQ(scene->item(QStringLiteral("varnel.settings.about.manage_update"))->height(), 44);
    scene->saveScreenshots(QStringLiteral("desktop_about_update_available_compact"), animations);
    scene.reset();
}

// Uses the settings app's own about card this time. fillAboutSection connects the desktop section
// to it, and the alert goes in as a component that the host supplies.
TEST(DesktopAboutSectionTest, FillsTheSettingsAboutSectionWithTheVersionsAndTheAlertWhileThereIsOne)
{
    ScriptedService service;
    int manages = 0;
    DesktopAboutSection section([&manages] { ++manages; });
    settings_app::AboutSection about;
    vexa_kit::ManualAnimationDriver animations;
    auto scene = std::make_unique<vexa_kit::KitScene>(QStringLiteral(R"(
        Item {
            id: host
            objectName: "host"
            anchors.fill: parent
            property DesktopAboutSection desktop: null
            property QtObject about: null
            readonly property Component alertView: Component {
                DesktopAboutUpdateAlert { section: host.desktop }
            }
            Loader {
                objectName: "loader"
                anchors.fill: parent
                active: host.about !== null
                sourceComponent: Component {
                    AboutSectionView { section: host.about }
                }
            }
        })"),
                                                      QStringList{QStringLiteral("varnel.varnel"), QStringLiteral("varnel.settings_app")}, QSize(800, 560));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
    QQuickItem* host = scene->item(QStringLiteral("host"));
    // The alert component reads host.desktop, so the section has to be set before an alert can be
    // made from it.
    host->setProperty("desktop", QVariant::fromValue<QObject*>(&section));
    section.setSource(service.source());
    fillAboutSection(about, section, host->property("alertView").value<QObject*>());
    // Set last, because this activates the loader; the view is then built from a section that is
    // already filled.
    host->setProperty("about", QVariant::fromValue<QObject*>(&about));
    scene->grab();
    const auto versions = [&] { return scene->item(QStringLiteral("varnel.settings.about.versions"))->property("text").toString(); };
    // The running version is not known yet, so the line holds just toolkit and compiler. Once the
    // label arrives it goes in front, as the second check of this line shows.
    EXPECT_EQ(versions(), desktopToolkitVersionLabel() + QStringLiteral(" · ") + desktopRuntimeVersionLabel());
    EXPECT_FALSE(scene->item(QStringLiteral("varnel.settings.about.status"))->isVisible()) << "no session yet";

    service.session.push(VarnelUpdateAvailable{QStringLiteral("1.2.0")});
    service.opened.complete(&service.session);
    service.label.complete(QStringLiteral("1.1.0"));
    // The wait is on the settings section, not the desktop one, which shows that later answers are
    // carried over without filling it a second time.
    ASSERT_TRUE(pumpUntil([&] { return about.runningVersion().has_value() && about.alert() != nullptr; }));
    scene->grab();
    EXPECT_EQ(versions(), QStringLiteral("1.1.0 · ") + desktopToolkitVersionLabel() + QStringLiteral(" · ") + desktopRuntimeVersionLabel());
    EXPECT_TRUE(scene->item(QStringLiteral("varnel.settings.about.status"))->isVisible());
    QQuickItem* alert = scene->item(QStringLiteral("varnel.settings.about.update_available"));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->property("title").toString(), u"새 버전 1.2.0 이 있어요 (지금 1.1.0)");
    QMetaObject::invokeMethod(scene->item(QStringLiteral("varnel.settings.about.manage_update")), "pressed");
    QMetaObject::invokeMethod(scene->item(QStringLiteral("varnel.settings.about.updates")), "pressed");
    // Both the button in the alert and the card's own updates button lead to the one callback
    // given to the section.
    EXPECT_EQ(manages, 2) << "the alert's button and the card's";
    scene->saveScreenshots(QStringLiteral("settings_about_section_update"), animations);

    // An update that is no longer there takes the alert away again.
    service.session.push(VarnelUpdateIdle{});
    // No event pumping is needed before this grab, since the pushed status goes straight through
    // to the settings section.
    scene->grab();
    EXPECT_EQ(about.alert(), nullptr);
    EXPECT_FALSE(scene->item(QStringLiteral("varnel.settings.about.status"))->isVisible());
    scene.reset();
}
