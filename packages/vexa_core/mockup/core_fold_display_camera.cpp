#include "vexa_core/mockup/core_fold_display_camera.h"

#include <ostream>

namespace varnel::vexa_core {

void PrintTo(const CoreFoldDisplayCamera& camera, std::ostream* out) { *out << camera.toString().toStdString(); }

} // namespace varnel::vexa_core
