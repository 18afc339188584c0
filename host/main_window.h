#pragma once
// The host program's main window: its fixed size, minimum, colour and placement on the screen.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QQuickWindow;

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

} // namespace varnel::host
