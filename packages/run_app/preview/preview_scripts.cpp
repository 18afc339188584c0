/*
 * Builds the JavaScript the preview runs in the page and reads yes-or-no answers back. Values
 * enter a fixed template as JSON in place of a marker, so quotes and line breaks in them stay
 * data. The safe area and guide scripts keep their state on the document under a symbol key, which
 * lets a later run find, replace or remove what an earlier one left. A newly loaded document has
 * no such state, so these scripts have to be sent again after each load.
 */
#include "run_app/preview/preview_scripts.h"

#include "base/json.h"

#include <QJsonDocument>

namespace varnel::run_app {

namespace {

QString jsonText(const Json& value)
{
    return QString::fromUtf8(dumpJson(value));
}

// Takes the script by value because replace() edits in place; the static templates must keep their
// marker for the next call.
QString withValue(QString script, const QString& placeholder, const QString& json)
{
    return script.replace(placeholder, json);
}

} // namespace

// Accepts a boolean or the exact text "true". Anything else, such as the number 1, "True" or an
// invalid value, counts as no.
bool isScriptTrue(const QVariant& result)
{
    if (result.typeId() == QMetaType::Bool)
        return result.toBool();
    if (result.typeId() == QMetaType::QString)
        return result.toString() == QStringLiteral("true");
    return false;
}

QString previewThemeSupportScript()
{
    // The double negation turns a missing object into false, so the answer is a boolean on pages
    // that know nothing of the theme.
    return QStringLiteral(
        "!!(window.varnelPreviewTheme?.version === 1 && typeof window.varnelPreviewTheme.setTheme === \"function\")");
}

QString previewThemeApplyScript(const vexa_core::CoreThemeData& theme)
{
    // The version check comes first and stops the expression before setTheme is called on a page
    // without it. The page must return exactly true for the theme to count as taken.
    return QStringLiteral("window.varnelPreviewTheme?.version === 1 && window.varnelPreviewTheme.setTheme(") + jsonText(theme.toJson())
        + QStringLiteral(") === true");
}

QString previewSafeAreaScript(const std::optional<QMarginsF>& insets)
{
    // The order must match the script's list of sides, and it differs from QMarginsF's own, which
    // starts at the left. Insets of 47 at the top and 34 at the bottom become [47, 0, 34, 0]; null
    // asks for removal.
    const Json edges = insets ? Json::array({insets->top(), insets->right(), insets->bottom(), insets->left()}) : Json(nullptr);
    // Equal edges reuse the stored state; other edges first stop it, which restores the viewport
    // text and paddings it had saved. The observer calls apply() again when children of head or
    // body change, because the probe and the viewport tag may appear late or be replaced. A
    // viewport text of "width=device-width, viewport-fit=auto" becomes "width=device-width,
    // viewport-fit=cover". The resize events make the page measure again.
    static const QString script = QStringLiteral(R"js((() => {
  const key = Symbol.for('varnel.preview.safeArea');
  const edges = @EDGES@;
  const previous = document[key];
  let removed = false;
  if (previous) {
    if (edges !== null && JSON.stringify(previous.edges) === JSON.stringify(edges)) {
      previous.apply();
      return true;
    }
    previous.stop();
    delete document[key];
    removed = true;
  }
  if (edges === null) {
    if (removed) window.dispatchEvent(new Event('resize'));
    return true;
  }
  const sides = ['top', 'right', 'bottom', 'left'];
  let handled = null;
  const undo = () => {
    if (!handled) return;
    if (handled.content === null) handled.meta.removeAttribute('content');
    else handled.meta.setAttribute('content', handled.content);
    sides.forEach((side, i) => {
      const [value, priority] = handled.paddings[i];
      if (value) handled.probe.style.setProperty('padding-' + side, value, priority);
      else handled.probe.style.removeProperty('padding-' + side);
    });
    handled = null;
  };
  const apply = () => {
    const probe = document.querySelector('[flt-safe-area-probe]');
    const meta = document.querySelector('meta[flt-viewport][name="viewport"]');
    if (!probe || !meta) return;
    if (handled && handled.probe === probe && handled.meta === meta) return;
    undo();
    const content = meta.getAttribute('content');
    handled = {
      probe, meta, content,
      paddings: sides.map((side) => [probe.style.getPropertyValue('padding-' + side), probe.style.getPropertyPriority('padding-' + side)]),
    };
    const items = (content || '').split(',').filter((item) => item.trim() !== '' && !/^\s*viewport-fit=/i.test(item));
    meta.setAttribute('content', items.map((item) => item.trim()).concat(['viewport-fit=cover']).join(', '));
    sides.forEach((side, i) => probe.style.setProperty('padding-' + side, edges[i] + 'px', 'important'));
    (window.visualViewport || window).dispatchEvent(new Event('resize'));
  };
  const observer = new MutationObserver(() => apply());
  for (const parent of [document.head, document.body]) {
    if (parent) observer.observe(parent, { childList: true });
  }
  const stop = () => {
    observer.disconnect();
    undo();
  };
  document[key] = { edges, apply, stop };
  apply();
  return true;
})())js");
    return withValue(script, QStringLiteral("@EDGES@"), jsonText(edges));
}

QString previewMeasurementScript(const std::optional<QString>& svg)
{
    const Json text = svg ? Json(toStd(*svg)) : Json(nullptr);
    // Answers true once drawn and false after removal, which runMeasurements() hands to the
    // guides' listener. The host is reused while it is still in the document and made anew if the
    // page threw it out. Its shadow root keeps the page's styles off the drawing, replaceChildren
    // keeps redraws from piling up, and pointer events pass through to the page.
    static const QString script = QStringLiteral(R"js((() => {
  const key = Symbol.for('varnel.preview.measurements');
  const svg = @SVG@;
  const stored = document[key];
  if (svg === null) {
    if (stored) stored.remove();
    delete document[key];
    return false;
  }
  let host = stored && stored.isConnected ? stored : null;
  if (!host) {
    host = document.createElement('div');
    host.setAttribute('aria-hidden', 'true');
    host.style.cssText = 'all:initial!important;position:fixed!important;inset:0!important;display:block!important;z-index:2147483647!important;pointer-events:none!important;overflow:hidden!important;';
    host.attachShadow({ mode: 'open' });
    document.documentElement.appendChild(host);
    document[key] = host;
  }
  const drawing = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
  drawing.setAttribute('style', 'display:block;width:100%;height:100%;pointer-events:none');
  host.shadowRoot.replaceChildren(document.importNode(drawing, true));
  return true;
})())js");
    return withValue(script, QStringLiteral("@SVG@"), jsonText(text));
}

QString previewBackgroundScript()
{
    // A colour the page supplies itself wins. A Flutter page that supplies none gives null, before
    // the elements are asked, as their background does not tell what Flutter paints. Otherwise
    // body comes before the root element, and a transparent one is passed over.
    return QStringLiteral(R"js((() => {
  const supplied = window.varnelPreviewTheme?.getBackgroundColor?.();
  if (typeof supplied === 'string') return supplied;
  if (document.querySelector('flutter-view, flt-glass-pane')) return null;
  for (const element of [document.body, document.documentElement]) {
    if (!element) continue;
    const colour = getComputedStyle(element).backgroundColor;
    if (colour && colour !== 'transparent' && colour !== 'rgba(0, 0, 0, 0)') return colour;
  }
  return null;
})())js");
}

QString previewFoldPointerScript(const QJsonObject& payload)
{
    // Positions are fractions of the window: x 0.5 in a width of 390 gives 195. The loop steps
    // into shadow roots, since elementFromPoint stops at their host. Events made by script do not
    // scroll or click on their own, so the wheel branch scrolls the nearest taller-than-visible
    // ancestor unless the page cancelled the event, and pointerup also sends mouseup and click. An
    // id of 0 becomes 1.
    static const QString script = QStringLiteral(R"js(((e) => {
  const x = e.x * innerWidth;
  const y = e.y * innerHeight;
  let target = document.elementFromPoint(x, y);
  while (target && target.shadowRoot) {
    const inner = target.shadowRoot.elementFromPoint(x, y);
    if (!inner || inner === target) break;
    target = inner;
  }
  if (!target) return;
  const options = {
    bubbles: true, cancelable: true, composed: true, view: window, clientX: x, clientY: y,
    buttons: e.buttons, button: 0, pointerId: e.id || 1, pointerType: 'mouse', isPrimary: true,
  };
  if (e.type === 'wheel') {
    const delivered = target.dispatchEvent(new WheelEvent('wheel', { ...options, deltaX: e.dx, deltaY: e.dy }));
    if (!delivered) return;
    let scroller = target;
    while (scroller && !(scroller.scrollHeight > scroller.clientHeight)) scroller = scroller.parentElement;
    (scroller || document.scrollingElement)?.scrollBy(e.dx, e.dy);
    return;
  }
  target.dispatchEvent(new PointerEvent(e.type, options));
  const mouse = { pointerdown: 'mousedown', pointerup: 'mouseup', pointermove: 'mousemove' }[e.type];
  if (mouse) target.dispatchEvent(new MouseEvent(mouse, options));
  if (e.type === 'pointerup') target.dispatchEvent(new MouseEvent('click', options));
})(@EVENT@))js");
    return withValue(script, QStringLiteral("@EVENT@"), QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
}

} // namespace varnel::run_app
