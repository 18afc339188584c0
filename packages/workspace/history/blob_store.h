#pragma once
// Whole file contents, gzip-compressed, filed under their SHA-256 in the workspace's metadata tree so
// every state an agent write replaced or produced can be read back. Objects are never rewritten.

#include "base/failures.h"
#include "core/domain/content_hash.h"
#include "workspace/layout/varnel_layout.h"

#include <QByteArray>
#include <QCoroTask>
#include <QRandomGenerator>

namespace varnel::workspace {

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
        : layout_(std::move(layout)), random_(random) {}

    // Stores the bytes (once: an existing object is trusted) and returns their hash.
    QCoro::Task<core::ContentHash> write(QByteArray bytes);
    // Reads and verifies; a missing object is a FileSystemError "blob 이 없다: sha256:<hex>", a
    // mismatching one a BlobIntegrityException.
    QCoro::Task<QByteArray> read(core::ContentHash hash);

    const VarnelLayout& layout() const { return layout_; }

private:
    VarnelLayout layout_;
    QRandomGenerator random_;
};

// gzip member (level 6, 15-bit window, memory level 8, default strategy) and its inverse.
QByteArray gzipCompress(const QByteArray& bytes);
// Raises FormatError for data that is not a valid gzip stream.
QByteArray gzipDecompress(const QByteArray& compressed);

} // namespace varnel::workspace
