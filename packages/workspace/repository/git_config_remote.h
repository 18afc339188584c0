#pragma once
// Chooses the remote URL of a repository from the text of its git configuration file: the first
// "url" of the remote named "origin", else of the first remote that has one. Only what display
// needs is read; escapes are not interpreted and trailing comments are kept.

#include <QString>
#include <optional>

namespace varnel::workspace {

std::optional<QString> remoteUrlFromGitConfig(const QString& text);

} // namespace varnel::workspace
