/*
 * Runs two flows over one code controller. In the first, a changed input leads to a load, runLoad
 * fetches the files, and either showFiles or the failure flag decides the body, the tree and the
 * open file. In the second, a new selection, scrolling or a resize asks for a refresh, which works
 * out the lines, the band and the bar together and announces them with selectionShown. showText
 * links the two: it puts the open file's text into the controller, whose change signal feeds the
 * second flow.
 */
#include "customer_app/source/customer_source_view_state.h"

#include "base/async.h"
#include "base/failures.h"
#include "customer_app/controller/customer_controller.h"
#include "customer_app/data/customer_server_service.h"
#include "customer_app/source/customer_source_syntax.h"
#include "customer_app/source/customer_source_tree.h"
#include "editor/view/varnel_code_view.h"
#include "vexa_kit/animation/frame_scheduler.h"
#include "vexa_kit/app/vexa_kit_services.h"
#include "vexa_kit/tree/tree_look.h"
#include "vexa_kit/tree/tree_node_value.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace varnel::customer_app {

namespace {

vexa_core::CoreTextStyle sourceTreeText(quint32 color)
{
    return vexa_core::CoreTextStyle{.fontSize = 12,
                                    .lineHeight = 1.75,
                                    .fontWeight = 400,
                                    .letterSpacing = 0,
                                    .fontFamily = QStringLiteral("packages/ui/GeistMono"),
                                    .color = vexa_core::CoreColor(color)};
}

} // namespace

QVariant customerSourceService(CustomerServerService* service)
{
    return QVariant::fromValue(service);
}

vexa_kit::BoxShadowList CustomerSourceViewState::barShadows()
{
    // Elevation 8: a soft key shadow under the bar and a wider ambient one.
    return {{vexa_kit::ToolkitBoxShadow{.color = QColor::fromRgba(0x66000000), .offset = QPointF(0, 5), .blurRadius = 10},
             vexa_kit::ToolkitBoxShadow{.color = QColor::fromRgba(0x33000000), .offset = QPointF(0, 8), .blurRadius = 24}}};
}

vexa_kit::SurfaceCorners CustomerSourceViewState::barCorners()
{
    vexa_kit::SurfaceCorners corners;
    corners.radius = {10, 10, 10, 10};
    return corners;
}

QFont CustomerSourceViewState::monoFont(qreal size)
{
    QFont font = customerSourceMeasureFont();
    // Pixel sizes are whole numbers in QFont, so 12.6 becomes 13.
    font.setPixelSize(qRound(size));
    return font;
}

namespace {

QVariant sourceNodesOf(const QStringList& paths)
{
    // The list sits behind a shared pointer, so copies of the QVariant share the nodes instead of
    // copying them.
    auto nodes = std::make_shared<const QList<vexa_core::CoreTreeNode>>(customerSourceNodes(paths));
    return QVariant::fromValue(vexa_kit::TreeNodeList{std::move(nodes)});
}

} // namespace

// The surface is made without a parent because setSurfaceSlot only gives it a visual one, which
// does not own it; the destructor deletes it.
CustomerSourceViewState::CustomerSourceViewState(QObject* parent)
    : QObject(parent)
    , nodes_(sourceNodesOf({}))
    , measureFont_(customerSourceMeasureFont())
    , surface_(new editor::VarnelCodeView)
{
    surface_->setObjectName(QStringLiteral("source.editor"));
    surface_->setController(&controller_);
    surface_->setReadOnly(true);
    // Below the text an inset of the height less a line: the last line scrolls to the top, however
    // short the file.
    surface_->setScrollPastEnd(true, true);
    surface_->setFontWeight(QFont::Normal);
    surface_->setStyle(customerSourceEditorStyle({}));
    connect(&controller_, &editor::VarnelCodeController::changed, this, &CustomerSourceViewState::onControllerChanged);
    // Band and bar are placed relative to the scroll, so they move with it; with no lines shown
    // there is nothing to move.
    const auto scrolled = [this] {
        if (shownLines_)
            queueSelectionRefresh();
    };
    connect(surface_, &editor::VarnelCodeView::contentYChanged, this, scrolled);
    connect(surface_, &editor::VarnelCodeView::contentXChanged, this, scrolled);
    connect(surface_, &QQuickItem::windowChanged, this, &CustomerSourceViewState::watchWindow);
}

CustomerSourceViewState::~CustomerSourceViewState()
{
    // The window can outlive this state, so the key filter comes off first.
    watchWindow(nullptr);
    // The surface reads the controller until it goes.
    delete surface_;
}

void CustomerSourceViewState::componentComplete()
{
    // Until this point inputChanged only emits, so the properties set during creation lead to this
    // one load. A state made directly in C++ loads nothing until componentComplete or load is
    // called.
    complete_ = true;
    load();
}

void CustomerSourceViewState::setServiceValue(const QVariant& value)
{
    CustomerServerService* service = nullptr;
    if (value.canConvert<CustomerServerService*>())
        service = value.value<CustomerServerService*>();
    else if (auto* controller = qobject_cast<CustomerController*>(value.value<QObject*>()))
        service = &controller->service();
    serviceValue_ = value;
    // A controller and its own client resolve to the same pointer, so swapping one for the other
    // starts no load.
    if (service == service_)
        return;
    service_ = service;
    inputChanged();
}

void CustomerSourceViewState::setProjectId(const QString& id)
{
    if (id == projectId_)
        return;
    projectId_ = id;
    inputChanged();
}

void CustomerSourceViewState::setRevisionId(const QString& id)
{
    if (id == revisionId_)
        return;
    revisionId_ = id;
    inputChanged();
}

void CustomerSourceViewState::inputChanged()
{
    emit inputsChanged();
    // Inputs given one after another make one load.
    if (!complete_ || reloadQueued_)
        return;
    reloadQueued_ = true;
    // The load waits for the event loop, so setting projectId and then revisionId fetches once,
    // with both new values. The flag is cleared before load(), so an input changed during it can
    // queue another. With `this` as context, the call is dropped if the state goes first.
    QMetaObject::invokeMethod(this, [this] {
        reloadQueued_ = false;
        load();
    }, Qt::QueuedConnection);
}

void CustomerSourceViewState::setSurfaceSlot(QQuickItem* slot)
{
    if (slot == slot_)
        return;
    // Otherwise resizes of the former slot would go on calling fitSurface.
    if (slot_)
        disconnect(slot_, nullptr, this, nullptr);
    slot_ = slot;
    if (slot_) {
        if (QQmlContext* context = qmlContext(slot_))
            QQmlEngine::setContextForObject(surface_, context);
        surface_->setParentItem(slot_);
        connect(slot_, &QQuickItem::widthChanged, this, &CustomerSourceViewState::fitSurface);
        connect(slot_, &QQuickItem::heightChanged, this, &CustomerSourceViewState::fitSurface);
        fitSurface();
    } else {
        surface_->setParentItem(nullptr);
    }
    emit surfaceSlotChanged();
}

void CustomerSourceViewState::fitSurface()
{
    if (!slot_)
        return;
    // The bar is clamped to the surface's size, so a resize can move it even when nothing
    // scrolled.
    surface_->setSize(slot_->size());
    if (shownLines_)
        queueSelectionRefresh();
}

void CustomerSourceViewState::setFrameScheduler(vexa_kit::FrameScheduler* scheduler)
{
    scheduler_ = scheduler;
    // Tells a scheduler set to null, which means refreshing at once, from one never set, which
    // means using the engine's.
    schedulerSet_ = true;
}

vexa_kit::FrameScheduler* CustomerSourceViewState::scheduler() const
{
    return schedulerSet_ ? scheduler_.data() : vexa_kit::VexaKitServices::of(this).frameScheduler();
}

QString CustomerSourceViewState::body() const
{
    // Checked first because a failed load leaves files_ unset, which would otherwise read as
    // "loading".
    if (failed_)
        return QStringLiteral("failed");
    if (!files_)
        return QStringLiteral("loading");
    return files_->isEmpty() ? QStringLiteral("empty") : QStringLiteral("files");
}

QString CustomerSourceViewState::currentName() const
{
    return currentPath_ ? currentPath_->mid(currentPath_->lastIndexOf(u'/') + 1) : QString();
}

QString CustomerSourceViewState::selectionText() const
{
    return shownLines_ ? customerSourceSelectionText(*shownLines_) : QString();
}

void CustomerSourceViewState::load()
{
    // Each load takes the next number, and runLoad compares its own with the latest to see whether
    // it has been overtaken.
    const quint64 generation = ++generation_;
    files_.reset();
    nodes_ = sourceNodesOf({});
    // Has to come before showText, which picks the highlighting from currentPath_.
    currentPath_.reset();
    failed_ = false;
    showText({});
    emit changed();
    detach(runLoad(generation), QStringLiteral("loading the source files"));
}

QCoro::Task<void> CustomerSourceViewState::runLoad(quint64 generation)
{
    // The state may be deleted while the request is awaited, so after the co_await no member may
    // be touched until this pointer has been checked.
    QPointer<CustomerSourceViewState> self(this);
    std::optional<QMap<QString, QString>> files;
    try {
        if (!service_)
            throw StateError(QStringLiteral("SOURCE_UNAVAILABLE"));
        // The copies live in the coroutine's frame, so the request's arguments stay alive and
        // unchanged while it waits, whatever the setters do meanwhile.
        const QString project = projectId_;
        const QString revision = revisionId_;
        QMap<QString, QString> reply;
        reply = co_await service_->sourceFiles(project, revision);
        files = std::move(reply);
    } catch (const std::exception&) {
        // Any failure shows the one failure text, never the service's own.
    }
    // `self` is tested first because generation_ is itself a member. If loads 1 and 2 overlap, the
    // outcome of 1 is dropped whenever it arrives, a failure as much as a list of files.
    if (!self || generation != generation_)
        co_return;
    if (files) {
        showFiles(std::move(*files));
    } else {
        failed_ = true;
        emit changed();
    }
}

void CustomerSourceViewState::showFiles(QMap<QString, QString> files)
{
    // Called directly, this leaves generation_ alone, so a load still running replaces these
    // files, or shows its failure, when it ends.
    files_ = std::move(files);
    nodes_ = sourceNodesOf(files_->keys());
    failed_ = false;
    // The map's first key is the first path in code-unit order.
    currentPath_ = files_->isEmpty() ? std::nullopt : std::optional<QString>(files_->firstKey());
    showText(currentPath_ ? files_->value(*currentPath_) : QString());
    emit changed();
}

void CustomerSourceViewState::open(const QString& path)
{
    if (!files_ || !files_->contains(path) || currentPath_ == path)
        return;
    currentPath_ = path;
    showText(files_->value(path));
    emit changed();
}

void CustomerSourceViewState::close()
{
    if (!currentPath_)
        return;
    // Only the open file goes; files_ and nodes_ stay, so the body and the tree do not change.
    currentPath_.reset();
    showText({});
    emit changed();
}

void CustomerSourceViewState::showText(const QString& text)
{
    // The text does not tell its language, so callers set or clear currentPath_ before calling
    // this.
    const editor::VarnelHighlightModes modes = currentPath_ ? customerSourceSyntax(*currentPath_) : editor::VarnelHighlightModes();
    surface_->setStyle(customerSourceEditorStyle(modes));
    surface_->setLanguage(modes.isEmpty() ? QString() : modes.firstKey());
    // A new text is a new document to the surface: handed over whole, it starts its highlighting and
    // scrolling afresh, as a view given a new controller does, instead of shifting the old lines.
    surface_->setController(nullptr);
    controller_.setText(text);
    surface_->setController(&controller_);
}

void CustomerSourceViewState::ask()
{
    if (!currentPath_)
        return;
    // Reads the live selection rather than shownLines_, which can be a frame behind it.
    const std::optional<CustomerSourceLines> lines = customerSelectedLines(controller_);
    if (!lines)
        return;
    emit asked(*currentPath_, lines->first, lines->last);
    emit lineRequested(customerSourceLineRequest(*currentPath_, *lines));
}

void CustomerSourceViewState::styleTree(QObject* kitStyle) const
{
    if (auto* style = qobject_cast<vexa_kit::TreeStyle*>(kitStyle))
        style->setStyle(vexa_core::CoreTreeStyle{
                .selectedRowColor = vexa_core::CoreColor(0xFF272B31),
                .labelStyle = sourceTreeText(0xFFB1B5BA),
                .selectedLabelStyle = sourceTreeText(0xFFF4F5F6),
        });
}

void CustomerSourceViewState::onControllerChanged()
{
    const editor::VarnelCodeSelection& selection = controller_.selection();
    // Changes that leave the selection as it was need no refresh. lastSelection_ starts out empty,
    // so the first change always gets through.
    if (lastSelection_ == selection)
        return;
    lastSelection_ = selection;
    queueSelectionRefresh();
}

void CustomerSourceViewState::queueSelectionRefresh()
{
    // However many selection, scroll and resize signals come before the frame ends, they share one
    // callback, which reads the values current at that time.
    if (refreshQueued_)
        return;
    vexa_kit::FrameScheduler* frames = scheduler();
    if (!frames) {
        refreshSelection();
        return;
    }
    refreshQueued_ = true;
    frames->addPostFrameCallback(this, [this] {
        // Cleared before the refresh, so whatever selectionShown sets off can queue the next one.
        refreshQueued_ = false;
        refreshSelection();
    });
}

void CustomerSourceViewState::refreshSelection()
{
    // Without an open file no lines are shown, whatever the controller has selected. band_ and
    // bar_ then keep their last values, so hasSelection has to be checked before they are used.
    shownLines_ = currentPath_ ? customerSelectedLines(controller_) : std::nullopt;
    if (shownLines_) {
        const QPointF scroll(surface_->scrollX(), surface_->scrollY());
        band_ = customerSourceBand(*shownLines_, scroll.y());
        const double width = QFontMetricsF(measureFont_).horizontalAdvance(customerSourceBarLineText(controller_, *shownLines_));
        bar_ = customerSourceBarPosition(*shownLines_, width, scroll, surface_->size());
    }
    emit selectionShown();
}

void CustomerSourceViewState::watchWindow(QQuickWindow* window)
{
    // Follows the surface from window to window so that only its current one is filtered. window_
    // is a QPointer, so a window already destroyed is skipped.
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
}

bool CustomerSourceViewState::eventFilter(QObject* watched, QEvent* event)
{
    // Seen by the window before the focused item, so no key handler of the surface or around it
    // ever deletes from the shown code.
    if (watched != window_ || event->type() != QEvent::KeyPress || !surface_->hasActiveFocus())
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // True swallows the key press; other keys go on to the surface as usual.
    return key == Qt::Key_Backspace || key == Qt::Key_Delete;
}

} // namespace varnel::customer_app
