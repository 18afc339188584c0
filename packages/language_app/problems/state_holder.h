#pragma once
// A small event-driven state holder (events in, states out) for blocs:
// - `add` runs the handler registered for the event's type at once, before it returns; a handler that
//   waits continues later, so there is no queue and no ordering between waiting handlers;
// - `emitState` of a state equal to the present one changes nothing and notifies no one;
// - once closed, later events and emissions are ignored.

#include "base/failures.h"

#include <array>
#include <functional>
#include <variant>

namespace varnel::language_app {

template <class State, class Event>
class StateHolder {
public:
    StateHolder(State initial, std::function<void()> onChange) : state_(std::move(initial)), onChange_(std::move(onChange)) {}

    template <class E>
    void on(std::function<void(const E&)> handler)
    {
        handlers_[Event(E{}).index()] = [handler = std::move(handler)](const Event& event) { handler(std::get<E>(event)); };
    }

    void add(const Event& event)
    {
        if (closed_)
            return;
        const auto& handler = handlers_[event.index()];
        if (!handler)
            throw varnel::StateError(QStringLiteral("No handler is registered for this event."));
        handler(event);
    }

    void emitState(State next)
    {
        if (closed_ || next == state_)
            return;
        state_ = std::move(next);
        onChange_();
    }

    const State& state() const { return state_; }
    bool isClosed() const { return closed_; }
    void close() { closed_ = true; }

private:
    State state_;
    std::function<void()> onChange_;
    std::array<std::function<void(const Event&)>, std::variant_size_v<Event>> handlers_;
    bool closed_ = false;
};

} // namespace varnel::language_app
