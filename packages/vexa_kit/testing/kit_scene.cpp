/*
 * Builds a QML source string around the test's snippet, creates it on an engine whose services
 * already run on the test's clock and frames, and shows the result in the scene's window. When
 * creation fails the constructor stops early with `root_` null and the error text kept, so callers
 * check `ok()` before they use the other methods. Time moves only through `step()` and
 * `setDark()`, which both advance the shared clock before they tick a frame source.
 */
#include "vexa_kit/testing/kit_scene.h"

#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/app/vexa_layer_controller.h"
#include "vexa_kit/theme/animated_theme_scope.h"

#include <QDir>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlError>

namespace varnel::vexa_kit {

namespace {

using namespace std::chrono_literals;

// Searches depth first along visual children, testing the item itself before its descendants, so
// with duplicate keys the first in child order wins.
QQuickItem* findKeyedItem(QQuickItem* under, const QString& key)
{
    if (!under)
        return nullptr;
    if (under->objectName() == key)
        return under;
    for (QQuickItem* child : under->childItems()) {
        if (QQuickItem* found = findKeyedItem(child, key))
            return found;
    }
    return nullptr;
}

} // namespace

KitScene::KitScene(const QString& snippet, const QStringList& imports, QSize size, const QString& theme)
{
    engine_.addImportPath(QStringLiteral("qrc:/"));
    // The engine owns the services as their QObject parent. Scheduler, clock and timers are
    // replaced before the component is created, so the snippet's views never start on others.
    auto* services = new VexaKitServices(&engine_);
    services->setFrameScheduler(&scheduler_);
    services->setClock(&time_);
    services->setTimerSource(&time_);
    QObject::connect(&engine_, &QQmlEngine::warnings, [this](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            warnings_ << warning.toString();
    });

    QString source = QStringLiteral("import QtQuick\nimport varnel.vexa_kit\n");
    for (const QString& module : imports)
        source += QStringLiteral("import %1\n").arg(module);
    // The two numbers fill %1 and %2 first. The last call puts the snippet, light theme and dark
    // theme into %3, %4 and %5 in one pass, so a "%4" inside the snippet stays as typed.
    source += QStringLiteral(R"(
VexaApp {
    width: %1
    height: %2
    theme: %4
    darkTheme: %5
    themeMode: VexaLayerController.Light
    home: Component {
        Rectangle {
            color: Theme.data ? Theme.data.surface : "transparent"
%3
        }
    }
}
)")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(snippet, theme.isEmpty() ? QStringLiteral("ThemePresets.light") : theme,
                           theme.isEmpty() ? QStringLiteral("ThemePresets.dark") : theme);

    QQmlComponent component(&engine_);
    component.setData(source.toUtf8(), QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("kit_scene.qml"))));
    // A root that is not a QQuickItem ends up null here, just like a failed creation.
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root_) {
        errors_ = component.errorString();
        return;
    }
    window_.resize(size);
    root_->setParentItem(window_.contentItem());
    // The cross-fade gets a frame source of its own, so `step()` ticks the scheduler's frames
    // without ticking the fade, although both read the same clock.
    if (auto* animated = root_->findChild<AnimatedThemeScope*>(QStringLiteral("varnel.vexa_kit.layer.animatedTheme"))) {
        animated->setClock(&time_);
        animated->setFrameSource(&themeFrames_);
    }
    window_.show();
}

KitScene::~KitScene() = default;

QQuickItem* KitScene::item(const QString& key) const
{
    if (!root_)
        return nullptr;
    if (QQuickItem* found = findKeyedItem(window_.contentItem(), key))
        return found;
    // Reaches items that are in the QObject tree but not among the window's visual children.
    return root_->findChild<QQuickItem*>(key);
}

void KitScene::setDark(bool dark)
{
    // Needs a scene that was created: `root_` is used unchecked.
    root_->setProperty("themeMode", int(dark ? VexaLayerController::Dark : VexaLayerController::Light));
    // The clock moves first, so the single frame that follows already sees a time one second
    // later.
    time_.advance(1s);
    themeFrames_.tick();
}

QImage KitScene::grab()
{
    window_.requestUpdate();
    return window_.grabWindow();
}

void KitScene::saveScreenshots(const QString& name)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    setDark(false);
    grab().save(QStringLiteral("screenshots/%1-light.png").arg(name));
    setDark(true);
    grab().save(QStringLiteral("screenshots/%1-dark.png").arg(name));
    setDark(false);
}

void KitScene::saveScreenshots(const QString& name, ManualAnimationDriver& animations)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    for (const bool dark : {false, true}) {
        setDark(dark);
        // Rendering once in the new theme comes before the 200 ms, so that animations set off by
        // the new colours are under way when the driver advances.
        grab();
        animations.advance(200);
        grab().save(QStringLiteral("screenshots/%1-%2.png").arg(name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
    setDark(false);
}

void KitScene::step(std::chrono::milliseconds by)
{
    time_.advance(by);
    frames_.tick();
}

void KitScene::key(int code, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QCoreApplication::sendEvent(&window_, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QCoreApplication::sendEvent(&window_, &release);
}

void KitScene::type(const QString& text)
{
    // The character travels only in the event's text, as the key code is unknown. A character
    // outside the basic plane is sent as two keys, one per UTF-16 unit.
    for (const QChar c : text)
        key(Qt::Key_unknown, QString(c));
}

} // namespace varnel::vexa_kit
