// The agents section's views in a scene: both looks, reaching a tool's card and a tool's notice
// from the overview list, the switches as a person presses them, and the tools' logos.

#include "settings_app/agents/agent_settings_section.h"
#include "settings_app/agents/coding_agent_logo.h"

#include "base/testing/run_task.h"
#include "core/testing/in_memory_preferences_store.h"
#include "ui/tests/settings/settings_test_items.h"
#include "vexa_core/theme/core_theme_presets.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/theme/theme_data.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <gtest/gtest.h>

namespace varnel::settings_app {
namespace {

using namespace ui::settings_test;
using varnel::testing::pumpUntil;

// Runs the real section on in-memory preferences and shows it in an offscreen scene. `preferences`
// is declared first because the section gets a pointer to it and must be gone before it.
class AgentSettingsViewTest : public ::testing::Test {
protected:
    core::testing::InMemoryPreferencesStore preferences;
    // Declared before the scene, which goes first.
    std::unique_ptr<AgentSettingsSection> section;
    std::unique_ptr<vexa_kit::KitScene> scene;

    // Builds the section, waits for its load, then puts it into a scene. The assertions in here
    // end only this function, so call it inside ASSERT_NO_FATAL_FAILURE; otherwise the test would
    // go on with a null `scene`.
    void show(bool overview, QSize size = {900, 1400})
    {
        AgentSettingsSectionInputs inputs;
        inputs.preferences = &preferences;
        inputs.overview = overview;
        // Copying and opening links do nothing here, which keeps the test away from the clipboard
        // and the browser.
        inputs.copyText = [](const QString&) {};
        inputs.opener = [](QUrl) -> QCoro::Task<bool> { co_return true; };
        // Stands in for running the tool and answers from the profile's command: claude gives
        // "claude 1.0", the text that the status line later starts with.
        inputs.probe = [](AgentLaunchProfile profile) -> QCoro::Task<QString> { co_return profile.command() + QStringLiteral(" 1.0"); };
        section = std::make_unique<AgentSettingsSection>(std::move(inputs));
        // The load finishes through the event loop, so it is pumped until the state changes. The
        // view then starts from loaded cards.
        ASSERT_TRUE(pumpUntil([this] { return section->state() == u"loaded"; }));
        // The Loader stays inactive while `host.section` is null, so the view is not created until
        // the section is set from C++ and its bindings do not run on a null section.
        scene = std::make_unique<vexa_kit::KitScene>(R"(
            Item {
                id: host
                objectName: "host"
                property QtObject section: null
                Loader {
                    width: parent.width; height: parent.height
                    active: host.section !== null
                    sourceComponent: AgentSettingsSectionView { section: host.section }
                }
            })",
                                                     QStringList{QStringLiteral("varnel.settings_app"), QStringLiteral("varnel.ui")}, size);
        ASSERT_TRUE(scene->ok()) << scene->errors();
        // Sized before the section is set, so that the view is laid out at its final width from
        // the start.
        scene->item(QStringLiteral("host"))->setSize(QSizeF(size));
        // The QML property is a QtObject, so the pointer is passed as QObject*. The section stays
        // owned by the fixture.
        scene->item(QStringLiteral("host"))->setProperty("section", QVariant::fromValue<QObject*>(section.get()));
        settle();
    }
    // Call after each change and before reading items. Every round delivers queued events, moves
    // the scene on by 100 ms and renders, 300 ms in all, so what one round sets off can be picked
    // up by the next.
    void settle()
    {
        for (int frame = 0; frame < 3; ++frame) {
            QCoreApplication::processEvents();
            scene->step(std::chrono::milliseconds(100));
            scene->grab();
        }
    }
    QQuickItem* item(const QString& key) const { return scene->item(key); }
    // False for an item that does not exist as well as for one that is hidden, by itself or
    // through a parent. Where a test needs the item not to have been created, it compares item()
    // with nullptr.
    bool shown(const QString& key) const
    {
        QQuickItem* found = item(key);
        return found && found->isVisible();
    }
};

TEST_F(AgentSettingsViewTest, ThePlainLookShowsThreeCardsAndItsSwitchesFollowThePresses)
{
    ASSERT_NO_FATAL_FAILURE(show(false));
    for (const char* key : {"agents.card.codex", "agents.card.claude", "agents.card.opencode", "agents.executable.claude",
                            "agents.model.opencode", "agents.check.codex", "agents.save.codex", "agents.install.claude"})
        EXPECT_TRUE(shown(QLatin1String(key))) << key;
    // The list, its back button and its open buttons belong to the overview look.
    EXPECT_FALSE(shown(QStringLiteral("agents.overview")));
    EXPECT_FALSE(shown(QStringLiteral("agents.overview.back")));
    EXPECT_FALSE(shown(QStringLiteral("agents.open.opencode")));
    EXPECT_EQ(textOf(item(QStringLiteral("varnel.settings.frame.title"))), QStringLiteral("코딩 에이전트"));
    EXPECT_EQ(textOf(item(QStringLiteral("agents.preview.codex"))),
              QStringLiteral(R"(codex --dangerously-bypass-approvals-and-sandbox -- "[작업 지시]")"));
    // Nothing is stored, so the default is codex and its card carries the tag.
    EXPECT_TRUE(shown(QStringLiteral("agents.default_tag.codex")));
    EXPECT_FALSE(shown(QStringLiteral("agents.default_tag.claude")));
    scene->saveScreenshots(QStringLiteral("agent_settings_plain"));

    // The pointer is kept and read again after the toggle, so the card's items have to survive the
    // change and not be rebuilt.
    QQuickItem* makeDefault = item(QStringLiteral("agents.make_default.claude"));
    EXPECT_TRUE(makeDefault->property("isEnabled").toBool());
    // The switches' presses go to the card as the buttons' handlers send them.
    section->card(CodingAgent::claude)->toggleEnabled();
    settle();
    EXPECT_EQ(textOf(item(QStringLiteral("agents.enabled.claude"))), QStringLiteral("실행 목록에서 숨김"));
    EXPECT_FALSE(makeDefault->property("isEnabled").toBool()) << "a hidden tool cannot be made the default";

    // The mark moves from one mode button to the other, and the preview follows the card's mode
    // without a save in between.
    section->card(CodingAgent::claude)->setPlanOnly(true);
    settle();
    EXPECT_EQ(textOf(item(QStringLiteral("agents.mode.plan.claude"))), QStringLiteral("✓ 분석·계획"));
    EXPECT_EQ(textOf(item(QStringLiteral("agents.mode.edit.claude"))), QStringLiteral("코드 수정"));
    EXPECT_EQ(textOf(item(QStringLiteral("agents.preview.claude"))), QStringLiteral(R"(claude --permission-mode plan -- "[작업 지시]")"));

    section->card(CodingAgent::claude)->check();
    // check() only starts the probe. Before the card stops being busy the status need not hold the
    // answer yet.
    ASSERT_TRUE(pumpUntil([this] { return !section->card(CodingAgent::claude)->busy(); }));
    settle();
    EXPECT_EQ(textOf(item(QStringLiteral("agents.status.claude"))), QStringLiteral("claude 1.0 · 설치 확인됨 (로그인 상태는 별도 확인)"));
}

TEST_F(AgentSettingsViewTest, TheOverviewLooksListOpensACardAndANoticeAndGoesBack)
{
    ASSERT_NO_FATAL_FAILURE(show(true, {900, 900}));
    EXPECT_TRUE(shown(QStringLiteral("agents.overview")));
    // Tools that can be launched are keyed by their enum name, the others by their display name,
    // as in "agents.summary.Gemini CLI".
    for (const char* key : {"agents.summary.claude", "agents.summary.codex", "agents.summary.Gemini CLI", "agents.summary.Copilot CLI",
                            "agents.open.opencode", "agents.open.claude"})
        EXPECT_TRUE(shown(QLatin1String(key))) << key;
    EXPECT_EQ(textOf(item(QStringLiteral("varnel.settings.frame.title"))), QStringLiteral("에이전트"));
    scene->saveScreenshots(QStringLiteral("agent_settings_overview"));

    // Looks for the title area inside this one row, as the name belongs to the row component and
    // not to a single tool.
    clickCentre(*scene, keyedOne(item(QStringLiteral("agents.summary.Gemini CLI")), QStringLiteral("varnel.ui.task_row.title_area")));
    settle();
    EXPECT_TRUE(shown(QStringLiteral("agents.overview.back")));
    EXPECT_TRUE(shown(QStringLiteral("agents.unavailable")));
    EXPECT_EQ(item(QStringLiteral("agents.unavailable"))->property("title").toString(), QStringLiteral("Gemini CLI는 아직 사용할 수 없어요"));
    EXPECT_FALSE(shown(QStringLiteral("agents.overview")));
    EXPECT_FALSE(shown(QStringLiteral("agents.open.opencode")));
    // The card is not created at all behind the notice, which is a stronger check than being
    // hidden.
    EXPECT_EQ(item(QStringLiteral("agents.card.codex")), nullptr);
    scene->saveScreenshots(QStringLiteral("agent_settings_unavailable"));

    // The open buttons exist only in the list, so the way to codex leads back through it. The
    // settle() after the press gives the list time to return before its button is looked up.
    clickCentre(*scene, item(QStringLiteral("agents.overview.back")));
    settle();
    clickCentre(*scene, item(QStringLiteral("agents.open.codex")));
    settle();
    EXPECT_TRUE(shown(QStringLiteral("agents.card.codex")));
    // Only the opened tool has a card in this look, while the plain look creates all three at
    // once.
    EXPECT_EQ(item(QStringLiteral("agents.card.claude")), nullptr);
    EXPECT_EQ(textOf(item(QStringLiteral("varnel.settings.frame.title"))), QStringLiteral("Codex"));
    scene->saveScreenshots(QStringLiteral("agent_settings_overview_codex"));
}

// Claude's tint is the same fixed colour in both themes. The other two share one tint, which must
// differ between light and dark.
TEST(CodingAgentLogoLook, ClaudeKeepsItsColourAndTheOthersFollowOnSurface)
{
    for (const bool dark : {false, true}) {
        const vexa_kit::ThemeData theme =
                vexa_kit::ThemeData::fromCore(dark ? vexa_core::CoreThemePresets::dark() : vexa_core::CoreThemePresets::light());
        // The codex tint serves as the reference for the others; the theme's own colour is not
        // read here.
        const QColor onSurface = resolveCodingAgentLogo(theme, CodingAgent::codex).tint;
        EXPECT_EQ(resolveCodingAgentLogo(theme, CodingAgent::claude).tint, QColor(0xD9, 0x9A, 0x7D));
        EXPECT_EQ(resolveCodingAgentLogo(theme, CodingAgent::opencode).tint, onSurface);
        EXPECT_NE(onSurface, QColor(0xD9, 0x9A, 0x7D));
    }
    // Without this a fixed grey for codex and opencode would pass the loop above.
    EXPECT_NE(resolveCodingAgentLogo(vexa_kit::ThemeData::fromCore(vexa_core::CoreThemePresets::light()), CodingAgent::codex).tint,
              resolveCodingAgentLogo(vexa_kit::ThemeData::fromCore(vexa_core::CoreThemePresets::dark()), CodingAgent::codex).tint);
}

TEST(CodingAgentLogoView, EachLogoPaintsItsGlyphUnderItsAccessibleName)
{
    vexa_kit::KitScene scene(R"(
        Row {
            spacing: 12
            CodingAgentLogo { objectName: "logo.codex"; agent: "codex"; size: 48 }
            CodingAgentLogo { objectName: "logo.claude"; agent: "claude"; size: 48 }
            CodingAgentLogo { objectName: "logo.opencode"; agent: "opencode"; size: 48 }
            CodingAgentLabel { objectName: "label.opencode"; agent: "opencode" }
        })",
                             QStringList{QStringLiteral("varnel.settings_app")}, {420, 80});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    const QImage image = scene.grab();
    for (const char* tool : {"codex", "claude", "opencode"}) {
        QQuickItem* logo = scene.item(QStringLiteral("logo.") + QLatin1String(tool));
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->width(), 48);
        // The three logos each hold a painter of the same name, so the search starts from the
        // logo. `valid` is checked because a glyph that failed to load would still leave an item
        // of the right size.
        EXPECT_TRUE(keyedOne(logo, QStringLiteral("agents.logo.painter"))->property("valid").toBool()) << tool;
    }
    QQuickItem* opencode = scene.item(QStringLiteral("logo.opencode"));
    // `Accessible.name` is an attached property, which QObject::property() does not reach.
    // QQmlProperty resolves it, and needs the item's context to find the attached type.
    EXPECT_EQ(QQmlProperty::read(opencode, QStringLiteral("Accessible.name"), qmlContext(opencode)).toString(),
              QStringLiteral("OpenCode 로고"));
    QQuickItem* label = scene.item(QStringLiteral("label.opencode"));
    EXPECT_EQ(textOf(keyedOne(label, QStringLiteral("agents.label.text"))), QStringLiteral("OpenCode"));
    // The label sets its own logo size, 20 and not the 48 used above.
    EXPECT_EQ(keyedOne(label, QStringLiteral("agents.label.logo"))->width(), 20);
    // The claude glyph is drawn in its own colour.
    QQuickItem* claude = scene.item(QStringLiteral("logo.claude"));
    // The logo is second in the row and starts at 48 + 12 = 60, so its pixels have to be looked up
    // at scene positions.
    const QPointF origin = claude->mapToScene(QPointF(0, 0));
    bool found = false;
    // One exact match is enough, since pixels on the glyph's edge are blended with the background.
    // rgb() compares plain 8-bit colours, and `found` ends both loops.
    for (int y = 0; y < 48 && !found; ++y)
        for (int x = 0; x < 48 && !found; ++x)
            found = image.pixelColor(int(origin.x()) + x, int(origin.y()) + y).rgb() == QColor(0xD9, 0x9A, 0x7D).rgb();
    EXPECT_TRUE(found);
    scene.saveScreenshots(QStringLiteral("coding_agent_logos"));
}

} // namespace
} // namespace varnel::settings_app
