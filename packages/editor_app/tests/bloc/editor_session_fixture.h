#pragma once
// A session over the real human-edit writer in a temporary workspace. Reads and writes go through a
// port that can hold one of them at its start (then hands it to the real writer), so a test can act
// while an open, a save or a reload waits.

#include "editor_app/bloc/editor_session_bloc.h"

#include "base/completer.h"
#include "base/testing/fake_time.h"
#include "base/testing/run_task.h"
#include "core/domain/content_hash.h"
#include "core/testing/temp_workspace.h"
#include "workspace/human_edit/human_edit_writer.h"

#include <QList>
#include <QObject>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace varnel::editor_app {

class HoldingDocumentPort : public core::HumanDocumentPort {
public:
    enum class Kind { read, write };

    explicit HoldingDocumentPort(core::HumanDocumentPort& real) : real_(real) {}

    // The next `kind` of `path` waits at its start until `letGo`.
    void hold(Kind kind, const QString& path) { held_.append(Held{kind, path, {}, false}); }
    // Every hold has been reached.
    bool isWaiting() const
    {
        return !held_.isEmpty() && std::all_of(held_.begin(), held_.end(), [](const Held& held) { return held.reached; });
    }
    void letGo()
    {
        const QList<Held> held = std::exchange(held_, {});
        for (const Held& each : held)
            Completer<>(each.gate).complete();
    }

    QCoro::Task<core::DocumentReadResult> read(QString path) override
    {
        co_await gateFor(Kind::read, path);
        core::DocumentReadResult result;
        result = co_await real_.read(path);
        co_return result;
    }
    QCoro::Task<core::HumanWriteResult> write(QString path, QByteArray bytes,
                                              std::optional<QString> expectedDiskHash) override
    {
        co_await gateFor(Kind::write, path);
        core::HumanWriteResult result;
        result = co_await real_.write(path, bytes, expectedDiskHash);
        co_return result;
    }

private:
    struct Held {
        Kind kind;
        QString path;
        Completer<> gate;
        bool reached;
    };
    QCoro::Task<void> gateFor(Kind kind, const QString& path)
    {
        for (Held& held : held_) {
            if (held.kind == kind && held.path == path && !held.reached) {
                held.reached = true;
                return held.gate.future();
            }
        }
        return []() -> QCoro::Task<void> { co_return; }();
    }

    core::HumanDocumentPort& real_;
    QList<Held> held_;
};

// Counts the session's publications.
class SessionPublications {
public:
    explicit SessionPublications(EditorSessionBloc* bloc)
        : connection_(QObject::connect(bloc, &EditorSessionBloc::stateChanged, bloc, [this] { ++count_; }))
    {
    }
    ~SessionPublications() { QObject::disconnect(connection_); }
    int count() const { return count_; }

private:
    int count_ = 0;
    QMetaObject::Connection connection_;
};

class EditorSessionTest : public varnel::testing::WorkspaceTest {
protected:
    static EditorTabId file(const QString& pathKey) { return EditorFileTabId{pathKey}; }

    bool open(const QString& pathKey, EditorSessionBloc::OpenOptions options = {})
    {
        return varnel::testing::runTask(bloc->openDocument(pathKey.section(u'/', -1), pathKey, std::move(options)));
    }
    // Writes the file and opens it.
    std::shared_ptr<editor::EditorDocument> openFile(const QString& pathKey, const QByteArray& bytes)
    {
        workspace.write(pathKey, bytes);
        EXPECT_TRUE(open(pathKey));
        return registry.find(pathKey);
    }
    core::HumanWriteResult save(const QString& pathKey) { return varnel::testing::runTask(bloc->saveDocument(pathKey)); }
    // Replaces the text as a person's edit, which settles 300 ms later.
    static void type(editor::EditorDocument& document, const QString& text) { document.controller().setText(text); }
    void settle() { time.advance(editor::EditorDocument::kDirtyDebounce); }
    const EditorDocumentSummary& entry(const QString& pathKey) const
    {
        const EditorDocumentSummary* found = bloc->state().document(pathKey);
        if (!found)
            throw std::runtime_error("no entry for " + pathKey.toStdString());
        return *found;
    }

    varnel::testing::FakeTime time;
    // Told of the writer's own saves when a test runs a watcher.
    workspace::ExpectedWriteSink* expectedWrites = nullptr;
    workspace::HumanEditWriter writer{workspace.root(), [this](const QString& path, const QString& hash) {
                                          if (expectedWrites)
                                              expectedWrites->expectHashAfterWrite(path, hash);
                                      }};
    HoldingDocumentPort port{writer};
    editor::DocumentBufferRegistry registry{time};
    std::unique_ptr<EditorSessionBloc> bloc = std::make_unique<EditorSessionBloc>(&registry, port);
};

} // namespace varnel::editor_app
