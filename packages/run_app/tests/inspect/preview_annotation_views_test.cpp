// The annotation card, path chips and list, loaded offscreen and worked by keys and clicks; then the
// three views bound to a real controller over the stand-in debug service.

#include "run_app/inspect/preview_inspect_controller.h"

#include "preview_inspector/inspector/vm_service_preview_inspector.h"
#include "preview_inspector/tests/stand_in_fixture.h"
#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QTest>
#include <gtest/gtest.h>

namespace varnel::run_app {
namespace {

using namespace std::chrono_literals;

// The tests read a button's `variant` from QML as a plain int, so these numbers must agree with
// the ones the kit uses.
const int kVariantSecondary = 1;
const int kVariantTonal = 2;
const int kVariantOutline = 3;
const int kVariantGhost = 4;
const int kVariantPrimary = 0;

// Clicks the centre of the item through its window, so hit testing decides who gets it, as for a
// user. A 100 by 40 item at scene position (16, 16) is clicked at (66, 36). The null check ends
// only this helper; the calling test runs on.
void clickItem(QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Ctrl+Enter as the window gets it, held keys included.
void submitKeys(QQuickWindow& window, int key = Qt::Key_Return, bool repeat = false)
{
    // The events are built by hand so that the auto-repeat flag can be set. sendEvent delivers
    // before it returns, so a caller can check the outcome right away.
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier, QString(), repeat);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier, QString(), repeat);
    QCoreApplication::sendEvent(&window, &release);
}

// The scene's icons show only when the set is registered before the icon items are made, so every
// scene here builds its views through a Loader switched on afterwards.
std::unique_ptr<vexa_kit::KitScene> loadedScene(const QString& component, QSize size = {640, 480})
{
    // Handlers in the component reach `holder` by its id: they append to `calls`, and the fixtures
    // put their controller into `controller`. The component text is filled in last, so the width
    // and height cannot land in a place marker inside it. At the default size the loader is 640 -
    // 32 = 608 wide.
    auto scene = std::make_unique<vexa_kit::KitScene>(
            QStringLiteral("Item { id: holder; objectName: \"holder\"; width: %1; height: %2; property var calls: []; property QtObject controller: null; "
                           "Loader { objectName: \"loader\"; x: 16; y: 16; width: parent.width - 32; active: false; "
                           "sourceComponent: %3 } }")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(component),
            QStringList{QStringLiteral("varnel.run_app")}, size);
    // A scene that failed to load is handed back as it is, so the caller can assert on ok() and
    // print the errors.
    if (!scene->ok())
        return scene;
    ui::registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
    scene->item(QStringLiteral("loader"))->setProperty("active", true);
    return scene;
}

// Every item keyed `key` under `item`, in the order they are drawn.
QList<QQuickItem*> itemsKeyed(QQuickItem* item, const QString& key)
{
    // Walks the visual children depth first, adding a match before looking below it. The starting
    // item itself is not tested, and no match gives an empty list.
    QList<QQuickItem*> out;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == key)
            out << child;
        out << itemsKeyed(child, key);
    }
    return out;
}

// The views' calls so far, as "add change bigger | cancel".
std::string callsOf(vexa_kit::KitScene& scene)
{
    return scene.item(QStringLiteral("holder"))->property("calls").toStringList().join(QStringLiteral(" | ")).toStdString();
}

// Joins the expected calls the way callsOf joins the recorded ones, so that the two compare as one
// string.
std::string calls(const QStringList& list)
{
    return list.join(QStringLiteral(" | ")).toStdString();
}

// What a pick looks like when the controller hands it to the views.
QString selectionLiteral(const QString& valueId, const QString& type, bool located, bool sized, const QString& text = {},
                         const QString& from = {})
{
    // `located` empties location and fileLine, but sourcePath, line and column stay filled. A view
    // has to go by hasLocation, or it would show a place for a pick that has none. The strings are
    // passed in one arg call, so a marker inside one of them is not filled by the next.
    return QStringLiteral("{ valueId: \"%1\", widgetType: \"%2\", text: \"%3\", size: \"%4\", substitutedFrom: \"%5\", "
                          "hasLocation: %6, location: \"%7\", fileLine: \"%8\", sourcePath: \"lib/home.dart\", line: 12, column: 7, path: [] }")
            .arg(valueId, type, text, sized ? QStringLiteral("120×48") : QString(), from,
                 located ? QStringLiteral("true") : QStringLiteral("false"),
                 located ? QStringLiteral("lib/home.dart:12:7") : QString(), located ? QStringLiteral("home.dart:12") : QString());
}

QString cardComponent(const QString& selection, const QString& path = QStringLiteral("[]"))
{
    // The parentheses around the selection make QML read the braces as an object rather than a
    // block of statements. Each handler appends one line to holder.calls, such as "add change
    // bigger" or "target n3", which callsOf joins in the order the signals came.
    return QStringLiteral("PreviewAnnotationCard { width: 480; selection: (%1); path: %2; "
                          "onAdd: (request, intent) => holder.calls = holder.calls.concat([\"add \" + intent + \" \" + request]); "
                          "onCancel: holder.calls = holder.calls.concat([\"cancel\"]); "
                          "onChangeTarget: (id) => holder.calls = holder.calls.concat([\"target \" + id]); "
                          "onOpenSource: (l) => holder.calls = holder.calls.concat([\"open \" + l.sourcePath + \" \" + l.line + \" \" + l.column]) }")
            .arg(selection, path);
}

TEST(PreviewAnnotationCard, ShowsWhatWasPickedWhereItWasMadeAndWhatWasClicked)
{
    // A null `size` or `substituted` means that the card must hide that item.
    struct Case {
        const char* name;
        QString selection;
        bool located;
        const char* size;
        const char* substituted;
    };
    // The first case fills every optional part of the card and the second leaves them out, so each
    // item is seen both shown and hidden.
    const Case cases[] = {
        {"full", selectionLiteral(QStringLiteral("g2"), QStringLiteral("Greeting"), true, true, QStringLiteral("Hi there"), QStringLiteral("RichText")),
         true, "120×48", "내 코드가 아닌 위젯(RichText)을 눌렀어요. 가장 가까운 내 코드 위젯인 Greeting에 요청을 보낼게요."},
        {"bare", selectionLiteral(QStringLiteral("x"), QStringLiteral("Spacer"), false, false), false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the scene, so it is destroyed after it.
        vexa_kit::ManualAnimationDriver animations;
        auto scene = loadedScene(cardComponent(c.selection));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        QQuickItem* size = scene->item(QStringLiteral("varnel.preview.inspect.card.size"));
        QQuickItem* substituted = scene->item(QStringLiteral("varnel.preview.inspect.card.substituted"));
        QQuickItem* location = scene->item(QStringLiteral("varnel.preview.inspect.card.location"));
        QQuickItem* open = scene->item(QStringLiteral("varnel.preview.inspect.card.open"));
        ASSERT_TRUE(size && substituted && location && open);
        EXPECT_EQ(size->isVisible(), c.size != nullptr);
        EXPECT_EQ(substituted->isVisible(), c.substituted != nullptr);
        EXPECT_EQ(location->isVisible(), c.located);
        EXPECT_EQ(open->isVisible(), c.located);
        if (c.size) {
            EXPECT_EQ(size->property("text").toString(), QString::fromUtf8(c.size));
        }
        if (c.substituted) {
            // More than one item may carry this key, so it is enough that one of them shows the
            // sentence.
            const auto texts = itemsKeyed(substituted, QStringLiteral("varnel.preview.inspect.card.substitutedText"));
            const bool found = std::any_of(texts.begin(), texts.end(),
                                           [&](QQuickItem* t) { return t->property("text").toString() == QString::fromUtf8(c.substituted); });
            EXPECT_TRUE(found);
        }
        if (c.located) {
            EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.card.locationText"))->property("text").toString(),
                      QStringLiteral("lib/home.dart:12:7"));
            // The card puts quotation marks around the widget's own text: Hi there is shown as "Hi
            // there" with the marks.
            EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.card.text"))->property("text").toString(), QStringLiteral("\"Hi there\""));
            clickItem(open);
            scene->saveScreenshots(QStringLiteral("preview-annotation-card"), animations);
        } else {
            EXPECT_FALSE(scene->item(QStringLiteral("varnel.preview.inspect.card.text"))->isVisible());
        }
        // The bare case clicks nothing, so its record must be empty. The located case has the one
        // click on the open button, which must pass on path, line and column.
        EXPECT_EQ(callsOf(*scene), c.located ? "open lib/home.dart 12 7" : "");
    }
}

// Works one card through a blank request, a real one and a change of intent. The selection is
// fixed in the scene, so the card stays up after an add and can be submitted again.
TEST(PreviewAnnotationCard, AddsOnlyANonBlankRequestByButtonOrCtrlEnterAndKeepsTheTextAcrossIntents)
{
    auto scene = loadedScene(cardComponent(selectionLiteral(QStringLiteral("title"), QStringLiteral("Text"), true, true, QStringLiteral("Hello"))));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* card = scene->item(QStringLiteral("varnel.preview.inspect.card"));
    QQuickItem* add = scene->item(QStringLiteral("varnel.preview.inspect.card.add"));
    QQuickItem* area = scene->item(QStringLiteral("varnel.preview.inspect.card.request"));
    QQuickItem* placeholder = scene->item(QStringLiteral("varnel.vexa_kit.textArea.placeholder"));
    ASSERT_TRUE(card && add && area && placeholder);
    EXPECT_EQ(add->property("text").toString(), QStringLiteral("추가  Ctrl+Enter"));
    EXPECT_EQ(placeholder->property("text").toString(), QStringLiteral("무엇을 바꿀까요?"));

    // The keys go to the inner item behind the `input` property, so that is the one to focus, not
    // the area around it.
    area->property("input").value<QQuickItem*>()->forceActiveFocus();
    scene->type(QStringLiteral("   "));
    EXPECT_FALSE(add->property("isEnabled").toBool());
    // Tries the three ways to submit, main Return, keypad Enter and the button, while the text is
    // three blanks. None may record a call.
    submitKeys(scene->window());
    submitKeys(scene->window(), Qt::Key_Enter);
    clickItem(add);
    EXPECT_EQ(callsOf(*scene), "");
    // The chord never reached the text as a line break.
    EXPECT_EQ(card->property("request").toString(), QStringLiteral("   "));

    // Typing goes on after the three blanks, so the request is now "   bigger" and no longer
    // blank.
    scene->type(QStringLiteral("bigger"));
    EXPECT_TRUE(add->property("isEnabled").toBool());
    // Switching the intent changes the placeholder and the highlighted button but must leave the
    // typed text alone.
    clickItem(scene->item(QStringLiteral("varnel.preview.inspect.intent.question")));
    EXPECT_EQ(placeholder->property("text").toString(), QStringLiteral("무엇이 궁금한가요?"));
    EXPECT_EQ(card->property("request").toString(), QStringLiteral("   bigger"));
    EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.intent.question"))->property("variant").toInt(), kVariantSecondary);

    // The click on the intent button came in between, so the focus is put back in the field before
    // the chord is sent.
    area->property("input").value<QQuickItem*>()->forceActiveFocus();
    submitKeys(scene->window());
    // A held chord counts as a further submit at this level: the card does not filter out repeats.
    submitKeys(scene->window(), Qt::Key_Return, true);
    submitKeys(scene->window(), Qt::Key_Enter);
    clickItem(add);
    clickItem(scene->item(QStringLiteral("varnel.preview.inspect.card.cancel")));
    // Four blanks stand before "bigger": one separates the recorded words and three were typed, as
    // the card hands the text on untrimmed. The four adds come from Return, its repeat, Enter and
    // the button.
    const QString added = QStringLiteral("add question    bigger");
    EXPECT_EQ(callsOf(*scene), calls({added, added, added, added, QStringLiteral("cancel")}));
}

TEST(PreviewAnnotationCard, IgnoresCtrlEnterWhenTheFocusIsOutsideIt)
{
    // Puts a plain text input beside the card in the same window, to give the focus somewhere else
    // to go.
    auto scene = loadedScene(QStringLiteral("Column { TextInput { objectName: \"outside\"; width: 200; height: 20 } %1 }")
                                     .arg(cardComponent(selectionLiteral(QStringLiteral("title"), QStringLiteral("Text"), true, true))));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* area = scene->item(QStringLiteral("varnel.preview.inspect.card.request"));
    area->property("input").value<QQuickItem*>()->forceActiveFocus();
    // The request is not blank, so the missing focus is the only thing left that can stop the
    // chord.
    scene->type(QStringLiteral("wider"));
    scene->item(QStringLiteral("outside"))->forceActiveFocus();
    submitKeys(scene->window());
    EXPECT_EQ(callsOf(*scene), "");
}

// Writes a path as a QML array with ids counted from 1: two nodes give n1 of type Widget1 and n2
// of type Widget2. Zero gives an empty array.
QString pathLiteral(int nodes)
{
    QStringList out;
    for (int i = 1; i <= nodes; ++i)
        out << QStringLiteral("{ valueId: \"n%1\", widgetType: \"Widget%1\" }").arg(i);
    return QStringLiteral("[") + out.join(QStringLiteral(", ")) + QStringLiteral("]");
}

TEST(PreviewPathChips, ShowsTheLastFourNodesAfterAnEllipsisAndRetargetsByChip)
{
    // `firstShown` is the number of the first node that gets a chip, and `cut` tells whether the
    // ellipsis shows.
    struct Case {
        int nodes;
        bool cut;
        int firstShown;
    };
    // The two cases sit on either side of the limit of four: five nodes drop n1 and show n2 to n5,
    // four nodes show them all without an ellipsis.
    for (const Case c : {Case{5, true, 2}, Case{4, false, 1}}) {
        SCOPED_TRACE(c.nodes);
        auto scene = loadedScene(QStringLiteral("PreviewPathChips { path: %1; selectedValueId: \"n%2\"; frameworkName: \"RichText\"; "
                                                "onSelect: (id) => holder.calls = holder.calls.concat([id]) }")
                                         .arg(pathLiteral(c.nodes))
                                         .arg(c.nodes - 1));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.path.more"))->isVisible(), c.cut);
        for (int i = 1; i <= c.nodes; ++i) {
            QQuickItem* chip = scene->item(QStringLiteral("varnel.preview.inspect.path.n%1").arg(i));
            // A node that was cut must have no chip at all, not just a hidden one.
            ASSERT_EQ(chip != nullptr, i >= c.firstShown) << i;
            if (chip) {
                // The selected node is the one before the last, n4 of five, so the highlight is
                // shown to follow selectedValueId and not the end of the path.
                EXPECT_EQ(chip->property("variant").toInt(), i == c.nodes - 1 ? kVariantTonal : kVariantGhost) << i;
            }
        }
        QQuickItem* framework = scene->item(QStringLiteral("varnel.preview.inspect.path.framework"));
        ASSERT_NE(framework, nullptr);
        EXPECT_FALSE(framework->property("isEnabled").toBool());
        // The framework chip is disabled, so this click must leave no trace in the record checked
        // below.
        clickItem(framework);
        // Clicks a chip that is not selected: n3 of five nodes, or n2 of four.
        clickItem(scene->item(QStringLiteral("varnel.preview.inspect.path.n%1").arg(c.nodes - 2)));
        EXPECT_EQ(callsOf(*scene), calls({QStringLiteral("n%1").arg(c.nodes - 2)}));
    }
}

// The number also makes the selection's id, so annotation 2 points at w2 and ids stay distinct
// within a list. Each pick has a size and the text Hello; only the location varies.
QString annotationLiteral(int number, const QString& type, bool located, bool stale, const QString& request)
{
    return QStringLiteral("{ number: %1, intent: \"change\", intentLabel: \"변경\", request: \"%2\", stale: %3, selection: %4 }")
            .arg(number)
            .arg(request, stale ? QStringLiteral("true") : QStringLiteral("false"),
                 selectionLiteral(QStringLiteral("w%1").arg(number), type, located, true, QStringLiteral("Hello")));
}

QString listComponent(const QString& annotations)
{
    // The handlers record hover and remove with the row's number and the other four as bare words,
    // so the tests can check both which signals came and in what order.
    return QStringLiteral("PreviewAnnotationList { width: 480; annotations: [%1]; "
                          "onHover: (n) => holder.calls = holder.calls.concat([\"hover \" + n]); "
                          "onRemove: (n) => holder.calls = holder.calls.concat([\"remove \" + n]); "
                          "onClear: holder.calls = holder.calls.concat([\"clear\"]); "
                          "onSend: holder.calls = holder.calls.concat([\"send\"]); "
                          "onCopy: holder.calls = holder.calls.concat([\"copy\"]); "
                          "onRecheck: holder.calls = holder.calls.concat([\"recheck\"]) }")
            .arg(annotations);
}

TEST(PreviewAnnotationList, OffersARecheckInsteadOfSendingOrCopyingWhileAnyIsStale)
{
    // `calls` holds the signals expected from the clicks at the end of the loop, in click order.
    struct Case {
        bool stale;
        QStringList calls;
    };
    for (const Case& c : {Case{false, {QStringLiteral("send"), QStringLiteral("copy"), QStringLiteral("clear")}},
                          Case{true, {QStringLiteral("recheck"), QStringLiteral("clear")}}}) {
        SCOPED_TRACE(c.stale);
        // The buttons' boxes animate into each theme's colours.
        vexa_kit::ManualAnimationDriver animations;
        // Only the second of three annotations follows the case, so a single stale row must be
        // enough to switch the whole list over. The third has no location.
        auto scene = loadedScene(listComponent(QStringList{annotationLiteral(1, QStringLiteral("Text"), true, false, QStringLiteral("bigger")),
                                                           annotationLiteral(2, QStringLiteral("Greeting"), true, c.stale, QStringLiteral("red")),
                                                           annotationLiteral(3, QStringLiteral("Spacer"), false, false, QStringLiteral("wider"))}
                                                       .join(QStringLiteral(", "))));
        ASSERT_TRUE(scene->ok()) << scene->errors();
        QQuickItem* recheck = scene->item(QStringLiteral("varnel.preview.inspect.list.recheck"));
        QQuickItem* send = scene->item(QStringLiteral("varnel.preview.inspect.list.send"));
        QQuickItem* copy = scene->item(QStringLiteral("varnel.preview.inspect.list.copy"));
        ASSERT_TRUE(recheck && send && copy);
        EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.list.title"))->property("text").toString(), QStringLiteral("화면 요청 3개"));
        EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.list.subtitle"))->property("text").toString(),
                  c.stale ? QStringLiteral("화면이 바뀌었을 수 있어요") : QStringLiteral("보내기 전에 확인하세요"));
        EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.list.info"))->property("text").toString(),
                  c.stale ? QStringLiteral("다시 확인하면 지금 화면에서 같은 위젯을 찾아 위치를 갱신해요")
                          : QStringLiteral("채팅에 담으면 AI가 받는 내용을 보내기 전에 확인할 수 있어요"));
        EXPECT_EQ(recheck->isVisible(), c.stale);
        EXPECT_EQ(copy->isVisible(), !c.stale);
        // While a row is stale, send stays visible but is disabled and loses its primary look;
        // copy disappears and the recheck button takes its place.
        EXPECT_EQ(send->property("variant").toInt(), c.stale ? kVariantOutline : kVariantPrimary);
        EXPECT_EQ(send->property("isEnabled").toBool(), !c.stale);
        if (c.stale) {
            EXPECT_LT(recheck->x(), send->x());
        }
        // Only the stale row says so.
        QQuickItem* row2 = scene->item(QStringLiteral("varnel.preview.inspect.row.2"));
        ASSERT_NE(row2, nullptr);
        // Counts the visible markers over the whole window, since rows may hold a hidden one under
        // the same key.
        int staleShown = 0;
        for (QQuickItem* chip : itemsKeyed(scene->window().contentItem(), QStringLiteral("varnel.preview.inspect.row.stale")))
            staleShown += chip->isVisible() ? 1 : 0;
        EXPECT_EQ(staleShown, c.stale ? 1 : 0);
        scene->saveScreenshots(c.stale ? QStringLiteral("preview-annotation-list-stale") : QStringLiteral("preview-annotation-list"), animations);
        // Send is clicked in both cases. In the stale case it is disabled, so the record must
        // start with "recheck".
        clickItem(send);
        // clickItem aims at a position, so the click on a hidden button could land on whatever
        // lies there.
        if (copy->isVisible())
            clickItem(copy);
        if (recheck->isVisible())
            clickItem(recheck);
        clickItem(scene->item(QStringLiteral("varnel.preview.inspect.list.clear")));
        EXPECT_EQ(callsOf(*scene), calls(c.calls));
    }
}

TEST(PreviewAnnotationList, ShowsTheFileOnlyForLocatedPicksAndReportsHoverAndRemoval)
{
    auto scene = loadedScene(listComponent(annotationLiteral(1, QStringLiteral("Text"), true, false, QStringLiteral("bigger")) + QStringLiteral(", ") +
                                           annotationLiteral(2, QStringLiteral("Spacer"), false, false, QStringLiteral("wider"))));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    const auto files = itemsKeyed(scene->window().contentItem(), QStringLiteral("varnel.preview.inspect.row.file"));
    // Both rows have a file item; the one without a location must hide it, which leaves a single
    // text below.
    ASSERT_EQ(files.size(), 2);
    QStringList shown;
    for (QQuickItem* file : files)
        if (file->isVisible())
            shown << file->property("text").toString();
    EXPECT_EQ(shown, QStringList{QStringLiteral("home.dart:12")});

    QQuickItem* row2 = scene->item(QStringLiteral("varnel.preview.inspect.row.2"));
    ASSERT_NE(row2, nullptr);
    // Enters the row 4 pixels below its top edge, away from its middle.
    QTest::mouseMove(&scene->window(), row2->mapToScene(QPointF(row2->width() / 2, 4)).toPoint());
    // This point is left of the list, which starts at x = 16, so the row reports that the hover
    // ended.
    QTest::mouseMove(&scene->window(), QPoint(2, 470));
    QQuickItem* remove = scene->item(QStringLiteral("varnel.preview.inspect.row.remove.2"));
    ASSERT_NE(remove, nullptr);
    // Moving onto the remove button counts as hovering its row again.
    QTest::mouseMove(&scene->window(), remove->mapToScene(QPointF(remove->width() / 2, remove->height() / 2)).toPoint());
    clickItem(remove);
    // One entry for each step: into the row, out of it with no number, back in over the button,
    // then the click. Pressing the button must not add another hover.
    EXPECT_EQ(callsOf(*scene), "hover 2 | hover undefined | hover 2 | remove 2");
}

using namespace varnel::preview_inspector;
using namespace varnel::preview_inspector::testing;

// The notice, the card for the draft and the list, bound to one controller as the preview binds them.
const char* const kInspectViews = R"(Column {
    spacing: 12
    PreviewInspectNotice {
        width: parent.width
        mode: holder.controller ? holder.controller.modeName : "off"
        hasDraft: holder.controller ? holder.controller.hasDraft : false
        requestCount: holder.controller ? holder.controller.annotationCount : 0
        onTurnOff: holder.controller.startDisable()
    }
    Loader {
        width: parent.width
        active: holder.controller !== null && holder.controller.hasDraft
        sourceComponent: PreviewAnnotationCard {
            selection: holder.controller.draftData
            path: holder.controller.draftPathData
            onAdd: (request, intent) => holder.controller.add(intent, request)
            onCancel: holder.controller.cancelDraft()
            onChangeTarget: (id) => holder.controller.startChangeTarget(id)
        }
    }
    PreviewAnnotationList {
        width: parent.width
        visible: annotations.length > 0
        annotations: holder.controller ? holder.controller.annotationData : []
        hoveredNumber: holder.controller ? holder.controller.hoveredNumber : undefined
        onHover: (n) => holder.controller.hoverNumber(n)
        onRemove: (n) => holder.controller.removeAnnotation(n)
        onClear: holder.controller.clearAnnotations()
        onRecheck: holder.controller.startRecheck()
    }
})";

class InspectViewsTest : public StandInTest {
protected:
    InspectViewsTest()
    {
        controller.attach(&port);
        scene = loadedScene(QString::fromUtf8(kInspectViews), {560, 980});
        // The views load with a null controller and use their fallbacks, such as mode "off" and an
        // empty list. Setting the property re-evaluates those bindings against the controller.
        if (scene->ok())
            scene->item(QStringLiteral("holder"))->setProperty("controller", QVariant::fromValue<QObject*>(&controller));
    }
    ~InspectViewsTest() override
    {
        // The views go first because their bindings read the controller. The controller is then
        // disposed while the port and the inspector it is attached to still exist.
        scene.reset();
        controller.dispose();
    }

    void pick(const QString& key)
    {
        service.click(key);
        time.advance(250ms);
        ASSERT_TRUE(varnel::testing::pumpUntil([&] { return inspector->isIdle() && controller.draft(); }));
    }
    // Types into the card's request field, which takes the keys from then on.
    void write(const QString& text)
    {
        QQuickItem* area = scene->item(QStringLiteral("varnel.preview.inspect.card.request"));
        ASSERT_NE(area, nullptr);
        // Clicking the field gives it the focus, which type() relies on.
        clickItem(area);
        scene->type(text);
    }
    // Lists the annotations as "number intent request", for example "1 change bigger", so one
    // comparison covers order, numbering, intent and text.
    QStringList requests() const
    {
        QStringList out;
        for (const PreviewAnnotation& a : controller.annotations())
            out << QStringLiteral("%1 %2 %3").arg(a.number).arg(enumName(a.intent), a.request);
        return out;
    }

    // The member order matters: the port refers to the inspector, so the inspector has to be built
    // before it and destroyed after it. Replacing the inspector would leave the port pointing at
    // the old one.
    std::unique_ptr<VmServicePreviewInspector> inspector = std::make_unique<VmServicePreviewInspector>(QStringLiteral("/p"), service.uri(), time, time);
    VmServiceInspectorPort port{*inspector};
    PreviewInspectController controller;
    vexa_kit::ManualAnimationDriver animations;
    std::unique_ptr<vexa_kit::KitScene> scene;
};

TEST_F(InspectViewsTest, PicksBecomeNumberedRequestsByKeysAndRemovingOneRenumbersTheRows)
{
    ASSERT_TRUE(scene->ok()) << scene->errors();
    // Runs the enabling task to its end, so the mode can be checked at once and the picks below
    // meet an inspector that is on.
    varnel::testing::runTask(controller.enable());
    ASSERT_EQ(controller.modeName(), QStringLiteral("on"));

    // The three requests go in by different routes, Return, keypad Enter and the button, and must
    // come out numbered in the order they were added.
    pick(QStringLiteral("title"));
    write(QStringLiteral("bigger"));
    submitKeys(scene->window());
    pick(QStringLiteral("g2"));
    write(QStringLiteral("red"));
    // The intent is switched after typing and the chord follows without a new click in the field,
    // so it must still be taken after the intent button was pressed.
    clickItem(scene->item(QStringLiteral("varnel.preview.inspect.intent.question")));
    submitKeys(scene->window(), Qt::Key_Enter);
    pick(QStringLiteral("home"));
    // The card passes the text on as typed, so the plain "wider" expected below shows that the
    // controller trims it.
    write(QStringLiteral("  wider  "));
    clickItem(scene->item(QStringLiteral("varnel.preview.inspect.card.add")));
    EXPECT_EQ(requests(), (QStringList{QStringLiteral("1 change bigger"), QStringLiteral("2 question red"), QStringLiteral("3 change wider")}));
    EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.list.title"))->property("text").toString(), QStringLiteral("화면 요청 3개"));

    // A chip of the pick's path retargets the draft and keeps the chips.
    pick(QStringLiteral("g2"));
    // A copy of the path before retargeting, to compare with the one afterwards.
    const QList<PreviewPathNode> chips = controller.draftPath();
    ASSERT_GE(chips.size(), 2);
    // The node before the last is the parent of the picked widget, hence the need for at least two
    // nodes.
    const PreviewPathNode parent = chips.at(chips.size() - 2);
    clickItem(scene->item(QStringLiteral("varnel.preview.inspect.path.") + parent.valueId));
    // Retargeting is only started by the click, so events are pumped until the draft carries the
    // parent's id.
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return controller.draft() && controller.draft()->valueId == parent.valueId; }));
    // The path must still reach down to the widget first picked, so that the user can go back to
    // it from the parent.
    EXPECT_EQ(controller.draftPath(), chips);
    // Looked up after the draft has changed, so the highlight is read from the chip that now
    // stands for the parent.
    QQuickItem* selected = scene->item(QStringLiteral("varnel.preview.inspect.path.") + parent.valueId);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->property("variant").toInt(), kVariantTonal);
    EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.notice"))->property("title").toString(), QStringLiteral("요소를 골랐어요 · 요청을 적고 추가하세요"));
    scene->saveScreenshots(QStringLiteral("preview-inspect-gallery"), animations);

    // Removes the middle request while a draft is open. What was number 3 moves up to 2, and no
    // row or remove button with the number 3 may remain.
    clickItem(scene->item(QStringLiteral("varnel.preview.inspect.row.remove.2")));
    EXPECT_EQ(requests(), (QStringList{QStringLiteral("1 change bigger"), QStringLiteral("2 change wider")}));
    EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.row.3")), nullptr);
    EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.row.remove.3")), nullptr);
    QQuickItem* row2 = scene->item(QStringLiteral("varnel.preview.inspect.row.2"));
    ASSERT_NE(row2, nullptr);
    ASSERT_NE(scene->item(QStringLiteral("varnel.preview.inspect.row.remove.2")), nullptr);
    // The row's text has to follow the new numbering: row 2 now shows the request that was third.
    EXPECT_EQ(itemsKeyed(row2, QStringLiteral("varnel.preview.inspect.row.request")).value(0)->property("text").toString(), QStringLiteral("wider"));

    // Cancelling clears the draft, which switches the card's loader off, so the card is gone and
    // not merely hidden.
    clickItem(scene->item(QStringLiteral("varnel.preview.inspect.card.cancel")));
    EXPECT_FALSE(controller.draft());
    EXPECT_EQ(scene->item(QStringLiteral("varnel.preview.inspect.card")), nullptr);
    // The card that goes with its draft read nothing from the cleared one on its way out.
    EXPECT_EQ(scene->takeWarnings().join(QLatin1Char('\n')).toStdString(), "");
}

class InspectToggleTest : public StandInTest {
protected:
    InspectToggleTest()
    {
        controller.attach(&port);
        // Mode, cause and attached each have a fallback for the time before the controller is set.
        // A press only starts the toggle, so tests have to wait for the mode to change.
        scene = loadedScene(QStringLiteral("PreviewInspectToggle { x: 40; y: 40; mode: holder.controller ? holder.controller.modeName : \"off\"; "
                                           "cause: holder.controller ? holder.controller.cause : \"\"; "
                                           "attached: holder.controller ? holder.controller.attached : false; "
                                           "onPressed: holder.controller.startToggle() }"),
                            {200, 120});
        if (scene->ok())
            scene->item(QStringLiteral("holder"))->setProperty("controller", QVariant::fromValue<QObject*>(&controller));
    }
    ~InspectToggleTest() override
    {
        scene.reset();
        controller.dispose();
    }

    std::unique_ptr<VmServicePreviewInspector> inspector = std::make_unique<VmServicePreviewInspector>(QStringLiteral("/p"), service.uri(), time, time);
    VmServiceInspectorPort port{*inspector};
    PreviewInspectController controller;
    std::unique_ptr<vexa_kit::KitScene> scene;
};

// Tells two kinds of failure apart: an app with nothing to inspect, which may be tried again, and
// a lost connection, which may not.
TEST_F(InspectToggleTest, AnAppWithoutIsolateKeepsTheToggleForAnotherTryUntilTheInspectorGoes)
{
    ASSERT_TRUE(scene->ok()) << scene->errors();
    // Empties the service's isolates before the click, so that enabling finds none.
    service.setIsolates({});
    QQuickItem* toggle = scene->item(QStringLiteral("varnel.preview.inspect.toggle"));
    QQuickItem* tooltip = scene->item(QStringLiteral("varnel.preview.inspect.toggle.tooltip"));
    ASSERT_TRUE(toggle && tooltip);
    clickItem(toggle);
    ASSERT_TRUE(varnel::testing::pumpUntil([&] { return controller.modeName() == QStringLiteral("unavailable"); }));
    EXPECT_EQ(controller.causeName(), QStringLiteral("noIsolate"));
    // The controller is still attached, so the button stays usable and its tooltip keeps the usual
    // invitation in spite of the failure.
    EXPECT_TRUE(toggle->property("isEnabled").toBool());
    EXPECT_EQ(tooltip->property("message").toString(), QStringLiteral("요소를 눌러 AI에게 수정 요청"));

    // Detaching is what disables the toggle, and the tooltip then says that a debug connection is
    // needed.
    controller.detach(false);
    EXPECT_FALSE(toggle->property("isEnabled").toBool());
    EXPECT_EQ(tooltip->property("message").toString(), QStringLiteral("디버그 연결이 필요해요"));
}

} // namespace
} // namespace varnel::run_app
