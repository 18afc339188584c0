#pragma once
// Which hosted-git repository holds a project's deployment workflow, the workflow file and the ref
// it is taken at, and the rule every public address of a deployed app must meet.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace varnel::projects_app {

class DeploymentConnection {
public:
    // Fails with DeploymentFailure `invalid` unless the repository is "owner/name", the workflow a
    // bare ".yml"/".yaml" file name and the ref 1 to 200 characters without spaces or controls.
    DeploymentConnection(QString repository, QString workflowFile, QString workflowRef);

    const QString& repository() const { return repository_; }
    const QString& workflowFile() const { return workflowFile_; }
    const QString& workflowRef() const { return workflowRef_; }
    // "repos", owner, name: how every hosted-git call about this repository begins.
    QStringList apiPath() const;

    bool operator==(const DeploymentConnection&) const = default;

private:
    QString repository_;
    QString workflowFile_;
    QString workflowRef_;
};

// A project names this address, so it could point anywhere: only public https hosts on port 443,
// without user information, query or fragment, pass. Fails with DeploymentFailure `invalid`.
void validateApplicationUrl(const QUrl& url);

} // namespace varnel::projects_app
