/*
 * Decides from the two addresses alone and keeps no state: same origin first, then web scheme,
 * then nothing.
 */
#include "run_app/preview/preview_navigation_policy.h"

namespace varnel::run_app {

namespace {

// A missing port counts as the scheme's default, so an https address without one matches port 443;
// other schemes yield -1.
int effectivePort(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.port(scheme == QStringLiteral("https") ? 443 : scheme == QStringLiteral("http") ? 80 : -1);
}

} // namespace

PreviewNavigation decidePreviewNavigation(const QUrl& page, const QUrl& target)
{
    const bool sameOrigin = page.isValid() && target.isValid() && page.scheme() == target.scheme()
        && page.host().compare(target.host(), Qt::CaseInsensitive) == 0 && effectivePort(page) == effectivePort(target);
    if (sameOrigin)
        return PreviewNavigation::allow;
    if (target.scheme() == QStringLiteral("http") || target.scheme() == QStringLiteral("https"))
        return PreviewNavigation::openExternally;
    return PreviewNavigation::ignore;
}

} // namespace varnel::run_app
