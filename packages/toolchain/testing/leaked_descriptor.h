#pragma once
// The attacker's move against launches: a descriptor of ours without close-on-exec, as a library that
// opens one without it leaves, and what a child's listing of its descriptors shows of ours.

#include <QByteArray>
#include <QStringList>
#include <string>
#include <vector>

namespace varnel::toolchain::testing {

// /dev/null, open for as long as the object lives and inherited by every exec that does not close it.
class LeakedDescriptor {
public:
    LeakedDescriptor();
    ~LeakedDescriptor();
    LeakedDescriptor(const LeakedDescriptor&) = delete;
    LeakedDescriptor& operator=(const LeakedDescriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// /bin/ls with these lists the descriptors it was started with (in the C locale).
inline const QStringList descriptorListing{QStringLiteral("-l"), QStringLiteral("/proc/self/fd")};

// The entries of that listing beyond the standard streams and the listing's own descriptor of the
// folder it reads, as "number -> target".
std::vector<std::string> foreignDescriptors(const QByteArray& listing);

} // namespace varnel::toolchain::testing
