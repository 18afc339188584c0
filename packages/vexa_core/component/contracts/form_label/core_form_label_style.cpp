/*
 * Provides the form label's size defaults as two rows that share a colour and differ in text role.
 */
#include "vexa_core/component/contracts/form_label/core_form_label_style.h"

#include "vexa_core/color/core_color_tokens.h"
#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreFormLabelStyle, VARNEL_CORE_FORM_LABEL_STYLE_FIELDS)

namespace {

CoreFormLabelStyle sizeRow(const CoreTextStyleToken& role)
{
    return CoreFormLabelStyle{
            .textStyle = CoreTextStyle{.role = role, .color = CoreColor::fromToken(CoreColorTokens::onSurfaceVariant)}};
}

} // namespace

const CoreFormLabelStyle& CoreFormLabelStyle::sizeDefaults(CoreComponentSize size)
{
    static const CoreFormLabelStyle medium = sizeRow(CoreTextStyleToken::labelMedium);
    static const CoreFormLabelStyle large = sizeRow(CoreTextStyleToken::labelLarge);
    // Relies on CoreComponentSize being declared from small to large; a size added after md falls
    // into the large row.
    return size <= CoreComponentSize::md ? medium : large;
}

} // namespace varnel::vexa_core
