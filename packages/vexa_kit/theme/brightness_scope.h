#pragma once
// Re-themes a subtree in light brightness whatever the window's mode (device mock-ups, previews):
// the window's published light theme when there is one, else the light preset's colours. Follows
// both the theme above it and the published themes.

#include "vexa_kit/theme/ancestor_watch.h"
#include "vexa_kit/theme/theme_scope.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class Theme;

class BrightnessScope : public ThemeScope {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BrightnessScope(QQuickItem* parent = nullptr);
    ~BrightnessScope() override;

    // The theme this scope makes of `current` given the published light theme (if any).
    static ThemeData relight(const ThemeData& current, const std::optional<ThemeData>& published);

protected:
    void componentComplete() override;

private:
    void rebuild();
    void watchPublished();

    Theme* reader_ = nullptr;
    AncestorWatch* publishedWatch_ = nullptr;
    QMetaObject::Connection publishedConnection_;
};

} // namespace varnel::vexa_kit
