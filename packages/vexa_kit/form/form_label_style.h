#pragma once
// The form label's resolved style for QML: resolveFormLabel for the theme where it is declared, the
// control's size and enabled flag, and the caller's record (set from C++, or handed over by a text
// field's look as `record`).

#include "vexa_kit/form/text_look.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The style records' header is more than moc can read, so it stays out of this one.
namespace varnel::vexa_core {
struct CoreFormLabelStyle;
}

namespace varnel::vexa_kit {

// A label record passed through QML untouched; equal when the records are.
struct FormLabelRecord {
    Q_GADGET

public:
    std::shared_ptr<const vexa_core::CoreFormLabelStyle> style;

    bool operator==(const FormLabelRecord& other) const;
};

class FormLabelStyle : public ResolvedStyleOf<TextLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::TextLook value READ value NOTIFY valueChanged)
    Q_PROPERTY(Size size READ size WRITE setSize NOTIFY inputsChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY inputsChanged)
    Q_PROPERTY(QVariant record READ record WRITE setRecord NOTIFY inputsChanged)

public:
    enum Size { Xs, Sm, Md, Lg, Xl, Xl2 };
    Q_ENUM(Size)

    explicit FormLabelStyle(QObject* parent = nullptr);
    ~FormLabelStyle() override;

    Size size() const { return size_; }
    void setSize(Size size);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    QVariant record() const { return QVariant::fromValue(record_); }
    void setRecord(const QVariant& record);
    void setStyle(const std::optional<vexa_core::CoreFormLabelStyle>& style);

signals:
    void inputsChanged();

protected:
    TextLook resolve(const ThemeData& theme) const override;

private:
    Size size_ = Md;
    bool enabled_ = true;
    FormLabelRecord record_;
};

} // namespace varnel::vexa_kit

Q_DECLARE_METATYPE(varnel::vexa_kit::FormLabelRecord)
