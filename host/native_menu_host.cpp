#include "host/native_menu_host.h"

#include "base/async.h"
#include "ui/command/varnel_key_stroke.h"

#include <QVariantMap>

namespace varnel::host {

namespace {

const QString kAppMenuTitle = QStringLiteral("Varnel");
const QString kQuitTitle = QStringLiteral("종료");
const QString kQuitKey = QStringLiteral("Ctrl+Q");

[[noreturn]] void malformed(const QString& what)
{
    throw core::MethodChannelError(QStringLiteral("INVALID_ARGUMENTS"), QStringLiteral("setMenus: ") + what);
}

QString textOf(const Json& object, const char* key, const QString& where)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        malformed(where + QStringLiteral(" needs the text ") + QString::fromLatin1(key));
    return fromStd(it->get<std::string>());
}

// Linux has one primary modifier: "command" and "control" both read Ctrl.
QString keyLabelOf(const Json& modifiers, const QString& key, const QString& where)
{
    if (!modifiers.is_array())
        malformed(where + QStringLiteral(" needs the list modifiers"));
    std::set<ui::VarnelModifier> set;
    for (const Json& modifier : modifiers) {
        if (!modifier.is_string())
            malformed(where + QStringLiteral(" has a modifier that is not text"));
        const std::string name = modifier.get<std::string>();
        if (name == "command" || name == "control")
            set.insert(ui::VarnelModifier::control);
        else if (name == "option")
            set.insert(ui::VarnelModifier::alt);
        else if (name == "shift")
            set.insert(ui::VarnelModifier::shift);
        else
            malformed(where + QStringLiteral(" has the unknown modifier ") + fromStd(name));
    }
    if (key.isEmpty())
        return {};
    return ui::VarnelKeyStroke(std::move(set), key.toUpper()).wordLabelFor();
}

HostMenuItem itemOf(const Json& item, const QString& where)
{
    if (!item.is_object())
        malformed(where + QStringLiteral(" is not an object"));
    if (item.contains("separator")) {
        if (item["separator"] != true)
            malformed(where + QStringLiteral(" has a separator flag that is not true"));
        return HostMenuItem{{}, {}, false, true, {}};
    }
    HostMenuItem out;
    out.id = textOf(item, "id", where);
    out.title = textOf(item, "title", where);
    const auto enabled = item.find("enabled");
    if (enabled == item.end() || !enabled->is_boolean())
        malformed(where + QStringLiteral(" needs the flag enabled"));
    out.enabled = enabled->get<bool>();
    const QString key = textOf(item, "key", where);
    out.keyLabel = keyLabelOf(item.contains("modifiers") ? item["modifiers"] : Json(), key, where);
    return out;
}

QList<HostMenu> menusOf(const Json& arguments)
{
    if (!arguments.is_array())
        malformed(QStringLiteral("the argument is not a list"));
    QList<HostMenu> out;
    for (std::size_t m = 0; m < arguments.size(); ++m) {
        const Json& menu = arguments[m];
        const QString where = QStringLiteral("menu %1").arg(m);
        if (!menu.is_object())
            malformed(where + QStringLiteral(" is not an object"));
        HostMenu parsed{textOf(menu, "title", where), textOf(menu, "placement", where), {}};
        if (parsed.placement != QLatin1String("appMenuBelowAbout") && parsed.placement != QLatin1String("afterApp")
            && parsed.placement != QLatin1String("beforeWindow"))
            malformed(where + QStringLiteral(" has the unknown placement ") + parsed.placement);
        const auto items = menu.find("items");
        if (items == menu.end() || !items->is_array())
            malformed(where + QStringLiteral(" needs the list items"));
        for (std::size_t i = 0; i < items->size(); ++i)
            parsed.items.append(itemOf((*items)[i], where + QStringLiteral(" item %1").arg(i)));
        out.append(std::move(parsed));
    }
    return out;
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

NativeMenuHost::NativeMenuHost(core::MethodChannelRouter& toHost, core::MethodChannelRouter& toApp, std::function<void()> requestQuit,
                               QObject* parent)
    : QObject(parent), toHost_(toHost), toApp_(toApp), requestQuit_(std::move(requestQuit))
{
    toHost_.setHandler(kNativeMenuChannel, [this](QString method, Json arguments) -> QCoro::Task<Json> {
        if (method != QLatin1String("setMenus"))
            throw core::MethodNotImplementedError(kNativeMenuChannel, method);
        setMenus(arguments);
        co_return Json();
    });
}

NativeMenuHost::~NativeMenuHost() { toHost_.setHandler(kNativeMenuChannel, {}); }

void NativeMenuHost::setMenus(const Json& arguments)
{
    menus_ = menusOf(arguments);
    emit menusChanged();
}

QVariantList NativeMenuHost::menus() const
{
    // Linux has no system application menu: the host draws one, below-About items first, then Quit.
    QVariantList appItems;
    for (const HostMenu& menu : menus_) {
        if (menu.placement == QLatin1String("appMenuBelowAbout")) {
            for (const HostMenuItem& item : menu.items)
                appItems.append(itemMap(item));
        }
    }
    if (!appItems.isEmpty())
        appItems.append(itemMap(HostMenuItem{{}, {}, false, true, {}}));
    appItems.append(itemMap(HostMenuItem{{}, kQuitTitle, true, false, kQuitKey}, true));

    QVariantList out{QVariantMap{{QStringLiteral("title"), kAppMenuTitle}, {QStringLiteral("items"), appItems}}};
    // No Window menu here: the before-Window menus simply follow, in their order.
    for (const char* placement : {"afterApp", "beforeWindow"}) {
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
            if (!item.separator && !item.keyLabel.isEmpty())
                out.append(QVariantMap{{QStringLiteral("id"), item.id},
                                       {QStringLiteral("sequence"), item.keyLabel},
                                       {QStringLiteral("enabled"), item.enabled}});
        }
    }
    return out;
}

void NativeMenuHost::select(const QString& id)
{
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
