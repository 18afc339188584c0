#pragma once
// Which repository addresses a clone accepts, and the folder name an address suggests.

#include <QString>
#include <optional>

namespace varnel::projects_app {

// The folder name an address suggests: its last path segment without a trailing ".git"; none for a
// blank address, one with white space, one whose path gives no name, or one that is not https, ssh
// or the scp-like "user@host:path".
std::optional<QString> repositoryNameOf(const QString& address);
bool isCloneableRepositoryUrl(const QString& address);

} // namespace varnel::projects_app
