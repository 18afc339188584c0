/*
 * Builds a callable that checks an address, passes it to `xdg-open` as a single argument and waits
 * for the exit status. A refused address and a failed launch both come back as false.
 */
#include "settings_app/about/external_url_opener.h"

namespace varnel::settings_app {

UrlOpener externalUrlOpener(std::shared_ptr<core::ProcessLauncher> launcher)
{
    return [launcher](QUrl url) -> QCoro::Task<bool> {
        const QString scheme = url.scheme().toLower();
        if (!launcher || !url.isValid() || url.host().isEmpty() || (scheme != u"https" && scheme != u"http"))
            co_return false;
        core::ProcessLaunchRequest request;
        request.executable = QStringLiteral("xdg-open");
        // In the encoded form a space in the path goes out as %20.
        request.arguments = {url.toString(QUrl::FullyEncoded)};
        try {
            // The capture is read before the first suspension only: the caller may drop the opener.
            QCoro::Task<core::RawProcessRunResult> run = launcher->runRaw(std::move(request));
            const core::RawProcessRunResult result = co_await run;
            co_return result.exitCode == 0;
        } catch (...) {
            co_return false;
        }
    };
}

} // namespace varnel::settings_app
