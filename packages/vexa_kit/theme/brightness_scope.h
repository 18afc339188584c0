#pragma once
// Re-themes a subtree in light brightness whatever the window's mode (device mock-ups, previews):
// the window's published light theme when there is one, else the light preset's colours. Follows
// both the theme above it and the published themes. Text and icons below default to the new
// scheme's on-surface colour, so they stay readable on the light surfaces.

#include "vexa_kit/theme/ambient_style.h"
#include "vexa_kit/theme/app_brightness_themes.h"
#include "vexa_kit/theme/derived_theme_scope.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class BrightnessScope : public DerivedThemeScope {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BrightnessScope(QQuickItem* parent = nullptr);

    // The theme this scope makes of `current` given the published light theme (if any).
    static ThemeData relight(const ThemeData& current, const std::optional<ThemeData>& published);

protected:
    void setUp() override;
    ThemeData derive(const ThemeData& current) override;
    void published() override;

private:
    AmbientStylePublication colours_{this};
    QPointer<ScopeLink<PublishedLightValue>> publishedLight_;
};

} // namespace varnel::vexa_kit
