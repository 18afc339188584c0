#pragma once
// Loads, changes and imports one project's environment files. Reads and writes go through a
// short-lived human-edit writer of the project folder, so they keep its path rules, atomic replace
// and mutation lane. Updates of one store run one after another; a failed one does not stop the
// next, and each caller gets its own answer. A save never overwrites a change made elsewhere since
// the document was read: the text and modification time are compared first, and the write itself
// carries the read content hash, so a change that lands between the two is refused as well.

#include "base/async.h"
#include "core/contract/human_document_port.h"
#include "projects_app/environment/project_environment_document.h"

#include <functional>
#include <memory>

namespace varnel::projects_app {

// The largest environment file loaded, saved or imported (256 KiB).
inline constexpr qint64 kMaxEnvironmentFileBytes = 262144;

// The writer of a project folder; the store makes one per read or write.
using EnvironmentWriterFactory = std::function<std::unique_ptr<core::HumanDocumentPort>(const QString& root)>;

class ProjectEnvironmentStore {
public:
    static inline const QString invalidFile = QStringLiteral("환경 파일의 형식과 접근 권한을 확인해 주세요.");
    static inline const QString tooLargeToLoad = QStringLiteral(".env 파일은 256 KB 이하로 가져와 주세요.");
    static inline const QString tooLargeToSave = QStringLiteral(".env 파일은 256 KB 이하로 저장해 주세요.");
    static inline const QString unreadable = QStringLiteral("환경 파일을 읽지 못했어요.");
    static inline const QString changedElsewhere = QStringLiteral("파일이 바뀌었어요. 새로고침한 뒤 다시 저장해 주세요.");
    static inline const QString unsaved = QStringLiteral("환경 파일을 저장하지 못했어요.");

    // `makeWriter` defaults to the workspace's human-edit writer.
    explicit ProjectEnvironmentStore(QString root, EnvironmentWriterFactory makeWriter = {});

    const QString& root() const { return files_.root; }

    QCoro::Task<ProjectEnvironmentDocument> load(ProjectEnvironment environment) const;
    // The document on disk after the change.
    QCoro::Task<ProjectEnvironmentDocument> update(ProjectEnvironmentDocument document, EnvironmentChanges changes);
    // An outside file's variables, read directly (it may lie outside the project).
    static EnvironmentValues readImport(const QString& path);

    // What a queued update needs, copied into it so it outlives the store.
    struct Files {
        QString root;
        EnvironmentWriterFactory makeWriter;
    };

private:
    Files files_;
    SerialQueue chain_{QStringLiteral("the environment store")};
};

} // namespace varnel::projects_app
