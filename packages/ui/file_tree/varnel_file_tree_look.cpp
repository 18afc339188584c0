/*
 * Reads one colour slot of the theme and converts it to the QColor that VarnelFileTreeStyle hands
 * to QML.
 */
#include "ui/file_tree/varnel_file_tree_look.h"

#include "vexa_kit/convert/core_color_to_toolkit.h"

namespace varnel::ui {

VarnelFileTreeLook resolveVarnelFileTree(const vexa_kit::ThemeData& theme)
{
    return {vexa_kit::CoreColorToToolkit::toValue(theme.colorScheme().slot(vexa_core::CoreColorSlot::errorContainer))};
}

} // namespace varnel::ui
