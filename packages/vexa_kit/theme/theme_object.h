#pragma once
// A ThemeData handed to QML. Views bind to these colours and factors; C++ resolvers take
// `themeData()`. One object stands for one theme value: a new theme is a new object, and scopes
// compare the values, never the pointers, before they notify.

#include "vexa_kit/theme/theme_data.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ThemeObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Themes come from ThemePresets or from C++.")
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest CONSTANT)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow CONSTANT)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor placeholder READ placeholder CONSTANT)
    Q_PROPERTY(QColor link READ link CONSTANT)
    Q_PROPERTY(QColor primary READ primary CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor tertiary READ tertiary CONSTANT)
    Q_PROPERTY(QColor error READ error CONSTANT)
    Q_PROPERTY(QColor onError READ onError CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant CONSTANT)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface CONSTANT)
    Q_PROPERTY(QColor inverseOnSurface READ inverseOnSurface CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(bool dark READ dark CONSTANT)
    Q_PROPERTY(double scaling READ scaling CONSTANT)
    Q_PROPERTY(double radiusScaling READ radiusScaling CONSTANT)
    Q_PROPERTY(double bodyFontSize READ bodyFontSize CONSTANT)
    // The body-medium role as the window's default text style takes it.
    Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
    Q_PROPERTY(double bodyLineHeight READ bodyLineHeight CONSTANT)
    Q_PROPERTY(double mediumIconSize READ mediumIconSize CONSTANT)

public:
    explicit ThemeObject(ThemeData data, QObject* parent = nullptr);

    const ThemeData& themeData() const { return data_; }
    // The same object, both absent, or two objects holding equal themes: nothing for a reader to redo.
    static bool sameValue(const ThemeObject* a, const ThemeObject* b)
    {
        return a == b || (a && b && a->data_ == b->data_);
    }

    QColor surface() const;
    QColor onSurface() const;
    QColor surfaceContainerLowest() const;
    QColor surfaceContainerLow() const;
    QColor surfaceContainerHigh() const;
    QColor onSurfaceVariant() const;
    QColor placeholder() const;
    QColor link() const;
    QColor primary() const;
    QColor onPrimary() const;
    QColor secondary() const;
    QColor onSecondary() const;
    QColor tertiary() const;
    QColor error() const;
    QColor onError() const;
    QColor outline() const;
    QColor outlineVariant() const;
    QColor inverseSurface() const;
    QColor inverseOnSurface() const;
    QColor shadow() const;
    bool dark() const { return data_.brightness() == ToolkitBrightness::dark; }
    double scaling() const { return data_.scaling(); }
    double radiusScaling() const { return data_.radiusScaling(); }
    double bodyFontSize() const;
    QFont bodyFont() const;
    // A multiple of the font size; 1 when the role sets none.
    double bodyLineHeight() const;
    double mediumIconSize() const;

private:
    ThemeData data_;
};

} // namespace varnel::vexa_kit
