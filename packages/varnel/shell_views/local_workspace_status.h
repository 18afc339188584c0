#pragma once
// The strip above the agent-team session list that reports a failed save of the local session
// store, with the retry. It follows the store's save-error signal: with an error it shows the strip
// above the child, without one only the child, filling the height.

#include "vexa_kit/display/display_text_style.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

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
    QML_ELEMENT
    QML_UNCREATABLE("Made over the application's session store.")
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString retryText READ retryText CONSTANT)
    Q_PROPERTY(double horizontalPadding READ horizontalPadding CONSTANT)
    Q_PROPERTY(double verticalPadding READ verticalPadding CONSTANT)

public:
    explicit LocalWorkspaceStatus(project_builder_app::BuilderSessionStore& store, QObject* parent = nullptr);

    LocalWorkspaceStatusPlan plan() const;
    bool hasError() const { return plan().errorText.has_value(); }
    QString errorText() const { return plan().errorText.value_or(QString()); }
    QString retryText() const { return LocalWorkspaceStatusPlan{}.retryText; }
    double horizontalPadding() const { return LocalWorkspaceStatusPlan{}.horizontalPadding; }
    double verticalPadding() const { return LocalWorkspaceStatusPlan{}.verticalPadding; }
    // The strip's button.
    Q_INVOKABLE void retry();

signals:
    void changed();

private:
    QPointer<project_builder_app::BuilderSessionStore> store_;
};

// The strip's dark fill and its light error text, the same in either theme.
struct LocalWorkspaceStatusLook {
    Q_GADGET
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(varnel::vexa_kit::DisplayTextStyle text MEMBER text)

public:
    QColor fill;
    vexa_kit::DisplayTextStyle text;

    bool operator==(const LocalWorkspaceStatusLook&) const = default;
};

LocalWorkspaceStatusLook resolveLocalWorkspaceStatus(const vexa_kit::ThemeData& theme);

class LocalWorkspaceStatusStyle : public vexa_kit::ResolvedStyleOf<LocalWorkspaceStatusLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::app::LocalWorkspaceStatusLook value READ value NOTIFY valueChanged)

public:
    explicit LocalWorkspaceStatusStyle(QObject* parent = nullptr);

protected:
    LocalWorkspaceStatusLook resolve(const vexa_kit::ThemeData& theme) const override;
};

} // namespace varnel::app

Q_DECLARE_METATYPE(varnel::app::LocalWorkspaceStatusLook)
