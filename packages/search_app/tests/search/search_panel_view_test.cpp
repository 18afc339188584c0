// The search panel and its results in a scene: the keys of the panel's controls, run and stop,
// toggles that say their state, result rows keyed by path and hit index, the empty state, and a
// screenshot with both error lines, a running summary and grouped results.

#include "search_app/search/search_panel_model.h"
#include "search_app/search/search_result_list.h"
#include "base/testing/run_task.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace varnel::search_app {
namespace {

using workspace::SearchHit;

// Each Loader stays inactive until its property is set, so neither component is ever built with a
// null model. The results take the height left below the panel.
const QString panelAndResults = QStringLiteral(R"(
    Item {
        id: host
        objectName: "host"
        property QtObject model: null
        property QtObject results: null
        anchors.fill: parent
        Loader {
            id: panel
            width: parent.width
            active: host.model !== null
            sourceComponent: VarnelSearchPanel {
                model: host.model
                showQueryField: true
            }
        }
        Loader {
            anchors.top: panel.bottom
            anchors.topMargin: 8
            anchors.bottom: parent.bottom
            width: parent.width
            active: host.results !== null
            sourceComponent: VarnelSearchResults {
                results: host.results
            }
        }
    })");

class SearchPanelScene : public ::testing::Test {
protected:
    // Returns false instead of asserting, so that the test can print the scene's errors in its own
    // message.
    bool start()
    {
        if (!scene.ok())
            return false;
        // Registered before the properties are set, since setting them builds the components that
        // may ask for icons.
        ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene.engine()).iconResolver());
        scene.item("host")->setProperty("model", QVariant::fromValue<QObject*>(&model));
        scene.item("host")->setProperty("results", QVariant::fromValue<QObject*>(&results));
        // Renders once, so the items are built and laid out before a test looks for them.
        scene.grab();
        return true;
    }

    // Shown items only: rows that left the list may not be deleted yet.
    static QQuickItem* shown(QQuickItem* item, const QString& key)
    {
        // A hidden item hides everything in it, so its whole branch is skipped.
        if (!item->isVisible())
            return nullptr;
        if (item->objectName() == key)
            return item;
        // Goes depth first and returns the first item with the key. A null result means that the
        // item is absent or not visible, and tests use it for both.
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = shown(child, key))
                return found;
        }
        return nullptr;
    }
    QQuickItem* shown(const QString& key) { return shown(scene.item("host"), key); }

    // The scene is declared last, so it is destroyed first, while the models its items point to
    // still exist.
    SearchPanelModel model;
    SearchResultCollector collector;
    SearchResultList results;
    // The kit's buttons animate into a theme's colours; the screenshots let them get there.
    vexa_kit::ManualAnimationDriver animations;
    vexa_kit::KitScene scene{panelAndResults, {QStringLiteral("varnel.ui"), QStringLiteral("varnel.search_app")},
                             {560, 520}};
};

TEST_F(SearchPanelScene, RunGivesWayToStopWhileRunningAndTogglesSayTheirState)
{
    ASSERT_TRUE(start()) << scene.errors();
    for (const char* key : {"varnel.search.query_field", "varnel.search.case_toggle", "varnel.search.whole_word_toggle",
                            "varnel.search.regex_toggle", "varnel.search.replace_toggle", "varnel.search.replace_field",
                            "varnel.search.preserve_case_toggle", "varnel.search.replace_all_button",
                            "varnel.search.exclude_field"})
        EXPECT_TRUE(shown(QString::fromUtf8(key))) << key;
    ASSERT_TRUE(shown("varnel.search.run_button"));
    // With no query yet the button is shown but can't be pressed.
    EXPECT_FALSE(shown("varnel.search.run_button")->isEnabled());
    EXPECT_FALSE(shown("varnel.search.stop_button"));
    EXPECT_FALSE(shown("varnel.search.summary"));

    model.setState(SearchState{}.copyWith({.query = "foo", .isRegex = true, .phase = SearchPhase::running, .matchCount = 2}));
    // A new frame lets the items follow the changed state before they are looked up.
    scene.grab();
    EXPECT_TRUE(shown("varnel.search.stop_button"));
    EXPECT_FALSE(shown("varnel.search.run_button"));
    EXPECT_TRUE(shown("varnel.search.loading"));
    EXPECT_EQ(shown("varnel.search.summary")->property("text").toString(), "2건");
    // Reads the name that a screen reader would get, since the state must be told in words and not
    // by colour alone.
    QAccessibleInterface* regex = QAccessible::queryAccessibleInterface(shown("varnel.search.regex_toggle"));
    ASSERT_TRUE(regex);
    EXPECT_EQ(regex->text(QAccessible::Name), "정규식 켜짐");
    QAccessibleInterface* matchCase = QAccessible::queryAccessibleInterface(shown("varnel.search.case_toggle"));
    EXPECT_EQ(matchCase->text(QAccessible::Name), "대소문자 구분 꺼짐");

    // Only the phase changes. The query "foo" stays, and that is what enables the run button
    // again.
    model.setState(model.state().copyWith({.phase = SearchPhase::completed}));
    scene.grab();
    EXPECT_TRUE(shown("varnel.search.run_button")->isEnabled());
    EXPECT_FALSE(shown("varnel.search.loading"));
}

TEST_F(SearchPanelScene, ACompletedRunWithoutMatchesShowsTheEmptyState)
{
    results.setCollector(&collector);
    ASSERT_TRUE(start()) << scene.errors();
    // An empty collector is not enough: before a run has completed, "no matches" would be untrue,
    // so the list waits for setShowEmpty.
    EXPECT_FALSE(shown("varnel.search.empty_state"));
    results.setShowEmpty(true);
    scene.grab();
    EXPECT_TRUE(shown("varnel.search.empty_state"));
    EXPECT_TRUE(shown("varnel.search.empty_state_clear_button"));
}

TEST_F(SearchPanelScene, ScreenshotWithErrorsARunningSummaryAndGroupedResults)
{
    // The first callback is asked to open a path and answers whether that worked. False for
    // lib/gone.txt is what marks it as missing.
    results.setCallbacks({[](QString path) -> QCoro::Task<bool> { co_return path != "lib/gone.txt"; }, {}, {}});
    results.setCollector(&collector);
    const QList<SearchHit> hits = {
        {"lib/main.txt", 3, 7, "\t\tfoo bar();", 3}, {"lib/main.txt", 9, 5, "    bar = 1", 3},
        {"lib/gone.txt", 1, 1, "bar", 3},           {"src/util.txt", 2, 4, "a.bar.b", 3},
        {"src/util.txt", 8, 1, "barrel", 3},
    };
    for (const auto& hit : hits)
        collector.add(hit);
    // Builds the rows from the collector; the taps below address rows by number and need them in
    // place.
    results.refresh();
    // A tap on the group row of src/util.txt collapses it; a double tap on the gone file's hit tries to
    // open it.
    results.tapRow(5);
    results.doubleTapRow(4);
    model.setState(SearchState{}.copyWith({.query = "bar(", .isRegex = true, .excludes = "build/[",
                                           .phase = SearchPhase::running, .matchCount = 5,
                                           .regexError = "missing closing parenthesis",
                                           .excludeError = "unclosed character class"}));
    ASSERT_TRUE(start()) << scene.errors();
    // Opening is a coroutine, so its answer may come only once the event loop has run.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return results.hasMissingPath(); }));
    scene.grab();

    EXPECT_TRUE(shown("varnel.search.regex_error"));
    EXPECT_TRUE(shown("varnel.search.exclude_error"));
    EXPECT_TRUE(shown("varnel.search.result_missing_alert"));
    EXPECT_TRUE(shown("varnel.search.result_group.lib/main.txt"));
    // These keys use the index of the hit, not of the row: 1 is the second hit in lib/main.txt.
    EXPECT_TRUE(shown("varnel.search.result_row.1"));
    EXPECT_TRUE(shown("varnel.search.result_row_deleted_mark.lib/gone.txt"));
    EXPECT_TRUE(shown("varnel.search.result_group.src/util.txt"));
    // Hit 3 is the first one in src/util.txt, whose group was collapsed, while the group row
    // itself stays visible.
    EXPECT_FALSE(shown("varnel.search.result_row.3"));
    scene.saveScreenshots(QStringLiteral("search-app-search-panel"), animations);
    // Warnings while the scene was loaded or drawn, such as a failed binding, fail the test too.
    EXPECT_EQ(scene.takeWarnings(), QStringList{});
}

} // namespace
} // namespace varnel::search_app
