#pragma once
// The theme of a mockup's screen: the ambient one, or the ambient one forced to a brightness (the
// device's body keeps the ambient theme while only its screen turns). Light is the kit's
// `BrightnessScope::relight`; dark is its mirror, the dark preset's colours unless the theme is dark
// already. A forced theme also sets the text and icon colour below it to its on-surface colour;
// back to ambient, both are inherited again.

#include "vexa_kit/theme/ambient_style.h"
#include "vexa_kit/theme/app_brightness_themes.h"
#include "vexa_kit/theme/derived_theme_scope.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class MockupBrightnessScope : public DerivedThemeScope {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Brightness brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)

public:
    enum Brightness { Ambient, Light, Dark };
    Q_ENUM(Brightness)

    explicit MockupBrightnessScope(QQuickItem* parent = nullptr);

    Brightness brightness() const { return brightness_; }
    void setBrightness(Brightness brightness);

signals:
    void brightnessChanged();

protected:
    void setUp() override;
    ThemeData derive(const ThemeData& current) override;
    void published() override;

private:
    Brightness brightness_ = Ambient;
    AmbientStylePublication colours_{this};
    QPointer<ScopeLink<PublishedLightValue>> publishedLight_;
};

} // namespace varnel::vexa_kit
