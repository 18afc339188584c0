#pragma once
// The project scaffolding engine. The start-up code registers one so that the contract is there for
// whoever scaffolds projects; nothing in the program asks it for an operation yet, so it has none.

namespace varnel::core {

class BrickEngine {
public:
    virtual ~BrickEngine() = default;
};

} // namespace varnel::core
