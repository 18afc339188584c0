#pragma once
// The form link of a value-holding control: the present value, kept for an enclosing form field.
// No view of this system provides such a field, so nothing reads the cache yet; validation stays the
// caller's (it passes an error text to the control).

#include <QString>
#include <QVariant>
#include <memory>

namespace varnel::vexa_kit {

// One cached value; an invalid QVariant is none.
struct FormEntryCachedValue {
    QVariant value;
};

class FormValueSupplier {
public:
    // Keeps the cached entry when it holds an equal value; otherwise caches a new entry.
    void setFormValue(const QVariant& value);
    // Null before the first report.
    const FormEntryCachedValue* cachedEntry() const { return cached_.get(); }

    // A text input's value: none for the empty text.
    static QVariant textValue(const QString& text);

private:
    std::unique_ptr<const FormEntryCachedValue> cached_;
};

} // namespace varnel::vexa_kit
