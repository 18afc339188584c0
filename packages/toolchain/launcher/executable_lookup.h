#pragma once
// Finds a child's program the way exec would in the child: a bare name is looked up in the child's
// own PATH (not the program's), relative entries against the child's working directory.

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace varnel::toolchain {

// The paths exec would try, in order. A name containing "/" is its own only candidate. An unset
// PATH means "/bin:/usr/bin"; an empty entry means the working directory.
QList<QString> executableCandidates(const QString& executable, const std::optional<QString>& pathVariable,
                                    const std::optional<QString>& workingDirectory);

// The first candidate that is an executable file, or the error exec would report: EACCES when some
// candidate exists but may not be executed, else ENOENT.
std::variant<QString, int> findExecutable(const QString& executable, const std::optional<QString>& pathVariable,
                                          const std::optional<QString>& workingDirectory);

} // namespace varnel::toolchain
