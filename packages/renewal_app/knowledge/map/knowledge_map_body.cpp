/*
 * Turns a node's age into its share of appearance and returns its motion to rest.
 */
#include "renewal_app/knowledge/map/knowledge_map_body.h"

#include <algorithm>

namespace varnel::renewal_app {

double KnowledgeMapBody::appear() const
{
    return std::clamp(age / duration, 0.0, 1.0);
}

void KnowledgeMapBody::reset()
{
    offset = {};
    velocity = {};
    target = {};
    bend = {};
    bendVelocity = {};
    delay = 0;
    // 1 means done, so no pulse is drawn.
    pulsePhase = 1;
}

} // namespace varnel::renewal_app
