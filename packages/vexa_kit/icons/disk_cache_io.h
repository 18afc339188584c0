#pragma once
// The icon resolver's disk cache: one icon-set file per prefix ("<prefix>.json") in one folder. The
// cache is an optimisation, so a file that cannot be read reads as absent and a write that fails is
// dropped. Files are written whole (temporary file, then rename), so a reader never sees half of one.

#include <QString>
#include <optional>

namespace varnel::vexa_kit {

class IconDiskCache {
public:
    // `folder` is created (with its parents) on the first write.
    explicit IconDiskCache(QString folder) : folder_(std::move(folder)) {}

    // "vexa_icons_cache" in the program's folder under the user's cache folder (XDG), so the cache
    // never lands in the working folder, which may be the user's project.
    static QString defaultFolder();

    const QString& folder() const { return folder_; }
    // Nothing when the file does not exist or cannot be read.
    std::optional<QString> readCacheFile(const QString& prefix) const;
    void writeCacheFile(const QString& prefix, const QString& text) const;

private:
    QString pathOf(const QString& prefix) const;

    QString folder_;
};

} // namespace varnel::vexa_kit
