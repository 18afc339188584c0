// Compiled on its own: the host names are settings of the build.
#include "core/domain/sandbox_defaults.h"
#include "store_screenshots_app/run/store_screenshots_prompt.h"

namespace varnel::store_screenshots_app {

namespace {

// The list is one comma-separated string; empty pieces are dropped and each name is trimmed, so
// "a, b,,c" gives a, b and c.
QList<QString> hostsOf(const char* list)
{
    QList<QString> hosts;
    for (const QString& host : QString::fromUtf8(list).split(QLatin1Char(','), Qt::SkipEmptyParts))
        hosts.append(host.trimmed());
    return hosts;
}

} // namespace

QList<QString> claudeHosts() { return hostsOf(VARNEL_STORE_SCREENSHOTS_CLAUDE_HOSTS); }

QList<QString> figmaHosts() { return hostsOf(VARNEL_STORE_SCREENSHOTS_FIGMA_HOSTS); }

core::HostAllowList storeScreenshotsAllowedHosts(const QList<QString>& extraHosts)
{
    return core::SandboxDefaults::composeAllowedHosts({}, claudeHosts() + figmaHosts() + extraHosts);
}

bool isFigmaHost(const QString& host)
{
    const QString domain = QString::fromUtf8(VARNEL_STORE_SCREENSHOTS_FIGMA_DOMAIN);
    const QString name = core::HostAllowList::normalizeHost(host);
    // The dot put before the domain makes the match stop at a label boundary: for the domain
    // "d.example", "x.d.example" passes and "xd.example" does not.
    return name == domain || name.endsWith(QLatin1Char('.') + domain);
}

} // namespace varnel::store_screenshots_app
