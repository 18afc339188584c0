#pragma once
// The stand-in hosted service's own executable, for the end-to-end walks.

#include "base/testing/run_task.h"

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <chrono>

namespace varnel::app::testing {

// The stand-in service on a free port with the given seed, approving sign-ins after 2 s; ended with
// the object.
class FakeServiceProcess {
public:
    ~FakeServiceProcess()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(5000);
    }

    // The service's address, or empty when it did not start within `limit` (with its output in
    // `output()`).
    QUrl start(const QString& executable, const QString& seed, std::chrono::milliseconds limit)
    {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(executable, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--seed"), seed,
                                    QStringLiteral("--auto-approve-after"), QStringLiteral("2")});
        static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+/)"));
        QUrl address;
        varnel::testing::pumpUntil([&] {
            output_ += process_.readAllStandardOutput();
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(output_));
            if (match.hasMatch())
                address = QUrl(match.captured(1));
            return !address.isEmpty() || process_.state() == QProcess::NotRunning;
        }, limit);
        return address;
    }

    const QByteArray& output() const { return output_; }

private:
    QProcess process_;
    QByteArray output_;
};

} // namespace varnel::app::testing
