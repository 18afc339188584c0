// The customer editor bar in dark scenes: the wide row in its order, the compact fold at 1099 and
// under large text, the mode segments and their icons, the app switcher with its menu, and the
// actions' presses.

#include "ui/icons/register_varnel_icons.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/menu/dropdown_menu_host.h"
#include "vexa_kit/popover/popover_controller.h"
#include "vexa_kit/testing/kit_scene.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include <QMouseEvent>
#include <QPointer>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace varnel::ui {
namespace {

using namespace std::chrono_literals;
using vexa_kit::KitScene;

// Every input and callback given; the calls are counted on the scene's root.
const QString kFullInputs = QStringLiteral(R"(
    appName: "동네 <b>책방</b>"; currentAppId: "shop"
    apps: [{ id: "shop", name: "동네 <b>책방</b>" }, { id: "blog", name: "여행 기록" }]
    selectAppHandler: (id) => calls.picked += id + ";"
    statusLabel: "미리보기 공유 중"; readOnly: true; codeAvailable: true; historyCount: 1234
    mode: VarnelCustomerEditorBarStyle.Preview
    onModeChosen: (mode) => calls.modes += mode + ";"
    openCodeHandler: () => calls.code += 1
    toggleHistoryHandler: () => calls.history += 1
    publishHandler: () => calls.publish += 1)");

// The bar is made once the application's icons are registered, as the application does.
std::unique_ptr<KitScene> barScene(int width, const QString& inputs, double textScale = 1, int height = 120)
{
    // The placeholders are filled one call after another, lowest number first, and the inputs go
    // in last, so a percent sign inside them is not taken for a placeholder. %1 stands in two
    // places, the scope's width and the bar's own, and one call fills both. The inputs are pasted
    // inside the scope with the id calls, which is how their handlers reach the counters.
    auto scene = std::make_unique<KitScene>(QStringLiteral(R"(
        TextScaleScope {
            id: calls
            objectName: "calls"
            property string picked
            property string modes
            property int code: 0
            property int history: 0
            property int publish: 0
            width: %1; height: %2
            factor: %3
            Loader {
                objectName: "loader"
                active: false
                width: parent.width
                sourceComponent: Component {
                    VarnelCustomerEditorBar {
                        objectName: "bar"
                        width: %1
                        %4
                    }
                }
            }
        })").arg(width).arg(height).arg(textScale).arg(inputs),
                                            QStringList{QStringLiteral("varnel.ui")}, QSize(width, height),
                                            QStringLiteral("VarnelTheme.dark"));
    // A scene that failed to load goes back as it is, so that the caller's check of ok() can print
    // its errors. The steps below need the loaded engine and the loader item.
    if (!scene->ok())
        return scene;
    registerVarnelIcons(vexa_kit::VexaKitServices::of(&scene->engine()).iconResolver());
    scene->item(QStringLiteral("loader"))->setProperty("active", true);
    // A frame is grabbed before the scene is handed over, so the tests read sizes and positions of
    // a bar that has been through a layout.
    scene->grab();
    return scene;
}

// Sends a press and a release at the target's centre to the window, not to the item, so Qt's own
// hit testing chooses the receiver and an item lying on top would get the click instead. sendEvent
// delivers before it returns, so a test can read the counters straight after. The target must not
// be null.
void click(KitScene& scene, QQuickItem* target)
{
    const QPointF at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &press);
    // On a release Qt's set of held buttons no longer contains the released one, hence NoButton
    // beside LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&scene.window(), &release);
}

// Moves the scene on by 0, 150 and 0 ms with a frame after each step, so that work started by one
// frame has a later frame to finish in. An animation longer than 150 ms would still be under way
// afterwards.
void settle(KitScene& scene)
{
    for (auto by : {0ms, 150ms, 0ms}) {
        scene.step(by);
        scene.grab();
    }
    QCoreApplication::sendPostedEvents();
}

// Walks the visual children depth first, so the result is in tree order with an outer match before
// the ones inside it. The root itself is not compared, and a null root gives an empty list.
QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& key)
{
    QList<QQuickItem*> found;
    if (!root)
        return found;
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == key)
            found << child;
        // A child that matched is searched as well, so items of the same name nested in each other
        // are both found.
        found << itemsNamed(child, key);
    }
    return found;
}

// Gives the first match in tree order. On an empty list value(0) yields a null pointer instead of
// failing, which lets tests check that an item is absent.
QQuickItem* inside(QQuickItem* root, const QString& key)
{
    return itemsNamed(root, key).value(0);
}

// isVisible() already takes hidden ancestors into account, and the width check catches items
// folded to nothing. A null item counts as not shown, so the same check covers a part that is
// hidden and one that was not created.
bool shown(QQuickItem* item)
{
    return item && item->isVisible() && item->width() > 0;
}

// The message of the nearest tooltip round an item.
QString tooltipOf(QQuickItem* item)
{
    // The climb begins with the item itself and follows visual parents. If it passes the top
    // without meeting a host, the result is an empty string, which would fail a comparison with an
    // expected message.
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (up->objectName() == u"varnel.vexa_kit.tooltip.host")
            return up->property("message").toString();
    return {};
}

// Reads a counter or log from the scene's root, where the handlers in the inputs write. The string
// logs end each entry with a semicolon, so two entries cannot run together.
QVariant calls(KitScene& scene, const char* name) { return scene.item(QStringLiteral("calls"))->property(name); }

// Looks the options up by the index in their names, so position in the list equals segment index
// whatever their order in the tree. When the third option does not exist it adds nothing and the
// list has two entries. The search is limited to the modes group.
QList<QQuickItem*> segments(KitScene& scene)
{
    return itemsNamed(scene.item(QStringLiteral("varnel.customer.editor.modes")), QStringLiteral("varnel.vexa_kit.toggleGroup.option.0"))
         + itemsNamed(scene.item(QStringLiteral("varnel.customer.editor.modes")), QStringLiteral("varnel.vexa_kit.toggleGroup.option.1"))
         + itemsNamed(scene.item(QStringLiteral("varnel.customer.editor.modes")), QStringLiteral("varnel.vexa_kit.toggleGroup.option.2"));
}

QString accessible(QQuickItem* item, const char* field)
{
    // Accessible is an attached property, and its name can only be resolved through the imports of
    // a QML context, so the item's own context is passed along. A field that cannot be read turns
    // into an empty string.
    return QQmlProperty::read(item, QStringLiteral("Accessible.") + QLatin1String(field), qmlContext(item)).toString();
}

TEST(VarnelCustomerEditorBarView, WideShowsTheWholeRowInOrderWithTheModesBetweenTheFlexibleSpaces)
{
    // Declared before the scene, so it is in place when the bar is made and is destroyed after it.
    vexa_kit::ManualAnimationDriver animations;
    auto scene = barScene(1400, kFullInputs);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* bar = scene->item(QStringLiteral("bar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->height(), 48);
    QQuickItem* rule = scene->item(QStringLiteral("varnel.customer.editor.rule"));
    EXPECT_EQ(rule->height(), 1);
    // The rule is the bar's last pixel row: 48 high less 1 gives y 47.
    EXPECT_EQ(rule->y(), 47);
    EXPECT_EQ(rule->property("color").value<QColor>(), QColor::fromRgba(0xFF31353C));

    QQuickItem* switcher = scene->item(QStringLiteral("varnel.customer.editor.switcher"));
    QQuickItem* name = scene->item(QStringLiteral("varnel.customer.editor.app.name"));
    ASSERT_TRUE(shown(name));
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("동네 <b>책방</b>"));
    // The name contains tags on purpose. Qt's Text guesses the format by default and would draw
    // them as bold, so the plain format is what makes the user's characters appear as typed.
    EXPECT_EQ(name->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(scene->item(QStringLiteral("varnel.customer.editor.app.initial"))->property("text").toString(), u"동");
    EXPECT_EQ(scene->item(QStringLiteral("varnel.customer.editor.app.avatar"))->width(), 24);
    EXPECT_EQ(scene->item(QStringLiteral("varnel.customer.editor.app"))->height(), 32);
    EXPECT_EQ(tooltipOf(scene->item(QStringLiteral("varnel.customer.editor.app"))), QStringLiteral("앱 전환 · 동네 <b>책방</b>"));

    QQuickItem* status = scene->item(QStringLiteral("varnel.customer.editor.status"));
    QQuickItem* readOnly = scene->item(QStringLiteral("varnel.customer.editor.read_only"));
    QQuickItem* modes = scene->item(QStringLiteral("varnel.customer.editor.modes"));
    QQuickItem* code = scene->item(QStringLiteral("varnel.customer.editor.code"));
    QQuickItem* history = scene->item(QStringLiteral("editor.history.toggle"));
    QQuickItem* publish = scene->item(QStringLiteral("varnel.customer.editor.publish"));
    // Asserted, not merely expected, because the lines below dereference these items and what is
    // found inside them.
    for (QQuickItem* item : {status, readOnly, modes, code, history, publish})
        ASSERT_TRUE(shown(item));
    EXPECT_EQ(inside(status, QStringLiteral("varnel.vexa_kit.badge.label"))->property("text").toString(), u"미리보기 공유 중");
    EXPECT_EQ(status->height(), 20);
    EXPECT_EQ(inside(readOnly, QStringLiteral("varnel.vexa_kit.badge.label"))->property("text").toString(), u"읽기 전용");
    EXPECT_EQ(inside(history, QStringLiteral("varnel.customer.editor.label"))->property("text").toString(), u"변경 기록 1234");
    EXPECT_EQ(inside(code, QStringLiteral("varnel.customer.editor.label"))->property("text").toString(), u"코드 보기");
    EXPECT_EQ(inside(publish, QStringLiteral("varnel.customer.editor.label"))->property("text").toString(), u"업데이트 내보내기");
    EXPECT_TRUE(shown(inside(publish, QStringLiteral("varnel.editor.artwork.globe")))) << "the primary action leads with the globe";
    EXPECT_FALSE(inside(history, QStringLiteral("varnel.editor.artwork.globe")));

    // The items may have different parents, so their own x values cannot be compared. Both helpers
    // map into the bar's coordinates first.
    const auto left = [&](QQuickItem* item) { return item->mapToItem(bar, QPointF(0, 0)).x(); };
    const auto right = [&](QQuickItem* item) { return left(item) + item->width(); };
    // The strict comparisons check more than the order: neighbours may not even touch, so there
    // has to be a gap between them.
    EXPECT_LT(right(switcher), left(status));
    EXPECT_LT(right(status), left(readOnly));
    EXPECT_LT(right(readOnly), left(modes));
    EXPECT_LT(right(modes), left(code));
    EXPECT_LT(right(code), left(history));
    EXPECT_LT(right(history), left(publish));
    EXPECT_EQ(left(switcher), 16);
    // Label widths depend on the font and may be fractional, so the right end gets half a pixel of
    // tolerance, while the left end starts exactly at the padding of 16.
    EXPECT_NEAR(right(publish), 1400 - 16, 0.5);
    // The two flexible spaces share what is left equally.
    EXPECT_NEAR(left(modes) - right(readOnly), left(code) - right(modes), 1);
    // Items of different heights, such as the badge of 20 and the button of 32, share one centre
    // line at 24, half of the bar's 48.
    for (QQuickItem* item : {switcher, status, modes, history})
        EXPECT_NEAR(item->mapToItem(bar, QPointF(0, item->height() / 2)).y(), 24, 0.5) << item->objectName().toStdString();

    // The preview segment is selected and the labels show.
    const QList<QQuickItem*> options = segments(*scene);
    // The count is asserted before options[2] is read, since indexing past the end of the list
    // would stop the whole test program.
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(accessible(options[2], "name"), u"미리보기");
    EXPECT_EQ(options[2]->property("selected").toBool(), true);
    EXPECT_EQ(options[0]->property("selected").toBool(), false);
    EXPECT_EQ(options[0]->height(), 26);
    // A failing QML binding shows up as a warning while the scene goes on, so an otherwise passing
    // test must also find the list of warnings empty.
    EXPECT_TRUE(scene->takeWarnings().isEmpty());
    scene->saveScreenshots(QStringLiteral("customer_editor_bar_1400"), animations);
    scene.reset();
}

TEST(VarnelCustomerEditorBarView, At1099ItFoldsTheNameBadgesAndCodeAwayAndShowsSquareIconActions)
{
    vexa_kit::ManualAnimationDriver animations;
    auto scene = barScene(1099, kFullInputs);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* switcher = scene->item(QStringLiteral("varnel.customer.editor.switcher"));
    // The compact padding of 8 replaces the 16 of the wide row.
    EXPECT_EQ(switcher->mapToItem(scene->item(QStringLiteral("bar")), QPointF(0, 0)).x(), 8);
    EXPECT_LE(switcher->width(), 46);
    EXPECT_FALSE(shown(scene->item(QStringLiteral("varnel.customer.editor.app.name"))));
    EXPECT_TRUE(shown(scene->item(QStringLiteral("varnel.customer.editor.app.avatar"))));
    // Read-only alone does not bring its badge back on a compact bar.
    EXPECT_FALSE(shown(scene->item(QStringLiteral("varnel.customer.editor.status"))));
    EXPECT_FALSE(shown(scene->item(QStringLiteral("varnel.customer.editor.read_only"))));
    EXPECT_FALSE(shown(scene->item(QStringLiteral("varnel.customer.editor.code"))));
    const struct {
        const char* key;
        const char* label;
    } actions[] = {{"editor.history.toggle", "변경 기록 1234"}, {"varnel.customer.editor.publish", "업데이트 내보내기"}};
    for (const auto& action : actions) {
        QQuickItem* button = scene->item(QLatin1String(action.key));
        ASSERT_TRUE(shown(button)) << action.key;
        // Without its label the button is a square of 32, so its width no longer depends on the
        // text or the font.
        EXPECT_EQ(button->width(), 32) << action.key;
        EXPECT_EQ(button->height(), 32) << action.key;
        EXPECT_TRUE(shown(inside(button, QStringLiteral("varnel.customer.editor.action.icon")))) << action.key;
        // The label must be absent, not just hidden: inside() also finds invisible items, so a
        // hidden label would fail here.
        EXPECT_FALSE(inside(button, QStringLiteral("varnel.customer.editor.label"))) << action.key;
        EXPECT_FALSE(inside(button, QStringLiteral("varnel.editor.artwork.globe"))) << action.key;
        // The tooltip takes over the text that the folded button no longer shows, including the
        // count in the history label.
        EXPECT_EQ(tooltipOf(button), QString::fromUtf8(action.label)) << action.key;
    }
    // Normal text keeps the segments' labels.
    for (QQuickItem* option : segments(*scene))
        EXPECT_TRUE(shown(inside(option, QStringLiteral("varnel.vexa_kit.toggleGroup.labelBox"))));
    EXPECT_TRUE(scene->takeWarnings().isEmpty());
    scene->saveScreenshots(QStringLiteral("customer_editor_bar_1099"), animations);
    scene.reset();
}

// Resizes one living bar instead of building two, so the fold has to follow the width through its
// bindings. The history pointer is used across both changes, which means the button itself has to
// survive while its content is swapped.
TEST(VarnelCustomerEditorBarView, WideningPastTheThresholdUnfoldsTheActionsAndNarrowingFoldsThemAgain)
{
    auto scene = barScene(1099, kFullInputs);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* bar = scene->item(QStringLiteral("bar"));
    QQuickItem* history = scene->item(QStringLiteral("editor.history.toggle"));
    ASSERT_EQ(history->width(), 32);
    bar->setWidth(1400);
    scene->grab();
    // The label is looked up only after the widening, because the compact button has none to find.
    QQuickItem* label = inside(history, QStringLiteral("varnel.customer.editor.label"));
    ASSERT_TRUE(shown(label));
    // The label sits 12 in from the button's sides.
    EXPECT_NEAR(history->width(), std::ceil(label->implicitWidth() + 2 * 0.065) + 24, 0.01);
    EXPECT_TRUE(shown(scene->item(QStringLiteral("varnel.customer.editor.app.name"))));
    // Going back to the first width must give the square again, so nothing from the wide state may
    // stick, such as the label's width.
    bar->setWidth(1099);
    scene->grab();
    EXPECT_EQ(history->width(), 32);
    EXPECT_EQ(history->height(), 32);
    EXPECT_FALSE(shown(scene->item(QStringLiteral("varnel.customer.editor.app.name"))));
}

TEST(VarnelCustomerEditorBarView, FoldsAt1200OnlyUnderLargeTextAndShowsIconSegmentsUnderLargeTextOrBelow360)
{
    const struct {
        int width;
        double textScale;
        bool compact, icons;
    } cases[] = {{1200, 1, false, false}, {1200, 1.3, true, true}, {1300, 1.3, false, true}, {359, 1, true, true}, {360, 1, true, false}};
    for (const auto& c : cases) {
        auto scene = barScene(c.width, kFullInputs, c.textScale);
        ASSERT_TRUE(scene->ok()) << scene->errors();
        // Names the failing case in the messages, since the cases share the same checks in one
        // loop.
        const std::string at = std::to_string(c.width) + " at " + std::to_string(c.textScale);
        EXPECT_EQ(shown(scene->item(QStringLiteral("varnel.customer.editor.app.name"))), !c.compact) << at;
        EXPECT_EQ(shown(scene->item(QStringLiteral("varnel.customer.editor.status"))), !c.compact) << at;
        const QList<QQuickItem*> options = segments(*scene);
        ASSERT_EQ(options.size(), 3) << at;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown(inside(options[i], QStringLiteral("varnel.vexa_kit.toggleGroup.labelBox"))), !c.icons) << at;
            // The icon's name ends in the segment's index, so looking for it inside the option of
            // that index also checks that icon and segment belong together.
            QQuickItem* icon = inside(options[i], QStringLiteral("varnel.customer.editor.mode_icon.") + QString::number(i));
            EXPECT_EQ(shown(icon), c.icons) << at;
            if (c.icons) {
                // The strings stand in segment order. With the label gone, the tooltip is what
                // names the mode to someone using a pointer.
                EXPECT_EQ(tooltipOf(icon), (QStringList{QStringLiteral("대화"), QStringLiteral("코드"), QStringLiteral("미리보기")})[i]) << at;
            }
        }
        // The segment keeps its label for a screen reader either way.
        EXPECT_EQ(accessible(options[1], "name"), u"코드") << at;
        if (c.width == 1200 && c.textScale > 1)
            scene->saveScreenshots(QStringLiteral("customer_editor_bar_1200_large_text"));
    }
}

TEST(VarnelCustomerEditorBarView, LeavesCodeOutUnlessAvailableAndReportsTheChosenSegment)
{
    // The mode is code although no code segment exists, so the bar must cope with a mode that it
    // cannot show as selected.
    auto scene = barScene(1400, QStringLiteral("codeAvailable: false; mode: VarnelCustomerEditorBarStyle.Code\n"
                                               "onModeChosen: (mode) => calls.modes += mode + \";\""));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    const QList<QQuickItem*> two = segments(*scene);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(accessible(two[0], "name"), u"대화");
    EXPECT_EQ(accessible(two[1], "name"), u"미리보기");
    for (QQuickItem* option : two)
        EXPECT_FALSE(option->property("selected").toBool()) << "a code mode matches no segment";
    click(*scene, two[1]);
    // The handler gets the mode's enum value and not the segment's position. Preview is at index 1
    // here, so passing the index on would give "1;" instead.
    EXPECT_EQ(calls(*scene, "modes").toString(), QStringLiteral("2;")) << "the preview mode's value";

    // With the segment available the same mode selects index 1, which shows that the empty
    // selection above came from the missing segment. These inputs also leave out the handlers for
    // the check below.
    auto withCode = barScene(1400, QStringLiteral("codeAvailable: true; mode: VarnelCustomerEditorBarStyle.Code"));
    ASSERT_TRUE(withCode->ok()) << withCode->errors();
    const QList<QQuickItem*> three = segments(*withCode);
    ASSERT_EQ(three.size(), 3);
    EXPECT_TRUE(three[1]->property("selected").toBool());
    // Without handlers there are no actions at all.
    for (const char* key : {"varnel.customer.editor.code", "editor.history.toggle", "varnel.customer.editor.publish"})
        EXPECT_FALSE(shown(withCode->item(QLatin1String(key)))) << key;
}

TEST(VarnelCustomerEditorBarView, ActionsCallTheirHandlers)
{
    auto scene = barScene(1400, kFullInputs);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    click(*scene, scene->item(QStringLiteral("varnel.customer.editor.code")));
    click(*scene, scene->item(QStringLiteral("editor.history.toggle")));
    // The second press must count again, so the button reports each press and does not stop after
    // the first.
    click(*scene, scene->item(QStringLiteral("editor.history.toggle")));
    click(*scene, scene->item(QStringLiteral("varnel.customer.editor.publish")));
    EXPECT_EQ(calls(*scene, "code").toInt(), 1);
    EXPECT_EQ(calls(*scene, "history").toInt(), 2);
    EXPECT_EQ(calls(*scene, "publish").toInt(), 1);
}

// The tests below look the open menu up by this name, and a null result means that no menu is left
// in the scene.
const QString kMenuPanel = QStringLiteral("varnel.vexa_kit.dropdown_menu.menu");

TEST(VarnelCustomerEditorBarSwitcher, OpensTheAppsWithTheCurrentMarkedAndReportsAnotherAppsId)
{
    vexa_kit::ManualAnimationDriver animations;
    // The scene is 240 high instead of 120, which leaves 192 below the bar for the menu.
    auto scene = barScene(1400, kFullInputs, 1, 240);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* button = scene->item(QStringLiteral("varnel.customer.editor.app"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->property("isEnabled").toBool());
    click(*scene, button);
    settle(*scene);
    QQuickItem* panel = scene->item(kMenuPanel);
    ASSERT_TRUE(panel);
    const QList<QQuickItem*> rows = itemsNamed(panel, QStringLiteral("varnel.vexa_kit.menu.row"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->property("text").toString(), QStringLiteral("동네 <b>책방</b>"));
    EXPECT_EQ(rows[1]->property("text").toString(), u"여행 기록");
    const QList<QQuickItem*> marks = itemsNamed(panel, QStringLiteral("varnel.customer.editor.app.selected"));
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0]->property("text").toString(), u"선택됨");
    // One mark in the whole panel and one in row 0 together prove that the other app's row has
    // none.
    EXPECT_EQ(itemsNamed(rows[0], QStringLiteral("varnel.customer.editor.app.selected")).size(), 1) << "on the current app's row";
    scene->saveScreenshots(QStringLiteral("customer_editor_bar_app_menu"), animations);

    click(*scene, itemsNamed(scene->item(kMenuPanel), QStringLiteral("varnel.vexa_kit.menu.row")).value(1));
    // Checked before the scene is settled, so the choice has to be reported by the click itself
    // and may not wait for the menu to close.
    EXPECT_EQ(calls(*scene, "picked").toString(), QStringLiteral("blog;"));
    settle(*scene);
    // No event loop runs here, so a plain sendPostedEvents() leaves deletions made with
    // deleteLater() in the queue. They have to be asked for by type before the panel can be
    // expected to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(scene->item(kMenuPanel), nullptr);
    scene.reset();
}

TEST(VarnelCustomerEditorBarSwitcher, KeepsItsMenuOpenAcrossNewInputsAndDisposesItsControllerWithTheBar)
{
    vexa_kit::ManualAnimationDriver animations;
    auto scene = barScene(1400, kFullInputs, 1, 240);
    ASSERT_TRUE(scene->ok()) << scene->errors();
    click(*scene, scene->item(QStringLiteral("varnel.customer.editor.app")));
    settle(*scene);
    auto* host = scene->item(QStringLiteral("varnel.customer.editor.app.menu"))->findChild<vexa_kit::DropdownMenuHost*>();
    ASSERT_TRUE(host);
    // A QPointer turns null when its object is deleted, so the test can keep it past the end of
    // the bar.
    QPointer<vexa_kit::PopoverController> controller = qobject_cast<vexa_kit::PopoverController*>(host->property("controller").value<QObject*>());
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->isOpen());

    QQuickItem* bar = scene->item(QStringLiteral("bar"));
    // The new list puts an app between the two old ones while the menu is open, so row 1 changes
    // from the blog to the café. That proves the open rows were updated and not just left
    // standing.
    QQmlProperty(bar, QStringLiteral("apps"), qmlContext(bar))
        .write(QVariantList{QVariantMap{{QStringLiteral("id"), QStringLiteral("shop")}, {QStringLiteral("name"), QStringLiteral("책방")}},
                            QVariantMap{{QStringLiteral("id"), QStringLiteral("cafe")}, {QStringLiteral("name"), QStringLiteral("카페")}},
                            QVariantMap{{QStringLiteral("id"), QStringLiteral("blog")}, {QStringLiteral("name"), QStringLiteral("여행 기록")}}});
    settle(*scene);
    EXPECT_TRUE(controller->isOpen()) << "new inputs keep the switcher's one controller";
    // A replacement controller that also happened to be open would pass the check above, so the
    // identity is compared too.
    EXPECT_EQ(host->property("controller").value<QObject*>(), controller.data());
    const QList<QQuickItem*> rows = itemsNamed(scene->item(kMenuPanel), QStringLiteral("varnel.vexa_kit.menu.row"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1]->property("text").toString(), u"카페");

    // The flag records disposal at the moment it is signalled, because the controller may already
    // be deleted when the test gets to look.
    bool disposed = false;
    QObject::connect(controller.data(), &vexa_kit::PopoverController::disposedChanged, [&] { disposed = controller && controller->isDisposed(); });
    // Switching the loader off destroys the bar while the rest of the scene lives on, so any menu
    // left in the scene would still be found below.
    scene->item(QStringLiteral("loader"))->setProperty("active", false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle(*scene);
    EXPECT_TRUE(disposed) << "the bar's controller is disposed with it";
    EXPECT_EQ(scene->item(kMenuPanel), nullptr);
    // The connection captures local variables that are declared after the scene and would be
    // destroyed before it. Dropping the scene here ends it while they still exist.
    scene.reset();
}

TEST(VarnelCustomerEditorBarSwitcher, ALongNameElidesWithinAQuarterOfTheWidth)
{
    // Sixty full-width characters need far more room than the switcher has, so the name is sure to
    // reach its limit.
    auto scene = barScene(1400, QStringLiteral("appName: \"%1\"").arg(QString(60, QChar(u'가'))));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    QQuickItem* switcher = scene->item(QStringLiteral("varnel.customer.editor.switcher"));
    // A quarter of 1400 is 350, and a long name fills the switcher right up to that limit.
    EXPECT_EQ(switcher->width(), 350);
    QQuickItem* name = scene->item(QStringLiteral("varnel.customer.editor.app.name"));
    EXPECT_TRUE(name->property("truncated").toBool());
    // The name's right end is measured inside the switcher and must stop at 328 or earlier, which
    // keeps 22 free after it. An elided name therefore cannot run under what follows.
    EXPECT_LE(name->mapToItem(switcher, QPointF(name->width(), 0)).x(), 350 - 14 - 8);
}

TEST(VarnelCustomerEditorBarSwitcher, WithoutAppsOrAHandlerItIsDisabledAndOpensNothing)
{
    // Each case lacks one of the two things the switcher needs: the first has a handler but no
    // apps, the second an app but no handler.
    const QString cases[] = {
        QStringLiteral("appName: \"책방\"; apps: []; selectAppHandler: (id) => calls.picked += id"),
        QStringLiteral("appName: \"책방\"; apps: [{ id: \"shop\", name: \"책방\" }]"),
    };
    for (const QString& inputs : cases) {
        auto scene = barScene(1400, inputs, 1, 240);
        ASSERT_TRUE(scene->ok()) << scene->errors();
        QQuickItem* button = scene->item(QStringLiteral("varnel.customer.editor.app"));
        EXPECT_FALSE(button->property("isEnabled").toBool()) << inputs.toStdString();
        click(*scene, button);
        // The scene is settled after the click so that a menu which opened a few frames late would
        // still be caught.
        settle(*scene);
        EXPECT_EQ(scene->item(kMenuPanel), nullptr) << inputs.toStdString();
    }
}

TEST(VarnelCustomerEditorBarSwitcher, AnEmptyNameShowsTheAppFallbackAndABareTooltip)
{
    auto scene = barScene(1400, QStringLiteral("appName: \"\""));
    ASSERT_TRUE(scene->ok()) << scene->errors();
    EXPECT_EQ(scene->item(QStringLiteral("varnel.customer.editor.app.initial"))->property("text").toString(), u"앱");
    // The fallback is for the avatar's initial only. The name item stays empty instead of
    // repeating it.
    EXPECT_EQ(scene->item(QStringLiteral("varnel.customer.editor.app.name"))->property("text").toString(), QString());
    EXPECT_EQ(tooltipOf(scene->item(QStringLiteral("varnel.customer.editor.app"))), u"앱 전환 · ");
}

} // namespace
} // namespace varnel::ui
