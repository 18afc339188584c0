#pragma once
// One page's two transition values in its navigator, as the navigator's transitions drive them:
// `primary` follows the page's own entrance (0 → 1 while it is pushed) and exit (1 → 0 while it is
// popped), `secondary` a page pushed above it (0 → 1) and popped off it again (1 → 0). Both run
// linearly over the transition's duration; the fade-rise curve is applied on top, by the page's
// transition only. A page that never moved reads 1 and 0.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class RouteAnimations : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double primary READ primary WRITE setPrimary NOTIFY primaryChanged)
    Q_PROPERTY(double secondary READ secondary WRITE setSecondary NOTIFY secondaryChanged)

public:
    using QObject::QObject;

    double primary() const { return primary_; }
    void setPrimary(double value);
    double secondary() const { return secondary_; }
    void setSecondary(double value);

signals:
    void primaryChanged();
    void secondaryChanged();

private:
    double primary_ = 1;
    double secondary_ = 0;
};

} // namespace varnel::vexa_kit
