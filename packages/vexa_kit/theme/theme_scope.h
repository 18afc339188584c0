#pragma once
// Publishes a kit theme to every item below it; views read it with the attached `Theme.data`
// (C++: `Theme::of(item)`). Notifies only when the new theme differs by value, so handing down an
// equal theme re-evaluates no binding below.

#include "vexa_kit/theme/theme.h"
#include "vexa_kit/theme/theme_object.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class ThemeScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ThemeObject* theme READ theme WRITE setTheme NOTIFY themeChanged)

public:
    explicit ThemeScope(QQuickItem* parent = nullptr);

    ThemeObject* theme() const { return published_.value(); }
    void setTheme(ThemeObject* theme);
    // Publishes a value made in C++ (the scope owns the object it makes).
    void publish(const ThemeData& data);

signals:
    void themeChanged();

private:
    ScopePublication<ThemeValue> published_{this};
};

} // namespace varnel::vexa_kit
