#pragma once
// What the preview showed when annotations left it: the app, the device with its logical size, and
// the preview theme's brightness when the page took that theme.
//
// Immutable value.

#include <QString>
#include <iosfwd>

namespace varnel::run_app {

struct PreviewScreenInfo {
    QString appName;
    QString device;
    double width = 0;
    double height = 0;
    // "다크", "라이트", or "" while no preview theme reached the page.
    QString theme;

    bool operator==(const PreviewScreenInfo&) const = default;
    // "PreviewScreenInfo(appName: …, device: …, width: …, height: …, theme: …)"
    QString toString() const;
};

size_t qHash(const PreviewScreenInfo& info, size_t seed = 0);
void PrintTo(const PreviewScreenInfo& info, std::ostream* out);

} // namespace varnel::run_app
