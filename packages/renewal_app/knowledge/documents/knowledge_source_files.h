#pragma once
// Which files of a project count as source code for the document change watcher, and which folders
// it never looks into: dependencies, build output and tool caches change without the code changing.

#include <QString>
#include <QStringView>

namespace varnel::renewal_app {

// Names compared exactly (a folder named "Build" is looked into).
bool isIgnoredSourceEntry(QStringView name);
// By the name's extension, lower-cased; Markdown is never source.
bool isSourceFileName(QStringView name);
// The extension of a file name with its dot ("Main.PY" → ".PY"); a leading dot starts no extension.
QStringView fileExtension(QStringView name);

} // namespace varnel::renewal_app
