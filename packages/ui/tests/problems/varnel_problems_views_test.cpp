// The problems list's views in a scene: the row's two forms and its optional actions, the badge's
// dot and height, the server status line's texts and header, and the empty state.

#include "ui/problems/varnel_problem_entry.h"
#include "ui/problems/varnel_problem_row_style.h"
#include "vexa_kit/testing/kit_scene.h"

#include <QMouseEvent>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

// The path and the message carry markup on purpose: a view that took them for rich text would lose
// the tags, which the row test would notice. The source is left to the caller because the row has
// a form with it and one without.
VarnelProblemEntry problemsViewEntry(std::optional<QString> source)
{
    return {QStringLiteral("lib/<b>a</b>.dart"), 3, 5, VarnelProblemSeverity::warning, QStringLiteral("Unused <i>import</i>"), source};
}

TEST(VarnelProblemRowThreshold, GrowsWithTheQuickFixTheSourceAndBothScales)
{
    struct Case {
        bool quickFix;
        bool source;
        double scaling;
        double textScale;
        double threshold;
    };
    // The figures fit 12 + (320, + 120 with a quick fix, + 96 with a source) times both scales:
    // the 12 does not scale. With both extras that is 12 + 536 = 548, and at a text scale of 1.5
    // it is 12 + 804 = 816.
    const Case cases[] = {
        {false, false, 1, 1, 332}, {true, false, 1, 1, 452}, {false, true, 1, 1, 428},
        {true, true, 1, 1, 548},   {false, false, 2, 1, 652}, {true, true, 1, 1.5, 816},
    };
    for (const Case& c : cases)
        EXPECT_EQ(varnelProblemRowThreshold(c.quickFix, c.source, c.scaling, c.textScale), c.threshold)
            << c.quickFix << c.source << c.scaling << c.textScale;
}

// Two rows set exactly at their thresholds: 332 for the plain one, with neither quick fix nor
// source, and 548 for the full one, with both. The rows count their signals on the parent column,
// so a test can tell an open from a fix and also see that nothing else was reported.
class VarnelProblemRowView : public ::testing::Test {
protected:
    vexa_kit::KitScene scene{R"(
        Column {
            property int opened: 0
            property int fixed: 0
            objectName: "rows"
            VarnelProblemRow {
                objectName: "plain"; width: 332
                openKey: "plain.open"; quickFixKey: "plain.fix"
                onOpen: parent.opened += 1
            }
            VarnelProblemRow {
                objectName: "full"; width: 548; selected: true
                openKey: "full.open"; quickFixKey: "full.fix"
                onOpen: parent.opened += 1
                onQuickFix: parent.fixed += 1
            }
        })",
                             {QStringLiteral("varnel.ui")},
                             {600, 400},
                             QStringLiteral("VarnelTheme.dark")};

    void SetUp() override
    {
        // An entry is a C++ value that the QML text cannot spell, so it is set once the scene has
        // loaded. A scene that failed to load stops here, before its items are looked up, and the
        // test body does not run.
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.item("plain")->setProperty("entry", QVariant::fromValue(problemsViewEntry(std::nullopt)));
        scene.item("full")->setProperty("entry", QVariant::fromValue(problemsViewEntry(QStringLiteral("unused_import"))));
        scene.grab();
    }

    // A part of the row's present form: the form it left may not be deleted yet.
    QQuickItem* part(const char* row, const char* key)
    {
        QQuickItem* item = scene.item(QLatin1String(row));
        // The form item is a holder whose "item" property is the form now in use, so the search
        // starts there and not at the row, where a part of the old form could be found under the
        // same name. The holder must exist: its result is used without a null check.
        auto* form = item->findChild<QQuickItem*>(QStringLiteral("varnel.ui.problems.row.form"))->property("item").value<QQuickItem*>();
        return form->findChild<QQuickItem*>(QLatin1String(key));
    }

    void click(QQuickItem* item, QPointF local)
    {
        // The point is given in the item's own coordinates, while the window expects scene
        // coordinates.
        const QPointF at = item->mapToScene(local);
        QMouseEvent down(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&scene.window(), &up);
    }

    void clickCentre(QQuickItem* item) { click(item, QPointF(item->width() / 2, item->height() / 2)); }

    bool stacked(const char* row)
    {
        // Both signs must agree: the row says it is not wide, and the message it now shows may
        // wrap (0 is Text.NoWrap). A row that changed its flag but kept the one-line form would
        // not count as stacked.
        return !scene.item(QLatin1String(row))->property("wide").toBool() &&
               part(row, "varnel.ui.problems.row.message")->property("wrapMode").toInt() != 0;
    }
};

TEST_F(VarnelProblemRowView, StacksBelowItsThresholdAndStaysOnOneLineAtIt)
{
    EXPECT_FALSE(stacked("plain"));
    EXPECT_FALSE(stacked("full"));
    // One pixel under each threshold, 331 for 332 and 547 for 548, must be enough to change the
    // form, so the threshold itself still belongs to the one-line form.
    scene.item("plain")->setWidth(331);
    scene.item("full")->setWidth(547);
    scene.grab();
    EXPECT_TRUE(stacked("plain"));
    EXPECT_TRUE(stacked("full"));
}

TEST_F(VarnelProblemRowView, OffersTheQuickFixOnlyWithAHandlerAndOpensFromAnywhere)
{
    // The plain row has a quickFixKey but no onQuickFix, so its button exists under that name and
    // must stay hidden.
    EXPECT_FALSE(part("plain", "plain.fix")->isVisible());
    ASSERT_TRUE(part("full", "full.fix")->isVisible());
    clickCentre(part("full", "full.fix"));
    EXPECT_EQ(scene.item("rows")->property("fixed").toInt(), 1);
    // The button lies inside a row that opens on a click; the fix must not count as an open too.
    EXPECT_EQ(scene.item("rows")->property("opened").toInt(), 0);
    clickCentre(part("plain", "plain.open"));
    EXPECT_EQ(scene.item("rows")->property("opened").toInt(), 1);
    // Beside the source, on no button of the row.
    QQuickItem* full = scene.item("full");
    // Two pixels from the right edge, halfway down, the click meets the row itself, and the open
    // count goes from 1 to 2.
    click(full, QPointF(full->width() - 2, full->height() / 2));
    EXPECT_EQ(scene.item("rows")->property("opened").toInt(), 2);
}

TEST_F(VarnelProblemRowView, ShowsOutsideTextAsWrittenAndMarksTheSelectedRow)
{
    auto text = [&](const char* key) { return part("full", key)->property("text").toString(); };
    EXPECT_EQ(text("varnel.ui.problems.row.location"), QStringLiteral("lib/<b>a</b>.dart:3:5"));
    EXPECT_EQ(text("varnel.ui.problems.row.message"), QStringLiteral("Unused <i>import</i>"));
    EXPECT_EQ(text("varnel.ui.problems.row.source"), QStringLiteral("unused_import"));
    EXPECT_EQ(text("varnel.ui.problems.row.glyph"), QStringLiteral("⚠"));
    // The texts above would also read back unchanged from a rich text item, since the property
    // holds the raw string; the format is what shows that the tags are drawn as characters.
    for (const char* key : {"varnel.ui.problems.row.location", "varnel.ui.problems.row.message", "varnel.ui.problems.row.source"})
        EXPECT_EQ(part("full", key)->property("textFormat").toInt(), Qt::PlainText) << key;
    auto background = [&](const char* row) {
        return scene.item(QLatin1String(row))
            ->findChild<QQuickItem*>(QStringLiteral("varnel.ui.problems.row.background"))
            ->property("color")
            .value<QColor>();
    };
    // An unselected row has a background item too, fully transparent, so selection is told by
    // alpha and not by the item's presence.
    EXPECT_EQ(background("plain").alpha(), 0);
    EXPECT_GT(background("full").alpha(), 0);
}

TEST(VarnelServerStatusLineView, ShowsTheDetailAndFailureLinesThatApply)
{
    // The detail and failure are QML source pasted into the scene text, so a string value carries
    // its own quotes and the word undefined stands for no value. A null detailLine means that the
    // detail must be hidden.
    struct Case {
        const char* kind;
        const char* detail;
        const char* failure;
        const char* detailLine;
        const char* badge;
    };
    // The detail depends on the kind: Running hides the "x" it is given, Absent shows it after a
    // dash, and Exited reads it as an exit code. The failure line is independent of the kind and
    // shows even while Starting.
    const Case cases[] = {
        {"Running", "\"x\"", "undefined", nullptr, "Dart LS 실행 중"},
        {"Absent", "\"x\"", "undefined", "없음 — x", "Dart LS 없음"},
        {"Absent", "undefined", "undefined", nullptr, "Dart LS 없음"},
        {"Exited", "\"1\"", "\"no such file\"", "종료됨(코드 1)", "Dart LS 종료됨"},
        {"Starting", "undefined", "\"busy\"", nullptr, "Dart LS 시작 중"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        vexa_kit::KitScene scene(QStringLiteral(R"(
            VarnelServerStatusLine {
                objectName: "line"; width: 700
                kind: VarnelServerStatusLineStyle.%1
                detail: %2
                restartFailure: %3
            })")
                                     .arg(QLatin1String(c.kind), QLatin1String(c.detail), QLatin1String(c.failure)),
                                 {QStringLiteral("varnel.ui")}, {720, 200}, QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
        QQuickItem* detail = scene.item("varnel.ui.problems.status.detail");
        EXPECT_EQ(detail->isVisible(), c.detailLine != nullptr);
        if (c.detailLine) {
            EXPECT_EQ(detail->property("text").toString(), QString::fromUtf8(c.detailLine));
        }
        QQuickItem* failure = scene.item("varnel.problems.restart_failure_reason");
        // Wrapped in a QByteArray so that the characters are compared; two const char pointers
        // would compare their addresses.
        EXPECT_EQ(failure->isVisible(), QByteArray(c.failure) != "undefined");
        if (failure->isVisible()) {
            EXPECT_TRUE(failure->property("text").toString().startsWith(QStringLiteral("다시 시작 실패: ")));
        }
        EXPECT_EQ(scene.item("varnel.problems.server_status")->property("label").toString(), QString::fromUtf8(c.badge));
        EXPECT_FALSE(scene.item("varnel.problems.restart_server_button")->property("pressable").toBool())
            << "no restart handler";
    }
}

TEST(VarnelServerStatusLineView, WrapsAndGrowsTheButtonWhenTheTextScaleIsLarge)
{
    // The factors stand on both sides of the limit: 13 * 1.5 = 19.5 is not above 19.5 and keeps
    // the one-row header with a button of 32, while 13 * 1.6 = 20.8 is above it and gives a button
    // of 48 without the rule.
    for (const double factor : {1.0, 1.5, 1.6}) {
        SCOPED_TRACE(factor);
        vexa_kit::KitScene scene(QStringLiteral(R"(
            TextScaleScope {
                width: 800; height: 200
                factor: %1
                VarnelServerStatusLine {
                    objectName: "line"; width: 800
                    kind: VarnelServerStatusLineStyle.Running
                    onRestart: {}
                    trailing: Component { Rectangle { objectName: "toolbar"; implicitWidth: 100; implicitHeight: 20 } }
                }
            })")
                                     .arg(factor),
                                 {QStringLiteral("varnel.ui")}, {820, 220}, QStringLiteral("VarnelTheme.dark"));
        ASSERT_TRUE(scene.ok()) << scene.errors();
        scene.grab();
        const bool large = 13 * factor > 19.5;
        QQuickItem* button = scene.item("varnel.problems.restart_server_button");
        EXPECT_EQ(button->height(), large ? 48 : 32);
        // An empty onRestart is enough to make the button pressable; the case above without a
        // handler is the opposite.
        EXPECT_TRUE(button->property("pressable").toBool());
        EXPECT_EQ(scene.item("varnel.ui.problems.status.rule") != nullptr, !large) << "the rule is only in the one-row header";
        // The trailing component must be built in both headers, whichever way the line is laid
        // out.
        EXPECT_TRUE(scene.item("toolbar"));
    }
}

TEST(VarnelProblemBadgeView, CarriesItsTonesDotAndIsAtLeast24High)
{
    vexa_kit::KitScene scene(R"(
        Row {
            VarnelProblemBadge { objectName: "danger"; label: "오류 2"; tone: VarnelAlertStyle.Danger; selected: true; onPressed: {} }
            VarnelProblemBadge { objectName: "info"; label: "정보 0"; tone: VarnelAlertStyle.Info }
        })",
                             {QStringLiteral("varnel.ui")}, {320, 60}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    scene.grab();
    // The object names double as the tone's part of the dot's file name: "danger" must give
    // problems-danger-dot.svg.
    for (const char* key : {"danger", "info"}) {
        QQuickItem* badge = scene.item(QLatin1String(key));
        EXPECT_GE(badge->height(), 24) << key;
        auto* dot = badge->findChild<QQuickItem*>(QStringLiteral("varnel.problems.badge_dot"));
        ASSERT_TRUE(dot) << key;
        EXPECT_EQ(dot->property("source").toString(), QStringLiteral("assets/settings/problems-%1-dot.svg").arg(QLatin1String(key)));
    }
    // Pressing depends on the handler and not on the tone: the danger badge has an empty
    // onPressed, the info badge has none.
    EXPECT_TRUE(scene.item("danger")->property("pressable").toBool());
    EXPECT_FALSE(scene.item("info")->property("pressable").toBool());
}

TEST(VarnelProblemsViews, Screenshot)
{
    // One picture holds both row forms: 700 is above the full row's threshold of 548, and 300 is
    // below the 332 that a row with neither source nor quick fix needs.
    vexa_kit::KitScene scene(R"(
        Column {
            width: 700; spacing: 8
            VarnelServerStatusLine {
                width: 700
                kind: VarnelServerStatusLineStyle.Exited; detail: "1"; restartFailure: "no executable"
                onRestart: {}
                trailing: Component {
                    Row {
                        spacing: 4
                        VarnelProblemBadge { label: "오류 1"; tone: VarnelAlertStyle.Danger; selected: true; onPressed: {} }
                        VarnelProblemBadge { label: "경고 1"; tone: VarnelAlertStyle.Warning; onPressed: {} }
                    }
                }
            }
            VarnelProblemRow {
                objectName: "wide"; width: 700; selected: true
                onOpen: {}
                onQuickFix: {}
            }
            VarnelProblemRow {
                objectName: "narrow"; width: 300
                onOpen: {}
            }
            VarnelProblemsEmptyState { objectName: "varnel.problems.empty_state"; width: 700; height: 40 }
        })",
                             {QStringLiteral("varnel.ui")}, {720, 360}, QStringLiteral("VarnelTheme.dark"));
    ASSERT_TRUE(scene.ok()) << scene.errors();
    // Both entries go in before the grab and the screenshots, which would otherwise picture the
    // rows without their problems.
    scene.item("wide")->setProperty("entry", QVariant::fromValue(problemsViewEntry(QStringLiteral("unused_import"))));
    scene.item("narrow")->setProperty("entry", QVariant::fromValue(problemsViewEntry(std::nullopt)));
    scene.grab();
    EXPECT_TRUE(scene.item("varnel.problems.empty_icon"));
    scene.saveScreenshots(QStringLiteral("ui-problems"));
}

} // namespace
} // namespace varnel::ui
