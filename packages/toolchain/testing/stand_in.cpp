#include "toolchain/testing/stand_in.h"

#include "base/posix_file.h"

#include <QFileInfo>

namespace varnel::toolchain::testing {

QString writeStandIn(const QString& path, const QByteArray& body, const QByteArray& interpreter)
{
    varnel::posix::createDirectories(QFileInfo(path).absolutePath());
    varnel::posix::writeFileSynced(path, "#!" + interpreter + "\n" + body, 0755);
    varnel::posix::setMode(path, 0755);
    return path;
}

} // namespace varnel::toolchain::testing
