#pragma once
// A reader that answers from what the test set: the process table (or a failure), the capacity and
// folder sizes by path, and counts the folder reads.

#include "agent_team_app/resources/resource_reader.h"
#include "agent_team_app/tests/resources/canned_resource_launcher.h"
#include "base/completer.h"
#include "base/failures.h"

#include <QHash>
#include <optional>

namespace varnel::agent_team_app::testing {

class ScriptedResourceReader final : public ResourceReader {
public:
    ScriptedResourceReader() : ResourceReader(std::make_shared<CannedResourceLauncher>(), ResourceSource::commands) {}

    QCoro::Task<QList<ResourceProcess>> sample() override
    {
        if (failure)
            throw StateError(*failure);
        // Copied first: the task's return would move from a member.
        QList<ResourceProcess> copy = table;
        co_return copy;
    }
    QCoro::Task<ResourceCapacity> capacity() override
    {
        ResourceCapacity copy = answer;
        co_return copy;
    }
    QCoro::Task<qint64> diskBytes(QString path) override
    {
        ++diskReads;
        if (holdDisk)
            co_await holdDisk->future();
        co_return folders.value(path, 0);
    }

    QList<ResourceProcess> table;
    std::optional<QString> failure;
    ResourceCapacity answer;
    QHash<QString, qint64> folders;
    int diskReads = 0;
    // Folder reads wait for it while set.
    std::optional<Completer<>> holdDisk;
};

} // namespace varnel::agent_team_app::testing
