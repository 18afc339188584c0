#pragma once
// The filter's bridge for QML: hands the toggle-group style of the caller's filter style (set from
// C++) to its toggle group's style object (`target`), and maps its options.

#include "vexa_kit/toggle_group/filter_style.h"
#include "vexa_kit/toggle_group/toggle_group_look.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class FilterStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ToggleGroupStyle* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit FilterStyle(QObject* parent = nullptr) : QObject(parent) {}

    ToggleGroupStyle* target() const { return target_; }
    void setTarget(ToggleGroupStyle* target);
    void setStyle(const std::optional<vexa_core::CoreFilterStyle>& style);

    Q_INVOKABLE QVariantList toggleGroupItems(const QVariantList& options) const
    {
        return filterToggleGroupItems(options);
    }

signals:
    void targetChanged();

private:
    void handOver();

    QPointer<ToggleGroupStyle> target_;
    std::optional<vexa_core::CoreFilterStyle> style_;
};

} // namespace varnel::vexa_kit
