(function () {
  // One expression, evaluated as a whole by the surface: a bridge that already has every operation the
  // surface relies on stays, and the journal outlives a replaced bridge so a lost answer can be looked up.
  var old = window.__varnel;
  if (old && old.commitText && old.transactionStatus && old.revealLine && old.type && old.readSelection)
    return true;
  var journal = window.__varnelOperations instanceof Map ? window.__varnelOperations : new Map();
  window.__varnelOperations = journal;

  function modelOf(uri) {
    return monaco.editor.getModel(monaco.Uri.parse(uri));
  }
  function editorsOf(model) {
    return monaco.editor.getEditors().filter(function (e) { return e.getModel() === model; });
  }
  function snapshotOf(m) {
    return { text: m.getValue(), version: m.getVersionId() };
  }
  function operationOf(uri, id) {
    var op = journal.get(id);
    if (!op)
      return null;
    if (op.uri !== uri)
      throw new Error("Native operation URI mismatch");
    return op;
  }
  function isHigh(c) { return c >= 0xd800 && c <= 0xdbff; }
  function isLow(c) { return c >= 0xdc00 && c <= 0xdfff; }
  function diff(a, b) {
    var s = 0;
    while (s < a.length && s < b.length && a.charCodeAt(s) === b.charCodeAt(s))
      s++;
    var ea = a.length, eb = b.length;
    while (ea > s && eb > s && a.charCodeAt(ea - 1) === b.charCodeAt(eb - 1)) {
      ea--;
      eb--;
    }
    if (s > 0 && isLow(a.charCodeAt(s)) && isHigh(a.charCodeAt(s - 1)))
      s--;
    if (ea < a.length && isLow(a.charCodeAt(ea)) && ea > 0 && isHigh(a.charCodeAt(ea - 1))) {
      ea++;
      eb++;
    }
    return [s, ea, b.slice(s, eb)];
  }
  // Each pushed edit is one undo step of its own, so the top step after a push is always that edit.
  function push(m, edit) {
    var from = m.getPositionAt(edit[0]), to = m.getPositionAt(edit[1]);
    var range = { startLineNumber: from.lineNumber, startColumn: from.column, endLineNumber: to.lineNumber, endColumn: to.column };
    m.pushStackElement();
    m.pushEditOperations([], [{ range: range, text: edit[2] }], function () { return null; });
    m.pushStackElement();
  }
  function isAsync(r) {
    return !!r && typeof r.then === "function";
  }
  function undoTo(m, before) {
    if (!m.canUndo() || isAsync(m.undo()) || m.getValue() !== before)
      throw new Error("The native edit could not be compensated");
  }
  function diffs(texts) {
    var out = [];
    for (var i = 0; i + 1 < texts.length; i++)
      out.push(diff(texts[i], texts[i + 1]));
    return out;
  }

  window.__varnel = {
    revealLine: function (uri, line) {
      var m = modelOf(uri);
      if (!m)
        return false;
      var editors = editorsOf(m);
      editors.forEach(function (e) { e.revealLineInCenter(line, monaco.editor.ScrollType.Immediate); });
      return editors.length > 0;
    },
    readSnapshot: function (uri) {
      var m = modelOf(uri);
      return m ? snapshotOf(m) : null;
    },
    readSelection: function (uri) {
      var m = modelOf(uri);
      if (!m)
        return null;
      var editors = editorsOf(m);
      var e = editors.filter(function (x) { return x.hasTextFocus(); })[0] || editors[0];
      var sel = e && e.getSelection();
      if (!sel)
        return null;
      var r = { startLineNumber: sel.startLineNumber, startColumn: sel.startColumn, endLineNumber: sel.endLineNumber, endColumn: sel.endColumn };
      if (r.startLineNumber === r.endLineNumber && r.startColumn === r.endColumn) {
        r.startColumn = 1;
        r.endColumn = m.getLineMaxColumn(r.startLineNumber);
      }
      var text = m.getValueInRange(r);
      if (text.length > 16384)
        throw new Error("Select a smaller code range");
      return { text: text, version: m.getVersionId(), startLine: r.startLineNumber, startColumn: r.startColumn, endLine: r.endLineNumber, endColumn: r.endColumn };
    },
    applyText: function (uri, version, before, text) {
      var m = modelOf(uri);
      if (!m || m.getVersionId() !== version || m.getValue() !== before)
        return null;
      if (before !== text)
        push(m, diff(before, text));
      return snapshotOf(m);
    },
    rollbackText: function (uri, version, next, before) {
      var m = modelOf(uri);
      if (!m || m.getVersionId() !== version || m.getValue() !== next)
        return null;
      if (next !== before)
        undoTo(m, before);
      return snapshotOf(m);
    },
    commitText: function (uri, id, version, before, next) {
      var known = operationOf(uri, id);
      if (known)
        return known;
      var op = { id: id, uri: uri, status: "unresolved" };
      journal.set(id, op);
      var m = modelOf(uri);
      if (!m || m.getVersionId() !== version || m.getValue() !== before) {
        op.status = "rejected";
        return op;
      }
      try {
        if (before !== next)
          push(m, diff(before, next));
        if (m.getValue() !== next)
          throw new Error("Unexpected native commit text");
        op.status = "applied";
        op.version = m.getVersionId();
        return op;
      } catch (e) {
        if (before !== next && m.getValue() === next && m.getVersionId() > version) {
          op.status = "applied";
          op.version = m.getVersionId();
        }
        throw e;
      }
    },
    transactionStatus: function (uri, id) {
      return operationOf(uri, id);
    },
    rollbackTransaction: function (uri, id, next, before) {
      var op = operationOf(uri, id);
      if (!op || op.status !== "applied")
        return op;
      var m = modelOf(uri);
      if (!m || m.getVersionId() !== op.version || m.getValue() !== next) {
        op.status = "rollbackConflict";
        return op;
      }
      op.status = "unresolved";
      var committed = op.version;
      try {
        if (next !== before)
          undoTo(m, before);
        op.status = "rolledBack";
        op.version = m.getVersionId();
        return op;
      } catch (e) {
        if (next !== before && m.getValue() === before && m.getVersionId() > committed) {
          op.status = "rolledBack";
          op.version = m.getVersionId();
        }
        throw e;
      }
    },
    type: function (uri, text) {
      var m = modelOf(uri);
      var e = m && editorsOf(m)[0];
      if (!e)
        return false;
      e.focus();
      e.setSelection(m.getFullModelRange());
      e.trigger("keyboard", "type", { text: text });
      return true;
    },
    exportHistory: function (uri, limit) {
      var m = modelOf(uri);
      if (!m)
        return null;
      var editors = editorsOf(m);
      var views = editors.map(function (e) { return e.saveViewState(); });
      var current = m.getValue();
      var undone = [], redone = [];
      while (undone.length < limit && m.canUndo()) {
        if (isAsync(m.undo()))
          break;
        undone.push(m.getValue());
      }
      for (var i = 0; i < undone.length; i++)
        m.redo();
      while (redone.length < limit && m.canRedo()) {
        if (isAsync(m.redo()))
          break;
        redone.push(m.getValue());
      }
      for (var j = 0; j < redone.length; j++)
        m.undo();
      editors.forEach(function (e, k) { e.restoreViewState(views[k]); });
      if (m.getValue() !== current)
        return null;
      var back = undone.reverse().concat([current]);
      return { base: back[0], steps: diffs(back), redo: diffs([current].concat(redone)), current: current };
    },
    importHistory: function (uri, h) {
      var m = modelOf(uri);
      if (!m || !h || h.current !== m.getValue())
        return false;
      m.setValue(h.base);
      h.steps.forEach(function (s) { push(m, s); });
      h.redo.forEach(function (s) { push(m, s); });
      for (var i = 0; i < h.redo.length; i++)
        m.undo();
      if (m.getValue() === h.current)
        return true;
      m.setValue(h.current);
      return false;
    }
  };
  return true;
})()
