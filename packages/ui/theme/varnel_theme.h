#pragma once
// The application's one theme: the design system's dark scheme under the application's own palette,
// every text role in the application's interface face, built once through the kit's `fromCore`.
// QML reads `VarnelTheme.dark` (one ThemeObject per engine); C++ reads `VarnelTheme::dark()`.

#include "vexa_core/theme/core_theme_data.h"
#include "vexa_kit/theme/theme_data.h"
#include "vexa_kit/theme/theme_object.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::ui {

class VarnelTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* dark READ darkObject CONSTANT)

public:
    explicit VarnelTheme(QObject* parent = nullptr);

    vexa_kit::ThemeObject* darkObject() const { return dark_; }

    // The toolkit-free description the theme is made from.
    static const vexa_core::CoreThemeData& darkDescription();
    // Made on first use; the same value afterwards.
    static const vexa_kit::ThemeData& dark();

private:
    vexa_kit::ThemeObject* dark_;
};

} // namespace varnel::ui
