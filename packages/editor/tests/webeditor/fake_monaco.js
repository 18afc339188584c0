// A page with the editor's model and editor API as far as the bridge uses it: models with an undo stack
// of whole edits and version ids, one editor that shows the active model. Shared by the bridge's node
// tests and the surface's C++ tests, which run the same bridge over it.
var FakeModel = class {
  constructor(uri, text) {
    this.uri = uri;
    this.text = text;
    this.version = 1;
    this.undoStack = [];
    this.redoStack = [];
    this.edits = [];
    this.open = null;
  }
  getValue() { return this.text; }
  getVersionId() { return this.version; }
  setValue(text) { this.text = text; this.undoStack = []; this.redoStack = []; this.open = null; this.version++; }
  offsetOf(p) {
    const lines = this.text.split("\n");
    let offset = 0;
    for (let i = 0; i < p.lineNumber - 1; i++)
      offset += lines[i].length + 1;
    return offset + p.column - 1;
  }
  getPositionAt(offset) {
    const head = this.text.slice(0, offset).split("\n");
    return { lineNumber: head.length, column: head[head.length - 1].length + 1 };
  }
  pushStackElement() { this.open = null; }
  pushEditOperations(_cursors, ops) {
    for (const op of ops) {
      const s = this.offsetOf({ lineNumber: op.range.startLineNumber, column: op.range.startColumn });
      const e = this.offsetOf({ lineNumber: op.range.endLineNumber, column: op.range.endColumn });
      this.edits.push([s, e, op.text]);
      const before = this.text;
      this.text = before.slice(0, s) + op.text + before.slice(e);
      if (this.open)
        this.open.after = this.text;
      else {
        this.open = { before, after: this.text };
        this.undoStack.push(this.open);
      }
    }
    this.redoStack = [];
    this.version++;
  }
  // What a person typing does: an edit of its own, outside the bridge.
  typeAt(offset, text) {
    this.pushStackElement();
    this.pushEditOperations([], [{ range: this.rangeOf(offset, offset), text }]);
    this.pushStackElement();
  }
  rangeOf(s, e) {
    const a = this.getPositionAt(s), b = this.getPositionAt(e);
    return { startLineNumber: a.lineNumber, startColumn: a.column, endLineNumber: b.lineNumber, endColumn: b.column };
  }
  canUndo() { return this.undoStack.length > 0; }
  canRedo() { return this.redoStack.length > 0; }
  undo() { const step = this.undoStack.pop(); this.open = null; this.redoStack.push(step); this.text = step.before; this.version++; }
  redo() { const step = this.redoStack.pop(); this.open = null; this.undoStack.push(step); this.text = step.after; this.version++; }
  getLineMaxColumn(line) { return this.text.split("\n")[line - 1].length + 1; }
  getValueInRange(r) {
    return this.text.slice(this.offsetOf({ lineNumber: r.startLineNumber, column: r.startColumn }),
                           this.offsetOf({ lineNumber: r.endLineNumber, column: r.endColumn }));
  }
  getFullModelRange() { return this.rangeOf(0, this.text.length); }
};

var FakeEditor = class {
  constructor(model) { this.model = model; this.selection = null; this.view = { top: 7 }; this.revealed = []; }
  getModel() { return this.model; }
  hasTextFocus() { return false; }
  getSelection() { return this.selection; }
  saveViewState() { return Object.assign({}, this.view); }
  restoreViewState(s) { this.view = s; }
  revealLineInCenter(line, type) { this.revealed.push([line, type]); }
  focus() {}
  setSelection(r) { this.selection = r; }
  trigger(_source, command, args) {
    if (command !== "type")
      return;
    const r = this.selection, m = this.model;
    const s = m.offsetOf({ lineNumber: r.startLineNumber, column: r.startColumn }), e = m.offsetOf({ lineNumber: r.endLineNumber, column: r.endColumn });
    m.pushStackElement();
    m.pushEditOperations([], [{ range: m.rangeOf(s, e), text: args.text }]);
    m.pushStackElement();
  }
};


var fakePage = {
  models: new Map(),
  editors: [new FakeEditor(null)],
  open: function (language, text, uri) {
    var m = new FakeModel(uri, text);
    m.language = language;
    this.models.set(uri, m);
    return m;
  },
  activate: function (uri) { this.editors[0].model = this.models.get(uri) || null; },
  close: function (uri) {
    if (this.editors[0].model === this.models.get(uri))
      this.editors[0].model = null;
    this.models.delete(uri);
  },
  // A reload loses every model and the page's globals.
  reload: function () {
    this.models = new Map();
    this.editors[0].model = null;
    delete window.__varnel;
    delete window.__varnelOperations;
  }
};
var monaco = {
  Uri: { parse: function (s) { return s; } },
  editor: {
    getModel: function (u) { return fakePage.models.get(u) || null; },
    getEditors: function () { return fakePage.editors.filter(function (e) { return e.model; }); },
    ScrollType: { Immediate: 1 }
  }
};
