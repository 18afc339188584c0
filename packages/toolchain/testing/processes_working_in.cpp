#include "toolchain/testing/processes_working_in.h"

#include "base/posix_file.h"

#include <QDir>
#include <QFileInfo>

namespace varnel::toolchain::testing {

int processesWorkingIn(const QString& folder)
{
    const QString real = posix::realPath(folder);
    int count = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        if (pid.toInt() > 0 && QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/cwd")).symLinkTarget() == real)
            ++count;
    }
    return count;
}

} // namespace varnel::toolchain::testing
