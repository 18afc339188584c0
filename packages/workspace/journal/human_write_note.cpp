/*
 * Keeps one small JSON file per running save, holding the path of that save's staging sibling.
 * Writing and removing meet only through the id, which gives both the same file name, and listing
 * turns the folder back into pairs of id and path. No state is held in memory, so the notes on
 * disk are all that a later process has to go by.
 */
#include "workspace/journal/human_write_note.h"

#include "base/failures.h"
#include "base/json.h"
#include "base/posix_file.h"

#include <QFile>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnel::workspace {

namespace posix = varnel::posix;

namespace {

constexpr int noteVersion = 1;
// A note holds one relative path; anything larger is not a note.
constexpr qint64 maxNoteBytes = 65536;

QString noteFile(const VarnelLayout& layout, const QString& id) { return layout.humanWriteNotesDir() + u'/' + id + QStringLiteral(".json"); }

QString stagingFromNote(const QByteArray& bytes)
{
    const Json note = parseJson(bytes, QStringLiteral("human write note"));
    // The object test comes first because the lookups after it need an object. Another version or
    // a missing path gives the same empty result.
    if (!note.is_object() || note.value("v", 0) != noteVersion || !note.contains("staging") || !note["staging"].is_string())
        return {};
    return fromStd(note["staging"].get<std::string>());
}

} // namespace

bool writeHumanWriteNote(const VarnelLayout& layout, const QString& id, const QString& staging)
{
    // Checked before createDirectories, which could otherwise bring the metadata folder into
    // being. A .varnel that is a symbolic link does not count as a directory here.
    if (posix::statNoFollow(layout.varnelDir()).type != posix::EntryType::directory)
        return false;
    posix::createDirectories(layout.humanWriteNotesDir());
    const QString file = noteFile(layout, id);
    Json note = Json::object();
    note["v"] = noteVersion;
    note["staging"] = toStd(staging);
    // Not flushed: a note lost in a power cut leaves only an untidy sibling, never a wrong file.
    const int fd = ::open(QFile::encodeName(file).constData(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    // O_EXCL makes an existing note under the same id an error here instead of overwriting it.
    if (fd < 0)
        throw FileSystemError::fromErrno(QStringLiteral("Cannot open file"), file, errno);
    // A partly written note is unlinked before the error goes on, as it would block another write
    // under the same id.
    try {
        posix::writeAll(fd, dumpJson(note), file);
    } catch (...) {
        ::close(fd);
        ::unlink(QFile::encodeName(file).constData());
        throw;
    }
    ::close(fd);
    return true;
}

void removeHumanWriteNote(const VarnelLayout& layout, const QString& id)
{
    const QByteArray file = QFile::encodeName(noteFile(layout, id));
    struct stat st {};
    // lstat judges the entry itself, so a symbolic link stays even when it points to a regular
    // file.
    if (::lstat(file.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        ::unlink(file.constData());
}

QList<HumanWriteNote> humanWriteNotes(const VarnelLayout& layout)
{
    // Matches 1a2b-03.json and captures 1a2b-03; uppercase digits or a missing hyphen do not
    // match.
    static const QRegularExpression name(QStringLiteral("^([0-9a-f]+-[0-9a-f]+)\\.json$"));
    const QString folder = layout.humanWriteNotesDir();
    if (posix::statNoFollow(folder).type != posix::EntryType::directory)
        return {};
    QList<HumanWriteNote> notes;
    for (const posix::NamedEntry& entry : posix::listEntries(folder)) {
        const QRegularExpressionMatch match = name.match(entry.name);
        if (entry.type != posix::EntryType::file || !match.hasMatch())
            continue;
        // The id comes from the file name, so the note is listed even when its content yields no
        // path.
        HumanWriteNote note{match.captured(1), {}};
        try {
            const QString path = folder + u'/' + entry.name;
            // The size is tested before reading: 65536 bytes are still read, while 65537 leave the
            // path empty.
            if (posix::statNoFollow(path).size <= maxNoteBytes)
                note.staging = stagingFromNote(posix::readRegularFile(path));
        } catch (const VarnelError&) {
        }
        notes.append(note);
    }
    return notes;
}

} // namespace varnel::workspace
