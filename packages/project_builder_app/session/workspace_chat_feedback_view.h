#pragma once
// What the feedback tray above the chat input and the feedback card in the transcript show: the
// size label, the short form of a source, one feedback record as a map for QML, the type and
// colours both views draw with, and the tray's model, which reads the pending feedback, hands the
// user's changes to its owner's callbacks and keeps the one bit of state of its own: whether it has
// just copied the text.

#include "base/clock.h"
#include "project_builder/feedback/pending_screen_feedback.h"
#include "project_builder/feedback/workspace_chat_feedback.h"
#include "vexa_kit/theme/resolved_style.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace varnel::project_builder_app {

// "약 0.5KB": kilobytes with one decimal, at least 0.1.
QString workspaceChatFeedbackSize(qsizetype byteLength);
// The file name and line of "lib/a/b.dart:12:5" ("b.dart:12"); the file name alone without a line.
QString workspaceChatShortSource(const QString& source);
// title, headline (empty when none), text and items (number, intent, kind, label, request, source,
// shortSource; text values, empty when absent).
QVariantMap workspaceChatFeedbackMap(const project_builder::WorkspaceChatFeedback& feedback);

struct WorkspaceChatFeedbackLook {
    Q_GADGET
    Q_PROPERTY(QFont mono MEMBER mono)
    Q_PROPERTY(double monoLineHeight MEMBER monoLineHeight)
    Q_PROPERTY(QColor text MEMBER text)
    Q_PROPERTY(QColor muted MEMBER muted)
    Q_PROPERTY(QColor info MEMBER info)
    Q_PROPERTY(QColor onInfo MEMBER onInfo)
    Q_PROPERTY(QColor warning MEMBER warning)
    Q_PROPERTY(QColor box MEMBER box)
    Q_PROPERTY(QColor chip MEMBER chip)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QFont titleFont MEMBER titleFont)
    Q_PROPERTY(QFont labelFont MEMBER labelFont)
    Q_PROPERTY(QFont smallFont MEMBER smallFont)
    Q_PROPERTY(QFont smallMono MEMBER smallMono)
    Q_PROPERTY(double numberSize MEMBER numberSize)
    Q_PROPERTY(double iconSize MEMBER iconSize)
    Q_PROPERTY(double gap MEMBER gap)
    Q_PROPERTY(double padding MEMBER padding)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double textMaxHeight MEMBER textMaxHeight)
    Q_PROPERTY(double cardMaxWidth MEMBER cardMaxWidth)
    Q_PROPERTY(double sourceMaxWidth MEMBER sourceMaxWidth)
    Q_PROPERTY(double removeSize MEMBER removeSize)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)

public:
    QFont mono;
    double monoLineHeight = 1;
    QColor text;
    QColor muted;
    QColor info;
    QColor onInfo;
    QColor warning;
    QColor box;
    QColor chip;
    QColor outline;
    QFont titleFont;
    QFont labelFont;
    QFont smallFont;
    QFont smallMono;
    double numberSize = 0;
    double iconSize = 0;
    double gap = 0;
    double padding = 0;
    double radius = 0;
    double textMaxHeight = 0;
    double cardMaxWidth = 0;
    double sourceMaxWidth = 0;
    double removeSize = 0;
    double borderWidth = 0;

    bool operator==(const WorkspaceChatFeedbackLook&) const = default;
};

WorkspaceChatFeedbackLook resolveWorkspaceChatFeedback(const vexa_kit::ThemeData& theme);

class WorkspaceChatFeedbackStyle : public vexa_kit::ResolvedStyleOf<WorkspaceChatFeedbackLook> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(varnel::project_builder_app::WorkspaceChatFeedbackLook value READ value NOTIFY valueChanged)

public:
    using ResolvedStyleOf::ResolvedStyleOf;

    // Gives every paragraph of a selectable text's document the mono text's line height (a TextEdit
    // has no line height of its own); paragraphs that have it already are left alone, so a call
    // from the text's own change signal ends.
    Q_INVOKABLE void spaceLines(QQuickTextDocument* document) const;

protected:
    WorkspaceChatFeedbackLook resolve(const vexa_kit::ThemeData& theme) const override
    {
        return resolveWorkspaceChatFeedback(theme);
    }
};

// The tray's model. The owner sets the pending value and the callbacks; none of them changes the
// value here: the owner sets the next one.
class WorkspaceChatFeedbackTrayModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the chat that owns the pending feedback")
    Q_PROPERTY(int count READ count NOTIFY feedbackChanged)
    Q_PROPERTY(QVariantList items READ items NOTIFY feedbackChanged)
    Q_PROPERTY(QString text READ text NOTIFY feedbackChanged)
    Q_PROPERTY(QString sizeLabel READ sizeLabel NOTIFY feedbackChanged)
    Q_PROPERTY(bool includeContext READ includeContext NOTIFY feedbackChanged)
    Q_PROPERTY(bool questionsOnly READ questionsOnly NOTIFY feedbackChanged)
    Q_PROPERTY(bool tooLarge READ tooLarge NOTIFY feedbackChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)

public:
    struct Callbacks {
        std::function<void(bool)> includeContext;
        std::function<void(bool)> includeScreenshots;
        std::function<void(int)> remove;
        std::function<void()> clear;
    };
    static constexpr std::chrono::milliseconds copiedFor{2000};

    explicit WorkspaceChatFeedbackTrayModel(QObject* parent = nullptr);
    ~WorkspaceChatFeedbackTrayModel() override;

    void setFeedback(const std::optional<project_builder::PendingScreenFeedback>& feedback);
    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }
    // The clipboard's writer and the timer of the copied label; the desktop's and the real one by default.
    void setClipboard(std::function<void(const QString&)> write) { clipboard_ = std::move(write); }
    void setTimerSource(TimerSource* timers) { timers_ = timers; }

    int count() const { return int(items_.size()); }
    const QVariantList& items() const { return items_; }
    QString text() const;
    QString sizeLabel() const;
    bool includeContext() const { return feedback_ && feedback_->includeContext(); }
    bool questionsOnly() const;
    bool tooLarge() const;
    bool copied() const { return copied_; }

    Q_INVOKABLE void remove(int number);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void setIncludeContext(bool include);
    // Copies the full text; the label reverts `copiedFor` after the press that switched it.
    Q_INVOKABLE void copy();
    // The tray's item, whose engine's services time the copied label unless a timer source was set.
    Q_INVOKABLE void attach(QObject* view) { view_ = view; }

signals:
    void feedbackChanged();
    void copiedChanged();

private:
    std::optional<project_builder::PendingScreenFeedback> feedback_;
    QVariantList items_;
    Callbacks callbacks_;
    std::function<void(const QString&)> clipboard_;
    TimerSource* timers_ = nullptr;
    QPointer<QObject> view_;
    bool copied_ = false;
    // Outlived by the revert that waits on it, which does nothing once the model is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace varnel::project_builder_app

Q_DECLARE_METATYPE(varnel::project_builder_app::WorkspaceChatFeedbackLook)
