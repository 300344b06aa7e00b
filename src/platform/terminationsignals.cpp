#include "platform/terminationsignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kv {
namespace {
const int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
// The write end for the handler and the read end for the notifier; -1 while nobody holds
// the signals.
volatile sig_atomic_t g_writeFd = -1;
int g_readFd = -1;
// An object hears them.
bool g_held = false;

void onEndSignal(int sig) {
  const int saved = errno;
  const int fd = g_writeFd;
  if (fd >= 0) {
    const unsigned char byte = static_cast<unsigned char>(sig);
    // A full pipe means an end is already on its way: the byte may be lost.
    ssize_t w = ::write(fd, &byte, 1);
    (void)w;
  }
  errno = saved;
}
}  // namespace

bool TerminationSignals::catchFromNow() {
  if (g_writeFd >= 0) return true;
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) return false;
  g_readFd = fds[1];
  g_writeFd = fds[0];
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = onEndSignal;
  sigemptyset(&sa.sa_mask);
  // A read or write the signal interrupts goes on rather than failing with EINTR.
  sa.sa_flags = SA_RESTART;
  for (int s : kEndSignals) sigaction(s, &sa, nullptr);
  return true;
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (g_held || !catchFromNow()) return;
  g_held = true;
  // A signal caught before is in the socket already: the notifier hears it at the loop's
  // first pass.
  notifier_ = new QSocketNotifier(g_readFd, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
}

TerminationSignals::~TerminationSignals() {
  if (!notifier_) return;
  for (int s : kEndSignals) std::signal(s, SIG_DFL);
  const int w = g_writeFd;
  g_writeFd = -1;
  ::close(w);
  delete notifier_;
  ::close(g_readFd);
  g_readFd = -1;
  g_held = false;
}

void TerminationSignals::readSignals() {
  unsigned char buf[16];
  ssize_t n;
  while ((n = ::read(g_readFd, buf, sizeof buf)) > 0)
    for (ssize_t i = 0; i < n; ++i) emit endRequested(buf[i]);
}

}  // namespace kv
