#include "mainwindow/displayconnection.h"

#include "mainwindow/programend.h"
#include "mainwindow/programstart.h"
#include "platform/programexit.h"

#include <dlfcn.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QPluginLoader>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kv {
namespace {

QtMessageHandler qtMessages = nullptr;

// Whether the application object is being made, and what Qt said meanwhile. The names of a
// message's place are copied: a plugin's own may go with the plugin.
std::atomic<bool> probing = false;
struct HeldMessage {
  HeldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
      : type(type),
        file(context.file),
        line(context.line),
        function(context.function),
        category(context.category),
        text(text) {}
  // The context as Qt gave it, for as long as the held message lives.
  QMessageLogContext context() const {
    const auto named = [](const QByteArray& name) { return name.isNull() ? nullptr : name.constData(); };
    return QMessageLogContext(named(file), line, named(function), named(category));
  }
  QtMsgType type;
  QByteArray file;
  int line;
  QByteArray function;
  QByteArray category;
  QString text;
};
QMutex heldLock;
std::vector<HeldMessage> held;

void pass(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qtMessages)
    qtMessages(type, context, message);
  else
    std::fputs((message + u'\n').toLocal8Bit().constData(), stderr);
}

// The window systems Qt tries, in its order: those QT_QPA_PLATFORM names ("wayland;xcb", each
// with its options after a colon), or X11, Qt's own choice on this desktop, where it names none.
QStringList platformsAsked() {
  QStringList asked;
  for (const QString& entry : qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts))
    if (const QString name = entry.section(u':', 0, 0).trimmed().toLower(); !name.isEmpty()) asked << name;
  if (asked.isEmpty()) asked << QStringLiteral("xcb");
  return asked;
}

// The window systems whose plugins are installed where Qt looks for them, by the names their
// plugins answer to (read from the plugins' descriptions without loading them), each with its
// plugin's file.
QMap<QString, QString> platformsInstalled() {
  QStringList folders;
  if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty()) folders << own;
  for (const QString& path : QCoreApplication::libraryPaths()) folders << path + QStringLiteral("/platforms");
  QMap<QString, QString> plugins;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      const QString path = dir.filePath(file);
      const QJsonObject about = QPluginLoader(path).metaData().value(QStringLiteral("MetaData")).toObject();
      for (const QJsonValue& key : about.value(QStringLiteral("Keys")).toArray())
        if (const QString name = key.toString().toLower(); !plugins.contains(name)) plugins.insert(name, path);
    }
  }
  return plugins;
}

QString shown(const char* variable) {
  const QString value = qEnvironmentVariable(variable);
  return QString::fromLatin1(variable) + u'=' + (value.isEmpty() ? QStringLiteral("(nicht gesetzt)") : value);
}

QString quotedList(const QStringList& names) {
  QStringList quoted;
  for (const QString& n : names) quoted << QString::fromUtf8("„") + n + QString::fromUtf8("“");
  if (quoted.size() < 2) return quoted.join(QString());
  const QString last = quoted.takeLast();
  return quoted.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
}

// None of the window systems asked for has its plugin installed: setting a display would not help.
QString notInstalledText(const QStringList& missing, const QStringList& installed) {
  QString text = missing.size() == 1 ? QString::fromUtf8("Kalvento: Die Bildschirm-Anbindung ") + quotedList(missing) +
                                           QString::fromUtf8(" ist nicht installiert")
                                     : QString::fromUtf8("Kalvento: Die Bildschirm-Anbindungen ") +
                                           quotedList(missing) + QString::fromUtf8(" sind nicht installiert");
  text += QString::fromUtf8(", deshalb kann kein Fenster geöffnet werden (") + shown("QT_QPA_PLATFORM") +
          QStringLiteral(").\n");
  if (installed.isEmpty())
    return text + QString::fromUtf8(
                      "Es ist keine Bildschirm-Anbindung installiert. Installiere die Anbindung für X11 (xcb) "
                      "oder für Wayland (wayland).\n");
  text += installed.size() == 1 ? QString::fromUtf8("Installiert ist nur ") + quotedList(installed)
                                : QString::fromUtf8("Installiert sind ") + quotedList(installed);
  return text + (missing.size() == 1 ? QString::fromUtf8(". Setze QT_QPA_PLATFORM auf eine davon oder installiere "
                                                         "die fehlende Anbindung.\n")
                                     : QString::fromUtf8(". Setze QT_QPA_PLATFORM auf eine davon oder installiere "
                                                         "eine der fehlenden Anbindungen.\n"));
}

// A plugin is installed but cannot be loaded (a library it needs is missing): a display would
// not help either. `reasons` says the system's word for each.
QString notLoadedText(const QStringList& unloaded, const QStringList& reasons) {
  QString text = unloaded.size() == 1
                     ? QString::fromUtf8("Kalvento: Die Bildschirm-Anbindung ") + quotedList(unloaded) +
                           QString::fromUtf8(" ist installiert, lässt sich aber nicht laden")
                     : QString::fromUtf8("Kalvento: Die Bildschirm-Anbindungen ") + quotedList(unloaded) +
                           QString::fromUtf8(" sind installiert, lassen sich aber nicht laden");
  text += QString::fromUtf8(", deshalb kann kein Fenster geöffnet werden (") + shown("QT_QPA_PLATFORM") +
          QStringLiteral(").\n");
  for (const QString& reason : reasons) text += QStringLiteral("Grund: ") + reason + u'\n';
  return text + QString::fromUtf8(
                    "Installiere die Bibliotheken, die dort fehlen, oder setze QT_QPA_PLATFORM auf eine andere "
                    "Anbindung.\n");
}

// A window system was tried and reached no display: which one, and what to set.
QString noDisplayText(const QStringList& tried, const QStringList& missing, const QStringList& unloaded) {
  QStringList parts;
  for (const QString& platform : tried) {
    if (platform == QLatin1String("xcb"))
      parts << QStringLiteral("ein X11-Bildschirm, ") + shown("DISPLAY");
    else if (platform.startsWith(QLatin1String("wayland")))
      // libwayland looks for the display's socket in the runtime folder.
      parts << QStringLiteral("ein Wayland-Bildschirm, ") + shown("WAYLAND_DISPLAY") + QStringLiteral(", ") +
                   shown("XDG_RUNTIME_DIR");
    else
      parts << QString::fromUtf8("die Anbindung „") + platform + QString::fromUtf8("“");
  }
  if (!missing.isEmpty()) parts << QStringLiteral("nicht installiert: ") + quotedList(missing);
  if (!unloaded.isEmpty()) parts << QStringLiteral("nicht ladbar: ") + quotedList(unloaded);
  parts << shown("QT_QPA_PLATFORM");
  return QString::fromUtf8(
             "Kalvento: Es ist kein Bildschirm erreichbar, deshalb kann kein Fenster geöffnet werden "
             "(versucht: ") +
         parts.join(QStringLiteral("; ")) +
         QString::fromUtf8(
             ").\nKalvento braucht eine grafische Sitzung. Setze DISPLAY (X11, z. B. :0) oder "
             "WAYLAND_DISPLAY (Wayland, z. B. wayland-0) auf einen laufenden Bildschirm; "
             "QT_QPA_PLATFORM wählt die Anbindung (xcb oder wayland).\n");
}

// What stopped each window system asked for: its plugin missing, its plugin not loading, or
// (tried) no display it could reach. Qt says the same words for the last two.
QString whyNoWindowSystem() {
  const QMap<QString, QString> installed = platformsInstalled();
  QStringList tried, missing, unloaded, reasons;
  for (const QString& platform : platformsAsked()) {
    if (!installed.contains(platform)) {
      missing << platform;
      continue;
    }
    // Asked of the system itself: Qt keeps no reason for a plugin it has failed to load once.
    if (void* plugin = ::dlopen(QFile::encodeName(installed.value(platform)).constData(), RTLD_LAZY)) {
      ::dlclose(plugin);
      tried << platform;
    } else {
      unloaded << platform;
      reasons << QString::fromLocal8Bit(::dlerror());
    }
  }
  if (!tried.isEmpty()) return noDisplayText(tried, missing, unloaded);
  if (!unloaded.isEmpty()) return notLoadedText(unloaded, reasons);
  return notInstalledText(missing, installed.keys());
}

// Qt gave up on every window system it tried: the only end it knows is an abort, and its own
// words would suggest reinstalling the program.
[[noreturn]] void noWindowSystem() {
  std::fputs(whyNoWindowSystem().toLocal8Bit().constData(), stderr);
  // Whoever turned Qt's own tracing on (QT_DEBUG_PLUGINS, QT_LOGGING_RULES) to find out why a
  // plugin does not load reads it, and Qt's warnings with it, after the program's words.
  if (!qEnvironmentVariableIsEmpty("QT_DEBUG_PLUGINS") || !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
    const QMutexLocker lock(&heldLock);
    for (const HeldMessage& m : held) pass(m.type, m.context(), m.text);
  }
  std::fflush(stderr);
  programExit().exitWithoutCleanUp(kNoDisplayCode);
  std::abort();
}

// Qt's X11 plugin reports a broken connection to the X server (the server ended: a lost remote
// session, a crashed desktop) with the first warning and then calls exit() from inside the event
// loop: the exit handlers would destroy objects that hold windows on a display that is gone, and
// crash. Qt's Wayland plugin reports a connection to the compositor that broke (the compositor
// ended) or failed with one of the others, mostly from the thread that reads the compositor's
// events, and ends the process with _exit() as soon as the handler returns: the stem game's
// changed text and the log's end would be lost. Either way the program ends itself first.
bool displayConnectionEnded(QtMsgType type, const QString& message) {
  return type == QtWarningMsg && (message.startsWith(QLatin1String("The X11 connection broke")) ||
                                  message.startsWith(QLatin1String("The Wayland connection broke")) ||
                                  message.startsWith(QLatin1String("The Wayland connection experienced")));
}

// How long the thread that heard the connection end waits for the main thread to end the run.
constexpr int kMainThreadDeadlineMs = 20000;

// The run ends as a lost display ends it, keeping what an end signal keeps, on the main thread,
// where the windows and their texts live. Heard on another thread, the end is handed to the
// main thread's event loop, and this thread waits for it: the process ends as soon as the
// handler returns. A main thread that does not take it within the deadline leaves the end to
// Qt, so that the run does not hang.
void endForLostDisplay() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) {
    EndOnRequest::displayLost(kDisplayLostCode);
    return;
  }
  QMetaObject::invokeMethod(
      app, [] { EndOnRequest::displayLost(kDisplayLostCode); }, Qt::QueuedConnection);
  QSemaphore endsTheProcess;
  endsTheProcess.tryAcquire(1, kMainThreadDeadlineMs);
}

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (probing) {
    // Every message Qt ends the process with while the application is made is its failure to
    // reach a window system.
    if (type == QtFatalMsg) noWindowSystem();
    const QMutexLocker lock(&heldLock);
    // Unless the application came up meanwhile and let the held messages pass.
    if (probing) {
      held.emplace_back(type, context, message);
      return;
    }
  }
  pass(type, context, message);
  if (displayConnectionEnded(type, message)) endForLostDisplay();
}

// A line libwayland logs (it writes them to standard error itself, not through Qt): while the
// application is made it is held with Qt's messages, so that the program's words come first;
// "XDG_RUNTIME_DIR is invalid or not set" comes before Qt's plugin gives up.
void onWaylandLog(const char* format, va_list args) {
  char line[1024];
  std::vsnprintf(line, sizeof line, format, args);
  QString text = QString::fromLocal8Bit(line);
  while (text.endsWith(u'\n')) text.chop(1);
  onQtMessage(QtWarningMsg, QMessageLogContext(), text);
}

// Where a Wayland window system is asked for, libwayland's log goes the way of Qt's messages.
// Qt's Wayland plugin needs the library: where it is not installed, neither is the plugin, and
// nothing logs.
void holdWaylandLog() {
  bool asked = false;
  for (const QString& platform : platformsAsked()) asked = asked || platform.startsWith(QLatin1String("wayland"));
  if (!asked) return;
  void* wayland = ::dlopen("libwayland-client.so.0", RTLD_LAZY);
  if (!wayland) return;
  using LogHandler = void (*)(const char*, va_list);
  // Kept loaded: the handler holds for the rest of the run.
  if (auto setHandler = reinterpret_cast<void (*)(LogHandler)>(::dlsym(wayland, "wl_log_set_handler_client")))
    setHandler(onWaylandLog);
}

}  // namespace

void watchTheDisplayFromNow() {
  probing = true;
  qtMessages = qInstallMessageHandler(onQtMessage);
  holdWaylandLog();
}

void displayReached() {
  std::vector<HeldMessage> messages;
  {
    const QMutexLocker lock(&heldLock);
    probing = false;
    messages.swap(held);
  }
  for (const HeldMessage& m : messages) pass(m.type, m.context(), m.text);
}

}  // namespace kv
