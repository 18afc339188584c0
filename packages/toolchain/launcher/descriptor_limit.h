#pragma once
// The program's open-descriptor budget. Agents can open many connections through the egress proxy;
// the soft limit is raised to the hard one at start so they cannot starve the program of the pipes its
// own launches need, and a launch that still finds none says so rather than failing obscurely.

namespace varnel::toolchain {

// Raises this process's soft limit of open descriptors to its hard limit. Answers the new soft limit.
long raiseDescriptorLimit();
// Whether `count` more descriptors can be opened now.
bool descriptorsAvailable(int count);
// What a launch refused for want of descriptors says.
const char* descriptorsExhaustedMessage();

} // namespace varnel::toolchain
