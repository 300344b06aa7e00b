// Kalvento: moving the tiles of an exported page with the mouse, a pen or a finger.
// SET_DRAGGABLE(cursor, id, id, ...) makes each absolutely placed element with one of the ids
// draggable; an id that names no element of the page ("NO") is passed over.
var CURSOR_POINTER = { kvCursor: "pointer" };
var CURSOR_MOVE = { kvCursor: "move" };
var kvTopLayer = 10;

function kvPixels(value) {
  var n = parseFloat(value);
  return isNaN(n) ? 0 : n;
}

function kvMakeDraggable(el, cursor) {
  if (el.kvDraggable) return;
  el.kvDraggable = true;
  el.style.cursor = cursor;
  el.style.touchAction = "none";
  el.style.userSelect = "none";
  el.addEventListener("dragstart", function (e) { e.preventDefault(); });
  el.addEventListener("pointerdown", function (e) {
    if (e.button !== 0) return;
    e.preventDefault();
    var style = window.getComputedStyle(el);
    var startLeft = kvPixels(style.left), startTop = kvPixels(style.top);
    var startX = e.clientX, startY = e.clientY;
    // The picture stays under the tiles; a dragged tile comes to the front.
    if (el.id !== "BGPIC") el.style.zIndex = String(++kvTopLayer);
    try { el.setPointerCapture(e.pointerId); } catch (ignored) {}
    function move(ev) {
      if (ev.pointerId !== e.pointerId) return;
      el.style.left = (startLeft + ev.clientX - startX) + "px";
      el.style.top = (startTop + ev.clientY - startY) + "px";
    }
    function stop(ev) {
      if (ev.pointerId !== e.pointerId) return;
      el.removeEventListener("pointermove", move);
      el.removeEventListener("pointerup", stop);
      el.removeEventListener("pointercancel", stop);
      try { el.releasePointerCapture(e.pointerId); } catch (ignored) {}
    }
    el.addEventListener("pointermove", move);
    el.addEventListener("pointerup", stop);
    el.addEventListener("pointercancel", stop);
  });
}

function SET_DRAGGABLE() {
  var cursor = "pointer";
  for (var i = 0; i < arguments.length; i++) {
    var a = arguments[i];
    if (a && typeof a === "object" && a.kvCursor) { cursor = a.kvCursor; continue; }
    var el = document.getElementById(String(a));
    if (el) kvMakeDraggable(el, cursor);
  }
}
