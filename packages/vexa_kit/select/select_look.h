#pragma once
// The select's resolved style for QML, in the theme where it is declared, and the records it hands
// to the kit views it is built from: the trigger field's style and the popover's.

#include "vexa_kit/popover/popover_host.h"
#include "vexa_kit/select/select_resolver.h"
#include "vexa_kit/text_field/text_field_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QtQml/qqmlregistration.h>

namespace varnel::vexa_kit {

class SelectStyle : public ResolvedStyleOf<ResolvedSelect> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::vexa_kit::ResolvedSelect value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(Size size READ size WRITE setSize)

public:
    enum Size { Sm, Md, Lg };
    Q_ENUM(Size)

    using ResolvedStyleOf::ResolvedStyleOf;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { update(enabled_, enabled); }
    Size size() const { return size_; }
    void setSize(Size size);
    // The caller's style, last in the chain; C++ owners set it.
    void setStyle(const std::optional<vexa_core::CoreSelectStyle>& style) { update(style_, style); }

    // Hands the trigger its record for the present enabled flag; the view calls it on every change.
    Q_INVOKABLE void styleTrigger(varnel::vexa_kit::TextFieldStyle* field) const;
    Q_INVOKABLE void stylePopover(varnel::vexa_kit::PopoverHost* popover) const;

protected:
    ResolvedSelect resolve(const ThemeData& theme) const override;

private:
    bool enabled_ = true;
    Size size_ = Md;
    std::optional<vexa_core::CoreSelectStyle> style_;
};

} // namespace varnel::vexa_kit
