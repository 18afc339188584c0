#pragma once
// The platform's file dialogs, behind an interface so that callers can be tested with scripted
// answers. A dialog is awaited; it never runs an event loop of its own.

#include <QCoroTask>
#include <QString>
#include <optional>

namespace varnel::shell_app {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen folder's path, or none when the person cancels. Starts in `initialDirectory` when
    // given; `acceptLabel` is the text of the confirm button.
    virtual QCoro::Task<std::optional<QString>> pickFolder(std::optional<QString> initialDirectory, QString acceptLabel) = 0;
};

} // namespace varnel::shell_app
