#include "toolchain/testing/stand_in.h"

#include "core/base/posix_file.h"

#include <QFileInfo>

namespace varnel::toolchain::testing {

QString writeStandIn(const QString& path, const QByteArray& body, const QByteArray& interpreter)
{
    core::posix::createDirectories(QFileInfo(path).absolutePath());
    core::posix::writeFileSynced(path, "#!" + interpreter + "\n" + body, 0755);
    core::posix::setMode(path, 0755);
    return path;
}

} // namespace varnel::toolchain::testing
