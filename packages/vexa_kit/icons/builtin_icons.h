#pragma once
// The icons every resolver knows without a cache or a service: Lucide icons, 24 by 24, stroked with
// width 2. The bodies are generated (scripts/builtin-icons.py), so they match the icon set exactly.

#include <span>

namespace varnel::vexa_kit {

struct BuiltinIcon {
    const char* name;
    const char* body;
};

// The generated rows, names without their prefix "lucide".
std::span<const BuiltinIcon> builtinIconBodies();

} // namespace varnel::vexa_kit
