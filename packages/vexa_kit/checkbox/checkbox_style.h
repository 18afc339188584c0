#pragma once
// The check box's resolved style for QML, in the theme and reduced motion where it is declared: the
// look of the present value, enabled flag and hover, press and focus states. It hands the box record
// of that state to the outlined container it is given (`container`), keeps the value last reported
// to an enclosing form, and says whether the view's `changed` has a handler.

#include "vexa_kit/checkbox/checkbox_resolver.h"
#include "vexa_kit/display/display_style.h"
#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/form/form_field_scope.h"
#include "vexa_kit/form/form_value_supplier.h"
#include "vexa_kit/interaction/clickable_area.h"
#include "vexa_kit/interaction/focus_outline.h"
#include "vexa_kit/surface/outlined_container_look.h"

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

struct CheckboxLook {
    Q_GADGET
    Q_PROPERTY(double boxSize MEMBER boxSize)
    // Before scaling: the icon view scales it.
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(QColor markColor MEMBER markColor)
    Q_PROPERTY(double mixedMarkWidth MEMBER mixedMarkWidth)
    Q_PROPERTY(double mixedMarkHeight MEMBER mixedMarkHeight)
    Q_PROPERTY(double mixedMarkRadius MEMBER mixedMarkRadius)
    Q_PROPERTY(QColor layerColor MEMBER layerColor)
    Q_PROPERTY(double layerOutset MEMBER layerOutset)
    Q_PROPERTY(double layerRadius MEMBER layerRadius)
    Q_PROPERTY(double gap MEMBER gap)
    // Between the label and the description.
    Q_PROPERTY(double lineGap MEMBER lineGap)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle descriptionStyle MEMBER descriptionStyle)
    Q_PROPERTY(double minHeight MEMBER minHeight)
    Q_PROPERTY(int durationMs MEMBER durationMs)
    Q_PROPERTY(QEasingCurve curve MEMBER curve)
    Q_PROPERTY(QVariant pressStyle READ pressStyleValue)
    Q_PROPERTY(varnel::vexa_kit::FocusOutlineLook focusOutline MEMBER focusOutline)

public:
    ResolvedCheckbox resolved;
    double boxSize = 0;
    double iconSize = 0;
    QColor markColor;
    double mixedMarkWidth = 0;
    double mixedMarkHeight = 0;
    double mixedMarkRadius = 0;
    QColor layerColor;
    double layerOutset = 0;
    double layerRadius = 0;
    double gap = 0;
    double lineGap = 0;
    DisplayTextStyle labelStyle;
    DisplayTextStyle descriptionStyle;
    double minHeight = 0;
    int durationMs = 0;
    QEasingCurve curve;
    ClickablePressStyle pressStyle;
    FocusOutlineLook focusOutline;

    QVariant pressStyleValue() const { return QVariant::fromValue(pressStyle); }
    bool operator==(const CheckboxLook&) const = default;
};

class CheckboxStyle : public DisplayStyleOf<CheckboxLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::CheckboxLook value READ value NOTIFY valueChanged)
    // True, false, or null / undefined for mixed.
    Q_PROPERTY(QVariant checkValue READ checkValue WRITE setCheckValue NOTIFY inputsChanged)
    Q_PROPERTY(bool checked READ checked NOTIFY inputsChanged)
    Q_PROPERTY(bool mixed READ mixed NOTIFY inputsChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(bool checkboxEnabled READ checkboxEnabled WRITE setCheckboxEnabled NOTIFY inputsChanged)
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY inputsChanged)
    Q_PROPERTY(bool pressed READ pressed WRITE setPressed NOTIFY inputsChanged)
    Q_PROPERTY(bool focused READ focused WRITE setFocused NOTIFY inputsChanged)
    Q_PROPERTY(varnel::vexa_kit::OutlinedContainerStyle* container READ container WRITE setContainer NOTIFY
                       inputsChanged)

public:
    enum Size { Xs, Sm, Md, Lg, Xl, Xl2 };
    Q_ENUM(Size)

    explicit CheckboxStyle(QObject* parent = nullptr);

    QVariant checkValue() const { return value_ ? QVariant(*value_) : QVariant(); }
    void setCheckValue(const QVariant& value);
    bool checked() const { return value_ == true; }
    bool mixed() const { return !value_.has_value(); }
    Size size() const { return size_; }
    void setSize(Size value) { setInput(size_, value); }
    bool checkboxEnabled() const { return enabled_; }
    void setCheckboxEnabled(bool value) { setInput(enabled_, value); }
    bool hovered() const { return hovered_; }
    void setHovered(bool value) { setInput(hovered_, value); }
    bool pressed() const { return pressed_; }
    void setPressed(bool value) { setInput(pressed_, value); }
    bool focused() const { return focused_; }
    void setFocused(bool value) { setInput(focused_, value); }
    OutlinedContainerStyle* container() const { return container_; }
    void setContainer(OutlinedContainerStyle* container);
    // The caller's style, last in the chain; C++ owners set it.
    void setStyle(const std::optional<vexa_core::CoreCheckboxStyle>& style) { setInput(style_, style); }
    // What an enclosing form was last told: the value, none when mixed.
    const FormValueSupplier& formValue() const { return form_; }
    // Whether `view`'s `changed(value)` has a handler: without one the check box is read-only.
    Q_INVOKABLE bool handles(QObject* view) const;

    void componentComplete() override;

signals:
    void inputsChanged();

protected:
    void announceInputs() override { emit inputsChanged(); }
    CheckboxLook resolve(const ThemeData& theme) const override;

private:
    void handOver();
    void reportFormValue();

    std::optional<bool> value_ = false;
    Size size_ = Md;
    bool enabled_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    bool focused_ = false;
    QPointer<OutlinedContainerStyle> container_;
    std::optional<vexa_core::CoreCheckboxStyle> style_;
    FormValueSupplier form_;
    FormFieldLink* formLink_ = nullptr;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::CheckboxLook)
