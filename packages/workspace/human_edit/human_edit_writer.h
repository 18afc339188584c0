#pragma once
// The one way a person's own changes reach the files of one workspace root: editor saves
// (compare-and-write on content hashes), imports, renames, moves and new folders, plus the reads that
// open files in editors. Every path is confined to the workspace and kept out of `.varnel` except
// `.varnel/editor`; every mutation runs in the root's mutation lane, so it never interleaves with
// another mutation of the root or with the agent applies that run there. Refusals are result values
// with Korean messages; only unexpected errors are raised.
//
// A writer destroyed while its mutations wait in the lane ends them with ObjectDestroyedError; they
// never touch the disk.

#include "base/lifetime.h"
#include "core/contract/human_document_port.h"
#include "core/entity/human_file_mutation_result.h"
#include "workspace/human_edit/expected_write_sink.h"
#include "workspace/human_edit/human_path_resolver.h"

namespace varnel::workspace {

// The largest image handed to the preview (32 MiB); a larger one is refused.
inline constexpr qint64 kMaxEditorImageBytes = 33554432;

// Whether the text after the last "." of the path, lower-cased, names an image format the preview shows.
bool isEditorImagePath(const QString& path);

class HumanEditWriter : public core::HumanDocumentPort {
public:
    // `expectedWrites` is told, before a save touches the file, the path and the hash it will have.
    explicit HumanEditWriter(const QString& root, ExpectedWritesHook expectedWrites = {});

    // Absolute and lexically normalised; links not resolved.
    const QString& root() const { return resolver_.root(); }

    // Not serialised with the mutations: a read sees the file before or after a concurrent save.
    QCoro::Task<core::DocumentReadResult> read(QString path) override;
    QCoro::Task<core::HumanWriteResult> write(QString path, QByteArray bytes,
                                              std::optional<QString> expectedDiskHash = std::nullopt) override;
    // Creates the new file `name` in `directory`; never replaces an existing entry.
    QCoro::Task<core::HumanFileMutationResult> importBytes(QString directory, QString name, QByteArray bytes);
    // Renames a file or folder within its folder.
    QCoro::Task<core::HumanFileMutationResult> renameEntry(QString path, QString newName);
    // Moves a file or folder into another folder, keeping its name.
    QCoro::Task<core::HumanFileMutationResult> move(QString path, QString targetDirectory);
    // Creates one folder (not its parents).
    QCoro::Task<core::HumanFileMutationResult> createDirectory(QString parent, QString name);

private:
    template <class T>
    QCoro::Task<T> inLane(std::function<T()> body);

    core::DocumentReadResult readNow(const QString& path) const;
    core::HumanWriteResult writeNow(const QString& path, const QByteArray& bytes,
                                    const std::optional<QString>& expectedDiskHash) const;
    core::HumanFileMutationResult importNow(const QString& directory, const QString& name, const QByteArray& bytes) const;
    core::HumanFileMutationResult renameNow(const QString& path, const QString& newName) const;
    core::HumanFileMutationResult moveNow(const QString& path, const QString& targetDirectory) const;
    core::HumanFileMutationResult createDirectoryNow(const QString& parent, const QString& name) const;
    void announce(const ResolvedHumanPath& path, const QString& hash) const;

    HumanPathResolver resolver_;
    ExpectedWritesHook expectedWrites_;
    varnel::Lifetime lifetime_{QStringLiteral("the human-edit writer")};
};

} // namespace varnel::workspace
