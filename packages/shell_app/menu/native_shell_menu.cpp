#include "shell_app/menu/native_shell_menu.h"

namespace varnel::shell_app {

namespace {

struct State {
    core::MethodChannelRouter* toHost = nullptr;
    core::MethodChannelRouter* toApp = nullptr;
    const void* owner = nullptr;
    NativeShellMenu::Handler handler;
    // Shared by every owner, so a change of owner always sends its own set.
    std::optional<QByteArray> lastSent;
};

State& state()
{
    static State instance;
    return instance;
}

Json modifiersJson(const QStringList& modifiers)
{
    Json out = Json::array();
    for (const QString& modifier : modifiers)
        out.push_back(toStd(modifier));
    return out;
}

} // namespace

const NativeMenuItem& NativeMenuItem::separatorItem()
{
    static const NativeMenuItem item{{}, {}, false, {}, {}, true};
    return item;
}

Json NativeMenuItem::toJson() const
{
    if (separator)
        return Json{{"separator", true}};
    Json out = Json::object();
    out["id"] = toStd(id);
    out["title"] = toStd(title);
    out["enabled"] = enabled;
    out["key"] = toStd(key);
    out["modifiers"] = modifiersJson(modifiers);
    return out;
}

QString NativeMenu::placement() const
{
    if (inAppMenuBelowAbout)
        return QStringLiteral("appMenuBelowAbout");
    if (afterAppMenu)
        return QStringLiteral("afterApp");
    return QStringLiteral("beforeWindow");
}

Json NativeMenu::toJson() const
{
    Json out = Json::object();
    out["title"] = toStd(title);
    out["placement"] = toStd(placement());
    Json list = Json::array();
    for (const NativeMenuItem& item : items)
        list.push_back(item.toJson());
    out["items"] = std::move(list);
    return out;
}

void NativeShellMenu::useRouters(core::MethodChannelRouter* toHost, core::MethodChannelRouter* toApp)
{
    state().toHost = toHost;
    state().toApp = toApp;
    // A new host has seen nothing yet.
    state().lastSent.reset();
}

void NativeShellMenu::attach(const void* owner, Handler handler)
{
    State& s = state();
    s.owner = owner;
    s.handler = std::move(handler);
    if (s.toApp)
        s.toApp->setHandler(kNativeMenuChannel, &NativeShellMenu::handle);
}

void NativeShellMenu::detach(const void* owner)
{
    State& s = state();
    if (s.owner != owner)
        return;
    s.owner = nullptr;
    s.handler = {};
}

const void* NativeShellMenu::owner() { return state().owner; }

QCoro::Task<Json> NativeShellMenu::handle(QString method, Json arguments)
{
    if (method == QLatin1String("select") && arguments.is_string()) {
        // A copy: the handler may detach its owner while it runs.
        const Handler handler = state().handler;
        if (handler)
            handler(fromStd(arguments.get<std::string>()));
    }
    co_return Json();
}

QCoro::Task<void> NativeShellMenu::update(QList<NativeMenu> menus)
{
    Json list = Json::array();
    for (const NativeMenu& menu : menus)
        list.push_back(menu.toJson());
    const QByteArray text = dumpJson(list);
    State& s = state();
    if (s.lastSent == text)
        co_return;
    // Stored before the call, so a set identical to one still in flight is not sent twice.
    s.lastSent = text;
    if (!s.toHost)
        co_return;
    try {
        co_await s.toHost->invoke(kNativeMenuChannel, QStringLiteral("setMenus"), std::move(list));
    } catch (const core::MissingChannelHandlerError&) {
        // No native side: the application works without menus.
    } catch (...) {
        // Otherwise the host would keep showing a stale set (a disabled "저장") until the menus changed.
        if (state().lastSent == text)
            state().lastSent.reset();
        throw;
    }
}

void NativeShellMenu::resetForTests() { state() = State{}; }

} // namespace varnel::shell_app
