// The page side of the web editor: boots the editor from this origin's vs folder and reports its
// three events (content changes, focus changes, actions) to App over the web channel. Everything else
// App does by evaluating expressions against window.__varnelPage and the bridge.
(function () {
  var host = null;
  function fail(message) {
    if (host)
      host.bootFailed(String(message));
    else
      window.__varnelBootFailure = String(message);
  }
  new QWebChannel(qt.webChannelTransport, function (channel) {
    host = channel.objects.varnelHost;
    if (window.__varnelBootFailure)
      host.bootFailed(window.__varnelBootFailure);
  });
  if (typeof require === "undefined" || !require.config) {
    fail("The editor's page code is missing.");
    return;
  }
  // Workers come from this origin; where the engine refuses them the editor runs their code in the page.
  window.MonacoEnvironment = {
    getWorkerUrl: function () {
      return location.origin + "/vs/base/worker/workerMain.js";
    }
  };
  require.config({ paths: { vs: "vs" } });
  require(["vs/editor/editor.main"], function () {
    var editor = null;
    window.__varnelPage = {
      start: function (options) {
        editor = monaco.editor.create(document.getElementById("editor"), Object.assign({ model: null }, options));
        editor.onDidFocusEditorText(function () { host && host.focusChangedInPage(true); });
        editor.onDidBlurEditorText(function () { host && host.focusChangedInPage(false); });
        monaco.editor.onDidCreateModel(function (m) {
          var uri = m.uri.toString();
          m.onDidChangeContent(function () { host && host.contentChangedInPage(uri); });
        });
        return true;
      },
      open: function (language, text, uri) {
        return monaco.editor.createModel(text, language, monaco.Uri.parse(uri)).uri.toString();
      },
      activate: function (uri) {
        editor.setModel(monaco.editor.getModel(monaco.Uri.parse(uri)));
        return true;
      },
      close: function (uri) {
        var m = monaco.editor.getModel(monaco.Uri.parse(uri));
        if (m)
          m.dispose();
        return true;
      },
      setMarkers: function (uri, markers) {
        var m = monaco.editor.getModel(monaco.Uri.parse(uri));
        if (!m)
          return false;
        monaco.editor.setModelMarkers(m, "varnel", markers.map(function (k) {
          return { startLineNumber: k.startLine, startColumn: k.startColumn, endLineNumber: k.endLine, endColumn: k.endColumn,
                   message: k.message, source: k.source,
                   severity: k.error ? monaco.MarkerSeverity.Error : monaco.MarkerSeverity.Warning };
        }));
        return true;
      },
      setSelection: function (sl, sc, el, ec) {
        editor.setSelection({ startLineNumber: sl, startColumn: sc, endLineNumber: el, endColumn: ec });
        return true;
      },
      addAction: function (id, label) {
        editor.addAction({ id: id, label: label, keybindings: [monaco.KeyMod.CtrlCmd | monaco.KeyCode.KeyS],
                           run: function () { host && host.action(id); } });
        return true;
      },
      focus: function () { editor.focus(); return true; },
      hasFocus: function () { return editor.hasTextFocus(); },
      blur: function () {
        if (document.activeElement)
          document.activeElement.blur();
        return true;
      }
    };
    var report = function () { host ? host.booted() : setTimeout(report, 10); };
    report();
  }, function (error) { fail(error && error.message || error); });
})();
