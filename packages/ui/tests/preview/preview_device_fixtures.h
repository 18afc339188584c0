#pragma once
// Catalogue devices by id for the device tests.

#include "ui/preview/varnel_preview_device.h"

#include <stdexcept>

namespace varnel::ui::testing {

inline const VarnelPreviewDevice& catalogDevice(const QString& id)
{
    for (const VarnelPreviewDevice& device : VarnelPreviewDevice::catalog())
        if (device.id == id)
            return device;
    throw std::logic_error("no such catalogue device");
}

} // namespace varnel::ui::testing
