/*
 * Pairs a plain value that QML reads, holding the row's texts, gaps and press feedback, with the
 * object that recomputes it. The object takes its inputs from QML properties and, for the caller's
 * style, from C++. The toggle's colours are not among the value's properties: they reach the
 * toggle through the object's private hand-over.
 */
#pragma once
// The switch field's resolved style for QML: resolveSwitchField for the theme where it is declared
// and the field's enabled flag. The toggle's track colours go to the row's toggle (`toggle`).

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/theme/resolved_style.h"
#include "vexa_kit/toggle/switch_field_resolver.h"
#include "vexa_kit/toggle/toggle_style.h"

#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct SwitchFieldLook {
    Q_GADGET
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle titleStyle READ titleStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle descriptionStyle READ descriptionStyle)
    Q_PROPERTY(double toggleGap READ toggleGap)
    Q_PROPERTY(double textGap READ textGap)
    Q_PROPERTY(double minHeight READ minHeight)
    Q_PROPERTY(QVariant pressStyle READ pressStyleValue)

public:
    // C++ reads these two fields directly; QML sees them only through the properties above, which
    // build display values on each read.
    ResolvedSwitchField resolved;
    ClickablePressStyle pressStyle;

    DisplayTextStyle titleStyle() const { return DisplayTextStyle{resolved.titleStyle}; }
    DisplayTextStyle descriptionStyle() const { return DisplayTextStyle{resolved.descriptionStyle}; }
    double toggleGap() const { return resolved.toggleGap; }
    double textGap() const { return resolved.textGap; }
    double minHeight() const { return resolved.minHeight; }
    // The struct travels to QML inside a QVariant, so the property's type does not name it.
    QVariant pressStyleValue() const { return QVariant::fromValue(pressStyle); }

    // Compares both fields, so a change in press feedback alone makes two looks differ.
    bool operator==(const SwitchFieldLook&) const = default;
};

class SwitchFieldStyle : public ResolvedStyleOf<SwitchFieldLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::SwitchFieldLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool fieldEnabled READ fieldEnabled WRITE setFieldEnabled NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::ToggleStyle* toggle READ toggle WRITE setToggle NOTIFY inputsChanged)

public:
    explicit SwitchFieldStyle(QObject* parent = nullptr);

    bool fieldEnabled() const { return enabled_; }
    void setFieldEnabled(bool enabled);
    ToggleStyle* toggle() const { return toggle_; }
    void setToggle(ToggleStyle* toggle);
    // The caller's style; C++ owners set it.
    void setStyle(const std::optional<vexa_core::CoreSwitchFieldStyle>& style) { update(style_, style); }
    // Whether `view`'s signal `signature` has a handler.
    Q_INVOKABLE bool handles(QObject* view, const QString& signature) const;

signals:
    // Shared by `fieldEnabled` and `toggle`: a change of one also makes bindings on the other read
    // again.
    void inputsChanged();

protected:
    SwitchFieldLook resolve(const ThemeData& theme) const override;

private:
    void handOver();

    bool enabled_ = true;
    // Not owned. The pointer turns null when the toggle is destroyed, which `handOver` checks
    // before use.
    QPointer<ToggleStyle> toggle_;
    std::optional<vexa_core::CoreSwitchFieldStyle> style_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::SwitchFieldLook)
