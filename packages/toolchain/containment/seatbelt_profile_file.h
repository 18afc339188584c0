#pragma once
// A containment profile written to disk for one launch: a randomly named ".sb" file, owner-only, in an
// owner-only folder. The profile names the person's folders, so it is never readable by others, and
// it lives only until its launch has ended (`release`, idempotent; copies share the released state).

#include "base/iso_time.h"

#include <QString>
#include <memory>

namespace varnel::toolchain {

class SeatbeltProfileFile {
public:
    static constexpr std::chrono::seconds sweepAge{86400};

    // A new, uniquely named folder in the system's temporary folder, created owner-only.
    static QString createPrivateDirectory();
    // Creates `folder` when missing, insists on 0700 for it, writes `text` to a fresh exclusive file
    // and insists on 0600; a failure leaves no file behind (FileSystemError).
    static SeatbeltProfileFile prepare(const QString& folder, const QString& text);
    // Deletes the plain ".sb" files of `folder` last modified before `now` minus a day; failures are ignored.
    static void sweep(const QString& folder, varnel::Timestamp now);

    const QString& path() const { return path_; }
    bool isReleased() const { return *released_; }
    void release() const;

private:
    explicit SeatbeltProfileFile(QString path) : path_(std::move(path)), released_(std::make_shared<bool>(false)) {}

    QString path_;
    std::shared_ptr<bool> released_;
};

} // namespace varnel::toolchain
