#include "vexa_kit/platform/desktop_platform_reads.h"

#include <QGuiApplication>
#include <QScreen>

namespace varnel::vexa_kit {

DesktopPlatformReads::DesktopPlatformReads(QObject* parent) : PlatformReads(parent)
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::physicalDotsPerInchChanged, this, &PlatformReads::changed);
}

double DesktopPlatformReads::devicePixelRatio() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace varnel::vexa_kit
