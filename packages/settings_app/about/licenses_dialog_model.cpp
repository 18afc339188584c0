/*
 * Moves the licences dialog between its states. open, retry and close all advance generation_, and
 * a read that comes back with an older number leaves without writing, so the latest call decides
 * what is shown.
 */
#include "settings_app/about/licenses_dialog_model.h"

#include "base/async.h"

#include <QVariantMap>

namespace varnel::settings_app {

LicensesDialogModel::LicensesDialogModel(LicenceSource source, QObject* parent) : QObject(parent), source_(std::move(source)) {}

void LicensesDialogModel::open()
{
    // Opening starts the count afresh: open and then two retries give 2.
    reloads_ = 0;
    read();
}

void LicensesDialogModel::retry()
{
    ++reloads_;
    read();
}

void LicensesDialogModel::close()
{
    // Without this step a read still running would put "listed" back after the close.
    ++generation_;
    status_ = QStringLiteral("idle");
    entries_.clear();
    emit changed();
}

void LicensesDialogModel::read()
{
    const int generation = ++generation_;
    status_ = QStringLiteral("reading");
    entries_.clear();
    // Sent before the read starts, so "reading" is announced even if the source answers without
    // suspending.
    emit changed();
    detach(readEntries(generation), QStringLiteral("reading the licences"));
}

QCoro::Task<void> LicensesDialogModel::readEntries(int generation)
{
    const LifetimeGuard guard = lifetime_.guard();
    QList<LicenceEntry> entries;
    // A model without a source ends as "failed".
    bool failed = !source_;
    if (source_) {
        try {
            entries = co_await source_();
        } catch (...) {
            failed = true;
        }
    }
    if (!guard.alive() || generation != generation_)
        co_return;
    QVariantList shown;
    for (const LicenceEntry& entry : entries)
        shown.append(QVariantMap{{QStringLiteral("packages"), entry.packages.join(QStringLiteral(", "))},
                                 {QStringLiteral("text"), entry.paragraphs.join(QStringLiteral("\n\n"))}});
    entries_ = shown;
    // Failure is tested first, because a failed read leaves the list empty too and would otherwise
    // show as "empty".
    status_ = failed ? QStringLiteral("failed") : entries_.isEmpty() ? QStringLiteral("empty") : QStringLiteral("listed");
    emit changed();
}

} // namespace varnel::settings_app
