/*
 * Expands the dialog's field list into the definitions its style record needs.
 */
#include "vexa_core/component/contracts/dialog/core_dialog_style.h"

#include "vexa_core/component/core_style_impl.h"

namespace varnel::vexa_core {

VARNEL_STYLE_DEFINE(CoreDialogStyle, VARNEL_CORE_DIALOG_STYLE_FIELDS)

} // namespace varnel::vexa_core
