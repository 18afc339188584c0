// Every layer a test builds reads the desktop through the session bus; point that at nothing before
// the application starts, so a developer's own dark mode or high contrast never changes a screenshot
// or a published theme. The desktop reads themselves are tested against a private bus of their own.

#include <QtGlobal>

namespace {

const bool sessionBusHidden = [] {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/varnel-test-bus");
    return true;
}();

} // namespace
