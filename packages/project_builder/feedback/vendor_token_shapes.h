#pragma once
// The published shapes of the vendor credentials both sanitisers look for, kept in one table so that
// the screen-feedback rules and the masking of free text never disagree on a prefix. Each entry is a
// pattern fragment (PCRE2 syntax) without the word-start assertion or the body after it.

namespace varnel::project_builder::detail {

struct VendorTokenShapes {
    // An AI provider's secret key, and the two sub-prefixes its newer keys carry.
    static constexpr const char* aiKeyPrefix = "sk-";
    static constexpr const char* aiKeySubPrefixes = "(?:proj-|ant-)";
    // A payment provider's secret or restricted key: prefix, "_", mode, "_".
    static constexpr const char* paymentKeyPrefix = "(?:sk|rk)_(?:live|test)_";
    // A code-hosting service's token: two letters, one of five type letters, "_".
    static constexpr const char* hostingTokenPrefix = "gh[pousr]_";
    // The same service's fine-grained personal token (11 characters).
    static constexpr const char* hostingFineGrainedPrefix = "github_pat_";
    // A chat platform's token: three letters, one of five type letters, "-".
    static constexpr const char* chatTokenPrefix = "xox[baprs]-";
    // A cloud provider's access key id: long-lived or temporary.
    static constexpr const char* cloudAccessKeyPrefix = "(?:AKIA|ASIA)";
    // The same provider's API key (four characters).
    static constexpr const char* cloudApiKeyPrefix = "AIza";
};

} // namespace varnel::project_builder::detail
