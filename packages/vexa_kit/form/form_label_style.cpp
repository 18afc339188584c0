/*
 * Holds the inputs of a label's look and computes the look from them on request. Each setter
 * returns early on an equal value, otherwise hands the field and its new value to update() and
 * emits inputsChanged(). resolve() reads the stored inputs and leaves the styling to
 * resolveFormLabel().
 */
#include "vexa_kit/form/form_label_style.h"

#include "vexa_kit/form/form_label_resolver.h"

#include "vexa_core/component/contracts/form_label/core_form_label_style.h"

namespace varnel::vexa_kit {

bool FormLabelRecord::operator==(const FormLabelRecord& other) const
{
    // The pointer test covers a shared record and two empty ones; only two distinct records are
    // compared by content.
    if (style == other.style)
        return true;
    return style && other.style && *style == *other.style;
}

FormLabelStyle::FormLabelStyle(QObject* parent) : ResolvedStyleOf(parent) {}

FormLabelStyle::~FormLabelStyle() = default;

void FormLabelStyle::setSize(Size size)
{
    if (size_ == size)
        return;
    update(size_, size);
    emit inputsChanged();
}

void FormLabelStyle::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    update(enabled_, enabled);
    emit inputsChanged();
}

void FormLabelStyle::setRecord(const QVariant& record)
{
    // A variant of an unrelated type yields an empty record, which clears the caller's style.
    const FormLabelRecord next = record.value<FormLabelRecord>();
    if (next == record_)
        return;
    update(record_, next);
    emit inputsChanged();
}

void FormLabelStyle::setStyle(const std::optional<vexa_core::CoreFormLabelStyle>& style)
{
    setRecord(QVariant::fromValue(
            FormLabelRecord{style ? std::make_shared<const vexa_core::CoreFormLabelStyle>(*style) : nullptr}));
}

TextLook FormLabelStyle::resolve(const ThemeData& theme) const
{
    const std::optional<vexa_core::CoreFormLabelStyle> style =
            record_.style ? std::optional<vexa_core::CoreFormLabelStyle>(*record_.style) : std::nullopt;
    // The size is converted by number, so Size must keep the order of CoreComponentSize.
    const ResolvedFormLabel resolved = resolveFormLabel(theme, enabled_, style, vexa_core::CoreComponentSize(size_));
    return TextLook::of(resolved.textStyle);
}

} // namespace varnel::vexa_kit
