/*
 * Drives PreviewSection against scripted preferences over an in-memory store and checks what it
 * shows, what it stores and when it tells its host. The section is disabled during its first read
 * and during a write, so the tests wait for enabled() before looking at a result. Values meant for
 * the first read go into memory before the section is built, and writes are held or refused
 * through the preferences object. The last test puts the section in its QML view and clicks the
 * switches there.
 */
#include "settings_app/preview/preview_section.h"

#include "settings_app/tests/scripted_preferences.h"

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "ui/tests/settings/settings_test_items.h"
#include "vexa_kit/testing/kit_scene.h"

#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using namespace ui::settings_test;
using core::PreferenceValue;
using varnel::testing::pumpUntil;

class PreviewSectionTest : public ::testing::Test {
protected:
    // Hands back a section whose first read is done; values put into memory after this call are
    // not part of that read.
    std::unique_ptr<PreviewSection> show()
    {
        auto section = std::make_unique<PreviewSection>(PreviewSettingsStore(&preferences), [this] { ++changes; });
        EXPECT_FALSE(section->enabled()) << "busy until the first read";
        EXPECT_TRUE(pumpUntil([&] { return section->enabled(); }));
        return section;
    }
    bool settled(PreviewSection& section) { return pumpUntil([&] { return section.enabled(); }); }

    // Must stay above preferences, which keeps a reference to it.
    core::testing::InMemoryPreferencesStore memory;
    testing::ScriptedPreferences preferences{memory};
    int changes = 0;
};

TEST_F(PreviewSectionTest, ShowsTheStoredValuesOnceRead)
{
    // keepLastGood has no stored value here, so its getter below gives the default, true.
    memory.values.insert(PreviewSettingsStore::reflectTimingKey, QStringLiteral("manual"));
    memory.values.insert(PreviewSettingsStore::showAgentFilesKey, false);
    const auto section = show();
    EXPECT_FALSE(section->reflectOnSave());
    EXPECT_TRUE(section->keepLastGood());
    EXPECT_FALSE(section->showAgentFiles());
    EXPECT_EQ(section->note(), QStringLiteral("채팅이나 에이전트가 고친 뒤에도 같은 방식으로 반영돼요."));
}

TEST_F(PreviewSectionTest, AWriteTellsTheHostOnceAndShowsWhatIsStored)
{
    const auto section = show();
    section->setKeepLastGood(false);
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(memory.values.value(PreviewSettingsStore::keepLastGoodKey), PreferenceValue(false));
    // One write, one call: the first read inside show() did not count.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(section->keepLastGood());
    section->chooseReflectOnSave(false);
    ASSERT_TRUE(settled(*section));
    // The boolean choice is stored as a word: false becomes "manual".
    EXPECT_EQ(memory.values.value(PreviewSettingsStore::reflectTimingKey), PreferenceValue(QStringLiteral("manual")));
    EXPECT_FALSE(section->reflectOnSave());
    EXPECT_EQ(changes, 2);
}

TEST_F(PreviewSectionTest, ATapDuringAWriteIsIgnored)
{
    const auto section = show();
    // The write stops at this gate before it reaches memory, which keeps the section busy while
    // the next two calls come in.
    preferences.gate = Completer<>();
    section->setKeepLastGood(false);
    EXPECT_FALSE(section->enabled());
    section->setShowAgentFiles(false);
    section->chooseReflectOnSave(false);
    preferences.gate->complete();
    ASSERT_TRUE(settled(*section));
    // The two calls made meanwhile were dropped, not queued: neither key was written once the gate
    // opened.
    EXPECT_EQ(memory.values.keys(), QStringList{PreviewSettingsStore::keepLastGoodKey});
    EXPECT_EQ(changes, 1);
}

TEST_F(PreviewSectionTest, AFailedWriteShowsTheMessageAndKeepsTheStoredValue)
{
    const auto section = show();
    // setValue now answers false without touching memory, so the getter goes back to the default,
    // true, and the host hears nothing.
    preferences.refuseWrites = true;
    section->setShowAgentFiles(false);
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(section->error(), QStringLiteral("설정을 저장하지 못했어요. 다시 시도해 주세요."));
    EXPECT_TRUE(section->showAgentFiles());
    EXPECT_EQ(changes, 0);
    preferences.refuseWrites = false;
    section->setShowAgentFiles(false);
    ASSERT_TRUE(settled(*section));
    EXPECT_EQ(section->error(), QString());
    EXPECT_FALSE(section->showAgentFiles());
}

TEST_F(PreviewSectionTest, InItsViewTheFixedSwitchesNeverWriteAndTheOthersDo)
{
    // Built without show(), which would wait out the first read; the view has to be seen while
    // that read still runs. Declared before the scene, so it outlives the view bound to it.
    auto section = std::make_unique<PreviewSection>(PreviewSettingsStore(&preferences), [this] { ++changes; });
    vexa_kit::KitScene scene(R"(
        Item {
            id: host
            objectName: "host"
            property QtObject section: null
            Loader {
                width: parent.width; height: parent.height
                active: host.section !== null
                sourceComponent: PreviewSectionView { section: host.section }
            }
        })",
                             QStringList{QStringLiteral("varnel.settings_app"), QStringLiteral("varnel.ui")}, QSize(900, 900),
                             QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.item(QStringLiteral("host"))->setSize(QSizeF(900, 900));
    // Setting the property activates the Loader, so the view is not created with a null section.
    scene.item(QStringLiteral("host"))->setProperty("section", QVariant::fromValue<QObject*>(section.get()));
    scene.grab();
    QQuickItem* keep = scene.item(QStringLiteral("varnel.settings.preview.keep-last-good"));
    ASSERT_TRUE(keep);
    EXPECT_FALSE(keep->property("fieldEnabled").toBool()) << "disabled while the first read runs";
    ASSERT_TRUE(pumpUntil([&] { return section->enabled(); }));
    scene.grab();
    EXPECT_TRUE(keep->property("fieldEnabled").toBool());
    for (const char* fixed : {"restart-server", "defer-composing"}) {
        QQuickItem* item = scene.item(QStringLiteral("varnel.settings.preview.") + QLatin1String(fixed));
        ASSERT_TRUE(item) << fixed;
        EXPECT_FALSE(item->property("fieldEnabled").toBool()) << fixed;
        EXPECT_EQ(scene.item(QStringLiteral("varnel.ui.settings.preview.tooltip.") + QLatin1String(fixed))->property("message").toString(),
                  QStringLiteral("이 실행에서는 사용할 수 없어요"));
        clickCentre(scene, item);
    }
    // Gives a write started by the clicks a chance to run; without this the check for empty memory
    // could pass too early.
    QCoreApplication::processEvents();
    EXPECT_TRUE(memory.values.isEmpty());
    clickCentre(scene, keep);
    // enabled() is still true before the click starts a write, so the count is awaited too.
    ASSERT_TRUE(pumpUntil([&] { return changes == 1 && section->enabled(); }));
    scene.grab();
    EXPECT_EQ(memory.values.value(PreviewSettingsStore::keepLastGoodKey), PreferenceValue(false));
    // The switches are built anew from the values read back.
    keep = scene.item(QStringLiteral("varnel.settings.preview.keep-last-good"));
    ASSERT_TRUE(keep);
    EXPECT_FALSE(keep->property("value").toBool());
    scene.saveScreenshots(QStringLiteral("settings_preview_section"));
}

} // namespace
} // namespace varnel::settings_app
