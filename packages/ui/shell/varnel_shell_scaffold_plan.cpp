/*
 * Holds the current layout and the split area taken from it, and signals each separately.
 */
#include "ui/shell/varnel_shell_scaffold_plan.h"

namespace varnel::ui {

// layout_ is declared before mount_, so it is already constructed when the mount is built from it.
VarnelShellScaffoldPlan::VarnelShellScaffoldPlan(QObject* parent) : QObject(parent), mount_(varnelShellMountOf(layout_)) {}

void VarnelShellScaffoldPlan::setLayout(const QVariant& layout)
{
    const VarnelShellLayout next = layout.metaType() == QMetaType::fromType<VarnelShellLayout>()
                                       ? layout.value<VarnelShellLayout>()
                                       : VarnelShellLayout();
    if (next.isSameObject(layout_))
        return;
    layout_ = next;
    emit layoutChanged();
    // A resize ends here: listeners have the new layout, while mount_ keeps its starting
    // fractions.
    if (layout_.remountKey() == mount_.key)
        return;
    mount_ = varnelShellMountOf(layout_);
    emit mountChanged();
}

} // namespace varnel::ui
