#pragma once
// Whole file contents, gzip-compressed, filed under their SHA-256 in the workspace's metadata tree so
// every state an agent write replaced or produced can be read back. Objects are never rewritten.

#include "base/failures.h"
#include "core/domain/content_hash.h"
#include "workspace/layout/varnel_layout.h"

#include <QByteArray>
#include <QCoroTask>
#include <QRandomGenerator>
#include <QSet>
#include <memory>

namespace varnel::workspace {

class SyncBatch;

class BlobIntegrityException : public varnel::VarnelError {
public:
    BlobIntegrityException(core::ContentHash expected, core::ContentHash actual)
        : expected_(std::move(expected)), actual_(std::move(actual)) {}
    const core::ContentHash& expected() const { return expected_; }
    const core::ContentHash& actual() const { return actual_; }
    QString text() const override;

private:
    core::ContentHash expected_, actual_;
};

class BlobStore {
public:
    explicit BlobStore(VarnelLayout layout, QRandomGenerator random = QRandomGenerator(QRandomGenerator::system()->generate()))
        : layout_(std::move(layout)), random_(random), known_(std::make_shared<Known>()) {}

    // Stores the bytes (once: an existing object is trusted) and returns their hash.
    QCoro::Task<core::ContentHash> write(QByteArray bytes);
    // Reads and verifies; a missing object is a FileSystemError "blob 이 없다: sha256:<hex>", a
    // mismatching one a BlobIntegrityException.
    QCoro::Task<QByteArray> read(core::ContentHash hash);

    // The same without waiting for the disk: the object is renamed into place and its file and
    // folder are added to `batch`, which the caller flushes before anything refers to the object.
    // A power cut before that flush may leave the object torn, so an object that this store has
    // not itself stored and flushed is read back and checked once before it is trusted.
    // `added` tells whether anything was added to the batch (not for an object already trusted).
    core::ContentHash stage(const QByteArray& bytes, SyncBatch& batch, int barrier, bool* added = nullptr);
    // The objects staged since the last call, now flushed: trusted from here on.
    void confirmStaged();

    const VarnelLayout& layout() const { return layout_; }

private:
    struct Known {
        QSet<QString> folders;           // fan-out folders that exist
        QSet<core::ContentHash> objects; // objects stored whole and flushed, or checked
        QList<core::ContentHash> staged; // staged, not yet known to be flushed
    };
    QString newStagingName(const QString& object);
    // Writes the object through a staging file; `sync` flushes the data before the rename.
    void writeObject(const QString& object, const QByteArray& bytes, bool sync, QList<QString>* createdIn);
    bool isWholeObject(const core::ContentHash& hash, const QString& object) const;

    VarnelLayout layout_;
    QRandomGenerator random_;
    // Shared by copies of the store, which all name the same objects.
    std::shared_ptr<Known> known_;
};

// gzip member (level 6, 15-bit window, memory level 8, default strategy) and its inverse.
QByteArray gzipCompress(const QByteArray& bytes);
// Raises FormatError for data that is not a valid gzip stream.
QByteArray gzipDecompress(const QByteArray& compressed);

} // namespace varnel::workspace
