#pragma once
// What the workbench needs and gives for managed editing hand-offs and for adding projects: the
// trust and project dialogs it runs, the edit-snapshot hook of web-editor surfaces, and the code
// side panel it hands to the layout.

#include "base/enum_text.h"
#include "editor/webeditor/varnel_monaco_edit_snapshot.h"
#include "project_builder_app/managed/managed_agent_chat_view.h"
#include "projects_app/dialogs/add_project_dialog.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::settings_app {
class WorkspaceTrustQuestion;
class WorkspaceTrustStore;
}

namespace varnel::app {

// Given by the app state; any may be null. Without a trust store no folder opened from disk is
// admitted, because its trust cannot be asked or recorded.
struct VarnelWorkbenchProjectServices {
    settings_app::WorkspaceTrustStore* trustStore = nullptr;
    settings_app::WorkspaceTrustQuestion* trustQuestion = nullptr;
    projects_app::ProjectDialogPresenter* projectDialogs = nullptr;
};

// Captures the live edit snapshots a web-editor surface holds for a path; the editable check
// releases every one it collected before it answers.
using ManagedEditSnapshotCapture =
    std::function<QList<std::shared_ptr<editor::VarnelMonacoEditSnapshot>>(const QString& pathKey)>;

VARNEL_ENUM(VarnelCodeSidePanelKind, empty, managedChat, start)

// What a managed conversation is called: the text of its first message, else "세션".
QString managedConversationTitle(const project_builder_app::ManagedAgentConversation& conversation);

// The content of the code side panel.
struct VarnelCodeSidePanel {
    static inline const QString startTitle = QStringLiteral("AI");
    static inline const QString startText = QStringLiteral("선택한 코드를 기준으로 질문하거나 변경을 요청해 보세요.");
    static inline const QString startLabel = QStringLiteral("AI 대화 시작");
    static inline const QString startKey = QStringLiteral("managed.code.start");

    VarnelCodeSidePanelKind kind = VarnelCodeSidePanelKind::empty;
    // managedChat only.
    std::optional<project_builder_app::ManagedAgentChatView> chat;
    // start only.
    bool startEnabled = false;
    std::function<void()> start;
};

// The code side panel as its view binds to it: the start form's texts; a managed conversation is
// drawn by its own view state, which moves with it between the chat area and this panel.
class VarnelCodeSidePanelModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString startLabel READ startLabel CONSTANT)
    Q_PROPERTY(QString startKey READ startKey CONSTANT)
    Q_PROPERTY(bool startEnabled READ startEnabled CONSTANT)
public:
    explicit VarnelCodeSidePanelModel(VarnelCodeSidePanel panel, QObject* parent = nullptr)
        : QObject(parent), panel_(std::move(panel)) {}

    const VarnelCodeSidePanel& panel() const { return panel_; }
    QString kind() const;
    QString title() const { return VarnelCodeSidePanel::startTitle; }
    QString text() const { return VarnelCodeSidePanel::startText; }
    QString startLabel() const { return VarnelCodeSidePanel::startLabel; }
    QString startKey() const { return VarnelCodeSidePanel::startKey; }
    bool startEnabled() const { return panel_.kind == VarnelCodeSidePanelKind::start && panel_.startEnabled; }

    Q_INVOKABLE void startSession();

private:
    VarnelCodeSidePanel panel_;
};

} // namespace varnel::app
