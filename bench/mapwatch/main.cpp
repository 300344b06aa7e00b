// Starts a program and reports, from the X server's own events, when each of its top-level
// windows is mapped: no polling, so the figures carry no observation delay and no other
// process's window is ever taken for one of the program's. For bench/startup_time.sh.
//
//   mapwatch [--until-width W] [--timeout MS] -- program [arguments...]
//
// One line per window of the started process (its _NET_WM_PID) as it maps:
//   map <ms since exec> <width> <height> <focus> <title>
// where <focus> is 0 for a window that declines the input focus (its WM_HINTS say so, as a
// splash's drop shadow does), else 1.
// It stops at the first such window at least W pixels wide (W 0: the first window at all),
// or after the timeout ("timeout"), and then ends the program.
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  free(r);
  return a;
}

std::string property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, prop, type, 0, 1024), nullptr);
  std::string out;
  if (r && r->type != XCB_ATOM_NONE)
    out.assign(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
  free(r);
  return out;
}

// Whether the window takes the input focus: false only where its WM_HINTS say so.
bool takesFocus(xcb_connection_t* c, xcb_window_t w) {
  const std::string hints = property(c, w, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
  if (hints.size() < 8) return true;
  uint32_t flags = 0, input = 0;
  memcpy(&flags, hints.data(), 4);
  memcpy(&input, hints.data() + 4, 4);
  constexpr uint32_t kInputHint = 1;
  return !(flags & kInputHint) || input != 0;
}

}  // namespace

int main(int argc, char** argv) {
  int untilWidth = 0;
  double timeoutMs = 20000;
  int i = 1;
  for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
    if (!strcmp(argv[i], "--until-width") && i + 1 < argc)
      untilWidth = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--timeout") && i + 1 < argc)
      timeoutMs = atof(argv[++i]);
  }
  if (i + 1 >= argc) {
    fprintf(stderr, "usage: mapwatch [--until-width W] [--timeout MS] -- program [arguments...]\n");
    return 2;
  }
  char** command = argv + i + 1;

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    fprintf(stderr, "mapwatch: no X display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
  const xcb_atom_t nameAtom = atom(c, "_NET_WM_NAME");
  const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
  // New top-level windows (and the unparented ones' maps) are told through the root.
  const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_void_cookie_t ck = xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &rootMask);
  if (xcb_generic_error_t* e = xcb_request_check(c, ck)) {
    fprintf(stderr, "mapwatch: cannot watch the root window\n");
    free(e);
    return 2;
  }

  const double t0 = nowMs();
  const pid_t child = fork();
  if (child == 0) {
    execvp(command[0], command);
    _exit(127);
  }

  std::set<xcb_window_t> seen;
  bool done = false, timedOut = false;
  // A window of the program mapped now: report it, and say whether it is the one awaited.
  auto mapped = [&](xcb_window_t w, double at) {
    if (!seen.insert(w).second) return;
    const std::string pid = property(c, w, pidAtom, XCB_ATOM_CARDINAL);
    if (pid.size() != 4 || *reinterpret_cast<const uint32_t*>(pid.data()) != uint32_t(child)) return;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    const int width = g ? g->width : 0, height = g ? g->height : 0;
    free(g);
    std::string title = property(c, w, nameAtom, utf8);
    if (title.empty()) title = property(c, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    printf("map %.1f %d %d %d %s\n", at - t0, width, height, takesFocus(c, w) ? 1 : 0, title.c_str());
    fflush(stdout);
    if (width >= untilWidth) done = true;
  };

  const int fd = xcb_get_file_descriptor(c);
  while (!done) {
    xcb_generic_event_t* ev = xcb_poll_for_event(c);
    if (!ev) {
      if (xcb_connection_has_error(c)) break;
      const double left = timeoutMs - (nowMs() - t0);
      if (left <= 0) {
        timedOut = true;
        break;
      }
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, int(left) + 1);
      continue;
    }
    const double at = nowMs();
    switch (ev->response_type & 0x7F) {
      case XCB_CREATE_NOTIFY: {
        // Watch the window itself: once a window manager has framed it, its map is told to
        // the frame and to the window, not to the root.
        const xcb_window_t w = reinterpret_cast<xcb_create_notify_event_t*>(ev)->window;
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &mask);
        // Mapped before the watch was in place: counted as of now.
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
        if (a && a->map_state != XCB_MAP_STATE_UNMAPPED) mapped(w, nowMs());
        free(a);
        break;
      }
      case XCB_MAP_NOTIFY:
        mapped(reinterpret_cast<xcb_map_notify_event_t*>(ev)->window, at);
        break;
      default:
        break;
    }
    free(ev);
  }
  if (timedOut) {
    printf("timeout\n");
    fflush(stdout);
  }
  kill(child, SIGTERM);
  int status = 0;
  for (int k = 0; k < 200 && waitpid(child, &status, WNOHANG) == 0; ++k) usleep(10000);
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  xcb_disconnect(c);
  return timedOut ? 1 : 0;
}
