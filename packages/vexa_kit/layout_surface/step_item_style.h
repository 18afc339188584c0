/*
 * Declares a value struct that QML reads field by field, and the QObject that produces it from a
 * theme, a status and an optional style. QML sets the status and reads `value`; C++ code can also
 * supply the style. Both paths end in resolveStepItem, which can be called without the object too.
 */
#pragma once
// What one line of a step list draws for its status: the status icon in the status colour, the
// title and note styles, the gaps, padding and least height, with the caller's style over them.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/theme/theme_data.h"

#include "vexa_core/component/contracts/step_item/core_step_item_style.h"
#include "vexa_core/component/contracts/step_item/core_step_status.h"

#include <QColor>
#include <QMarginsF>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnel::vexa_kit {

// A gadget is a copied value with no signals of its own, so QML learns of a new result through
// valueChanged on the StepItemStyle that holds it.
struct ResolvedStepItem {
    Q_GADGET
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(double paddingLeft READ paddingLeft)
    Q_PROPERTY(double paddingTop READ paddingTop)
    Q_PROPERTY(double paddingRight READ paddingRight)
    Q_PROPERTY(double paddingBottom READ paddingBottom)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double noteGap MEMBER noteGap)
    Q_PROPERTY(QString iconName MEMBER iconName)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle MEMBER titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle noteStyle MEMBER noteStyle)

public:
    double minHeight = 0;
    // Already mirrored for right-to-left and scaled, so left and right are physical sides here.
    // QML gets it as four separate numbers.
    QMarginsF padding;
    double gap = 0;
    double noteGap = 0;
    QString iconName;
    double iconSize = 0;
    QColor iconColor;
    DisplayTextStyle titleStyle;
    DisplayTextStyle noteStyle;

    double paddingLeft() const { return padding.left(); }
    double paddingTop() const { return padding.top(); }
    double paddingRight() const { return padding.right(); }
    double paddingBottom() const { return padding.bottom(); }
    // Compares member by member, so an added field takes part without further work, but its type
    // needs an operator== or this one is deleted.
    bool operator==(const ResolvedStepItem&) const = default;
};

// `rightToLeft` is the direction directional padding follows.
ResolvedStepItem resolveStepItem(const ThemeData& theme, bool rightToLeft, vexa_core::CoreStepStatus status,
                                 const std::optional<vexa_core::CoreStepItemStyle>& style);

class StepItemStyle : public ResolvedStyleOf<ResolvedStepItem> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedStepItem value READ value NOTIFY valueChanged)
    Q_PROPERTY(Status status READ status WRITE setStatus NOTIFY inputsChanged)

public:
    // In the design core's order.
    enum Status { Done, Current, Todo, Failed };
    // These values are cast by number to CoreStepStatus, so reordering or inserting one here
    // changes which defaults and icon a status gets.
    Q_ENUM(Status)

    explicit StepItemStyle(QObject* parent = nullptr);

    Status status() const { return status_; }
    void setStatus(Status status);
    // Not a property, so inputsChanged is not emitted here; that signal belongs to status alone.
    void setStyle(const std::optional<vexa_core::CoreStepItemStyle>& style) { update(style_, style); }

signals:
    void inputsChanged();

protected:
    ResolvedStepItem resolve(const ThemeData& theme) const override;

private:
    // Until a status is set, the item resolves with the plain "lucide:circle" icon.
    Status status_ = Todo;
    std::optional<vexa_core::CoreStepItemStyle> style_;
};

} // namespace varnel::vexa_kit

// Has to stand outside the namespace and use the fully qualified name, because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(varnel::vexa_kit::ResolvedStepItem)
