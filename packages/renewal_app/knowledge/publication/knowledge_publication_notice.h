#pragma once
// The outcome of a publication or a withdrawal that the controller reports to the user.

#include "base/enum_text.h"

namespace varnel::renewal_app {

// revokeFailed / failed: a reload showed nothing changed; revokeUncertain / uncertain: the reload
// failed too, so the outcome is open; changed: someone else changed the publication meanwhile.
VARNEL_ENUM(KnowledgePublicationNotice, published, revoked, revokeFailed, revokeUncertain, failed, uncertain, changed)

} // namespace varnel::renewal_app
