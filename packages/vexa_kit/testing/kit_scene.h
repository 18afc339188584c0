#pragma once
// A kit view's offscreen test scene: a QML snippet inside a VexaApp with the light and dark presets,
// shown in an offscreen window, with a test clock and hand-stepped frames on its engine's services
// (and the theme cross-fade). Items are found by their objectName key; screenshots land in
// screenshots/<name>-light.png and -dark.png.
//
//   KitScene scene(R"(Gap { objectName: "gap" })", {"QtQuick.Layouts"});
//   ASSERT_TRUE(scene.ok()) << scene.errors();
//   scene.item("gap")->implicitWidth();

#include "base/testing/fake_time.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/testing/manual_animation_driver.h"
#include "vexa_kit/testing/manual_frame_source.h"

#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <memory>
#include <string>

namespace varnel::vexa_kit {

class KitScene {
public:
    // `snippet` is the content of the application's home page; `imports` are extra modules. `theme`, a
    // QML expression, replaces both presets (an application with one theme of its own).
    explicit KitScene(const QString& snippet, const QStringList& imports = {}, QSize size = {640, 360},
                      const QString& theme = {});
    ~KitScene();

    bool ok() const { return root_ != nullptr; }
    std::string errors() const { return errors_.toStdString(); }
    // The QML warnings printed since the scene was made (or since the last call).
    QStringList takeWarnings() { return std::exchange(warnings_, {}); }

    // The item whose objectName is `key`, anywhere in the window; null when there is none.
    QQuickItem* item(const QString& key) const;
    template <class T>
    T* find(const QString& key) const
    {
        return qobject_cast<T*>(item(key));
    }

    // Switches the application to its dark (or light) theme and finishes the cross-fade.
    void setDark(bool dark);
    // Lays out and renders the window as it is now.
    QImage grab();
    // Saves the window in the light and then the dark theme, and leaves it light.
    void saveScreenshots(const QString& name);
    // The same, letting Qt's animations run 200 ms into each theme first (views whose boxes animate
    // into a theme's colours), with the driver the test installed before the scene.
    void saveScreenshots(const QString& name, ManualAnimationDriver& animations);

    varnel::testing::FakeTime& time() { return time_; }
    ManualFrameSource& frames() { return frames_; }
    FrameScheduler& scheduler() { return scheduler_; }
    QQmlEngine& engine() { return engine_; }
    QQuickWindow& window() { return window_; }
    // Advances the clock by `by` and steps one frame.
    void step(std::chrono::milliseconds by);
    // A key pressed and released in the window, to its focused item.
    void key(int code, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Each character as one key.
    void type(const QString& text);

private:
    // Declared before the scene so that they outlive it.
    varnel::testing::FakeTime time_;
    ManualFrameSource frames_;
    ManualFrameSource themeFrames_;
    FrameScheduler scheduler_{&frames_};
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
    QString errors_;
    QStringList warnings_;
};

} // namespace varnel::vexa_kit
