/*
 * Raises the soft limit on descriptors, and tests for free ones by actually opening them. The test
 * closes its descriptors before it answers, so a yes describes that moment and reserves nothing
 * for a later launch.
 */
#include "toolchain/launcher/descriptor_limit.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace varnel::toolchain {

long raiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        // A refused raise leaves the old limit in force, so it is read again and the answer is not
        // the value merely asked for.
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            ::getrlimit(RLIMIT_NOFILE, &limit);
    }
    return long(limit.rlim_cur);
}

bool descriptorsAvailable(int count)
{
    std::vector<int> held;
    // Reserved up front so that no push_back has to allocate, and perhaps throw, while descriptors
    // are held.
    held.reserve(size_t(count));
    bool available = true;
    for (int i = 0; i < count; ++i) {
        const int fd = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            // Standard input may be closed; any descriptor will do for counting.
            const int other = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (other < 0) {
                available = false;
                break;
            }
            held.push_back(other);
            continue;
        }
        held.push_back(fd);
    }
    for (int fd : held)
        ::close(fd);
    return available;
}

const char* descriptorsExhaustedMessage()
{
    return "열린 파일 디스크립터가 한도에 닿아 실행하지 않았다 (Too many open files)";
}

} // namespace varnel::toolchain
