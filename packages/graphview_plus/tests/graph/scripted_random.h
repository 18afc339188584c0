#pragma once
// Replayable draws for the graph's tests: the scripted values first, then a fixed value or a seeded
// stream, so every run places and pushes nodes the same way.

#include "graphview_plus/graph/uniform_random.h"

#include <QList>
#include <memory>
#include <optional>
#include <random>

namespace varnel::graphview_plus::testing {

inline UniformRandom scriptedRandom(QList<double> first = {}, std::optional<double> then = std::nullopt)
{
    struct State {
        QList<double> script;
        std::optional<double> then;
        std::mt19937 engine{7};
    };
    auto state = std::make_shared<State>(State{std::move(first), then});
    return [state] {
        if (!state->script.isEmpty())
            return state->script.takeFirst();
        if (state->then)
            return *state->then;
        return std::uniform_real_distribution<double>(0, 1)(state->engine);
    };
}

inline GraphNodePtr makeNode(const QString& id, double radius = 80, QPointF position = {})
{
    return std::make_shared<GraphNode>(id, id.toUpper(), radius, position);
}

} // namespace varnel::graphview_plus::testing
