/*
 * Caches a control's form value; an equal report keeps the entry, while a different one replaces
 * it and invalidates pointers from cachedEntry().
 */
#include "vexa_kit/form/form_value_supplier.h"

namespace varnel::vexa_kit {

void FormValueSupplier::setFormValue(const QVariant& value)
{
    if (cached_ && cached_->value == value)
        return;
    cached_ = std::make_unique<const FormEntryCachedValue>(FormEntryCachedValue{value});
}

QVariant FormValueSupplier::textValue(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace varnel::vexa_kit
