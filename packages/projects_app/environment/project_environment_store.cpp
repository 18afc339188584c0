/*
 * Reads an environment file into a document and writes changed values back. A load checks the path
 * and size, reads through a freshly made writer and pairs the text and hash with the file's
 * modification time. An update is queued, loads the file again to compare it with the caller's
 * document, writes with the hash of the first read, and loads once more for its answer. The free
 * functions take `Files` by value, so running work does not reach back into the store.
 */
#include "projects_app/environment/project_environment_store.h"

#include "base/failures.h"
#include "base/posix_file.h"
#include "workspace/human_edit/human_edit_writer.h"
#include "workspace/human_edit/strict_utf8.h"

#include <QDir>
#include <QFile>

namespace varnel::projects_app {

namespace {

using Files = ProjectEnvironmentStore::Files;

// The environment file's absolute path; anything but a regular file or nothing at all is refused,
// links included, so a save never writes through a link to somewhere else.
QString environmentPathOf(const Files& files, ProjectEnvironment environment)
{
    // Links in the root are resolved here, while the file name itself stays unresolved so that the
    // check below sees a link as a link.
    const QString path = QDir(posix::realPath(files.root)).filePath(fileNameOf(environment));
    const posix::EntryType type = posix::statNoFollow(path).type;
    if (type != posix::EntryType::absent && type != posix::EntryType::file)
        throw FileSystemError(ProjectEnvironmentStore::invalidFile, path);
    return path;
}

QCoro::Task<ProjectEnvironmentDocument> loadEnvironment(Files files, ProjectEnvironment environment)
{
    const QString path = environmentPathOf(files, environment);
    const posix::FileStatus before = posix::statNoFollow(path);
    // A missing file is not an error: it loads as empty text without a time or hash, and a first
    // save starts from that document.
    if (!before.exists())
        co_return ProjectEnvironmentDocument(environment, QString());
    // Checked before the read, so an oversized file is not taken into memory. Exactly 262144 bytes
    // still passes.
    if (before.size > kMaxEnvironmentFileBytes)
        throw FormatError(ProjectEnvironmentStore::tooLargeToLoad);
    const std::unique_ptr<core::HumanDocumentPort> writer = files.makeWriter(files.root);
    const core::DocumentReadResult read = co_await writer->read(fileNameOf(environment));
    const auto* text = std::get_if<core::DocumentRead>(&read);
    if (!text)
        throw FileSystemError(ProjectEnvironmentStore::unreadable, path);
    // Taken after the read. If the file changes in between, old text is paired with a new time,
    // and the text comparison in the next update still notices.
    const posix::FileStatus after = posix::statNoFollow(path);
    co_return ProjectEnvironmentDocument(environment, text->text, after.modified, text->contentHash);
}

QCoro::Task<ProjectEnvironmentDocument> updateEnvironment(Files files, ProjectEnvironmentDocument document,
                                                          EnvironmentChanges changes)
{
    const ProjectEnvironment environment = document.environment();
    const ProjectEnvironmentDocument fresh = co_await loadEnvironment(files, environment);
    // The time is compared as well as the text, so a file rewritten with the same content is
    // refused too.
    if (fresh.text() != document.text() || fresh.modified() != document.modified())
        throw FileSystemError(ProjectEnvironmentStore::changedElsewhere, fileNameOf(environment));
    // The limit applies to the encoded bytes, not to the text length: 100,000 Hangul syllables are
    // 300,000 bytes in UTF-8 and are refused.
    const QByteArray bytes = replaceEnvironmentValues(document.text(), changes).toUtf8();
    if (bytes.size() > kMaxEnvironmentFileBytes)
        throw FormatError(ProjectEnvironmentStore::tooLargeToSave);
    // Called only for its refusal; the path may have become a link since the load above.
    environmentPathOf(files, environment);
    // The comparison above runs outside the writer's lane, so an editor's or an agent's save could
    // still land before this write; the read hash makes the writer refuse to overwrite it.
    const std::optional<QString> expected = document.modified() ? document.contentHash() : std::nullopt;
    const std::unique_ptr<core::HumanDocumentPort> writer = files.makeWriter(files.root);
    const core::HumanWriteResult written = co_await writer->write(fileNameOf(environment), bytes, expected);
    if (const auto* failed = std::get_if<core::HumanWriteFailed>(&written)) {
        const bool conflict = failed->refusal == core::HumanWriteRefusal::changedOnDisk;
        throw FileSystemError(conflict ? ProjectEnvironmentStore::changedElsewhere : ProjectEnvironmentStore::unsaved,
                              fileNameOf(environment));
    }
    // The caller needs the new time and hash, or its next update would be refused as changed
    // elsewhere.
    co_return co_await loadEnvironment(files, environment);
}

} // namespace

ProjectEnvironmentStore::ProjectEnvironmentStore(QString root, EnvironmentWriterFactory makeWriter)
    : files_{std::move(root), std::move(makeWriter)}
{
    // An empty factory, which is also the default argument, is replaced here, so later calls can
    // use it unchecked.
    if (!files_.makeWriter)
        files_.makeWriter = [](const QString& root) { return std::make_unique<workspace::HumanEditWriter>(root); };
}

QCoro::Task<ProjectEnvironmentDocument> ProjectEnvironmentStore::load(ProjectEnvironment environment) const
{
    return loadEnvironment(files_, environment);
}

QCoro::Task<ProjectEnvironmentDocument> ProjectEnvironmentStore::update(ProjectEnvironmentDocument document,
                                                                        EnvironmentChanges changes)
{
    // The lambda owns copies while it waits in the queue, and `updateEnvironment` takes its
    // arguments by value, so its coroutine does not depend on the lambda staying alive.
    return chain_.run<ProjectEnvironmentDocument>([files = files_, document = std::move(document), changes = std::move(changes)] {
        return updateEnvironment(files, document, changes);
    });
}

EnvironmentValues ProjectEnvironmentStore::readImport(const QString& path)
{
    // Links are followed here, unlike in a load, because nothing is written back to this path.
    if (posix::statFollow(path).size > kMaxEnvironmentFileBytes)
        throw FormatError(tooLargeToLoad);
    auto decoded = workspace::decodeStrictUtf8(posix::readRegularFile(path));
    if (const auto* malformed = std::get_if<workspace::Utf8DecodeError>(&decoded))
        throw FormatError(malformed->message);
    return parseEnvironmentText(std::get<QString>(decoded));
}

} // namespace varnel::projects_app
