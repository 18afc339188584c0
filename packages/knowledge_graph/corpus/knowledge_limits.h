#pragma once
// The fixed limits that bound what reading a project's knowledge may cost in memory and time.

#include <QtGlobal>

namespace varnel::knowledge_graph {

inline constexpr qsizetype maxKnowledgeSources = 300;
inline constexpr qint64 maxMarkdownFileBytes = 524'288;
inline constexpr qint64 maxGraphifyFileBytes = 33'554'432;
inline constexpr qsizetype maxGraphifyNodes = 50'000;
inline constexpr qsizetype maxGraphifyLinks = 200'000;
inline constexpr qint64 maxGraphifySchemaVersion = 1;

} // namespace varnel::knowledge_graph
