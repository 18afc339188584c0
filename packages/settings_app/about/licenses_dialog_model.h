#pragma once
// What the licences dialog shows: the whole licence source read into a list when the dialog opens and
// again on every retry, with the reading, failed and empty states between. A read overtaken by a
// retry, or finishing after the dialog closed, is dropped.

#include "settings_app/about/licence_registry.h"

#include "base/lifetime.h"

#include <QObject>
#include <QVariantList>

namespace varnel::settings_app {

class LicensesDialogModel : public QObject {
    Q_OBJECT
    // "idle", "reading", "failed", "empty" or "listed".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    // [{ packages: "a, b", text: paragraphs joined by an empty line }].
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(int reloads READ reloads NOTIFY changed)

public:
    explicit LicensesDialogModel(LicenceSource source, QObject* parent = nullptr);

    QString status() const { return status_; }
    QVariantList entries() const { return entries_; }
    int reloads() const { return reloads_; }

    // The dialog opened: the first read.
    Q_INVOKABLE void open();
    // "다시 읽기".
    Q_INVOKABLE void retry();
    // The dialog went; a read still running is dropped.
    Q_INVOKABLE void close();

signals:
    void changed();

private:
    void read();
    QCoro::Task<void> readEntries(int generation);

    LicenceSource source_;
    QString status_ = QStringLiteral("idle");
    QVariantList entries_;
    int reloads_ = 0;
    int generation_ = 0;
    Lifetime lifetime_{QStringLiteral("the licences dialog")};
};

} // namespace varnel::settings_app
