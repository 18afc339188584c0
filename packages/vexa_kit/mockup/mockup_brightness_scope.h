#pragma once
// The theme of a mockup's screen: the ambient one, or the ambient one forced to a brightness (the
// device's body keeps the ambient theme while only its screen turns). Light is the kit's
// `BrightnessScope`; dark is its mirror, the dark preset's colours unless the theme is dark already.

#include "vexa_kit/theme/brightness_scope.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class MockupBrightnessScope : public BrightnessScope {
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
    ThemeData derive(const ThemeData& current) override;
    void published() override;

private:
    Brightness brightness_ = Ambient;
};

} // namespace varnel::vexa_kit
