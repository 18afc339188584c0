#pragma once
// The strip above the agent-team session list that reports a failed save of the local session
// store, with the retry. It follows the store's save-error signal: with an error it shows the strip
// above the child, without one only the child, filling the height.

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace varnel::project_builder_app {
class BuilderSessionStore;
}

namespace varnel::app {

struct LocalWorkspaceStatusPlan {
    // Absent: only the child shows.
    std::optional<QString> errorText;
    QString retryText = QStringLiteral("저장 다시 시도");
    double horizontalPadding = 16;
    double verticalPadding = 6;
};

class LocalWorkspaceStatus : public QObject {
    Q_OBJECT

public:
    explicit LocalWorkspaceStatus(project_builder_app::BuilderSessionStore& store, QObject* parent = nullptr);

    LocalWorkspaceStatusPlan plan() const;
    // The strip's button.
    void retry();

signals:
    void changed();

private:
    QPointer<project_builder_app::BuilderSessionStore> store_;
};

// The frame of every empty pane: a vertical scroll view with this padding on all sides, its content
// centred.
struct CenteredEmptyStatePlan {
    double padding = 8;
    bool verticalScroll = true;
    bool centred = true;
};

inline CenteredEmptyStatePlan centeredEmptyState()
{
    return {};
}

} // namespace varnel::app
