#pragma once
// One entry of a coding tool's host catalog: the host, when it is opened, and what the settings page
// says about it (a description and how easily an attacker's own credentials could upload through it).

#include "base/enum_text.h"

#include <QString>

namespace varnel::core {

// `always`: every run of the tool; `loginOnly`: only runs that may sign in; `denied`: listed so the
// settings page can explain the block, never opened.
VARNEL_ENUM(AgentHostAccess, always, loginOnly, denied)
VARNEL_ENUM(UploadRisk, low, medium, high)

struct AgentHost {
    QString host;
    AgentHostAccess access = AgentHostAccess::always;
    QString description;
    UploadRisk uploadRisk = UploadRisk::low;
    QString riskNote;

    bool operator==(const AgentHost&) const = default;
    // "AgentHost(host: …, access: AgentHostAccess.always, uploadRisk: UploadRisk.medium)"
    QString toString() const;
};

size_t qHash(const AgentHost& host, size_t seed = 0);
void PrintTo(const AgentHost& host, std::ostream* out);

} // namespace varnel::core
