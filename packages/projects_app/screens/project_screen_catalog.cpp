/*
 * Loads a folder of PNG captures in two stages: it first settles where the folder really lies,
 * then reads and checks the files one by one. The folder must stay inside the project both as
 * written and after symbolic links are resolved. Each file has to be accepted as an image by the
 * document reader before its bytes are read and its header checked. The first failure ends the
 * load with an exception, so no partial list is returned.
 */
#include "projects_app/screens/project_screen_catalog.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QDir>
#include <QtEndian>
#include <algorithm>

namespace varnel::projects_app {

namespace {

const QByteArray& pngSignature()
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    return signature;
}

bool insideFolder(const QString& path, const QString& folder)
{
    // The separator keeps a sibling with the same beginning out: "/work/app2" starts with
    // "/work/app" but not with "/work/app/".
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

void checkCapture(const QByteArray& bytes, const QString& path)
{
    if (bytes.size() > kMaxProjectScreenBytes)
        throw FileSystemError(QStringLiteral("Screenshot exceeds 32 MB"), path);
    // 24 bytes are needed because the PNG signature takes 8, the first chunk's length and type
    // another 8, and width and height 4 each, at offsets 16 and 20.
    if (bytes.size() < 24 || !bytes.startsWith(pngSignature()))
        throw FormatError(QStringLiteral("Invalid PNG capture"));
    const auto* header = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 width = qFromBigEndian<quint32>(header + 16);
    const qint64 height = qFromBigEndian<quint32>(header + 20);
    if (width == 0 || height == 0 || width * height > kMaxProjectScreenPixels)
        throw FormatError(QStringLiteral("PNG capture dimensions are too large"));
}

} // namespace

ProjectScreenCatalog::ProjectScreenCatalog(QString root, QString folder, ProjectScreenReaderFactory makeReader)
    : root_(std::move(root)), folder_(std::move(folder)), makeReader_(std::move(makeReader))
{
}

QCoro::Task<QList<ProjectScreenCapture>> ProjectScreenCatalog::load() const
{
    const QString folder = folder_;
    if (QDir::isAbsolutePath(folder) || folder.split(u'/').contains(QStringLiteral("..")))
        throw FileSystemError(QStringLiteral("Invalid screenshot folder"), folder);
    // The root is resolved too; otherwise a project reached through a link would not match its
    // folder's resolved path.
    const QString root = posix::realPath(root_);
    const QString joined = QDir(root).filePath(folder);
    if (!posix::statFollow(joined).exists())
        co_return QList<ProjectScreenCapture>{};
    // Resolving needs an existing path, so it follows the existence test. A link inside the
    // project that leads elsewhere shows up here.
    const QString resolved = posix::realPath(joined);
    if (!insideFolder(resolved, root))
        throw FileSystemError(QStringLiteral("Screenshot folder is outside the app"), joined);

    QStringList names;
    for (const posix::NamedEntry& entry : posix::listEntries(resolved)) {
        if (entry.type == posix::EntryType::file && entry.name.toLower().endsWith(QStringLiteral(".png")))
            names.append(entry.name);
    }
    // QString orders code unit by code unit.
    std::sort(names.begin(), names.end());

    const std::unique_ptr<core::HumanDocumentPort> reader =
        makeReader_ ? makeReader_(root) : std::make_unique<workspace::HumanEditWriter>(root);
    QList<ProjectScreenCapture> captures;
    for (const QString& name : names) {
        const QString relative = folder + u'/' + name;
        const core::DocumentReadResult read = co_await reader->read(relative);
        // The reader's answer serves only as a check; the capture's bytes come from the file read
        // below.
        if (!std::holds_alternative<core::DocumentImageRead>(read))
            throw FileSystemError(QStringLiteral("A screenshot could not be read"), relative);
        const QString path = QDir(resolved).filePath(name);
        const QByteArray bytes = posix::readRegularFile(path);
        checkCapture(bytes, path);
        captures.append({name, projectScreenTitleOf(name), bytes});
    }
    co_return captures;
}

} // namespace varnel::projects_app
