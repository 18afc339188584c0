/*
 * Builds the inspect views from short QML strings inside a KitScene and checks them as a user
 * would meet them: by their texts, their state and real mouse clicks. Each table case is spliced
 * into the QML through %1, and counters declared in the same string record which signals a click
 * raised. Views created through a Loader stay inactive until the icons are registered with the
 * scene's engine.
 */
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QTest>
#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

// Finds the inner button; the component's root carries a different name, ending in ".tooltip".
QQuickItem* toggleIn(vexa_kit::KitScene& scene)
{
    return scene.item(QStringLiteral("varnel.preview.inspect.toggle"));
}

TEST(PreviewInspectToggle, TellsWhyItIsOffAndStaysEnabledOnlyWhenNoIsolateWasFound)
{
    // `props` is QML text set on the toggle; the other two fields are what the user should get
    // from it.
    struct Case {
        const char* props;
        bool enabled;
        const char* tooltip;
    };
    // Arming shares the "turn off" tooltip with On, because a press then cancels it. Of the
    // unavailable causes, noIsolate keeps the button enabled so the user can try again, while the
    // other two look just like a missing debug connection.
    const Case cases[] = {
        {"attached: false", false, "디버그 연결이 필요해요"},
        {"attached: true", true, "요소를 눌러 AI에게 수정 요청"},
        {"attached: true; mode: \"on\"", true, "요소 선택 끄기"},
        {"attached: true; mode: \"arming\"", true, "요소 선택 끄기"},
        {"attached: true; mode: \"unavailable\"; cause: \"noIsolate\"", true, "요소를 눌러 AI에게 수정 요청"},
        {"attached: true; mode: \"unavailable\"; cause: \"connectionFailed\"", false, "디버그 연결이 필요해요"},
        {"attached: true; mode: \"unavailable\"; cause: \"noInspector\"", false, "디버그 연결이 필요해요"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        vexa_kit::KitScene scene(QStringLiteral("Item { width: 120; height: 80; PreviewInspectToggle { x: 40; y: 40; property int presses: 0; "
                                                "onPressed: presses += 1; %1 } }")
                                     .arg(QString::fromUtf8(c.props)),
                                 {QStringLiteral("varnel.run_app")});
        ASSERT_TRUE(scene.ok()) << scene.errors();
        // This is the root of PreviewInspectToggle, so the `presses` counter declared in the scene
        // text is read from here, not from the button.
        QQuickItem* tooltip = scene.item(QStringLiteral("varnel.preview.inspect.toggle.tooltip"));
        QQuickItem* toggle = toggleIn(scene);
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->property("isEnabled").toBool(), c.enabled);
        EXPECT_EQ(tooltip->property("message").toString(), QString::fromUtf8(c.tooltip));
        // The click goes to the window at the button's centre, so it passes through normal hit
        // testing. A disabled button has to swallow it and leave `presses` at 0.
        QTest::mouseClick(toggle->window(), Qt::LeftButton, {}, toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
        EXPECT_EQ(tooltip->property("presses").toInt(), c.enabled ? 1 : 0);
    }
}

TEST(PreviewInspectToggle, IsASecondarySquareWhileActive)
{
    // Made once the icons are registered, as the program registers them before any view.
    vexa_kit::KitScene scene(QStringLiteral("Item { width: 120; height: 80; Loader { objectName: \"loader\"; x: 40; y: 40; active: false; "
                                            "sourceComponent: PreviewInspectToggle { attached: true; mode: \"on\" } } }"),
                             {QStringLiteral("varnel.run_app")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // The icon resolver is reached through the scene's engine, so icons can be registered only
    // after the scene exists. The inactive Loader holds the toggle back until that is done.
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
    scene.item(QStringLiteral("loader"))->setProperty("active", true);
    QQuickItem* toggle = toggleIn(scene);
    ASSERT_NE(toggle, nullptr);
    // Variant 1 is the secondary style, which marks the toggle as active.
    EXPECT_EQ(toggle->property("variant").toInt(), 1);
    EXPECT_EQ(toggle->width(), toggle->height());
    scene.saveScreenshots(QStringLiteral("preview-inspect-toggle-on"));
}

} // namespace
} // namespace varnel::run_app

namespace varnel::run_app {
namespace {

TEST(PreviewInspectNotice, SaysWhatToDoNextAndTurnsOffOrOnAgain)
{
    struct Case {
        const char* props;
        const char* message;
        const char* action;
    };
    // The cases fix which message wins. A draft comes before the request count, open requests come
    // before sent ones (2 open and 1 sent speaks of the 2), and reset comes before a draft. With
    // none of these, the notice invites a first pick.
    const Case cases[] = {
        {"mode: \"on\"; hasDraft: true; requestCount: 2", "요소를 골랐어요 · 요청을 적고 추가하세요", "끄기"},
        {"mode: \"on\"; requestCount: 2; sentCount: 1", "요청 2개 · 더 고르거나 채팅으로 보내세요", "끄기"},
        {"mode: \"arming\"; sentCount: 3", "요청 3개를 채팅에 담았어요 · 채팅에서 확인하고 보내세요", "끄기"},
        {"mode: \"on\"", "요소를 눌러 AI에게 보낼 수정 요청을 남겨 보세요", "끄기"},
        {"mode: \"reset\"; hasDraft: true", "앱이 다시 시작돼 요소 선택이 꺼졌어요", "다시 켜기"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        // The counters sit on the notice itself, and the Loader gives it a width of 560 and
        // creates it once it is activated below.
        vexa_kit::KitScene scene(QStringLiteral("Item { width: 560; height: 120; Loader { objectName: \"loader\"; width: 560; active: false; "
                                                "sourceComponent: PreviewInspectNotice { objectName: \"notice\"; property int offs: 0; "
                                                "property int ons: 0; onTurnOff: offs += 1; onReenable: ons += 1; %1 } } }")
                                     .arg(QString::fromUtf8(c.props)),
                                 {QStringLiteral("varnel.run_app")});
        ASSERT_TRUE(scene.ok()) << scene.errors();
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        scene.item(QStringLiteral("loader"))->setProperty("active", true);
        QQuickItem* notice = scene.item(QStringLiteral("notice"));
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->property("message").toString(), QString::fromUtf8(c.message));
        QQuickItem* action = scene.item(QStringLiteral("varnel.preview.inspect.notice.action"));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->property("text").toString(), QString::fromUtf8(c.action));
        // Saves pictures for two cases. The second prefix matches just the case with two requests
        // and no draft, since the draft case has hasDraft directly after the mode.
        if (std::string_view(c.props).starts_with("mode: \"reset\""))
            scene.saveScreenshots(QStringLiteral("preview-inspect-notice-reset"));
        else if (std::string_view(c.props).starts_with("mode: \"on\"; requestCount"))
            scene.saveScreenshots(QStringLiteral("preview-inspect-notice-on"));
        QTest::mouseClick(action->window(), Qt::LeftButton, {}, action->mapToScene(QPointF(action->width() / 2, action->height() / 2)).toPoint());
        // One button serves both purposes, so the expected signal follows from its label: "다시 켜기"
        // has to raise reenable once and turnOff not at all, and "끄기" the reverse.
        const bool reset = QString::fromUtf8(c.action) == QStringLiteral("다시 켜기");
        EXPECT_EQ(notice->property("ons").toInt(), reset ? 1 : 0);
        EXPECT_EQ(notice->property("offs").toInt(), reset ? 0 : 1);
    }
}

// Even with two requests waiting, the notice takes no height in these modes, so a layout that uses
// its implicit height leaves no gap.
TEST(PreviewInspectNotice, IsAnEmptyBoxWhenOffOrUnavailable)
{
    for (const char* mode : {"off", "unavailable"}) {
        vexa_kit::KitScene scene(QStringLiteral("PreviewInspectNotice { objectName: \"notice\"; width: 400; mode: \"%1\"; requestCount: 2 }")
                                     .arg(QString::fromUtf8(mode)),
                                 {QStringLiteral("varnel.run_app")});
        ASSERT_TRUE(scene.ok()) << scene.errors();
        EXPECT_EQ(scene.item(QStringLiteral("notice"))->implicitHeight(), 0) << mode;
        // The root was renamed to "notice" above, so this name finds the inner item, which has to
        // be hidden as well as take no room.
        EXPECT_FALSE(scene.item(QStringLiteral("varnel.preview.inspect.notice"))->isVisible()) << mode;
    }
}

} // namespace
} // namespace varnel::run_app

namespace varnel::run_app {
namespace {

TEST(PreviewIntentSelector, FillsTheCurrentIntentAndReportsTheChosenOne)
{
    // The handler records the name and also writes it to `intent`, so the checks after the click
    // see both the report and the new fill. No intent is set at first, which makes change the
    // default.
    vexa_kit::KitScene scene(QStringLiteral("PreviewIntentSelector { property string last: \"\"; onChosen: (name) => { last = name; intent = name } }"),
                             {QStringLiteral("varnel.run_app")});
    ASSERT_TRUE(scene.ok()) << scene.errors();
    QQuickItem* selector = scene.item(QStringLiteral("varnel.preview.inspect.intent"));
    QQuickItem* change = scene.item(QStringLiteral("varnel.preview.inspect.intent.change"));
    QQuickItem* question = scene.item(QStringLiteral("varnel.preview.inspect.intent.question"));
    ASSERT_TRUE(selector && change && question);
    // The filled button is the one with the secondary variant, the same value the active toggle
    // has.
    const int secondary = 1;
    EXPECT_EQ(change->property("variant").toInt(), secondary);
    EXPECT_NE(question->property("variant").toInt(), secondary);
    EXPECT_EQ(question->property("text").toString(), QStringLiteral("질문"));
    // Choosing question has to move the fill: one button gains the secondary variant and the other
    // loses it, so the two are not filled together.
    QTest::mouseClick(question->window(), Qt::LeftButton, {}, question->mapToScene(QPointF(question->width() / 2, question->height() / 2)).toPoint());
    EXPECT_EQ(selector->property("last").toString(), QStringLiteral("question"));
    EXPECT_EQ(question->property("variant").toInt(), secondary);
    EXPECT_NE(change->property("variant").toInt(), secondary);
}

} // namespace
} // namespace varnel::run_app
