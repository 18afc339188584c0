/*
 * Builds the page that ends a browser sign-in and the content security policy that belongs to it.
 * html() chooses texts, icon and colour class by the outcome and joins them with the constant
 * style, script and logo, while contentSecurityPolicy() hashes the same style and script
 * constants. An edit to either constant therefore changes page and policy together, and the two
 * have to be served as a pair.
 */
#include "customer_app/data/customer_login_callback_page.h"

#include <QCryptographicHash>
#include <QStringList>

namespace varnel::customer_app {

namespace {

// Both inline texts are constants: the policy hashes exactly what the page embeds.
const QString kCallbackStyle = QStringLiteral(
    ":root{color-scheme:dark light;--bg:#101114;--card:#1a1c21;--line:#2b2e36;--text:#f2f4f6;--muted:#9ba1ad;"
    "--accent:#1b64da;--ok:#14c37e;--bad:#f04452;--wait:#ff9f1a}"
    "@media (prefers-color-scheme:light){:root{--bg:#f2f4f6;--card:#ffffff;--line:#e5e8eb;--text:#191f28;--muted:#6b7684;"
    "--ok:#0b8a57;--bad:#d92d3a;--wait:#b45f06}}"
    "*{box-sizing:border-box}"
    "html,body{margin:0;min-height:100%}"
    "body{display:flex;align-items:center;justify-content:center;min-height:100vh;padding:24px;background:var(--bg);"
    "color:var(--text);font:15px/1.5 -apple-system,BlinkMacSystemFont,\"Segoe UI\",\"Noto Sans KR\",sans-serif}"
    "main{width:100%;max-width:400px;padding:32px 28px;border:1px solid var(--line);border-radius:20px;background:var(--card);"
    "text-align:center}"
    ".logo{display:block;width:39px;height:23px;margin:0 auto 24px;color:var(--text)}"
    ".mark{display:flex;align-items:center;justify-content:center;width:56px;height:56px;margin:0 auto 16px;border-radius:50%}"
    ".mark svg{width:28px;height:28px;fill:none;stroke:currentColor;stroke-width:2.4;stroke-linecap:round;stroke-linejoin:round}"
    ".ok{color:var(--ok);background:color-mix(in srgb,var(--ok) 14%,transparent)}"
    ".bad{color:var(--bad);background:color-mix(in srgb,var(--bad) 14%,transparent)}"
    ".wait{color:var(--wait);background:color-mix(in srgb,var(--wait) 14%,transparent)}"
    "h1{margin:0 0 8px;font-size:20px;line-height:1.4}"
    "p{margin:0;color:var(--muted)}"
    ".open{display:block;width:100%;margin-top:24px;padding:13px 16px;border-radius:12px;background:var(--accent);color:#ffffff;"
    "font-weight:600;text-decoration:none}"
    ".hint{margin-top:12px;font-size:12px}");

// First replaces the history entry by the bare path, so the query and fragment of the callback
// address do not stay in the address bar. Then, only when the body is marked "auto", it follows
// the link with the id "open" after 300 ms.
const QString kCallbackScript = QStringLiteral(
    "(function(){history.replaceState(null,\"\",location.pathname);"
    "if(document.body.getAttribute(\"data-open\")===\"auto\"){"
    "setTimeout(function(){location.href=document.getElementById(\"open\").href},300)}})();");

// The product's own mark in one colour.
const QString kCallbackLogo = QStringLiteral(
    "<svg class=\"logo\" viewBox=\"0 0 38.5117 23.0695\" role=\"img\" aria-label=\"Varnel\" xmlns=\"http://www.w3.org/2000/svg\">"
    "<path fill=\"currentColor\" d=\"M0 0h8.6l10.66 15.9L29.91 0h8.6L23.56 23.07h-8.6z\"/></svg>");

struct CallbackPageTexts {
    // A class name from kCallbackStyle (ok, bad or wait) that colours the round mark.
    const char* tone;
    // Path data for the 24 by 24 view box in html(); the style strokes the path and does not fill
    // it, so it has to work as a line drawing.
    const char* icon;
    QString headline;
    QString body;
};

CallbackPageTexts callbackPageTexts(CustomerLoginCallbackOutcome outcome)
{
    switch (outcome) {
    case CustomerLoginCallbackOutcome::succeeded:
        return {"ok", "M5 12.5l4.5 4.5L19 7.5", QStringLiteral("로그인했어요"), QStringLiteral("Varnel로 돌아가면 바로 이어서 쓸 수 있어요.")};
    case CustomerLoginCallbackOutcome::failed:
        return {"bad", "M12 7.5v6M12 17h.01", QStringLiteral("로그인을 마치지 못했어요"), QStringLiteral("Varnel로 돌아가 다시 시도해 주세요.")};
    case CustomerLoginCallbackOutcome::pending:
        return {"wait", "M7 12h.01M12 12h.01M17 12h.01", QStringLiteral("로그인을 마무리하고 있어요"),
                QStringLiteral("결과는 Varnel에서 확인할 수 있어요.")};
    case CustomerLoginCallbackOutcome::expired:
        // Leaves the switch for the return below, which also answers a value outside the
        // enumeration.
        break;
    }
    return {"wait", "M12 7.5v6M12 17h.01", QStringLiteral("이 로그인 창은 더 이상 쓸 수 없어요"),
            QStringLiteral("Varnel에서 로그인을 다시 시작해 주세요.")};
}

// Escapes for an attribute in double quotes, the way html() uses it; a single quote passes
// unchanged.
QString escapedCallbackAttribute(const QString& text)
{
    QString escaped = text;
    // The ampersand has to go first: later, it would escape the ampersands of the entities the
    // other replacements put in.
    escaped.replace(u'&', QStringLiteral("&amp;"));
    escaped.replace(u'<', QStringLiteral("&lt;"));
    escaped.replace(u'>', QStringLiteral("&gt;"));
    escaped.replace(u'"', QStringLiteral("&quot;"));
    return escaped;
}

} // namespace

QString CustomerLoginCallbackPage::hash(const QString& text)
{
    // The browser hashes the exact text between the tags, so html() must embed the constants
    // without as much as an added space or line break.
    return QStringLiteral("sha256-") + QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64());
}

QString CustomerLoginCallbackPage::contentSecurityPolicy() const
{
    // The first directive refuses whatever is not listed. The base, form and frame directives do
    // not fall back to it and so are named themselves; data images are admitted for the empty icon
    // in html().
    return QStringList{QStringLiteral("default-src 'none'"),
                       QStringLiteral("style-src '") + hash(kCallbackStyle) + u'\'',
                       QStringLiteral("script-src '") + hash(kCallbackScript) + u'\'',
                       QStringLiteral("img-src data:"),
                       QStringLiteral("base-uri 'none'"),
                       QStringLiteral("form-action 'none'"),
                       QStringLiteral("frame-ancestors 'none'")}
        .join(QStringLiteral("; "));
}

QString CustomerLoginCallbackPage::html() const
{
    const CallbackPageTexts texts = callbackPageTexts(outcome_);
    // Only a success goes back to the app by itself; after the other outcomes the page stays until
    // the person follows the link.
    const bool opens = outcome_ == CustomerLoginCallbackOutcome::succeeded;
    QString page;
    page += QStringLiteral("<!doctype html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\">"
                           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
                           "<meta name=\"color-scheme\" content=\"dark light\">");
    // Headline and body go in unescaped, which holds only while callbackPageTexts returns
    // constants free of markup.
    page += QStringLiteral("<title>") + texts.headline + QStringLiteral(" · Varnel</title>");
    // An empty inline icon keeps the browser from asking the loopback server for a favicon.
    page += QStringLiteral("<link rel=\"icon\" href=\"data:,\">");
    page += QStringLiteral("<style>") + kCallbackStyle + QStringLiteral("</style></head>");
    page += opens ? QStringLiteral("<body data-open=\"auto\">") : QStringLiteral("<body>");
    page += QStringLiteral("<main>") + kCallbackLogo;
    page += QStringLiteral("<div class=\"mark %1\" aria-hidden=\"true\"><svg viewBox=\"0 0 24 24\"><path d=\"%2\"/></svg></div>")
                .arg(QLatin1String(texts.tone), QLatin1String(texts.icon));
    page += QStringLiteral("<h1>") + texts.headline + QStringLiteral("</h1><p>") + texts.body + QStringLiteral("</p>");
    // The return address is the one value that comes from the caller, hence the escaping. The
    // browser undoes it when parsing, so the script reads the address as it was given.
    page += QStringLiteral("<a id=\"open\" class=\"open\" href=\"") + escapedCallbackAttribute(returnUri_)
            + QStringLiteral("\">Varnel 열기</a>");
    page += QStringLiteral("<p class=\"hint\">이 탭은 닫아도 돼요.</p></main>");
    // The script runs as soon as it is parsed and reads document.body at once, so it cannot move
    // up into the head, where there is no body yet.
    page += QStringLiteral("<script>") + kCallbackScript + QStringLiteral("</script></body></html>");
    return page;
}

} // namespace varnel::customer_app
