#pragma once
// Texts from the file system and from git configuration, made safe to show: control characters and
// bidirectional formatting characters could otherwise hide or reorder what a person reads.

#include <QString>

namespace varnel::workspace {

// Unsafe characters removed, credentials before the host of an http(s) URL dropped, cut after 300
// UTF-16 code units with "…".
QString displayRemoteUrl(const QString& url);
// Unsafe characters replaced by U+FFFD; nothing removed, trimmed or cut.
QString displayRepositoryPath(const QString& path);

} // namespace varnel::workspace
