/*
 * Turns key presses, trigger taps and row presses into a chosen option, an open or closed popover
 * and a keyboard highlight. Key presses on the key source go through the event filter into one key
 * table, which moves, jumps, searches, chooses or closes. Moving, jumping and searching shift the
 * highlight while the panel is open and choose at once while it is closed. Indexes passed between
 * the methods count enabled options, and that list is rebuilt from the stored options at each use,
 * so an index holds only until the options are replaced.
 */
#include "vexa_kit/select/select_state.h"

#include "vexa_kit/app/vexa_kit_services.h"

#include <QJSValue>
#include <QKeyEvent>
#include <QVariantMap>
#include <chrono>

namespace varnel::vexa_kit {

namespace {

constexpr auto selectTypeAheadReset = std::chrono::milliseconds(500);

SelectOption selectOptionOf(const QVariant& entry)
{
    // An object from QML can arrive wrapped in a QJSValue, which has to be unwrapped before it
    // reads as a map. An entry that is no map gives an empty one, and so an enabled option with no
    // value and an empty label.
    const QVariant plain = entry.canConvert<QJSValue>() ? entry.value<QJSValue>().toVariant() : entry;
    const QVariantMap map = plain.toMap();
    SelectOption option;
    option.value = map.value(QStringLiteral("value"));
    option.label = map.value(QStringLiteral("label")).toString();
    option.enabled = map.value(QStringLiteral("enabled"), true).toBool();
    return option;
}

// Always non-negative, so moving the highlight wraps round in both directions.
int selectWrap(int index, int count)
{
    // With 3 options, -1 gives (-1 + 3) % 3 = 2 and 3 gives 0. The count must not be zero, so
    // callers return early on an empty list.
    return ((index % count) + count) % count;
}

} // namespace

SelectState::SelectState(QObject* parent)
    : QObject(parent)
    , controller_(new PopoverController(this))
{
    connect(controller_, &PopoverController::openChanged, this, &SelectState::handleControllerChange);
}

SelectState::~SelectState()
{
    // Disconnected first, so that an openChanged raised while the controller is disposed of cannot
    // reach a half-destroyed select.
    disconnect(controller_, nullptr, this, nullptr);
    controller_->dispose();
}

void SelectState::setOptions(const QVariantList& options)
{
    rawOptions_ = options;
    options_.clear();
    for (const QVariant& entry : options)
        options_.append(selectOptionOf(entry));
    emit optionsChanged();
    // The shown label and the chosen index notify through this signal, and both depend on the
    // options as well as on the choice.
    emit selectedChanged();
}

void SelectState::setValue(const QVariant& value)
{
    // Compared with the last value passed in, not with the choice. If the owner passed "a" and the
    // user then chose "b", passing "a" again returns here and "b" stays.
    if (value == value_)
        return;
    value_ = value;
    emit valueChanged();
    setSelected(value);
}

void SelectState::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    emit enabledChanged();
    if (enabled_ || !controller_->isOpen())
        return;
    // The panel goes after the frame in which the select was disabled, not in the middle of it.
    auto closeIfStillDisabled = [this] {
        // Checked again when the callback runs: a select enabled in the meantime keeps its panel
        // open.
        if (!enabled_)
            controller_->close();
    };
    if (FrameScheduler* scheduler = frameScheduler())
        scheduler->addPostFrameCallback(this, closeIfStillDisabled);
    else
        QMetaObject::invokeMethod(this, closeIfStillDisabled, Qt::QueuedConnection);
}

void SelectState::setKeySource(QQuickItem* source)
{
    if (source == keySource_)
        return;
    if (keySource_)
        keySource_->removeEventFilter(this);
    keySource_ = source;
    if (keySource_)
        keySource_->installEventFilter(this);
    emit keySourceChanged();
}

bool SelectState::eventFilter(QObject* watched, QEvent* event)
{
    // A key press, repeated or not; releases are the input's.
    if (watched == keySource_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key->key(), int(key->modifiers()), key->text())) {
            // Returning true stops the event here, so the input does not also act on a key the
            // select used.
            key->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void SelectState::setRightToLeft(bool rightToLeft)
{
    if (rightToLeft == rightToLeft_)
        return;
    rightToLeft_ = rightToLeft;
    emit rightToLeftChanged();
}

QString SelectState::shownLabel() const
{
    for (const SelectOption& option : options_) {
        if (option.value == selected_)
            return option.label;
    }
    return {};
}

bool SelectState::hasShownLabel() const
{
    // Tells a chosen option whose label is empty from no matching option at all; the shown label
    // is empty in both cases.
    return std::any_of(options_.begin(), options_.end(),
                       [this](const SelectOption& option) { return option.value == selected_; });
}

QList<SelectOption> SelectState::enabledOptions() const
{
    QList<SelectOption> enabled;
    for (const SelectOption& option : options_) {
        if (option.enabled)
            enabled.append(option);
    }
    return enabled;
}

QStringList SelectState::enabledLabels() const
{
    QStringList labels;
    for (const SelectOption& option : enabledOptions())
        labels.append(option.label);
    return labels;
}

int SelectState::chosenIndex() const
{
    const QList<SelectOption> enabled = enabledOptions();
    for (int i = 0; i < enabled.size(); ++i) {
        if (enabled[i].value == selected_)
            return i;
    }
    return -1;
}

void SelectState::setSelected(const QVariant& value)
{
    selected_ = value;
    emit selectedChanged();
}

bool SelectState::handleKey(int key, int modifiers, const QString& text)
{
    if (!enabled_)
        return false;
    const bool open = controller_->isOpen();
    switch (key) {
    case Qt::Key_Down:
        // Alt with Down opens a closed panel without changing the choice; plain Down on a closed
        // select chooses the next option.
        if (!open && (modifiers & Qt::AltModifier))
            controller_->show();
        else
            move(1);
        return true;
    case Qt::Key_Up:
        move(-1);
        return true;
    case Qt::Key_Home:
        jump(0);
        return true;
    case Qt::Key_End:
        // With no enabled options this passes -1, which jump() drops before it clamps.
        jump(int(enabledOptions().size()) - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!open) {
            controller_->show();
        } else if (highlighted_ >= 0 && highlighted_ < enabledOptions().size()) {
            choose(highlighted_);
        }
        return true;
    case Qt::Key_Escape:
        if (open) {
            controller_->close();
            return true;
        }
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Closes, and leaves the key to the focus traversal.
        if (open)
            controller_->close();
        return false;
    default:
        break;
    }
    // Only a printable character searches: Escape's text is a control character.
    if (text.size() == 1 && text.at(0).isPrint() && !text.trimmed().isEmpty()) {
        typeAhead(text.at(0));
        return true;
    }
    return false;
}

void SelectState::choose(int index)
{
    // A copy of the list, so the value handed to the signal stays valid even if a handler replaces
    // the options.
    const QList<SelectOption> enabled = enabledOptions();
    if (!enabled_ || index < 0 || index >= enabled.size())
        return;
    // Stored before the signal goes out, so a handler of changed() already reads the new choice.
    setSelected(enabled[index].value);
    emit changed(enabled[index].value);
    controller_->close();
    emit focusTriggerRequested();
}

// A choice made by keys while the panel is closed: it has neither a panel to close nor a focus to
// hand back, unlike choose().
void SelectState::chooseClosed(int index)
{
    const QList<SelectOption> enabled = enabledOptions();
    if (!enabled_ || index < 0 || index >= enabled.size())
        return;
    setSelected(enabled[index].value);
    emit changed(enabled[index].value);
}

void SelectState::toggle()
{
    if (!enabled_)
        return;
    if (controller_->isOpen())
        controller_->close();
    else
        controller_->show();
}

void SelectState::highlight(int index)
{
    if (index != highlighted_) {
        highlighted_ = index;
        emit highlightedChanged();
    }
    const QList<SelectOption> enabled = enabledOptions();
    // Outside the change check above, so landing on the same row again repeats its label. An index
    // of -1 clears the highlight and says nothing.
    if (index >= 0 && index < enabled.size())
        announcer().announce(enabled[index].label,
                             rightToLeft_ ? vexa_core::CoreTextDirection::rtl : vexa_core::CoreTextDirection::ltr);
}

void SelectState::move(int delta)
{
    const int count = int(enabledOptions().size());
    if (count == 0)
        return;
    if (controller_->isOpen()) {
        // Before any row is highlighted, the move counts from the chosen option.
        const int start = highlighted_ != -1 ? highlighted_ : chosenIndex();
        // From nowhere, down reaches the first option and up the last, not the one before it.
        highlight(start == -1 ? (delta > 0 ? 0 : count - 1) : selectWrap(start + delta, count));
        return;
    }
    const int chosen = chosenIndex();
    // A closed select stops at the ends instead of wrapping: with 3 options and the last chosen,
    // Down gives clamp(3, 0, 2) = 2. With nothing chosen, both directions take the first option.
    chooseClosed(std::clamp(chosen == -1 ? 0 : chosen + delta, 0, count - 1));
}

void SelectState::jump(int index)
{
    const int count = int(enabledOptions().size());
    if (count == 0)
        return;
    // Clamping needs an upper bound of at least 0, which the empty check above ensures.
    const int target = std::clamp(index, 0, count - 1);
    if (controller_->isOpen())
        highlight(target);
    else
        chooseClosed(target);
}

void SelectState::typeAhead(QChar character)
{
    const QList<SelectOption> enabled = enabledOptions();
    const int count = int(enabled.size());
    if (count == 0)
        return;
    const varnel::Timestamp now = clock().now();
    // The pause is measured from the previous character, not the first, so steady typing keeps
    // extending the search. Exactly 500 ms still continues it.
    if (!lastKey_ || now - *lastKey_ > selectTypeAheadReset)
        buffer_.clear();
    buffer_.append(character.toLower());
    lastKey_ = now;

    const bool open = controller_->isOpen();
    const int start = open && highlighted_ != -1 ? highlighted_ : chosenIndex();
    // From the option after the current one round to the current one itself.
    for (int step = 1; step <= count; ++step) {
        // With Apple, Banana and Blueberry and Banana current, "b" tries index 2 first and finds
        // Blueberry. A quick "l" makes "bl", which tries 0, 1 and then 2, and stays on Blueberry.
        // With no current option the start is -1, so the first try is index 0.
        const int index = selectWrap(start + step, count);
        if (!enabled[index].label.toLower().startsWith(buffer_))
            continue;
        if (open)
            highlight(index);
        else
            chooseClosed(index);
        return;
    }
}

void SelectState::handleControllerChange()
{
    // Each opening starts from the chosen option, replacing the highlight left from the last time;
    // -1 leaves no row highlighted.
    if (controller_->isOpen())
        highlight(chosenIndex());
}

const varnel::Clock& SelectState::clock() const
{
    return clock_ ? *clock_ : VexaKitServices::of(this).clock();
}

FrameScheduler* SelectState::frameScheduler() const
{
    // The scheduler is held by a QPointer, so one that has been deleted reads as null and the
    // engine's is used instead.
    return scheduler_ ? scheduler_.data() : VexaKitServices::of(this).frameScheduler();
}

ScreenReaderAnnouncer& SelectState::announcer() const
{
    return announcer_ ? *announcer_ : VexaKitServices::of(this).announcer();
}

} // namespace varnel::vexa_kit
