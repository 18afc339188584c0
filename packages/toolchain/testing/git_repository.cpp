#include "toolchain/testing/git_repository.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace varnel::toolchain::testing {

QString runGit(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("git"), QStringList{QStringLiteral("-c"), QStringLiteral("user.name=t"), QStringLiteral("-c"),
                                                     QStringLiteral("user.email=t@example.com")} +
                                             arguments);
    process.waitForFinished();
    EXPECT_EQ(process.exitCode(), 0) << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace varnel::toolchain::testing
