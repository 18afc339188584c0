/*
 * Free helpers that place and style the program's main window, cut the executable path off its
 * arguments, and bring the window forward when a link arrives.
 */
#include "host/main_window.h"

#include "varnel/entry/app_link_channel.h"

#include <QColor>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <algorithm>

namespace varnel::host {

QRect mainWindowFrame(const QRect& available)
{
    const QPointF centre = QRectF(available).center();
    // A 1920 × 1080 area at the origin gives 960 - 720 = 240 and 540 - 450 = 90. On 1366 × 768
    // both differences are negative, so the frame starts at 0, 0 and keeps its full size.
    const int x = std::max(available.left(), int(centre.x() - kWindowWidth / 2.0));
    const int y = std::max(available.top(), int(centre.y() - kWindowHeight / 2.0));
    return QRect(x, y, kWindowWidth, kWindowHeight);
}

QStringList appArguments(const QStringList& processArguments)
{
    return processArguments.mid(1);
}

void styleMainWindow(QQuickWindow& window)
{
    window.setTitle(QStringLiteral("Varnel IDE"));
    window.setColor(QColor::fromRgbF(0.11f, 0.11f, 0.133f, 1.0f));
    window.setMinimumSize(QSize(kMinimumWidth, kMinimumHeight));
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : window.geometry();
    window.setGeometry(mainWindowFrame(available));
}

void bringForward(QWindow& window)
{
    // Clears only the minimised flag, so a maximised window stays maximised.
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.requestActivate();
}

void bringForwardOnLinks(app::AppLinkChannel& links, QWindow& window)
{
    // The window is the context object: Qt drops the connection when it is destroyed, so the
    // captured reference is not used afterwards.
    QObject::connect(&links, &app::AppLinkChannel::linkArrived, &window, [&window] { bringForward(window); });
}

} // namespace varnel::host
