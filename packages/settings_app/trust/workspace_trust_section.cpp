/*
 * Shows the recorded trust decisions as rows and lets a person change them. Data flows one way:
 * load() reads the records from the store, rows() builds display texts from them on each call, and
 * save() writes to the store without touching records_. A confirmed write raises the shared
 * revision, whose signal starts the next load(), and that brings the new decision into the list.
 * Both coroutines can outlast the section, so after awaiting they ask the lifetime guard before
 * using members.
 */
#include "settings_app/trust/workspace_trust_section.h"

#include "settings_app/trust/workspace_trust_dialog.h"

#include "base/async.h"
#include "workspace/repository/repository_display.h"

#include <QDateTime>
#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>

namespace varnel::settings_app {

QString trustDecisionTime(Timestamp at, const QTimeZone& zone)
{
    // Microseconds are cut to whole milliseconds, enough for a text that ends at minutes: 1500999
    // becomes 1500.
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(epochMicros(at) / 1000, QTimeZone::utc());
    return utc.toTimeZone(zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

WorkspaceTrustSection::WorkspaceTrustSection(WorkspaceTrustStore store, std::optional<QTimeZone> zone, Ask ask, QObject* parent)
    : QObject(parent), store_(std::move(store)), zone_(zone.value_or(QTimeZone::systemTimeZone())), ask_(std::move(ask))
{
    // Any trust write anywhere in the program: the list is read again.
    connect(WorkspaceTrustRevision::instance(), &WorkspaceTrustRevision::changed, this,
            [this] { detach(load(), QStringLiteral("reading the workspace trust decisions")); });
    reload();
}

QVariantList WorkspaceTrustSection::rows() const
{
    QVariantList rows;
    for (const WorkspaceTrustRecord& record : records_) {
        const RowState state = rowStates_.value(record.key);
        const bool trusted = record.trust == core::WorkspaceTrust::trusted;
        rows.append(QVariantMap{
            {QStringLiteral("key"), record.key},
            {QStringLiteral("path"), workspace::displayRepositoryPath(record.path)},
            {QStringLiteral("remote"), record.remoteUrl ? workspace::displayRemoteUrl(*record.remoteUrl) : QString()},
            {QStringLiteral("trusted"), trusted},
            {QStringLiteral("stateLabel"), trusted ? QStringLiteral("신뢰함") : QStringLiteral("제한 모드")},
            {QStringLiteral("detail"), labelOf(record.reason) + QStringLiteral(" · ") + trustDecisionTime(record.at, zone_)},
            {QStringLiteral("saving"), state.saving},
            {QStringLiteral("error"), state.error},
        });
    }
    return rows;
}

void WorkspaceTrustSection::reload()
{
    // Only a reload shows "loading"; a read started by the revision signal leaves the present list
    // up until its result is in.
    state_ = QStringLiteral("loading");
    emit changed();
    detach(load(), QStringLiteral("reading the workspace trust decisions"));
}

QCoro::Task<void> WorkspaceTrustSection::load()
{
    const LifetimeGuard guard = lifetime_.guard();
    // Each read takes the next number and only the newest may publish. If read 1 is still waiting
    // when a write starts read 2, generation_ is 2 and read 1 leaves without changing anything,
    // whichever ends first.
    const int generation = ++generation_;
    std::optional<QList<WorkspaceTrustRecord>> loaded;
    try {
        QCoro::Task<QList<WorkspaceTrustRecord>> reading = store_.records();
        loaded = co_await std::move(reading);
    } catch (...) {
    }
    // A later read overtook this one, or the section went.
    if (!guard.alive() || generation != generation_)
        co_return;
    if (!loaded) {
        // records_ stays as it was, so rows() still answers the last list read while the state
        // says "failed".
        state_ = QStringLiteral("failed");
        emit changed();
        co_return;
    }
    records_ = std::move(*loaded);
    // Row states are carried over only for keys still listed; save() takes a dropped entry as the
    // sign that its row is gone.
    QHash<QString, RowState> kept;
    for (const WorkspaceTrustRecord& record : records_)
        if (rowStates_.contains(record.key))
            kept.insert(record.key, rowStates_.value(record.key));
    rowStates_ = std::move(kept);
    state_ = records_.isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
    emit changed();
}

const WorkspaceTrustRecord* WorkspaceTrustSection::recordOf(const QString& key) const
{
    for (const WorkspaceTrustRecord& record : records_)
        if (record.key == key)
            return &record;
    return nullptr;
}

void WorkspaceTrustSection::revoke(const QString& key)
{
    detach(save(key, nullptr, core::WorkspaceTrust::untrusted), QStringLiteral("revoking a workspace trust decision"));
}

void WorkspaceTrustSection::trust(const QString& key, QQuickItem* context)
{
    detach(save(key, context, core::WorkspaceTrust::trusted), QStringLiteral("trusting a repository again"));
}

QCoro::Task<void> WorkspaceTrustSection::save(QString key, QQuickItem* context, core::WorkspaceTrust trust)
{
    const LifetimeGuard guard = lifetime_.guard();
    const WorkspaceTrustRecord* found = recordOf(key);
    if (!found || rowStates_.value(key).saving)
        co_return;
    // A copy, because a load during the awaits below replaces records_ and would leave the pointer
    // dangling.
    const WorkspaceTrustRecord record = *found;
    if (trust == core::WorkspaceTrust::trusted) {
        const QPointer<QQuickItem> anchor(context);
        QCoro::Task<std::optional<core::WorkspaceTrust>> asking =
            ask_ ? ask_(anchor, record)
                 : showWorkspaceTrustDialog(anchor, record.path, record.remoteUrl,
                                            {.allowRestrict = false,
                                             .title = QStringLiteral("이 저장소를 다시 신뢰할까요?"),
                                             .trustLabel = QStringLiteral("신뢰하기")});
        const std::optional<core::WorkspaceTrust> answer = co_await std::move(asking);
        // Untrusted and no answer both end here, with nothing written and no row state changed.
        if (!guard.alive() || answer != core::WorkspaceTrust::trusted)
            co_return;
    }
    // A fresh state also clears the error of an earlier attempt.
    rowStates_[key] = RowState{.saving = true};
    emit changed();
    std::optional<QString> failure;
    try {
        // No remote: the one recorded stays.
        QCoro::Task<WorkspaceTrustRecord> recording =
            store_.record(core::RepositoryKey{record.key, record.path}, trust, TrustReason::settings);
        co_await std::move(recording);
    } catch (...) {
        failure = QStringLiteral("저장하지 못했어요. ") + currentExceptionText(std::current_exception());
    }
    // If a load dropped the row meanwhile, writing its state would bring back an entry for a
    // repository no longer listed.
    if (!guard.alive() || !rowStates_.contains(key))
        co_return;
    rowStates_[key] = RowState{.saving = false, .error = failure.value_or(QString())};
    emit changed();
}

} // namespace varnel::settings_app
