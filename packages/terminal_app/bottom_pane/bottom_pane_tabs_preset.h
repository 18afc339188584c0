#pragma once
// Hands the bottom pane's tab style to the kit's strip (`target`, the strip's `tabsStyle`) for the
// text scale where the pane sits, and again whenever that scale changes.

#include "vexa_kit/tabs/tabs_look.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::terminal_app {

class BottomPaneTabsPreset : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::TabsStyle* target READ target WRITE setTarget NOTIFY inputsChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY inputsChanged)

public:
    using QObject::QObject;

    vexa_kit::TabsStyle* target() const { return target_; }
    void setTarget(vexa_kit::TabsStyle* target);
    double textScale() const { return textScale_; }
    void setTextScale(double scale);

signals:
    void inputsChanged();

private:
    void apply();

    QPointer<vexa_kit::TabsStyle> target_;
    double textScale_ = 1;
};

} // namespace varnel::terminal_app
