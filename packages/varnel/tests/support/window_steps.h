#pragma once
// A person's steps in a real window for the end-to-end walks: what is shown, an item by its text or
// its text input, a click and typed text, each delivered through the window as the display server
// delivers it.

#include "base/testing/run_task.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

// The preview's web view holds items of the web engine, whose library is built without run-time type
// information: the undefined-behaviour sanitizer cannot tell their type and reports every call made
// on them as one through a wrong type. The walks over a window's items below only read what Qt's own
// object and item give, so they go without that check; the program's own code keeps it.
#define VARNEL_WALKS_FOREIGN_ITEMS __attribute__((no_sanitize("vptr")))

namespace varnel::app::testing {

// Why a walk of the whole program cannot run in this process, or empty: the walks run only on the
// X display and throw-away keyring of scripts/with-throwaway-desktop.sh (CTest's e2e entries),
// never against a person's keyring.
inline QString whyNoWalkHere()
{
    if (QGuiApplication::platformName() != u"xcb")
        return QStringLiteral("needs an X display (QT_QPA_PLATFORM=xcb), as CTest's e2e entry gives it");
    if (qEnvironmentVariableIsEmpty("VARNEL_THROWAWAY_DESKTOP"))
        return QStringLiteral("runs only under scripts/with-throwaway-desktop.sh, never against a person's keyring");
    return {};
}

// Whether the item and every item above it are shown.
VARNEL_WALKS_FOREIGN_ITEMS inline bool shown(QQuickItem* item)
{
    for (QQuickItem* up = item; up; up = up->parentItem())
        if (!up->isVisible() || up->opacity() <= 0)
            return false;
    return item != nullptr;
}

// The shown item of `root`'s tree whose text is exactly `text` (views keep hidden copies of a label
// to size themselves by).
VARNEL_WALKS_FOREIGN_ITEMS inline QQuickItem* itemWithText(QQuickItem* root, const QString& text)
{
    if (!root)
        return nullptr;
    if (root->property("text").toString() == text && shown(root))
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = itemWithText(child, text))
            return found;
    return nullptr;
}

// A shown item whose key is `key` and which takes presses now; views keep hidden copies of some
// controls to measure them by, so every item of that key is looked at.
VARNEL_WALKS_FOREIGN_ITEMS inline QQuickItem* pressableIn(QQuickItem* root, const QString& key)
{
    if (!root)
        return nullptr;
    if (root->objectName() == key && shown(root) && root->isEnabled())
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = pressableIn(child, key))
            return found;
    return nullptr;
}

// How many shown items below `root` read exactly `text`.
VARNEL_WALKS_FOREIGN_ITEMS inline int shownTexts(QQuickItem* root, const QString& text)
{
    if (!root)
        return 0;
    int count = root->property("text").toString() == text && shown(root) ? 1 : 0;
    for (QQuickItem* child : root->childItems())
        count += shownTexts(child, text);
    return count;
}

// Every shown text below `root`, for a failure to say what the screen held.
VARNEL_WALKS_FOREIGN_ITEMS inline QStringList shownTextsIn(QQuickItem* root)
{
    QStringList texts;
    if (!root || !shown(root))
        return texts;
    const QString text = root->property("text").toString();
    if (!text.isEmpty())
        texts << text;
    for (QQuickItem* child : root->childItems())
        texts << shownTextsIn(child);
    return texts;
}

// The first text input below the item: where a field takes its keys.
VARNEL_WALKS_FOREIGN_ITEMS inline QQuickItem* textInputIn(QQuickItem* item)
{
    if (!item)
        return nullptr;
    const QByteArray type = item->metaObject()->className();
    if (type.startsWith("QQuickTextInput") || type.startsWith("QQuickTextEdit"))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = textInputIn(child))
            return found;
    return nullptr;
}

// Lets the window draw `frames` more frames: screens fade in and pages slide over their first ones,
// and a page takes no presses while it moves. False when the frames did not come within `limit`.
inline bool drawFrames(QQuickWindow& window, int frames = 40, std::chrono::milliseconds limit = varnel::testing::kHangLimit)
{
    // Shared with the slot: under the threaded render loop a frame's signal is queued, and one queued
    // before the disconnect below is still delivered after this function has returned.
    const auto drawn = std::make_shared<int>(0);
    const QMetaObject::Connection counting =
        QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [drawn, &window] { ++*drawn; window.update(); });
    window.update();
    const bool settled = varnel::testing::pumpUntil([&drawn, frames] { return *drawn >= frames; }, limit);
    QObject::disconnect(counting);
    return settled;
}

// Waits for the window's next frame. Items are laid out in the polish before a frame, so until then
// rows made a moment ago may all still sit at their first place, one over the other; a person only
// ever clicks on what a frame has shown. A window that is not on the screen draws none.
inline void awaitDrawnFrame(QQuickWindow& window)
{
    if (window.isExposed())
        drawFrames(window, 1, std::chrono::seconds(2));
}

// A left click at the middle of the item, where the window has last shown it.
inline void click(QQuickWindow& window, QQuickItem* item)
{
    const QPointer<QQuickItem> target(item);
    awaitDrawnFrame(window);
    if (!target)
        return;
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = window.mapToGlobal(at);
    // The pointer comes over the item first, as a hand on a mouse moves it there; the display's own
    // pointer goes there too, since the window delivers hover again where that one is.
    QCursor::setPos(global.toPoint());
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

// The text typed a character at a time into whatever has the keyboard.
inline void typeText(QQuickWindow& window, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&window, &release);
    }
}

} // namespace varnel::app::testing
