#include "toolchain/testing/leaked_descriptor.h"

#include <QRegularExpression>
#include <fcntl.h>
#include <unistd.h>

namespace varnel::toolchain::testing {

LeakedDescriptor::LeakedDescriptor() : fd_(::open("/dev/null", O_RDONLY)) {}

LeakedDescriptor::~LeakedDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::vector<std::string> foreignDescriptors(const QByteArray& listing)
{
    static const QRegularExpression entry(QStringLiteral(R"((\d+) -> (\S+))"));
    // ls reads /proc/self/fd through a descriptor of its own, which shows as the folder of its pid.
    static const QRegularExpression ownFolder(QStringLiteral(R"(^/proc/\d+/fd$)"));
    std::vector<std::string> foreign;
    for (auto it = entry.globalMatch(QString::fromUtf8(listing)); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(1).toInt() > 2 && !ownFolder.match(match.captured(2)).hasMatch())
            foreign.push_back(match.captured(0).toStdString());
    }
    return foreign;
}

} // namespace varnel::toolchain::testing
