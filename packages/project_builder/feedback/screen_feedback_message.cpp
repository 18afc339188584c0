/*
 * Turns picked widgets and the facts about their screen into two renderings, a JSON object and a
 * text block. The constructor does all the cleaning: each viewOf overload passes the raw strings
 * through ScreenFeedbackRedactor and checks the numbers, leaving views that hold only what may be
 * shown. toJson and text then merely lay out those views, so a new field has to be cleaned in
 * viewOf before either prints it. The text, its byte length and the source-line map are cached in
 * Data, which copies of a message share, so a const read on one copy fills the cache for the
 * others.
 */
#include "project_builder/feedback/screen_feedback_message.h"

#include "project_builder/feedback/screen_feedback_redactor.h"

#include <QStringList>
#include <cmath>

namespace varnel::project_builder {

namespace {

// A selection after cleaning. An empty optional, path or request means there is nothing to print;
// widgetType is not empty once viewOf has run. A line is present only with a sourcePath, and a
// column only with a line.
struct SelectionView {
    int number = 0;
    BuilderSelectionIntent intent = BuilderSelectionIntent::change;
    QString widgetType;
    QString request;
    QList<QString> path;
    std::optional<QString> text;
    std::optional<QString> sourcePath;
    std::optional<int> line;
    std::optional<int> column;
    std::optional<std::pair<qint64, qint64>> bounds;
    std::optional<QString> substitutedFrom;
};

struct ContextView {
    QString appName;
    QString device;
    QString theme;
    std::optional<std::pair<qint64, qint64>> viewport;

    // Joins what is known of the device, such as `Phone 390×844`, or just one half of it; none
    // when both are missing.
    std::optional<QString> deviceLabel() const
    {
        QStringList words;
        if (!device.isEmpty())
            words.append(device);
        if (viewport)
            words.append(QString::number(viewport->first) + QStringLiteral("×") + QString::number(viewport->second));
        return words.isEmpty() ? std::nullopt : std::optional<QString>(words.join(u' '));
    }
    QStringList parts() const
    {
        QStringList parts;
        if (!appName.isEmpty())
            parts.append(appName);
        if (const auto label = deviceLabel())
            parts.append(*label);
        if (!theme.isEmpty())
            parts.append(theme);
        return parts;
    }
    QString header() const { return (QStringList{QStringLiteral("화면 피드백")} + parts()).join(QStringLiteral(" · ")); }
};

// Folds a missing value and one that is empty after cleaning into the same nullopt, so the
// renderers need to test only for presence.
std::optional<QString> presentLine(const std::optional<QString>& value, bool opaque)
{
    if (!value)
        return std::nullopt;
    QString clean = ScreenFeedbackRedactor::line(*value, opaque);
    return clean.isEmpty() ? std::nullopt : std::optional<QString>(clean);
}

// Both sizes rounded half away from zero when `inRange` accepts each of them.
template <class Accept>
std::optional<std::pair<qint64, qint64>> roundedSize(double width, double height, Accept inRange)
{
    // Non-finite sizes must be turned away before the cast below, which is undefined for them. The
    // range is tested on the raw value: 100000.4 is refused although it would round to 100000. One
    // bad side discards both.
    if (!std::isfinite(width) || !std::isfinite(height) || !inRange(width) || !inRange(height))
        return std::nullopt;
    return std::pair{qint64(std::round(width)), qint64(std::round(height))};
}

SelectionView viewOf(const BuilderSelection& selection)
{
    SelectionView view;
    view.number = selection.number;
    view.intent = selection.intent;
    view.widgetType = ScreenFeedbackRedactor::line(selection.widgetType, false);
    if (view.widgetType.isEmpty())
        view.widgetType = QStringLiteral("Widget");
    view.request = ScreenFeedbackRedactor::block(selection.request);
    for (const QString& name : selection.path) {
        const QString clean = ScreenFeedbackRedactor::line(name, false, 60);
        if (!clean.isEmpty())
            view.path.append(clean);
    }
    // Keeps at most 40 entries, counting the ellipsis: of 41 names the first two go and `…` stands
    // before the last 39. Empty names were already skipped, so they do not use up places.
    if (view.path.size() > 40)
        view.path = QList<QString>{QStringLiteral("…")} + view.path.mid(view.path.size() - 39);
    // Of the single-line fields, this is the one that also has long opaque runs hidden; block does
    // the same for the request.
    view.text = presentLine(selection.text, true);
    view.sourcePath = ScreenFeedbackRedactor::relativePath(selection.sourcePath);
    // Line and column are kept only behind an accepted path and only from 1 up. A column without a
    // line is dropped, because location would print it in the place of the line.
    if (view.sourcePath && selection.line && *selection.line >= 1) {
        view.line = selection.line;
        if (selection.column && *selection.column >= 1)
            view.column = selection.column;
    }
    if (selection.bounds)
        view.bounds = roundedSize(selection.bounds->width, selection.bounds->height,
                                  [](double v) { return v >= 0 && v <= 100000; });
    view.substitutedFrom = presentLine(selection.substitutedFrom, false);
    return view;
}

std::optional<ContextView> viewOf(const std::optional<ScreenFeedbackContext>& context)
{
    if (!context)
        return std::nullopt;
    ContextView view;
    view.appName = ScreenFeedbackRedactor::line(context->appName, false, 80);
    view.device = ScreenFeedbackRedactor::line(context->device, false, 40);
    view.theme = ScreenFeedbackRedactor::line(context->theme, false, 40);
    // A viewport side must be above zero, whereas a widget's bounds may be zero.
    view.viewport = roundedSize(context->viewportWidth, context->viewportHeight, [](double v) { return v > 0 && v <= 100000; });
    // With no usable fact left there is no context at all, which spares the text a bare title and
    // the JSON an empty object.
    if (view.parts().isEmpty())
        return std::nullopt;
    return view;
}

Json sizeJson(const std::pair<qint64, qint64>& size)
{
    return Json{{"width", size.first}, {"height", size.second}};
}

// Needs a view whose sourcePath is set, as it is read unchecked. Gives `lib/a.dart`,
// `lib/a.dart:12` or `lib/a.dart:12:5`.
QString location(const SelectionView& view)
{
    QString text = *view.sourcePath;
    if (view.line)
        text += u':' + QString::number(*view.line);
    if (view.column)
        text += u':' + QString::number(*view.column);
    return text;
}

QString blockOf(const SelectionView& view)
{
    QString out = u'#' + QString::number(view.number) + QStringLiteral(" [") + label(view.intent) + QStringLiteral("] ")
        + view.widgetType;
    if (view.text)
        out += QStringLiteral(" \"") + *view.text + u'"';
    if (view.substitutedFrom)
        out += QStringLiteral("\n   대체  ") + *view.substitutedFrom + QStringLiteral(" → ") + view.widgetType
            + QStringLiteral(" (내 코드 위젯으로 바꿈)");
    if (view.sourcePath)
        out += QStringLiteral("\n   위치  ") + location(view);
    if (!view.path.isEmpty())
        out += QStringLiteral("\n   경로  ") + QStringList(view.path).join(QStringLiteral(" › "));
    if (view.bounds)
        out += QStringLiteral("\n   크기  ") + QString::number(view.bounds->first) + QStringLiteral("×")
            + QString::number(view.bounds->second);
    // Continuation lines are indented by seven characters, the width of the label before the first
    // line: three spaces, two syllables, two spaces. The request is copied first because replace
    // changes its string in place.
    if (!view.request.isEmpty())
        out += QStringLiteral("\n   요청  ") + QString(view.request).replace(u'\n', QStringLiteral("\n       "));
    return out;
}

} // namespace

// The last three members are caches, empty until first read. Nothing resets them, so the views and
// the flag must not change after construction.
struct ScreenFeedbackMessage::Data {
    std::optional<ContextView> context;
    QList<SelectionView> selections;
    bool includeScreenshots = false;
    std::optional<QString> text;
    std::optional<qsizetype> byteLength;
    std::optional<SourceLines> sourceLines;
};

ScreenFeedbackMessage::ScreenFeedbackMessage(const std::optional<ScreenFeedbackContext>& context,
                                             const QList<BuilderSelection>& selections, bool includeScreenshots)
    : data_(std::make_shared<Data>())
{
    data_->context = viewOf(context);
    data_->selections.reserve(selections.size());
    for (const BuilderSelection& selection : selections)
        data_->selections.append(viewOf(selection));
    data_->includeScreenshots = includeScreenshots;
}

// Built afresh on each call. Missing values are left out rather than written as null, but
// `selections` is present even when it is an empty array, and each item has its number, intent and
// widgetType.
Json ScreenFeedbackMessage::toJson(bool /*inlineScreenshotData*/) const
{
    Json json = Json::object();
    if (const auto& context = data_->context) {
        Json object = Json::object();
        if (!context->appName.isEmpty())
            object["appName"] = toStd(context->appName);
        if (!context->device.isEmpty())
            object["device"] = toStd(context->device);
        if (context->viewport)
            object["viewport"] = sizeJson(*context->viewport);
        if (!context->theme.isEmpty())
            object["theme"] = toStd(context->theme);
        json["context"] = std::move(object);
    }
    Json selections = Json::array();
    for (const SelectionView& view : data_->selections) {
        Json item = Json::object();
        item["number"] = view.number;
        item["intent"] = toStd(enumName(view.intent));
        item["widgetType"] = toStd(view.widgetType);
        if (view.text)
            item["text"] = toStd(*view.text);
        if (view.substitutedFrom)
            item["substitutedFrom"] = toStd(*view.substitutedFrom);
        if (view.sourcePath) {
            Json source = Json{{"path", toStd(*view.sourcePath)}};
            if (view.line)
                source["line"] = *view.line;
            if (view.column)
                source["column"] = *view.column;
            item["source"] = std::move(source);
        }
        if (!view.path.isEmpty()) {
            Json names = Json::array();
            for (const QString& name : view.path)
                names.push_back(toStd(name));
            item["path"] = std::move(names);
        }
        if (view.bounds)
            item["bounds"] = sizeJson(*view.bounds);
        if (!view.request.isEmpty())
            item["request"] = toStd(view.request);
        selections.push_back(std::move(item));
    }
    json["selections"] = std::move(selections);
    return json;
}

const QString& ScreenFeedbackMessage::text() const
{
    // The cache is an optional rather than a plain string, so a message whose text is empty also
    // counts as computed. The reference returned points into the shared Data and lives as long as
    // some copy of the message.
    if (!data_->text) {
        QString out;
        if (data_->context)
            out = data_->context->header();
        for (const SelectionView& view : data_->selections) {
            // A blank line goes between parts only, so without a header the first block opens the
            // text.
            if (!out.isEmpty())
                out += QStringLiteral("\n\n");
            out += blockOf(view);
        }
        data_->text = std::move(out);
    }
    return *data_->text;
}

qsizetype ScreenFeedbackMessage::byteLength() const
{
    // Counts UTF-8 bytes, not characters: a Hangul syllable takes three, so about 10,900 of them
    // reach the limit that isTooLarge compares with.
    if (!data_->byteLength)
        data_->byteLength = text().toUtf8().size();
    return *data_->byteLength;
}

const ScreenFeedbackMessage::SourceLines& ScreenFeedbackMessage::sourceLines() const
{
    if (!data_->sourceLines) {
        SourceLines lines;
        for (const SelectionView& view : data_->selections) {
            if (!view.sourcePath)
                continue;
            // Selections on a:3, b without a line, a:3 and a:7 give (a, [3, 7]) and (b, []). A
            // linear search keeps the paths in first-named order, and insert returns an iterator
            // to the new entry, which stays valid if the list has to reallocate.
            auto entry = std::find_if(lines.begin(), lines.end(), [&](const auto& each) { return each.first == *view.sourcePath; });
            if (entry == lines.end())
                entry = lines.insert(lines.end(), {*view.sourcePath, {}});
            if (view.line && !entry->second.contains(*view.line))
                entry->second.append(*view.line);
        }
        data_->sourceLines = std::move(lines);
    }
    return *data_->sourceLines;
}

bool ScreenFeedbackMessage::isEmpty() const
{
    return data_->selections.isEmpty();
}

bool ScreenFeedbackMessage::questionsOnly() const
{
    // all_of is true for an empty list, hence the separate test: a message without selections is
    // not one of questions only.
    return !isEmpty() && std::all_of(data_->selections.begin(), data_->selections.end(),
                                     [](const SelectionView& view) { return view.intent == BuilderSelectionIntent::question; });
}

bool ScreenFeedbackMessage::includeScreenshots() const
{
    return data_->includeScreenshots;
}

} // namespace varnel::project_builder
