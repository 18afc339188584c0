/*
 * The helpers hash the contents and derive the id from task and number, with a fixed time, so
 * equal arguments give equal records and tests can compare serialized lines.
 */
#pragma once
// Builds snapshot records from contents for the history, journal and recovery tests.

#include "workspace/history/snapshot_record.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace varnel::workspace::testing {

// No value means no file; empty bytes are still a file and get a hash.
inline std::optional<core::ContentHash> hashOf(const std::optional<QByteArray>& bytes)
{
    return bytes ? std::optional(core::ContentHash::ofBytes(*bytes)) : std::nullopt;
}

// Task "t1" with seq 0 gets the id "t1-0"; prev is the old path of a rename.
inline SnapshotRecord makeRecord(const QString& taskId, qint64 seq, const QString& path, std::optional<QByteArray> before,
                                 std::optional<QByteArray> after, std::optional<QString> prev = std::nullopt)
{
    SnapshotRecord record;
    record.snapshotId = taskId + QLatin1Char('-') + QString::number(seq);
    record.taskId = taskId;
    record.seq = seq;
    record.path = path;
    record.base = hashOf(before);
    record.result = hashOf(after);
    record.prev = std::move(prev);
    record.ts = *IsoInstant::parse(QStringLiteral("2025-03-01T09:30:05.120"));
    return record;
}

} // namespace varnel::workspace::testing
