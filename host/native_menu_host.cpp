/*
 * Turns the JSON menus of a setMenus call into plain lists and offers them as maps for drawing and
 * as window-wide shortcuts. Parsing fills one ReadMenus value, which then replaces the menus,
 * enabled ids and physical shortcuts together, so those three describe the same call. Keys take
 * two routes: items on the punctuation keys are matched in the application's event filter, the
 * rest are listed by shortcuts(). The filter passes a match to select(), which sends the id back
 * over the other router, while quit() runs the callback given at construction.
 */
#include "host/native_menu_host.h"

#include "base/async.h"
#include "ui/command/varnel_key_stroke.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariantMap>
#include <algorithm>

namespace varnel::host {

namespace {

const QString kAppMenuTitle = QStringLiteral("Varnel");
const QString kQuitTitle = QStringLiteral("종료");
const QString kQuitKey = QStringLiteral("Ctrl+Q");

// The X keyboard's key codes of the layout-dependent punctuation keys (evdev code + 8).
const QHash<QString, quint32> kPhysicalKeyCodes{
    {QStringLiteral("-"), 20}, {QStringLiteral("="), 21}, {QStringLiteral("["), 34}, {QStringLiteral("]"), 35},
    {QStringLiteral(";"), 47}, {QStringLiteral("'"), 48}, {QStringLiteral("`"), 49}, {QStringLiteral("\\"), 51},
    {QStringLiteral(","), 59}, {QStringLiteral("."), 60}, {QStringLiteral("/"), 61},
};

// The modifiers a shortcut is told apart by; Caps Lock, Num Lock and the keypad flag never count.
constexpr Qt::KeyboardModifiers kShortcutModifiers = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;

// A missing field and one of another type are treated alike: both give the fallback.
QString textOr(const Json& object, const char* key, const QString& fallback = {})
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? fromStd(it->get<std::string>()) : fallback;
}

// Linux has one primary modifier: "command" and "control" both read Ctrl. Names that are not text
// or not known add nothing.
std::set<ui::VarnelModifier> modifiersOf(const Json& item)
{
    // A set, so an item naming both "command" and "control" still has a single Ctrl.
    std::set<ui::VarnelModifier> set;
    const auto modifiers = item.find("modifiers");
    if (modifiers == item.end() || !modifiers->is_array())
        return set;
    for (const Json& modifier : *modifiers) {
        const std::string name = modifier.is_string() ? modifier.get<std::string>() : std::string();
        if (name == "command" || name == "control")
            set.insert(ui::VarnelModifier::control);
        else if (name == "option")
            set.insert(ui::VarnelModifier::alt);
        else if (name == "shift")
            set.insert(ui::VarnelModifier::shift);
    }
    return set;
}

Qt::KeyboardModifiers qtModifiersOf(const std::set<ui::VarnelModifier>& set)
{
    Qt::KeyboardModifiers out;
    if (set.contains(ui::VarnelModifier::control))
        out |= Qt::ControlModifier;
    if (set.contains(ui::VarnelModifier::alt))
        out |= Qt::AltModifier;
    if (set.contains(ui::VarnelModifier::shift))
        out |= Qt::ShiftModifier;
    return out;
}

bool isListOfMaps(const Json& value)
{
    // An empty list passes, so setMenus with an empty list clears the previous menus.
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& element) { return element.is_object(); });
}

// What one setMenus call gives: the menus, the enabled ids and the physical shortcuts in item order.
struct ReadMenus {
    QList<HostMenu> menus;
    QSet<QString> enabledIds;
    QList<PhysicalShortcut> physical;
};

// Besides returning the item, adds its id to `read` if it is enabled, and a physical shortcut if
// its key is one of the punctuation keys. `item` has to be a JSON object, which menusOf checks
// first.
HostMenuItem itemOf(const Json& item, ReadMenus& read)
{
    // Only the JSON value true counts; the text "true" gives an ordinary item. A separator leaves
    // here before its id or key is read.
    if (item.value("separator", Json()) == true)
        return HostMenuItem{{}, {}, false, true, {}};
    HostMenuItem out;
    out.id = textOr(item, "id");
    out.title = textOr(item, "title");
    // Only an explicit false disables.
    out.enabled = item.value("enabled", Json()) != false;
    if (out.enabled)
        read.enabledIds.insert(out.id);
    const QString key = textOr(item, "key");
    if (key.isEmpty())
        return out;
    const std::set<ui::VarnelModifier> modifiers = modifiersOf(item);
    out.keyLabel = ui::VarnelKeyStroke(modifiers, key.toUpper()).wordLabelFor();
    // The key "/" with "command" is stored as code 61 with Ctrl. A disabled item is recorded too;
    // eventFilter checks the enabled ids before it selects.
    if (const auto code = physicalKeyCode(key)) {
        out.physical = true;
        read.physical.append(PhysicalShortcut{*code, qtModifiersOf(modifiers), out.id});
    }
    return out;
}

ReadMenus menusOf(const Json& arguments)
{
    if (!isListOfMaps(arguments))
        throw core::MethodNotImplementedError(kNativeMenuChannel, QStringLiteral("setMenus"));
    ReadMenus read;
    for (const Json& menu : arguments) {
        const auto title = menu.find("title");
        const auto items = menu.find("items");
        // A menu skipped here does not reach itemOf, so its items add no enabled ids and no
        // physical shortcuts.
        if (title == menu.end() || !title->is_string() || items == menu.end() || !isListOfMaps(*items))
            continue;
        QString placement = textOr(menu, "placement");
        // Unknown or missing text becomes "beforeWindow", so every menu kept has one of the three
        // placements menus() looks for and none drops out of the bar.
        if (placement != QLatin1String("appMenuBelowAbout") && placement != QLatin1String("afterApp"))
            placement = QStringLiteral("beforeWindow");
        HostMenu parsed{fromStd(title->get<std::string>()), placement, {}};
        for (const Json& item : *items)
            parsed.items.append(itemOf(item, read));
        read.menus.append(std::move(parsed));
    }
    return read;
}

QVariantMap itemMap(const HostMenuItem& item, bool quit = false)
{
    return {{QStringLiteral("id"), item.id},           {QStringLiteral("title"), item.title},
            {QStringLiteral("enabled"), item.enabled}, {QStringLiteral("separator"), item.separator},
            {QStringLiteral("keyLabel"), item.keyLabel}, {QStringLiteral("quit"), quit}};
}

QVariantMap menuMap(const HostMenu& menu)
{
    QVariantList items;
    for (const HostMenuItem& item : menu.items)
        items.append(itemMap(item));
    return {{QStringLiteral("title"), menu.title}, {QStringLiteral("items"), items}};
}

} // namespace

std::optional<quint32> physicalKeyCode(const QString& key)
{
    const auto it = kPhysicalKeyCodes.constFind(key);
    return it == kPhysicalKeyCodes.constEnd() ? std::nullopt : std::optional<quint32>(*it);
}

NativeMenuHost::NativeMenuHost(core::MethodChannelRouter& toHost, core::MethodChannelRouter& toApp, std::function<void()> requestQuit,
                               QObject* parent)
    : QObject(parent), toHost_(toHost), toApp_(toApp), requestQuit_(std::move(requestQuit))
{
    // The handler captures `this`, so the destructor has to take it out again, and the router has
    // to outlive this object.
    toHost_.setHandler(kNativeMenuChannel, [this](QString method, Json arguments) -> QCoro::Task<Json> {
        if (method != QLatin1String("setMenus"))
            throw core::MethodNotImplementedError(kNativeMenuChannel, method);
        setMenus(arguments);
        co_return Json();
    });
    // On the application object the filter sees key events before their receiver does. If no
    // application exists yet, no filter is installed and the physical shortcuts do not fire.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

NativeMenuHost::~NativeMenuHost() { toHost_.setHandler(kNativeMenuChannel, {}); }

void NativeMenuHost::setMenus(const Json& arguments)
{
    // Parsed into a local first: if menusOf throws, the members are unchanged and no signal goes
    // out. The signal comes last, so a slot that reads menus() or shortcuts() gets the new set.
    ReadMenus read = menusOf(arguments);
    menus_ = std::move(read.menus);
    enabledIds_ = std::move(read.enabledIds);
    physical_ = std::move(read.physical);
    emit menusChanged();
}

bool NativeMenuHost::eventFilter(QObject* watched, QEvent* event)
{
    // The shortcut override comes first: claiming it keeps any other shortcut on the same keys from
    // firing, and the key press that follows is the one that selects.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & kShortcutModifiers;
    const auto found = std::find_if(physical_.cbegin(), physical_.cend(), [&](const PhysicalShortcut& shortcut) {
        return shortcut.scanCode == key->nativeScanCode() && shortcut.modifiers == modifiers;
    });
    // The keys of a disabled item are not swallowed: the event goes on to its receiver.
    if (found == physical_.cend() || !enabledIds_.contains(found->id))
        return QObject::eventFilter(watched, event);
    event->accept();
    // One stroke can arrive as an override and then as a press; selecting on both would send the
    // id twice.
    if (event->type() == QEvent::KeyPress)
        select(found->id);
    return true;
}

QVariantList NativeMenuHost::menus() const
{
    // Linux has no system application menu: the host draws one, below-About items first, then Quit.
    QVariantList appItems;
    // Several below-About menus run together into the one application menu, and their own titles
    // are not used.
    for (const HostMenu& menu : menus_) {
        if (menu.placement == QLatin1String("appMenuBelowAbout")) {
            for (const HostMenuItem& item : menu.items)
                appItems.append(itemMap(item));
        }
    }
    // With items A and B the menu reads A, B, separator, Quit; without any it is Quit alone, with
    // no separator above it.
    if (!appItems.isEmpty())
        appItems.append(itemMap(HostMenuItem{{}, {}, false, true, {}}));
    // Quit has no id: the `quit` flag is what tells it apart from the items App sent.
    appItems.append(itemMap(HostMenuItem{{}, kQuitTitle, true, false, kQuitKey}, true));

    QVariantList out{QVariantMap{{QStringLiteral("title"), kAppMenuTitle}, {QStringLiteral("items"), appItems}}};
    // No Window menu here: the before-Window menus simply follow, in their order.
    for (const char* placement : {"afterApp", "beforeWindow"}) {
        // One pass per placement, so an "afterApp" menu comes before a "beforeWindow" one even if
        // it was sent later; within a placement the sent order stays.
        for (const HostMenu& menu : menus_) {
            if (menu.placement == QLatin1String(placement))
                out.append(menuMap(menu));
        }
    }
    return out;
}

QVariantList NativeMenuHost::shortcuts() const
{
    QVariantList out;
    for (const HostMenu& menu : menus_) {
        for (const HostMenuItem& item : menu.items) {
            // Physical items are left out because eventFilter selects them; listing them would
            // give one press two ways to fire. Disabled items stay in, with `enabled` false.
            if (!item.separator && !item.keyLabel.isEmpty() && !item.physical)
                out.append(QVariantMap{{QStringLiteral("id"), item.id},
                                       {QStringLiteral("sequence"), item.keyLabel},
                                       {QStringLiteral("enabled"), item.enabled}});
        }
    }
    return out;
}

void NativeMenuHost::select(const QString& id)
{
    // The lambda captures nothing and takes what it needs as parameters, which live in the
    // coroutine's frame. `picked` is therefore its own copy of the id and stays valid if setMenus
    // replaces the lists before the call is answered.
    varnel::detach(
        [](core::MethodChannelRouter& router, QString picked) -> QCoro::Task<void> {
            try {
                co_await router.invoke(kNativeMenuChannel, QStringLiteral("select"), toStd(picked));
            } catch (const core::MissingChannelHandlerError&) {
                // Nobody attached yet: the pick goes nowhere, as on a desktop with an idle app.
            }
        }(toApp_, id),
        QStringLiteral("a menu selection"));
}

void NativeMenuHost::quit()
{
    if (requestQuit_)
        requestQuit_();
}

} // namespace varnel::host
