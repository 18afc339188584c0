#pragma once
// What the entry reads from its process arguments: the app links among them, and the rest, from
// which the launch folder is taken.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace varnel::app {

// An address of the web or of the app's own scheme, in any letter case; never a folder.
bool isLinkArgument(const QString& argument);
// `arguments` without the link arguments, in order.
QStringList withoutLinkArguments(const QStringList& arguments);
// The link arguments that may be app links: those of the app's own scheme and https addresses.
QStringList appLinkArguments(const QStringList& arguments);

// The line written to standard error for a command-line path that is not a folder, UTF-8, with its
// line end.
QByteArray notAFolderLine(const QString& path);

} // namespace varnel::app
