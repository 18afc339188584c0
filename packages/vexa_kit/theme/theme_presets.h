#pragma once
// The design system's light and dark presets as kit themes, for QML roots and test scenes.

#include "vexa_kit/theme/theme_object.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ThemePresets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* light READ light CONSTANT)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* dark READ dark CONSTANT)

public:
    explicit ThemePresets(QObject* parent = nullptr);
    ThemeObject* light() const { return light_; }
    ThemeObject* dark() const { return dark_; }

private:
    ThemeObject* light_;
    ThemeObject* dark_;
};

} // namespace varnel::vexa_kit
