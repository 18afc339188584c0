#pragma once
// How every part of the program compares, stores, shortens and expands project paths. Paths are
// normalised lexically: symbolic links are not resolved and letter case is kept.

#include <QString>
#include <optional>

namespace varnel::projects_app {

// The absolute form (relative paths against the working directory) without ".", repeated or
// trailing separators, each ".." taking the segment before it.
QString normalizeProjectPath(const QString& path);
bool isSameProjectPath(const QString& a, const QString& b);
// The last path component; the whole path when that is empty.
QString projectNameOf(const QString& path);
// HOME, else USERPROFILE, else none.
std::optional<QString> userHomeDirectory();
QString abbreviateHome(const QString& path, const std::optional<QString>& home);
QString expandHome(const QString& text, const std::optional<QString>& home);
// <home>/Projects when it exists, else home; the working directory without a home.
QString defaultProjectsParent(const std::optional<QString>& home);

} // namespace varnel::projects_app
