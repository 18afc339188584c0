#include "projects_app/deployment/deployment_configuration_store.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "core/domain/content_hash.h"
#include "projects_app/deployment/deployment_failure.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QDir>

namespace varnel::projects_app {
namespace {

[[noreturn]] void failInvalid() { throw DeploymentFailure(DeploymentFailureKind::invalid); }

// Walks `.varnel`, `editor` and the file without following links and answers the file's status.
// A link, an entry that is neither file nor folder, or a file where a folder belongs fails.
posix::FileStatus checkedConnectionFile(const QString& root)
{
    if (posix::statFollow(root).type != posix::EntryType::directory)
        throw DeploymentFailure(DeploymentFailureKind::notFound);
    QString path = root;
    const QStringList entries = QString::fromLatin1(kDeploymentConnectionPath).split(QLatin1Char('/'));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        path += QLatin1Char('/') + entries[i];
        const posix::FileStatus status = posix::statNoFollow(path);
        const bool last = i == entries.size() - 1;
        if (!status.exists())
            return status;
        if (status.type == posix::EntryType::link || status.type == posix::EntryType::other)
            failInvalid();
        if (last)
            return status;
        if (status.type != posix::EntryType::directory)
            failInvalid();
    }
    return {};
}

QString connectionFileOf(const QString& root) { return root + QLatin1Char('/') + QLatin1String(kDeploymentConnectionPath); }

} // namespace

DeploymentConfigurationStore::DeploymentConfigurationStore(QString root) : root_(QDir::cleanPath(QDir(root).absolutePath())) {}

QCoro::Task<std::optional<DeploymentConfiguration>> DeploymentConfigurationStore::load() const
{
    // The store may be a temporary: nothing after the first suspension reads `this`.
    const QString root = root_;
    const posix::FileStatus status = checkedConnectionFile(root);
    if (status.type != posix::EntryType::file)
        co_return std::nullopt;
    if (status.size > kMaxDeploymentConnectionBytes)
        failInvalid();
    workspace::HumanEditWriter writer(root);
    const QString path = QString::fromLatin1(kDeploymentConnectionPath);
    const core::DocumentReadResult read = co_await writer.read(path);
    const auto* document = std::get_if<core::DocumentRead>(&read);
    if (!document)
        failInvalid();
    try {
        co_return DeploymentConfiguration::fromJson(parseJson(document->text.toUtf8(), QString::fromLatin1(kDeploymentConnectionPath)));
    } catch (const DeploymentFailure&) {
        throw;
    } catch (const std::exception&) {
        failInvalid();
    }
}

std::optional<QString> DeploymentConfigurationStore::revision() const
{
    const posix::FileStatus status = checkedConnectionFile(root_);
    if (status.type != posix::EntryType::file)
        return std::nullopt;
    if (status.size > kMaxDeploymentConnectionBytes)
        failInvalid();
    const QByteArray bytes = posix::readRegularFile(connectionFileOf(root_));
    if (bytes.size() > kMaxDeploymentConnectionBytes)
        failInvalid();
    return core::contentHashOf(bytes);
}

QCoro::Task<void> DeploymentConfigurationStore::repair(DeploymentConfiguration configuration,
                                                       std::optional<QString> expectedRevision) const
{
    const QString root = root_;
    if (configuration.applicationUrls().empty())
        failInvalid();
    const std::optional<QString> present = revision();
    if (present != expectedRevision)
        failInvalid();
    // The revision compared travels with the write, so that the writer compares again inside the
    // root's mutation lane: an edit landing between this comparison and the rename is kept, not
    // overwritten.
    workspace::HumanEditWriter writer(root);
    const QString path = QString::fromLatin1(kDeploymentConnectionPath);
    const QByteArray bytes = configuration.fingerprint();
    const core::HumanWriteResult result = co_await writer.write(path, bytes, present);
    if (std::holds_alternative<core::HumanWriteApplied>(result))
        co_return;
    if (std::get<core::HumanWriteFailed>(result).refusal == core::HumanWriteRefusal::changedOnDisk)
        failInvalid();
    throw DeploymentFailure(DeploymentFailureKind::journal);
}

} // namespace varnel::projects_app
