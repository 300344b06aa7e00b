#include "support/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <exception>
#include <vector>

namespace kv::test {
namespace {

// How long a shown modal window may take to turn active before its handler runs anyway (a
// window shown again after a hide() is not always activated offscreen).
constexpr int kSettleMs = 300;

const ::testing::TestInfo* runningTest() { return ::testing::UnitTest::GetInstance()->current_test_info(); }

// Failed checks of the running test so far: a handler failed when this grew while it ran.
int failedChecks() {
  const ::testing::TestInfo* t = runningTest();
  if (!t) return 0;
  const ::testing::TestResult* r = t->result();
  int n = 0;
  for (int i = 0; i < r->total_part_count(); ++i)
    if (r->GetTestPartResult(i).failed()) ++n;
  return n;
}

QString describe(const QWidget* w) {
  QString s = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) s += QStringLiteral(" '%1'").arg(w->objectName());
  if (!w->windowTitle().isEmpty()) s += QStringLiteral(" \"%1\"").arg(w->windowTitle());
  // A box says what it is about (Qt's own, too: a file dialog's "File not found").
  if (const auto* box = qobject_cast<const QMessageBox*>(w)) s += QStringLiteral(": ") + box->text();
  // A file dialog, what it would take: the name typed, or the entries chosen in its list.
  if (const auto* files = qobject_cast<const QFileDialog*>(w))
    s += QStringLiteral(" holding ") + files->selectedFiles().join(QStringLiteral(", "));
  return s;
}

// Hides `w` (and so ends its exec() loop, answering "rejected") unless it is gone already.
// No reject()/close(): a window's own handlers could open yet another box to be answered.
void shut(QWidget* w) {
  QPointer<QWidget> p(w);
  if (QApplication::activePopupWidget() == w) w->close();  // ends QMenu::exec()
  if (p && p->isVisible()) p->hide();
}

// Windows a helper is answering or watching: other helpers leave them alone until they hide.
std::vector<QPointer<QWidget>>& taken() {
  static std::vector<QPointer<QWidget>> list;
  std::erase_if(list, [](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
  return list;
}
bool isTaken(QWidget* w) {
  return std::ranges::any_of(taken(), [w](const QPointer<QWidget>& t) { return t.data() == w; });
}

class ModalAnswer;
std::vector<ModalAnswer*>& helpers() {
  static std::vector<ModalAnswer*> list;
  return list;
}

class ModalAnswer : public QObject {
 public:
  ModalAnswer(std::function<void(QWidget*)> act, bool popup, int appearMs, int handlerMs, std::source_location where)
      : act_(std::move(act)),
        popup_(popup),
        appearMs_(appearMs),
        handlerMs_(handlerMs),
        where_(where),
        owner_(runningTest()) {
    helpers().push_back(this);
    since_.start();
    poll_.setInterval(5);
    connect(&poll_, &QTimer::timeout, this, [this] { tick(); });
    poll_.start();
  }
  ~ModalAnswer() override { std::erase(helpers(), this); }

  const ::testing::TestInfo* owner() const { return owner_; }

  // The test ends while this helper still waits for or watches its window.
  void testEnded() {
    if (stage_ == Stage::Waiting || stage_ == Stage::Settling)
      fail(QStringLiteral("no %1 appeared for this helper before the test ended").arg(what()));
    else if (stage_ == Stage::Watching && window_ && window_->isVisible())
      fail(QStringLiteral("%1 was still open when the test ended; closed %2")
               .arg(describe(window_), closeFrom(window_)));
    finish();
  }

 private:
  enum class Stage { Waiting, Settling, Answering, Watching, Done };

  QString what() const { return popup_ ? QStringLiteral("popup") : QStringLiteral("modal window"); }

  void fail(const QString& what) const { ADD_FAILURE_AT(where_.file_name(), int(where_.line())) << what.toStdString(); }

  void finish() {
    if (stage_ == Stage::Watching || stage_ == Stage::Answering)
      std::erase_if(taken(), [this](const QPointer<QWidget>& t) { return t == window_; });
    stage_ = Stage::Done;
    poll_.stop();
    std::erase(helpers(), this);
    deleteLater();
  }

  // Closes `w` and every popup or modal window opened above it; the ones below belong to
  // other helpers (or to the test's own code), which see their windows through themselves.
  static QString closeFrom(QWidget* w) {
    QStringList closed;
    QPointer<QWidget> target(w);
    for (int i = 0; i < 32 && target && target->isVisible(); ++i) {
      QWidget* top = QApplication::activePopupWidget();
      if (!top) top = QApplication::activeModalWidget();
      if (!top || !top->isVisible()) top = target;
      closed << describe(top);
      QPointer<QWidget> p(top);
      shut(top);
      if (p && p->isVisible()) break;  // nothing more to be done
    }
    return closed.isEmpty() ? QStringLiteral("nothing") : closed.join(QStringLiteral(", "));
  }

  void tick() {
    if (runningTest() != owner_) return finish();  // the guard already judged it
    switch (stage_) {
      case Stage::Waiting:
      case Stage::Settling: {
        QWidget* w = popup_ ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        if (w && isTaken(w)) w = nullptr;
        if (!w) {
          stage_ = Stage::Waiting;
          if (since_.hasExpired(appearMs_)) {
            fail(QStringLiteral("no %1 appeared within %2 ms").arg(what()).arg(appearMs_));
            finish();
          }
          return;
        }
        if (stage_ == Stage::Waiting || window_ != w) {
          stage_ = Stage::Settling;
          window_ = w;
          settling_.start();
        }
        // Keys and focus act on the active window; offscreen activates a shown window, a popup
        // too, through the event queue, a little after show(). A popup takes the keys at once,
        // but one closed before its activation came leaves no window active when it comes.
        const bool settled = popup_ ? QGuiApplication::focusWindow() == w->windowHandle() : w->isActiveWindow();
        if (!settled && !settling_.hasExpired(kSettleMs)) return;
        answer(w);
        return;
      }
      case Stage::Watching:
        if (!window_ || !window_->isVisible()) return finish();
        if (watching_.hasExpired(kModalCloseMs)) {
          fail(QStringLiteral("the handler returned, but %1 was still open after %2 ms; closed %3")
                   .arg(describe(window_))
                   .arg(kModalCloseMs)
                   .arg(closeFrom(window_)));
          finish();
        }
        return;
      case Stage::Answering:
      case Stage::Done:
        return;
    }
  }

  void answer(QWidget* w) {
    poll_.stop();
    stage_ = Stage::Answering;
    taken().push_back(w);
    const QString name = describe(w);
    bool overran = false;
    // Fires only while the handler lets events run (a nested box, a wait): closing the windows
    // ends the nested loops so the handler, and then the test, can return.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [&] {
      overran = true;
      fail(QStringLiteral("the handler for %1 was still running after %2 ms; closed %3")
               .arg(name)
               .arg(handlerMs_)
               .arg(closeFrom(window_)));
    });
    watchdog.start(handlerMs_);
    const int failedBefore = failedChecks();
    QString threw;
    try {
      act_(w);
    } catch (const std::exception& e) {
      threw = QString::fromLocal8Bit(e.what());
    } catch (...) {
      threw = QStringLiteral("an unknown exception");
    }
    watchdog.stop();
    if (!threw.isEmpty())
      fail(QStringLiteral("the handler for %1 threw %2; closed %3").arg(name, threw, closeFrom(window_)));
    else if (failedChecks() > failedBefore && !overran) {
      const QString closed = closeFrom(window_);
      if (closed != QLatin1String("nothing"))
        fail(QStringLiteral("the handler for %1 failed a check; closed %2").arg(name, closed));
    }
    if (!threw.isEmpty() || overran || failedChecks() > failedBefore || !window_ || !window_->isVisible())
      return finish();
    stage_ = Stage::Watching;
    watching_.start();
    poll_.start();
  }

  std::function<void(QWidget*)> act_;
  bool popup_;
  int appearMs_;
  int handlerMs_;
  std::source_location where_;
  const ::testing::TestInfo* owner_;
  Stage stage_ = Stage::Waiting;
  QPointer<QWidget> window_;
  QTimer poll_;
  QElapsedTimer since_, settling_, watching_;
};

// Judges the helpers a test leaves behind, and stops a window nobody answers from hanging the
// program.
class ModalGuard : public ::testing::EmptyTestEventListener {
 public:
  ModalGuard() {
    // Owned by the application, which goes before gtest lets go of its listeners.
    auto* stuck = new QTimer(qApp);
    stuck->setInterval(200);
    QObject::connect(stuck, &QTimer::timeout, [this] { checkStuck(); });
    stuck->start();
  }

  void OnTestEnd(const ::testing::TestInfo& test) override {
    // Runs before the result is printed, while failures still count for this test.
    const std::vector<ModalAnswer*> left = helpers();
    for (ModalAnswer* h : left)
      if (h->owner() == &test) h->testEnded();
    const QString closed = closeOpenModals();
    if (!closed.isEmpty())
      fprintf(stderr, "[modal guard] closed what %s left open: %s\n", test.name(), qPrintable(closed));
    top_.clear();
  }

 private:
  void checkStuck() {
    QWidget* top = QApplication::activePopupWidget();
    if (!top) top = QApplication::activeModalWidget();
    if (top && isTaken(top)) top = nullptr;
    if (top != top_ || !top) {
      top_ = top;
      since_.start();
      return;
    }
    if (!since_.hasExpired(kUnansweredModalMs)) return;
    const QString what = describe(top);
    const QString closed = closeOpenModals();
    if (runningTest())
      ADD_FAILURE() << QStringLiteral("%1 stayed open %2 ms with nobody answering it; closed %3")
                           .arg(what)
                           .arg(kUnansweredModalMs)
                           .arg(closed)
                           .toStdString();
    top_.clear();
  }

  QPointer<QWidget> top_;
  QElapsedTimer since_;
};

}  // namespace

void whenShown(std::function<void(QWidget*)> act, int appearMs, int handlerMs, std::source_location where) {
  new ModalAnswer(std::move(act), false, appearMs, handlerMs, where);
}

void whenPopupShown(std::function<void(QWidget*)> act, int appearMs, std::source_location where) {
  new ModalAnswer(std::move(act), true, appearMs, kModalHandlerMs, where);
}

QString closeOpenModals() {
  QStringList closed;
  for (int i = 0; i < 32; ++i) {
    QWidget* w = QApplication::activePopupWidget();
    if (!w) w = QApplication::activeModalWidget();
    if (!w) break;
    closed << describe(w);
    QPointer<QWidget> p(w);
    shut(w);
    if (p && p->isVisible()) break;  // nothing more to be done
  }
  return closed.join(QStringLiteral(", "));
}

void installModalGuard() { ::testing::UnitTest::GetInstance()->listeners().Append(new ModalGuard); }

}  // namespace kv::test
