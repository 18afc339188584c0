#pragma once
// The host program's main window: its fixed size, minimum, colour and placement on the screen.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QQuickWindow;
class QWindow;

namespace varnel::app {
class AppLinkChannel;
}

namespace varnel::host {

inline constexpr int kWindowWidth = 1440;
inline constexpr int kWindowHeight = 900;
inline constexpr int kMinimumWidth = 1024;
inline constexpr int kMinimumHeight = 640;

// Centres the 1440 × 900 frame on the screen's available area, never starting left of or above it.
QRect mainWindowFrame(const QRect& available);
// The process arguments handed to the application: everything after the executable's path.
QStringList appArguments(const QStringList& processArguments);
// Gives the window its title, colour, minimum size and place.
void styleMainWindow(QQuickWindow& window);
// Shows the window in front, out of its minimised state, and asks the desktop to activate it. On
// Wayland this may only mark the window urgent: a running window gets no activation token there.
void bringForward(QWindow& window);
// Every link a second start hands over also brings `window` forward, as long as it exists.
void bringForwardOnLinks(app::AppLinkChannel& links, QWindow& window);

} // namespace varnel::host
