// The root's own duties offscreen: the route stack (home, named routes, pop, observers), the
// appBuilder wrapper, the empty root, the window title, the kit's texts through the attached reader,
// the hero controller it publishes and the refraction warm-up.

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/hero/hero_controller_scope.h"
#include "vexa_kit/locale/localizations_scope.h"
#include "vexa_kit/locale/vexa_localizations_delegate.h"
#include "vexa_kit/overlay/recent_colors_scope.h"
#include "vexa_kit/theme/density_scope.h"
#include "vexa_kit/theme/surface_style_scope.h"
#include "vexa_kit/theme/theme.h"
#include "vexa_kit/theme/theme_object.h"
#include "vexa_kit/testing/manual_animation_driver.h"

#include "vexa_core/surface/core_surface_recipe.h"
#include "vexa_core/theme/core_theme_presets.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::vexa_kit {
namespace {

// Searches the visual tree depth first, the item itself included. A null start gives null, so a
// root that failed to load ends in a failed lookup instead of a crash. Visual children are
// followed because pages and wrappers are placed by parent item, which need not be their QObject
// parent.
QQuickItem* findAppItem(QQuickItem* from, const QString& name)
{
    if (!from)
        return nullptr;
    if (from->objectName() == name)
        return from;
    for (QQuickItem* child : from->childItems())
        if (QQuickItem* found = findAppItem(child, name))
            return found;
    return nullptr;
}

// The item itself does not count as being below itself. A null item or a null ancestor gives
// false, so a lookup that found nothing fails the expectation around it.
bool isBelowAncestor(QQuickItem* item, QQuickItem* ancestor)
{
    for (QQuickItem* at = item ? item->parentItem() : nullptr; at; at = at->parentItem())
        if (at == ancestor)
            return true;
    return false;
}

// One engine, one window and one root at a time. A test calls load() with the QML it needs, then
// reaches the parts through navigator() and item(), both of which need a loaded root. Time for
// page transitions moves when the test advances the animation driver.
class RootScene : public ::testing::Test {
protected:
    // The kit's QML module is looked up under this resource path, so it must be added before
    // load() compiles an import.
    void SetUp() override { engine.addImportPath(QStringLiteral("qrc:/")); }

    // Loads `qml` (the body of a VexaApp) into the offscreen window.
    QQuickItem* load(const QString& body, bool show = true)
    {
        // The body lands inside a VexaApp that already sets width, height and theme. QML rejects a
        // property set twice in one object, so a body must not set these three; tests change the
        // theme afterwards through setProperty. The T alias is there for pages that use StackView.
        const QString qml = QStringLiteral("import QtQuick\nimport QtQuick.Templates as T\nimport varnel.vexa_kit\nVexaApp {\n"
                                           "width: 400\nheight: 300\ntheme: ThemePresets.light\n%1\n}\n")
                                    .arg(body);
        QQmlComponent component(&engine);
        component.setData(qml.toUtf8(), QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("vexa_app_root_scene.qml"))));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        // create() runs before reset(), so on a second load the new root is built while the old
        // one still exists, and the old one is deleted right after. Pointers from an earlier load
        // are dead from here on. The component may go out of scope; the created root stays with
        // the unique_ptr.
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        // A fatal ASSERT cannot be used in a function that returns a value, so failures are
        // recorded here and the tests wrap load() in ASSERT_TRUE.
        EXPECT_TRUE(root) << component.errorString().toStdString();
        if (root && show) {
            window.resize(400, 300);
            // This sets the visual parent; ownership stays with the unique_ptr.
            root->setParentItem(window.contentItem());
        }
        return root.get();
    }

    QQuickItem* navigator() const { return root->property("navigator").value<QQuickItem*>(); }
    QQuickItem* item(const char* name) const { return findAppItem(root.get(), QString::fromLatin1(name)); }

    bool call(const char* method, const QVariant& argument = {})
    {
        // Functions written in QML take and return QVariant, so the call must name exactly that
        // type or it finds no match. An invalid argument means a call without arguments. If the
        // call fails, the result stays invalid and reads as false.
        QVariant result;
        const bool invoked = argument.isValid()
                ? QMetaObject::invokeMethod(navigator(), method, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument))
                : QMetaObject::invokeMethod(navigator(), method, Q_RETURN_ARG(QVariant, result));
        EXPECT_TRUE(invoked) << method;
        return result.toBool();
    }

    static void flushDeletes()
    {
        // processEvents leaves deferred deletes in the queue, so they are sent by hand. Without
        // this a popped page could still be alive when a test checks that it is gone.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Page transitions run on it; it outlives the scene.
    ManualAnimationDriver animations;
    // Members are destroyed in reverse order: the root goes first, then the window, then the
    // engine that created the root's objects, and the driver last.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

// Three pages and an observer that writes each push and pop into one string, so order and names
// can be compared at once. The home page pushes through the StackView attached to it, without
// knowing the root. The parentheses around the routes make the braces an object and not a block of
// code.
constexpr auto kRoutes = R"(
    home: Component {
        Rectangle {
            objectName: "page.home"
            color: Theme.data ? Theme.data.surface : "red"
            function openSettings() { return T.StackView.view.pushNamed("/settings") }
        }
    }
    routes: ({ "/settings": settings, "/about": about })
    navigatorObservers: [
        NavigatorObserver {
            objectName: "observer"
            property string log
            onDidPush: (route, previous) => log += "push " + route + " after " + previous + "|"
            onDidPop: (route, previous) => log += "pop " + route + " back to " + previous + "|"
        }
    ]
    Component { id: settings; Item { objectName: "page.settings" } }
    Component { id: about; Item { objectName: "page.about" } }
)";

TEST_F(RootScene, HomeIsTheFirstRouteAndNamedRoutesPushAndPop)
{
    ASSERT_TRUE(load(QString::fromLatin1(kRoutes)));
    QQuickItem* nav = navigator();
    ASSERT_TRUE(nav);
    // A QPointer turns null when its item is deleted, which lets the test tell a page that is
    // hidden from one that is destroyed.
    QPointer<QQuickItem> home = item("page.home");
    ASSERT_TRUE(home);
    EXPECT_EQ(nav->property("depth").toInt(), 1);
    EXPECT_EQ(nav->property("currentRoute").toString(), QLatin1String("/"));
    EXPECT_TRUE(isBelowAncestor(home, item("varnel.vexa_kit.layer.content"))) << "routes live inside the layer";
    EXPECT_TRUE(Theme::maybeOf(home).has_value());
    EXPECT_EQ(home->size(), QSizeF(400, 300));

    QVariant pushedFromThePage;
    // Both pushes happen without advancing the driver, so the second starts before the first
    // transition has run. The unknown name returns false and adds nothing: home, settings and
    // about make a depth of 3.
    ASSERT_TRUE(QMetaObject::invokeMethod(home, "openSettings", Q_RETURN_ARG(QVariant, pushedFromThePage)));
    EXPECT_TRUE(pushedFromThePage.toBool()) << "a page finds its navigator through StackView.view";
    EXPECT_TRUE(call("pushNamed", QStringLiteral("/about")));
    EXPECT_FALSE(call("pushNamed", QStringLiteral("/missing")));
    EXPECT_EQ(nav->property("depth").toInt(), 3);
    EXPECT_EQ(nav->property("routeNames").toStringList(), (QStringList{"/", "/settings", "/about"}));
    QPointer<QQuickItem> about = item("page.about");
    ASSERT_TRUE(about);
    EXPECT_EQ(nav->property("currentItem").value<QQuickItem*>(), about.data());
    // A step of 0 applies the starting values without letting time pass, so the fade and the rise
    // are seen at their first frame.
    animations.advance(0);
    EXPECT_EQ(about->opacity(), 0) << "a pushed page fades in";
    EXPECT_EQ(about->y(), 16) << "and rises";
    // Long enough for the push to finish. The home page is hidden only after that, but not
    // destroyed.
    animations.advance(500);
    EXPECT_TRUE(home) << "a covered page keeps its state";
    EXPECT_FALSE(home->isVisible());

    EXPECT_TRUE(call("popRoute"));
    // Stopping 10 ms short of the 300 shows the stack still busy; the next 10 end the transition,
    // and flushDeletes() then lets the popped page really go.
    animations.advance(290);
    EXPECT_TRUE(nav->property("busy").toBool()) << "the pop takes 300 ms";
    animations.advance(10);
    flushDeletes();
    EXPECT_TRUE(about.isNull());
    EXPECT_EQ(nav->property("currentRoute").toString(), QLatin1String("/settings"));
    // No time is advanced after this pop, yet the depth and the home page's visibility are already
    // right when they are read.
    EXPECT_TRUE(call("popRoute"));
    EXPECT_FALSE(call("popRoute")) << "the first route stays";
    EXPECT_EQ(nav->property("depth").toInt(), 1);
    EXPECT_TRUE(home->isVisible());

    QObject* observer = root->findChild<QObject*>(QStringLiteral("observer"));
    ASSERT_TRUE(observer);
    // The first push has no previous route, so its name is empty after "after". The push of a
    // missing route and the refused last pop leave no entry.
    EXPECT_EQ(observer->property("log").toString(),
              QLatin1String("push / after |push /settings after /|push /about after /settings|"
                            "pop /about back to /settings|pop /settings back to /|"));
}

TEST_F(RootScene, WithoutHomeTheRouteNamedSlashComesFirst)
{
    // The name "/" is also what a home page gets, so the current route reads the same in both
    // setups.
    ASSERT_TRUE(load(QStringLiteral("routes: ({ \"/\": start })\nComponent { id: start; Item { objectName: \"page.start\" } }")));
    EXPECT_TRUE(item("page.start"));
    EXPECT_EQ(navigator()->property("currentRoute").toString(), QLatin1String("/"));
}

TEST_F(RootScene, AppBuilderWrapsTheNavigatorInsideTheLayer)
{
    ASSERT_TRUE(load(QStringLiteral(R"(
        home: Component { Item { objectName: "page.home" } }
        appBuilder: Component { Item { objectName: "wrapper"; Rectangle { objectName: "wrapper.badge"; z: 1 } } }
    )")));
    QQuickItem* wrapper = item("wrapper");
    ASSERT_TRUE(wrapper);
    EXPECT_TRUE(isBelowAncestor(wrapper, item("varnel.vexa_kit.layer.content")));
    // The navigator becomes a direct child of the wrapper and fills it, although the wrapper's own
    // QML never mentions it. Items declared in the wrapper stay beside it.
    EXPECT_EQ(navigator()->parentItem(), wrapper);
    EXPECT_EQ(wrapper->size(), QSizeF(400, 300));
    EXPECT_EQ(navigator()->size(), QSizeF(400, 300));
    EXPECT_TRUE(isBelowAncestor(item("page.home"), wrapper));
    EXPECT_TRUE(item("wrapper.badge"));
}

TEST_F(RootScene, WithoutRoutesOrAppBuilderTheContentIsAnEmptyItem)
{
    ASSERT_TRUE(load(QString()));
    QQuickItem* content = item("varnel.vexa_kit.app.content");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->size(), QSizeF(0, 0));
    // The navigator object still exists and can be asked for its depth, but it has no place in the
    // visual tree.
    EXPECT_EQ(navigator()->parentItem(), nullptr);
    EXPECT_EQ(navigator()->property("depth").toInt(), 0);
    for (QQuickItem* child : content->childItems())
        EXPECT_EQ(child->size(), QSizeF(0, 0)) << qPrintable(child->objectName());

    // A wrapper alone still shows, with no navigator inside it.
    ASSERT_TRUE(load(QStringLiteral("appBuilder: Component { Item { objectName: \"wrapper\" } }")));
    // The second load has replaced the first root, so the lookup finds the new wrapper. It is
    // stretched to the root's size although it sets none itself.
    ASSERT_TRUE(item("wrapper"));
    EXPECT_EQ(item("wrapper")->size(), QSizeF(400, 300));
    EXPECT_EQ(navigator()->parentItem(), nullptr);
}

TEST_F(RootScene, TitleGoesToTheWindowTheRootIsShownIn)
{
    window.setTitle(QStringLiteral("before"));
    // Loaded without a window, so that entering one is a step of its own.
    ASSERT_TRUE(load(QString(), false));
    root->setParentItem(window.contentItem());
    EXPECT_EQ(window.title(), QLatin1String("before")) << "an empty title leaves the window alone";

    ASSERT_TRUE(load(QStringLiteral("title: \"Varnel IDE\""), false));
    // The title is set but the root is in no window yet, so there is nothing to write it to.
    // Joining the window applies it, and a later change of the property follows at once.
    EXPECT_EQ(window.title(), QLatin1String("before"));
    root->setParentItem(window.contentItem());
    EXPECT_EQ(window.title(), QLatin1String("Varnel IDE"));
    root->setProperty("title", QStringLiteral("다른 창"));
    EXPECT_EQ(window.title(), QStringLiteral("다른 창"));
}

// The text is a plain binding on the attached reader. It has to update by itself when the locale
// changes, since the tests never reload the page.
constexpr auto kTexts = R"(
    supportedLocales: ["en_US", "ko_KR"]
    home: Component { Text { objectName: "page.text"; text: VexaLocalizations.selectEmpty } }
)";

TEST_F(RootScene, PagesReadTheKitTextsOfTheRootsLocale)
{
    ASSERT_TRUE(load(QString::fromLatin1(kTexts)));
    auto* localizations = qobject_cast<LocalizationsScope*>(item("varnel.vexa_kit.app.localizations"));
    ASSERT_TRUE(localizations);
    QQuickItem* text = item("page.text");
    ASSERT_TRUE(text);

    localizations->setSystemLocale(QLocale(QStringLiteral("ko_KR")));
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("검색 결과가 없어요"));
    EXPECT_EQ(root->property("locale").value<QLocale>().name(), QLatin1String("ko_KR"));

    // Dutch is not in the list, so the choice falls to en_US, the first entry.
    localizations->setSystemLocale(QLocale(QStringLiteral("nl_NL")));
    EXPECT_EQ(text->property("text").toString(), QLatin1String("No results")) << "the first supported locale";
}

TEST_F(RootScene, TheCallersDelegatesComeBeforeTheKits)
{
    ASSERT_TRUE(load(QString::fromLatin1(kTexts)));
    auto* localizations = qobject_cast<LocalizationsScope*>(item("varnel.vexa_kit.app.localizations"));
    ASSERT_TRUE(localizations);
    // This delegate lives on the stack and dies before the fixture's root does. The list does not
    // own it, so it is taken out again at the end to keep the root from holding a dangling
    // pointer.
    VexaLocalizationsDelegate callers;
    QQmlListReference(root.get(), "localizationsDelegates").append(&callers);
    const QList<LocalizationsDelegate*> delegates = localizations->delegates();
    ASSERT_EQ(delegates.size(), 2);
    EXPECT_EQ(delegates.first(), &callers);
    // Both delegates are of the same type, so they are told apart by address. The caller's stands
    // first, and the kit's own remains behind it.
    EXPECT_NE(delegates.last(), &callers);
    EXPECT_TRUE(qobject_cast<VexaLocalizationsDelegate*>(delegates.last()));
    QQmlListReference(root.get(), "localizationsDelegates").clear();
}

TEST(VexaLocalizationsAttached, OutsideAnyRootTheTextsAreEnglish)
{
    // An engine of its own with a bare Text and no VexaApp, so no localizations scope surrounds
    // the reader. A property and a function with an argument are both checked; 40 comes out as
    // "Divider at 40%".
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport varnel.vexa_kit\nText { text: VexaLocalizations.selectEmpty + \"|\" "
                      "+ VexaLocalizations.resizableDividerPositionLabel(40) }",
                      QUrl());
    std::unique_ptr<QObject> text(component.create());
    ASSERT_TRUE(text) << component.errorString().toStdString();
    EXPECT_EQ(text->property("text").toString(), QLatin1String("No results|Divider at 40%"));
}

TEST_F(RootScene, HeroControllerIsPublishedToPagesAndGoesWithTheRoot)
{
    ASSERT_TRUE(load(QString::fromLatin1(kRoutes)));
    // Held in a QPointer so the last line can show that destroying the root destroys the
    // controller too.
    QPointer<HeroController> controller = root->property("heroController").value<HeroController*>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(HeroControllerScope::maybeOf(item("page.home")), controller.data());
    // An item without parents has no scope to climb to, so the lookup answers null instead of some
    // shared controller.
    QQuickItem orphan;
    EXPECT_EQ(HeroControllerScope::maybeOf(&orphan), nullptr);
    root.reset();
    EXPECT_TRUE(controller.isNull());
}

// Stands in for the refraction program and counts the requests, so warm-ups can be checked without
// drawing.
class CountingProgram : public SurfaceRefractionProgram {
public:
    void warmUp() override { ++warmUps; }
    int warmUps = 0;
};

TEST_F(RootScene, RefractingStyleWarmsUpAtStartAndOnlyOnANewTheme)
{
    // Checks the ground the test stands on: if this style had no refraction, the counts below
    // would say nothing about warming up.
    ASSERT_TRUE(vexa_core::CoreSurfaceRecipe::of(vexa_core::CoreSurfaceStyleId::liquidGlass).refraction.has_value());
    CountingProgram program;
    (new VexaKitServices(&engine))->setRefractionProgram(&program);
    // The program is registered on the engine before this load, because the first warm-up happens
    // while the root starts; registered later, it would miss that one. The services object has the
    // engine as its parent and is deleted with it.
    ASSERT_TRUE(load(QStringLiteral("surfaceStyle: %1").arg(int(vexa_core::CoreSurfaceStyleId::liquidGlass))));
    EXPECT_EQ(program.warmUps, 1);

    auto* light = root->property("theme").value<ThemeObject*>();
    ASSERT_TRUE(light);
    // A different object with the same data. The count must stay at 1, so themes are compared by
    // content and not by pointer.
    ThemeObject equalLight(light->themeData());
    ThemeObject dark(ThemeData::fromCore(vexa_core::CoreThemePresets::dark()));
    root->setProperty("theme", QVariant::fromValue(&equalLight));
    EXPECT_EQ(program.warmUps, 1) << "an equal theme is no change";
    // Changing the dark theme counts even though the light one stays set: the count goes to 2.
    // Setting the same dark object as the main theme is a change from light, which makes 3.
    root->setProperty("darkTheme", QVariant::fromValue(&dark));
    EXPECT_EQ(program.warmUps, 2);
    root->setProperty("theme", QVariant::fromValue(&dark));
    EXPECT_EQ(program.warmUps, 3);
    root->setProperty("surfaceStyle", 0);
    EXPECT_EQ(program.warmUps, 3) << "only a theme change warms up again";
    // The root goes before the themes and the program on the stack, which it may still point to.
    root.reset();
}

TEST_F(RootScene, TheDefaultStyleNeverWarmsUp)
{
    CountingProgram program;
    (new VexaKitServices(&engine))->setRefractionProgram(&program);
    ASSERT_TRUE(load(QString()));
    ThemeObject dark(ThemeData::fromCore(vexa_core::CoreThemePresets::dark()));
    // A real theme change, which under the refracting style would raise the count; here it stays
    // at 0.
    root->setProperty("theme", QVariant::fromValue(&dark));
    EXPECT_EQ(program.warmUps, 0);
    root.reset();
}

TEST_F(RootScene, TheRootsWindowSettingsReachTheLayersScopes)
{
    ASSERT_TRUE(load(QStringLiteral("surfaceStyle: SurfaceStyleScope.Neumorphism\n"
                                     "density: DensityScope.Compact\n"
                                     "initialRecentColors: [\"#ff0000\"]\n"
                                     "maxRecentColors: 3\n"
                                     "home: Component { Item { objectName: \"varnel.test.page\" } }\n")));
    // The settings are read from a page deep inside the root, through the same scope lookups a
    // control would use, so they must have come down through the layer.
    QQuickItem* page = item("varnel.test.page");
    ASSERT_TRUE(page);
    EXPECT_EQ(SurfaceStyleScope::maybeOf(page), vexa_core::CoreSurfaceStyleId::neumorphism);
    EXPECT_EQ(DensityScope::maybeOf(page), vexa_core::CoreDensity::compact);
    RecentColorsStorage* recent = RecentColorsScope::maybeOf(page);
    ASSERT_TRUE(recent);
    // The limit and the starting colours are separate: room for 3, with 1 filled. The colour
    // string has no alpha, so it arrives fully opaque, as 0xFFFF0000.
    EXPECT_EQ(recent->capacity(), 3);
    ASSERT_EQ(recent->recentColors().size(), 1);
    EXPECT_EQ(recent->recentColors().first(), vexa_core::CoreColor(0xFFFF0000));
}

} // namespace
} // namespace varnel::vexa_kit
