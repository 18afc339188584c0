/*
 * Resolves symbolic links through the POSIX realpath call.
 */
#include "preview_inspector/inspector/project_root.h"

#include <QFile>
#include <climits>
#include <cstdlib>
#include <memory>

namespace varnel::preview_inspector {

QString resolveProjectRoot(const QString& path)
{
    // Given a null buffer, realpath allocates the result with malloc, so std::free must release
    // it.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(QFile::encodeName(path).constData(), nullptr), &std::free);
    return resolved ? QFile::decodeName(resolved.get()) : path;
}

} // namespace varnel::preview_inspector
