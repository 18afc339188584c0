#include "workspace/gate/sync_batch.h"

#include "base/failures.h"

#include <QFile>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace varnel::workspace {

namespace {

struct Job {
    QByteArray path; // empty when `fd` is set
    int fd = -1;
    bool folder = false;
    int error = 0;
};

// Returns 0 or the errno of the failed step; an entry that is gone is no failure.
int syncOne(Job& job)
{
    int fd = job.fd;
    if (fd < 0) {
        fd = ::open(job.path.constData(), (job.folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT ? 0 : errno;
    }
    int code = 0;
    while (::fsync(fd) != 0) {
        if (errno != EINTR) {
            code = errno;
            break;
        }
    }
    if (job.fd < 0)
        ::close(fd);
    return code;
}

// A few threads that sync the jobs of one flush at a time together with the flushing thread. A
// flush of one or two entries never wakes them.
class SyncPool {
public:
    static SyncPool& instance()
    {
        static SyncPool pool;
        return pool;
    }

    void run(std::vector<Job>& jobs)
    {
        if (jobs.size() <= 1) {
            for (Job& job : jobs)
                job.error = syncOne(job);
            return;
        }
        // One flush at a time shares the pool.
        std::lock_guard flushing(flushing_);
        std::unique_lock lock(mutex_);
        batch_ = &jobs;
        next_ = 0;
        remaining_ = jobs.size();
        ++round_;
        wake_.notify_all();
        lock.unlock();
        work();
        lock.lock();
        done_.wait(lock, [&] { return remaining_ == 0; });
        batch_ = nullptr;
    }

private:
    // With the flushing thread, enough for a whole first wait of a write (blob, staged content and
    // journal with their folders, and the last commit's two chain files) to be in the kernel at
    // once: a flush issued after the journal commit that serves the others has begun pays for a
    // cache flush of the disk of its own.
    static constexpr int kThreads = 7;

    SyncPool()
    {
        for (int i = 0; i < kThreads; ++i)
            threads_.emplace_back([this] { serve(); });
    }

    ~SyncPool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    // Takes jobs of the current flush until none is left.
    void work()
    {
        for (;;) {
            std::unique_lock lock(mutex_);
            if (!batch_ || next_ >= batch_->size())
                return;
            Job& job = (*batch_)[next_++];
            lock.unlock();
            const int error = syncOne(job);
            lock.lock();
            job.error = error;
            if (--remaining_ == 0)
                done_.notify_all();
        }
    }

    void serve()
    {
        quint64 seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
                if (stopping_)
                    return;
                seen = round_;
            }
            work();
        }
    }

    std::mutex flushing_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    std::vector<Job>* batch_ = nullptr;
    size_t next_ = 0;
    size_t remaining_ = 0;
    quint64 round_ = 0;
    bool stopping_ = false;
};

} // namespace

SyncBatch::SyncBatch(SyncBatch&& other) noexcept
    : entries_(std::exchange(other.entries_, {})), descriptors_(std::exchange(other.descriptors_, {}))
{
}

SyncBatch& SyncBatch::operator=(SyncBatch&& other) noexcept
{
    std::swap(entries_, other.entries_);
    std::swap(descriptors_, other.descriptors_);
    return *this;
}

SyncBatch::~SyncBatch()
{
    for (int fd : descriptors_) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool SyncBatch::contains(const QString& path, SyncKind kind) const
{
    for (const SyncEntry& entry : entries_) {
        if (entry.kind == kind && entry.path == path)
            return true;
    }
    return false;
}

void SyncBatch::addData(const QString& path, int barrier)
{
    if (contains(path, SyncKind::data))
        return;
    entries_.append({path, SyncKind::data, barrier});
    descriptors_.append(-1);
}

void SyncBatch::addFolder(const QString& path, int barrier)
{
    if (contains(path, SyncKind::folder))
        return;
    entries_.append({path, SyncKind::folder, barrier});
    descriptors_.append(-1);
}

void SyncBatch::addDescriptor(int fd, const QString& path, SyncKind kind, int barrier)
{
    entries_.append({path, kind, barrier});
    descriptors_.append(fd);
}

void SyncBatch::take(SyncBatch& other)
{
    for (qsizetype i = 0; i < other.entries_.size(); ++i) {
        const SyncEntry& entry = other.entries_[i];
        const int fd = other.descriptors_[i];
        if (fd < 0 && contains(entry.path, entry.kind))
            continue;
        entries_.append(entry);
        descriptors_.append(fd);
    }
    other.entries_.clear();
    other.descriptors_.clear();
}

QList<SyncEntry> SyncBatch::flush()
{
    QList<SyncEntry> entries = std::exchange(entries_, {});
    const QList<int> descriptors = std::exchange(descriptors_, {});
    std::vector<Job> jobs;
    jobs.reserve(size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        jobs.push_back({descriptors[i] >= 0 ? QByteArray() : QFile::encodeName(entries[i].path), descriptors[i],
                        entries[i].kind == SyncKind::folder, 0});
    SyncPool::instance().run(jobs);
    for (int fd : descriptors) {
        if (fd >= 0)
            ::close(fd);
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i].error != 0)
            throw varnel::FileSystemError::fromErrno(QStringLiteral("Cannot flush to stable storage"), entries[qsizetype(i)].path,
                                                     jobs[i].error);
    }
    return entries;
}

} // namespace varnel::workspace
