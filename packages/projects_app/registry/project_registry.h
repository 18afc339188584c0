#pragma once
// The project folders of one scope, in the order they came in, kept in the preferences under
// "varnel.projects.v1.<scope>" as one JSON array. Every stored change rewrites the whole list; the
// writes go out one at a time in the order of the changes, each with the list of its moment. Each
// project can be given a stable random identity on demand.

#include "base/async.h"
#include "base/clock.h"
#include "base/lifetime.h"
#include "core/contract/preferences_store.h"
#include "projects_app/registry/project_entry.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::projects_app {

class ProjectRegistry : public QObject {
    Q_OBJECT

public:
    // The scope's last opened workspace folder, when it still exists.
    using LastWorkspaceLookup = std::function<QCoro::Task<std::optional<QString>>(QString scope)>;
    struct Environment {
        // Must outlive the registry and its queued writes.
        core::PreferencesStore* preferences = nullptr;
        LastWorkspaceLookup lastWorkspace;
        // The system clock when null.
        const Clock* clock = nullptr;
    };

    static QString keyFor(const QString& scope);
    // The scope must be 64 lower-case hex digits (InvalidArgumentError "scope"). Without a stored
    // value: an empty registry, seeded with the scope's last folder. A stored value that is not JSON
    // fails with the parser's FormatError; one that does not decode whole with FormatError "Invalid
    // scoped project registry", and stays as it is.
    static QCoro::Task<std::shared_ptr<ProjectRegistry>> load(QString scope, Environment environment);

    ~ProjectRegistry() override;

    QList<ProjectEntry> entries() const { return entries_; }
    std::optional<ProjectEntry> find(const QString& path) const;
    QCoro::Task<void> markOpened(QString path);
    QCoro::Task<ProjectEntry> add(QString path, ProjectSource source);
    QCoro::Task<bool> remove(QString path);
    bool refreshAvailability(const QString& path);
    // InvalidArgumentError "앱 이름은 제어 문자 없이 1~80자로 입력해 주세요." for a bad name, StateError
    // "이름을 저장하고 있습니다." while the project's previous rename is saved.
    QCoro::Task<bool> renameDisplayName(QString path, QString name);
    // 48 lower-case hex digits; StateError "PROJECT_IDENTITY_UNAVAILABLE", "..._CONFLICT",
    // "..._NOT_SAVED" or "..._CHANGED". Concurrent calls for one project share one operation.
    QCoro::Task<QString> identityFor(QString path);
    void dispose();
    bool isDisposed() const { return disposed_; }

signals:
    void changed();

private:
    ProjectRegistry(QString key, Environment environment, QList<ProjectEntry> entries);
    Timestamp now() const;
    int indexOf(const QString& path) const;
    QCoro::Task<bool> save();
    QCoro::Task<QString> persistIdentity(QString path);
    void runIdentity(QString path, Completer<QString> completer);

    QString key_;
    Environment environment_;
    QList<ProjectEntry> entries_;
    SerialQueue saves_{QStringLiteral("the project registry")};
    QSet<QString> renaming_;
    QHash<QString, Completer<QString>> identities_;
    bool disposed_ = false;
    Lifetime lifetime_{QStringLiteral("the project registry")};
};

} // namespace varnel::projects_app
