/*
 * Prints a path as its toString text to a standard stream.
 */
#include "workspace/gate/gate_path.h"

#include <ostream>

namespace varnel::workspace {

void PrintTo(const GatePath& path, std::ostream* out) { *out << path.toString().toStdString(); }

} // namespace varnel::workspace
