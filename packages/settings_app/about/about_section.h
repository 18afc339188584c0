#pragma once
// The settings page's About section as the program fills it: the running version's label (a future
// that answers once), the toolkit's and the language runtime's version labels, the function that
// manages the update, and the update alert's view, none when there is nothing to report. The
// program hands these in because only it knows the update engine; the section shows them under the
// product's name in the about card, the alert above the card.

#include "base/lifetime.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace varnel::settings_app {

struct AboutSectionInputs {
    std::function<QCoro::Task<std::optional<QString>>()> runningVersion;
    QString toolkitVersion;
    QString runtimeVersion;
    std::function<void()> manage;
    // A QML component; none without an alert.
    QObject* alert = nullptr;
};

class AboutSection : public QObject {
    Q_OBJECT
    // The running version once known, then the toolkit's and the runtime's, joined by " · ".
    Q_PROPERTY(QString versions READ versions NOTIFY changed)
    Q_PROPERTY(QObject* alert READ alert NOTIFY changed)

public:
    explicit AboutSection(QObject* parent = nullptr);

    // Asks for the running version again; what an earlier build's future answers late is dropped.
    void setInputs(AboutSectionInputs inputs);
    QString versions() const;
    const std::optional<QString>& runningVersion() const { return runningVersion_; }
    QObject* alert() const { return alert_; }
    // The update button of the card and the alert's.
    Q_INVOKABLE void manage();

signals:
    void changed();

private:
    QCoro::Task<void> readRunningVersion(std::function<QCoro::Task<std::optional<QString>>()> read, int generation);

    AboutSectionInputs inputs_;
    QPointer<QObject> alert_;
    std::optional<QString> runningVersion_;
    int generation_ = 0;
    Lifetime lifetime_{QStringLiteral("the about section")};
};

} // namespace varnel::settings_app
