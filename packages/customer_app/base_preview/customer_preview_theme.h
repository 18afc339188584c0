#pragma once
// The sample shop app's theme: the design system's light theme with the sample's own surface, text
// and status colours and Pretendard on every role, so the kit views inside the sample look the
// same whatever theme the desktop app shows. Made on first use and kept for the life of the
// program.

#include "vexa_kit/theme/theme_data.h"
#include "vexa_kit/theme/theme_scope.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::customer_app {

class CustomerPreviewTheme {
public:
    static const vexa_kit::ThemeData& light();
    static vexa_core::CoreThemeData themeFor();
};

// Publishes the sample theme to the sample app below it.
class CustomerPreviewThemeScope : public vexa_kit::ThemeScope {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CustomerPreviewThemeScope(QQuickItem* parent = nullptr);
};

} // namespace varnel::customer_app
