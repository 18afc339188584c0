#pragma once
// A workspace editor over real git in a temporary folder, with the model answering from a script.

#include "base/json.h"
#include "base/testing/run_task.h"
#include "core/contract/ide_ai_client.h"
#include "core/contract/process_launcher.h"
#include "core/testing/fake_ide_ai_transport.h"
#include "core/testing/temp_workspace.h"
#include "project_builder/completion/access_checked_completer.h"
#include "project_builder/completion/server_completer.h"
#include "project_builder/edits/workspace_edit_failure.h"
#include "project_builder/edits/workspace_editor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace varnel::project_builder::testing {

// Real children through QProcess with the test's own environment (PATH included), recording what
// it was asked to run; the application's launcher lives in a later layer.
class ChildLauncher final : public core::ProcessLauncher {
public:
    QCoro::Task<core::RawProcessRunResult> runRaw(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::LaunchedProcess>> start(core::ProcessLaunchRequest request) override;
    QCoro::Task<std::shared_ptr<core::PtyHandle>> startPty(core::PtyLaunchRequest request) override;

    QList<core::ProcessLaunchRequest> requests;
};

// Runs git in `directory`; throws when it fails.
QByteArray git(const QString& directory, const QStringList& arguments);
// A repository on branch "main" with a committer of its own.
void initRepository(const QString& directory);

class EditorTest : public ::testing::Test {
protected:
    EditorTest();

    // A file in the workspace (parents created); `text` as UTF-8.
    void put(const QString& relative, const QString& text) const;
    QString read(const QString& relative) const;
    // The workspace's real path, as an edit records it.
    QString root() const;

    // Queues the model's next answer.
    void answer(const QString& text, const char* stopReason = "end_turn");
    // The user text and the system text of the model's `index`-th turn.
    QString sentText(int index = 0) const;
    Json sentPayload(int index = 0) const { return parseJson(sentText(index).toUtf8()); }
    QString sentSystem(int index = 0) const;
    // The keys of the payload's "sources", in order.
    QStringList sentSources(int index = 0) const;

    QCoro::Task<WorkspaceEdit> propose(const QString& request, QList<BuilderSelection> selections = {});
    // The refusal's message, or a test failure when the proposal gave something else.
    QString refusalOf(const QString& request, QList<BuilderSelection> selections = {});

    varnel::testing::TempWorkspace workspace;
    varnel::testing::FakeIdeAiTransport transport;
    core::IdeAiClient client{transport};
    ServerCompleter server{client};
    AccessCheckedCompleter completer{server, BuilderAccessPolicy{{}, [] { return true; }}};
    ChildLauncher launcher;
    WorkspaceEditor editor{completer, launcher};
    int plannings = 0;
};

// A fixed refusal sentence as the failure carries it.
inline QString refusal(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// A picked widget in `path` at `line`, with the given intent.
BuilderSelection pickAt(const QString& path, int line, BuilderSelectionIntent intent = BuilderSelectionIntent::change);

} // namespace varnel::project_builder::testing
