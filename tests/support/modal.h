#pragma once
// Acting on a real modal window from inside its own event loop.
//
// The test's own code sits blocked in the window's exec() while the handler runs, so nothing
// but these helpers can end that loop when something goes wrong: a gtest ASSERT in the handler
// only returns from the handler. Whatever fails, the helper closes the window (and any window
// opened above it) and fails the test, so the test returns within seconds instead of waiting
// for ctest's timeout.
#include "support/wait.h"

#include <QWidget>
#include <functional>
#include <source_location>

namespace kv::test {

// How long a helper waits for its modal window to appear, for its handler to finish, and for
// the window to close once the handler returned. Each guards against a hang, as every wait
// does: a window a busy machine shows or closes late is still in time.
inline constexpr int kModalAppearMs = kHangDeadlineMs;
inline constexpr int kModalHandlerMs = kHangDeadlineMs;
inline constexpr int kModalCloseMs = kHangDeadlineMs;

// Runs `act` on the next modal window that appears and is not answered by another helper yet,
// once that window is active (or has had a moment to become so). The test fails, and the
// window and everything above it is closed, when `act` fails a gtest check, throws, runs
// longer than `handlerMs`, or returns while the window stays open for kModalCloseMs; the
// test fails too when no modal window appears within `appearMs` or before the test ends.
void whenShown(std::function<void(QWidget*)> act, int appearMs = kModalAppearMs, int handlerMs = kModalHandlerMs,
               std::source_location where = std::source_location::current());

// The same for the next popup (a menu's exec()), answered at once.
void whenPopupShown(std::function<void(QWidget*)> act, int appearMs = kModalAppearMs,
                    std::source_location where = std::source_location::current());

// Closes every popup and modal window that is open, innermost first (reject, then close, then
// hide for a window that refuses); answers a description of what it closed, empty when none.
QString closeOpenModals();

// Installed once by the test main: at the end of every test, a helper whose window never came
// fails that test, and windows left open are closed so they cannot catch the next test's
// helpers. While a test runs, a modal window or popup that no helper has taken and that stays
// on top for kUnansweredModalMs (nobody answers it) fails the test and is closed: a forgotten
// helper costs one deadline, not ctest's timeout. A window a helper answers is bounded by
// that helper's own deadlines.
inline constexpr int kUnansweredModalMs = kHangDeadlineMs;
void installModalGuard();

}  // namespace kv::test
