#pragma once
// One tab. The tabs view identifies tabs by position and takes the selected one by index.
// `Visual` is the kit's view type.

#include <QString>

namespace varnel::vexa_core {

template <class Visual>
struct CoreTabItem {
    QString label;
};

} // namespace varnel::vexa_core
