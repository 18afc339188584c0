#pragma once
// Publishes the window's theme for each brightness, so a subtree can be drawn light (device
// mock-ups, previews) whatever the window's mode. Notifies only when either theme differs by value.

#include "vexa_kit/theme/scope_link.h"
#include "vexa_kit/theme/theme.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

// The published light theme, as BrightnessScope follows it.
struct PublishedLightValue : ThemeValue {};

class AppBrightnessThemes : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* light READ light WRITE setLight NOTIFY themesChanged)
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* dark READ dark WRITE setDark NOTIFY themesChanged)

public:
    using QQuickItem::QQuickItem;

    ThemeObject* light() const { return light_; }
    void setLight(ThemeObject* theme);
    ThemeObject* dark() const { return dark_; }
    void setDark(ThemeObject* theme);

    // The published light theme of the nearest scope above `item`, absent outside any root.
    static std::optional<ThemeData> maybeOf(QQuickItem* item);

signals:
    void themesChanged();

private:
    void replace(QPointer<ThemeObject>& slot, ThemeObject* theme);

    QPointer<ThemeObject> light_;
    QPointer<ThemeObject> dark_;
    ScopePublication<PublishedLightValue> publishedLight_{this};
};

} // namespace varnel::vexa_kit
