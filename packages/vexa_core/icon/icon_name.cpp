/*
 * Hashes an icon name by its two parts and prints it as its joined id.
 */
#include "vexa_core/icon/icon_name.h"

#include <QHashFunctions>
#include <ostream>

namespace varnel::vexa_core {

size_t qHash(const IconName& icon, size_t seed) { return qHashMulti(seed, icon.prefix, icon.name); }

void PrintTo(const IconName& icon, std::ostream* out) { *out << icon.id().toStdString(); }

} // namespace varnel::vexa_core
