/*
 * Creates a uniquely named folder under the system's temporary directory and resolves relative
 * names against it for writing, reading and existence checks. A failed setup, write or read throws
 * std::runtime_error, so a test stops there instead of going on with wrong data.
 */
#include "core/testing/temp_workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace varnel::testing {

TempWorkspace::TempWorkspace() : dir_(QDir::tempPath() + QStringLiteral("/varnel-test-XXXXXX"))
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    root_ = dir_.path();
}

QString TempWorkspace::path(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }

QString TempWorkspace::write(const QString& relative, const QByteArray& bytes) const
{
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // The byte count is compared as well, since a write can fail or stop short after the open
    // succeeded.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
    return full;
}

QByteArray TempWorkspace::read(const QString& relative) const
{
    QFile file(path(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read test file");
    return file.readAll();
}

bool TempWorkspace::exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

} // namespace varnel::testing
