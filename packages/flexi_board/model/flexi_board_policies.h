#pragma once
// The caller's move policy: the board enforces no rule of its own, the callback alone decides
// whether a move (at hover time and at the drop) is allowed.

#include "flexi_board/model/flexi_board_move.h"

#include <functional>
#include <memory>

namespace varnel::flexi_board {

class FlexiBoardWorkspace;

class FlexiBoardPolicies {
public:
    using Accepts = std::function<bool(const FlexiBoardMove& move, const FlexiBoardWorkspace& workspace)>;

    // Without a callback every move is allowed.
    FlexiBoardPolicies() = default;
    explicit FlexiBoardPolicies(Accepts accepts) : accepts_(std::make_shared<const Accepts>(std::move(accepts))) {}

    // The callback's answer, unchanged.
    bool accepts(const FlexiBoardMove& move, const FlexiBoardWorkspace& workspace) const
    {
        return accepts_ && *accepts_ ? (*accepts_)(move, workspace) : true;
    }
    // Copies share the callback, so a view can tell a new policy from the one it already holds.
    bool isSameObject(const FlexiBoardPolicies& other) const { return accepts_ == other.accepts_; }

private:
    std::shared_ptr<const Accepts> accepts_;
};

} // namespace varnel::flexi_board
