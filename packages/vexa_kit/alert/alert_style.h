#pragma once
// The alert's resolved style for QML, in the theme where it is declared. It hands the surface
// record to the outlined container it is given (`container`) and the dismiss button's style to the
// kit button it is given (`dismissButton`); a caller's style record comes from C++.

#include "vexa_kit/alert/alert_resolver.h"
#include "vexa_kit/surface/outlined_container_look.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class AlertStyle : public ResolvedStyleOf<ResolvedAlert> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedAlert value READ value NOTIFY valueChanged)
    Q_PROPERTY(Variant variant READ variant WRITE setVariant NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* container READ container WRITE setContainer NOTIFY
                       inputsChanged)
    Q_PROPERTY(QQuickItem* dismissButton READ dismissButton WRITE setDismissButton NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Variant { Neutral, Info, Success, Warning, Destructive };
    Q_ENUM(Variant)

    explicit AlertStyle(QObject* parent = nullptr);

    Variant variant() const { return variant_; }
    void setVariant(Variant variant);
    OutlinedContainerStyle* container() const { return container_; }
    void setContainer(OutlinedContainerStyle* container);
    QQuickItem* dismissButton() const { return dismissButton_; }
    void setDismissButton(QQuickItem* button);
    void setStyle(const std::optional<vexa_core::CoreAlertStyle>& style) { update(style_, style); }
    // The style object of an Alert view; null for anything else.
    static AlertStyle* of(QQuickItem* alert);
    // Whether `view`'s signal `name` has a handler: the dismiss button is built only for `dismiss`.
    Q_INVOKABLE bool handles(QObject* view, const QString& name) const;

signals:
    void inputsChanged();

protected:
    ResolvedAlert resolve(const ThemeData& theme) const override;

private:
    void handOver();

    Variant variant_ = Neutral;
    QPointer<OutlinedContainerStyle> container_;
    QPointer<QQuickItem> dismissButton_;
    std::optional<vexa_core::CoreAlertStyle> style_;
};

} // namespace varnel::vexa_kit
