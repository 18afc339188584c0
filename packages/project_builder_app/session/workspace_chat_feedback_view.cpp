/*
 * Turns screen feedback into what the views draw: a size label, a short source, a map per record,
 * and fonts and colours resolved from the theme. The tray model stores the pending value and, when
 * it changes, rebuilds its rows with that same map function and then signals; text, size and flags
 * are read from the stored value on demand. Presses go out through callbacks and leave the value
 * alone, so a removed row stays until the owner sets the next value. Copying starts a timed wait
 * that can outlast the model, which is why the two share a flag.
 */
#include "project_builder_app/session/workspace_chat_feedback_view.h"

#include "base/async.h"
#include "ui/theme/varnel_fonts.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/convert/core_color_to_toolkit.h"
#include "vexa_kit/interaction/stroke_width.h"

#include <QClipboard>
#include <QCoroTask>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace varnel::project_builder_app {
namespace {

constexpr double kFeedbackMonoSize = 12;
// A factor, not pixels; spaceLines turns it into 150 percent.
constexpr double kFeedbackMonoLineHeight = 1.5;
constexpr double kFeedbackTitleSize = 14;
constexpr double kFeedbackLabelSize = 13;
constexpr double kFeedbackSmallSize = 12;
constexpr double kFeedbackNumberSize = 18;
constexpr double kFeedbackIconSize = 14;
constexpr double kFeedbackGap = 8;
constexpr double kFeedbackPadding = 12;
constexpr double kFeedbackRadius = 10;
constexpr double kFeedbackTextMaxHeight = 260;
constexpr double kFeedbackCardMaxWidth = 470;
constexpr double kFeedbackSourceMaxWidth = 180;
constexpr double kFeedbackRemoveSize = 20;

QFont fontOf(const QString& family, double size, QFont::Weight weight = QFont::Normal)
{
    QFont font(family);
    // The cast drops a fraction, so a size of 12.5 would draw at 12 pixels.
    font.setPixelSize(int(size));
    font.setWeight(weight);
    return font;
}

QString orEmpty(const std::optional<QString>& text) { return text.value_or(QString()); }

} // namespace

QString workspaceChatFeedbackSize(qsizetype byteLength)
{
    // The floor keeps a tiny or empty text from reading 0.0: 40 bytes are 0.039 and show as 0.1,
    // while 1536 bytes show as 1.5.
    const double kilobytes = std::max(0.1, double(byteLength) / 1024);
    return QStringLiteral("약 ") + QString::number(kilobytes, 'f', 1) + QStringLiteral("KB");
}

QString workspaceChatShortSource(const QString& source)
{
    // The later of the two separators wins. With neither, both searches give -1 and mid(0) keeps
    // the whole string. Cutting the folders off before the split also removes a drive's colon,
    // which would otherwise count as the first field.
    const qsizetype slash = std::max(source.lastIndexOf(u'/'), source.lastIndexOf(u'\\'));
    const QString name = source.mid(slash + 1);
    const QStringList fields = name.split(u':');
    if (fields.size() < 2)
        return name;
    // "b.dart:12:5" splits into three fields, and the column is dropped.
    return fields[0] + u':' + fields[1];
}

QVariantMap workspaceChatFeedbackMap(const project_builder::WorkspaceChatFeedback& feedback)
{
    QVariantList items;
    for (const project_builder::WorkspaceChatFeedbackItem& item : feedback.items) {
        const QString source = orEmpty(item.source);
        items.append(QVariantMap{{QStringLiteral("number"), item.number},
                                 {QStringLiteral("intent"), item.intent},
                                 {QStringLiteral("kind"), item.kind},
                                 {QStringLiteral("label"), orEmpty(item.label)},
                                 {QStringLiteral("request"), item.request},
                                 {QStringLiteral("source"), source},
                                 {QStringLiteral("shortSource"), source.isEmpty() ? QString() : workspaceChatShortSource(source)}});
    }
    return {{QStringLiteral("title"), feedback.title()},
            {QStringLiteral("headline"), orEmpty(feedback.headline)},
            {QStringLiteral("text"), feedback.text},
            {QStringLiteral("items"), items}};
}

WorkspaceChatFeedbackLook resolveWorkspaceChatFeedback(const vexa_kit::ThemeData& theme)
{
    using vexa_kit::CoreColorToToolkit;
    const auto& scheme = theme.colorScheme();
    const QString sans = ui::VarnelFonts::interfaceFamily();
    WorkspaceChatFeedbackLook look;
    // The chat's monospaced text: D2Coding, which falls back to Geist Mono.
    look.mono = fontOf(ui::VarnelFonts::diffFamily(), kFeedbackMonoSize);
    look.monoLineHeight = kFeedbackMonoLineHeight;
    look.text = CoreColorToToolkit::toValue(scheme.onSurface());
    look.muted = CoreColorToToolkit::toValue(scheme.onSurfaceVariant());
    look.info = CoreColorToToolkit::toValue(scheme.info());
    look.onInfo = CoreColorToToolkit::toValue(scheme.surface());
    look.warning = CoreColorToToolkit::toValue(scheme.warning());
    look.box = CoreColorToToolkit::toValue(scheme.surfaceContainerLow());
    look.chip = CoreColorToToolkit::toValue(scheme.surfaceContainerHigh());
    look.outline = CoreColorToToolkit::toValue(scheme.outlineVariant());
    look.titleFont = fontOf(sans, kFeedbackTitleSize, QFont::DemiBold);
    look.labelFont = fontOf(sans, kFeedbackLabelSize, QFont::DemiBold);
    look.smallFont = fontOf(sans, kFeedbackSmallSize);
    look.smallMono = fontOf(ui::VarnelFonts::monoFamily(), kFeedbackSmallSize);
    look.numberSize = kFeedbackNumberSize;
    look.iconSize = kFeedbackIconSize;
    look.gap = kFeedbackGap;
    look.padding = kFeedbackPadding;
    look.radius = kFeedbackRadius;
    look.textMaxHeight = kFeedbackTextMaxHeight;
    look.cardMaxWidth = kFeedbackCardMaxWidth;
    look.sourceMaxWidth = kFeedbackSourceMaxWidth;
    look.removeSize = kFeedbackRemoveSize;
    // Depends on the theme's geometry and scaling, so unlike the sizes above it can't be a
    // constant.
    look.borderWidth = vexa_kit::resolveStrokeWidth(1, theme.geometry(), theme.scaling());
    return look;
}

void WorkspaceChatFeedbackStyle::spaceLines(QQuickTextDocument* document) const
{
    QTextDocument* text = document ? document->textDocument() : nullptr;
    if (!text)
        return;
    const double percent = value().monoLineHeight * 100;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat current = block.blockFormat();
        // The type is compared too, because the same number means something else under another
        // line height type. Comparing doubles exactly works here, since a height set below comes
        // from this same product.
        if (current.lineHeightType() == QTextBlockFormat::ProportionalHeight && current.lineHeight() == percent)
            continue;
        // Holds nothing but the line height, so the merge leaves the block's other settings, such
        // as alignment and margins, as they were.
        QTextBlockFormat spaced;
        spaced.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
        QTextCursor(block).mergeBlockFormat(spaced);
    }
}

WorkspaceChatFeedbackTrayModel::WorkspaceChatFeedbackTrayModel(QObject* parent) : QObject(parent) {}

// A copy() still waiting holds its own reference to the flag and reads false when it wakes.
WorkspaceChatFeedbackTrayModel::~WorkspaceChatFeedbackTrayModel() { *alive_ = false; }

void WorkspaceChatFeedbackTrayModel::setFeedback(const std::optional<project_builder::PendingScreenFeedback>& feedback)
{
    // An equal value, or nothing after nothing, ends without a signal, so the views' bindings
    // aren't evaluated again. Going from nothing to a value, or back, passes both tests.
    if (feedback_ && feedback && feedback_->isSameValue(*feedback))
        return;
    if (!feedback_ && !feedback)
        return;
    // Value and rows both change before the signal, because directly connected handlers read them
    // while it is being emitted.
    feedback_ = feedback;
    // Going through fromMessage gives pending rows the same keys as a stored record's rows.
    items_ = feedback_ ? workspaceChatFeedbackMap(project_builder::WorkspaceChatFeedback::fromMessage(feedback_->message()))
                                 .value(QStringLiteral("items"))
                                 .toList()
                       : QVariantList();
    emit feedbackChanged();
}

QString WorkspaceChatFeedbackTrayModel::text() const { return feedback_ ? feedback_->message().text() : QString(); }

QString WorkspaceChatFeedbackTrayModel::sizeLabel() const
{
    return feedback_ ? workspaceChatFeedbackSize(feedback_->message().byteLength()) : QString();
}

bool WorkspaceChatFeedbackTrayModel::questionsOnly() const { return feedback_ && feedback_->message().questionsOnly(); }

bool WorkspaceChatFeedbackTrayModel::tooLarge() const { return feedback_ && feedback_->message().isTooLarge(); }

void WorkspaceChatFeedbackTrayModel::remove(int number)
{
    // Calling an empty std::function throws, so a press without a callback does nothing.
    if (callbacks_.remove)
        callbacks_.remove(number);
}

void WorkspaceChatFeedbackTrayModel::clear()
{
    if (callbacks_.clear)
        callbacks_.clear();
}

void WorkspaceChatFeedbackTrayModel::setIncludeContext(bool include)
{
    if (callbacks_.includeContext)
        callbacks_.includeContext(include);
}

void WorkspaceChatFeedbackTrayModel::copy()
{
    // Empty when nothing is pending; the clipboard is overwritten even then.
    const QString full = text();
    if (clipboard_)
        clipboard_(full);
    else
        QGuiApplication::clipboard()->setText(full);
    // A press while the label is showing writes the clipboard again but starts no second wait:
    // after presses at 0 and 1.5 seconds the label reverts at 2, not at 3.5.
    if (copied_)
        return;
    copied_ = true;
    emit copiedChanged();
    TimerSource* timers = timers_;
    // Chosen at this point because the view may be attached long after construction. The view
    // pointer clears itself when the item is destroyed; that case, and an item without an engine,
    // fall back to the real timer.
    if (!timers)
        timers = view_ && qmlEngine(view_) ? &vexa_kit::VexaKitServices::of(view_).timerSource() : &RealTimerSource::instance();
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // while captures would die with the lambda at the end of this statement.
    detach([](WorkspaceChatFeedbackTrayModel* self, std::shared_ptr<bool> alive, TimerSource* timers) -> QCoro::Task<void> {
        co_await timers->sleep(copiedFor);
        // The model may be gone by now, so the flag is read before any member is touched.
        if (!*alive)
            co_return;
        self->copied_ = false;
        emit self->copiedChanged();
    }(this, alive_, timers), QStringLiteral("feedback tray copied label"));
}

} // namespace varnel::project_builder_app
