/*
 * Gives QLineEdit boxes form-entry behaviour. Bind makes the object the box's event filter and may
 * tie textChanged to one filter method. eventFilter turns focus changes into GotFocus and
 * LostFocus, which select all, remember the text and recolour the box. It turns Return, Enter,
 * Down, Up and Escape releases into key codes for KeyUp, which moves focus or restores the text.
 * The filter methods rewrite text and caret under the filterBusy_ guard, because their own setText
 * fires textChanged again. KeepComposed separately rewrites what the user types into its composed
 * form.
 */
#include "controls/inputfields.h"

#include "controls/syscolor.h"
#include "platform/textcodec.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace kv {

namespace {
// Letters and digits as the Windows code page counts them: the 52 unaccented letters and
// 0-9; umlauts and ß are neither.
bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Sets the flag for the scope and clears it on every exit, early returns included. A textChanged
// raised by the guarded setText therefore returns at once.
struct Busy {
  explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
  ~Busy() { flag_ = false; }
  bool& flag_;
};

void sendKey(Qt::Key key, Qt::KeyboardModifiers mods) {
  // With no focused widget, nothing is sent.
  QWidget* target = QApplication::focusWidget();
  if (!target) return;
  // Posted, not sent: the move happens after the current key has been handled.
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, mods));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, mods));
}
}  // namespace

// The normal colours are read once from the system colours; LostFocus restores them.
InputFields::InputFields(QObject* parent)
    : QObject(parent), backNormal_(sysColorValue(SysWindow)), foreNormal_(sysColorValue(SysWindowText)) {}

void InputFields::setColors(QLineEdit* box, qint32 back, qint32 fore) {
  QPalette p = box->palette();
  // setColor without a group sets the role in every colour group.
  p.setColor(QPalette::Base, paintColor(back));
  p.setColor(QPalette::Text, paintColor(fore));
  box->setPalette(p);
}

void InputFields::GotFocus(QLineEdit* box) {
  // The whole text is selected, and the text on entry is kept for Escape to restore.
  box->setSelection(0, int(box->text().size()));
  focusText_ = box->text();
  if (allowColor_) setColors(box, backFocus_, foreFocus_);
}

void InputFields::LostFocus(QLineEdit* box) {
  focusText_.clear();
  if (allowColor_) setColors(box, backNormal_, foreNormal_);
}

// Codes 13, 40, 38 and 27 are the Windows key codes for Enter, Down, Up and Escape. Setting
// keyCode to 0 marks the key as handled, and eventFilter then swallows the release.
void InputFields::KeyUp(QLineEdit* box, int& keyCode) {
  switch (keyCode) {
    case 13:
    case 40:
      keyCode = 0;
      sendKey(Qt::Key_Tab, Qt::NoModifier);
      break;
    case 38:
      keyCode = 0;
      sendKey(Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case 27:
      // The text is only rewritten when it differs, so an unchanged box raises no textChanged; the
      // caret goes to the end.
      if (box->text() != focusText_) {
        box->setText(focusText_);
        box->setCursorPosition(int(focusText_.size()));
      }
      keyCode = 0;
      break;
    default:
      break;
  }
}

void InputFields::KeyPress(QLineEdit*, int& keyAscii) {
  // A key of 13 is zeroed; other keys pass unchanged.
  if (keyAscii == 13) keyAscii = 0;
}

void InputFields::filterText(QLineEdit* box, const std::function<bool(QChar, int, const QString&)>& keep,
                             bool forceMinus) {
  // keep sees the character, its index in the original text and the text kept so far. Each dropped
  // character moves the caret back one, wherever it lies. For example, Integer_Pos on "1a2" with
  // the caret at 3 gives "12" with the caret at 2.
  if (filterBusy_) return;
  Busy busy(filterBusy_);
  int c = box->cursorPosition();
  const QString text = box->text();
  QString out;
  int start = 0;
  // The output always begins with "-". If the text lacked it, the caret moves right one, so "5"
  // with the caret at 1 becomes "-5" with the caret at 2.
  if (forceMinus) {
    out = QStringLiteral("-");
    if (text.startsWith(u'-'))
      start = 1;
    else
      ++c;
  }
  for (int i = start; i < text.size(); ++i) {
    if (keep(text[i], i, out))
      out += text[i];
    else
      --c;
  }
  // A caret pushed out of range goes to the end.
  if (c < 0 || c > out.size()) c = int(out.size());
  // setText is skipped when nothing changed, so the caret alone is restored.
  if (out != text) box->setText(out);
  box->setCursorPosition(c);
}

void InputFields::Integer_Pos(QLineEdit* box) {
  filterText(box, [](QChar ch, int, const QString&) { return isDigit(ch); });
}
void InputFields::Integer_All(QLineEdit* box) {
  filterText(box, [](QChar ch, int i, const QString&) { return isDigit(ch) || (ch == u'-' && i == 0); });
}
void InputFields::Integer_Neg(QLineEdit* box) {
  filterText(
      box, [](QChar ch, int, const QString&) { return isDigit(ch); }, true);
}
void InputFields::Numeric_Pos(QLineEdit* box) {
  filterText(box,
             [](QChar ch, int, const QString& kept) { return isDigit(ch) || (ch == u'.' && !kept.contains(u'.')); });
}
void InputFields::Numeric_Neg(QLineEdit* box) {
  filterText(
      box, [](QChar ch, int, const QString& kept) { return isDigit(ch) || (ch == u'.' && !kept.contains(u'.')); },
      true);
}
void InputFields::Numeric_All(QLineEdit* box) {
  filterText(box, [](QChar ch, int i, const QString& kept) {
    return isDigit(ch) || (ch == u'-' && i == 0) || (ch == u'.' && !kept.contains(u'.'));
  });
}
void InputFields::Numeric_WithSymbols(QLineEdit* box) {
  // Drops only the unaccented letters; digits, symbols and other scripts stay.
  filterText(box, [](QChar ch, int, const QString&) { return !isAsciiLetter(ch); });
}
void InputFields::Alpha_All(QLineEdit* box) {
  // Drops only digits.
  filterText(box, [](QChar ch, int, const QString&) { return !isDigit(ch); });
}
void InputFields::AlphaNumeric_NoSymbols(QLineEdit* box) {
  filterText(box, [](QChar ch, int, const QString&) { return isAsciiLetter(ch) || isDigit(ch); });
}
void InputFields::Alpha_NoSymbols(QLineEdit* box) {
  filterText(box, [](QChar ch, int, const QString&) { return isAsciiLetter(ch); });
}

void InputFields::Numeric_FixedDec(QLineEdit* box, int decPlaces, bool showTrailingZero, bool allowNegative) {
  if (filterBusy_) return;
  Busy busy(filterBusy_);
  const QString text = box->text();
  if (text.isEmpty()) return;
  int c = box->cursorPosition();
  QString kept;
  for (QChar ch : text)
    if (isDigit(ch) || (ch == u'.' && decPlaces > 0)) kept += ch;
  if (allowNegative && text.startsWith(u'-')) kept.prepend(u'-');
  if (kept.count(u'.') > 1) kept.remove(kept.lastIndexOf(u'.'), 1);
  const qsizetype dot = kept.indexOf(u'.');
  QString whole = dot < 0 ? kept : kept.left(dot);
  QString fraction;
  if (dot >= 0 && decPlaces > 0) {
    // The dot plus at most decPlaces digits; extra digits are cut off.
    fraction = kept.mid(dot, decPlaces + 1);
    if (showTrailingZero)
      while (fraction.size() < decPlaces + 1) fraction += u'0';
  }
  bool ok = false;
  const double v = whole.toDouble(&ok);
  // Re-renders a positive whole part to strip leading zeros and shifts the caret by the change in
  // length. With decPlaces 2 and trailing zeros on, "007.5" with the caret at 5 becomes "7.50"
  // with the caret at 3. Zero and negative whole parts stay as typed.
  if (ok && v > 0) {
    const QString fresh = QString::number(qlonglong(v));
    c += int(fresh.size() - whole.size());
    whole = fresh;
  }
  const QString out = whole + fraction;
  box->setText(out);
  box->setCursorPosition(std::clamp(c, 0, int(out.size())));
}

void InputFields::MaskedText(QLineEdit* box, const QString& mask) {
  if (filterBusy_) return;
  Busy busy(filterBusy_);
  // While the user types, the box has focus, so its focus colour counts as normal when colouring
  // is on.
  const qint32 normal = allowColor_ ? foreFocus_ : foreNormal_;
  QString text = box->text();
  int c = box->cursorPosition();
  // Text longer than the mask is cut to the mask length, the caret goes to its end, and the
  // program beeps.
  if (text.size() > mask.size()) {
    text = text.left(mask.size());
    box->setText(text);
    c = int(text.size());
    box->setCursorPosition(c);
    QApplication::beep();
  }
  QString out;
  qsizetype t = 0, m = 0;
  while (t < text.size() && m < mask.size()) {
    const QChar mc = mask[m], tc = text[t];
    // "#" takes a character that parses as a number and "@" one that does not. Any other mask
    // character is a literal: if it was not typed, it is inserted and the caret moves right. Mask
    // "##-##" with "123" typed gives "12-3", caret 4.
    if (mc == u'#' || mc == u'@') {
      bool numeric = false;
      QString(tc).toDouble(&numeric);
      if ((mc == u'#') == numeric) {
        out += tc;
        ++t;
        ++m;
        QPalette p = box->palette();
        p.setColor(QPalette::Text, paintColor(normal));
        box->setPalette(p);
      } else {
        QPalette p = box->palette();
        // On a mismatch the text turns to colour 0xFF and the program beeps. The box keeps what
        // was typed.
        p.setColor(QPalette::Text, toQColor(0xFF));
        box->setPalette(p);
        QApplication::beep();
        return;
      }
    } else if (tc == mc) {
      out += tc;
      ++t;
      ++m;
    } else {
      out += mc;
      ++m;
      ++c;
    }
  }
  // The box is rewritten only when every typed character found its place in the mask.
  if (t >= text.size()) {
    box->setText(out);
    box->setCursorPosition(std::clamp(c, 0, int(out.size())));
  }
}

QString InputFields::ProperCaseText(const QString& text) {
  if (text.isEmpty()) return text;
  // The first character is raised and the rest lowered; each pass then raises the character after
  // a sign.
  QString s = text::ucase(text.left(1)) + text::lcase(text.mid(1));
  auto pass = [&s](const QString& sign) {
    qsizetype from = 0;
    for (;;) {
      const qsizetype pos = s.indexOf(sign, from);
      if (pos < 0) return;
      const qsizetype k = pos + sign.size();
      if (k >= s.size()) return;
      s[k] = s[k].toUpper();
      from = pos + 1;
    }
  };
  // The order matters because matching is case-sensitive. The space pass must raise the "o" before
  // "O'" can match, so "mcdonald o'brien-smith" becomes "McDonald O'Brien-Smith".
  for (const char* sign : {" ", ".", "/", "&", "Mc", "O'", "-"}) pass(QString::fromLatin1(sign));
  return s;
}

void InputFields::CaseUpper(QLineEdit* box) {
  if (filterBusy_) return;
  Busy busy(filterBusy_);
  const int c = box->cursorPosition();
  box->setText(text::ucase(box->text()));
  // setText moves the caret to the end, so the saved position is put back.
  box->setCursorPosition(c);
}

void InputFields::CaseLower(QLineEdit* box) {
  if (filterBusy_) return;
  Busy busy(filterBusy_);
  const int c = box->cursorPosition();
  box->setText(text::lcase(box->text()));
  box->setCursorPosition(c);
}

void InputFields::CaseProper(QLineEdit* box) {
  if (filterBusy_) return;
  Busy busy(filterBusy_);
  const int c = box->cursorPosition();
  box->setText(ProperCaseText(box->text()));
  box->setCursorPosition(c);
}

void InputFields::Bind(QLineEdit* box, Filter filter) {
  box->installEventFilter(this);
  // A null filter means focus and key handling only. Every textChanged runs the filter, including
  // those from the program's own setText.
  if (filter) connect(box, &QLineEdit::textChanged, this, [this, box, filter] { (this->*filter)(box); });
}

bool InputFields::eventFilter(QObject* o, QEvent* e) {
  auto* box = qobject_cast<QLineEdit*>(o);
  if (!box) return false;
  switch (e->type()) {
    case QEvent::FocusIn:
      // Qt selects the text itself on a Tab focus; the helper does it for every focus.
      box->event(e);
      GotFocus(box);
      return true;
    case QEvent::FocusOut:
      LostFocus(box);
      break;
    case QEvent::KeyPress:
      // The press is remembered so that a release whose press happened in another widget, such as
      // the key that moved focus here, is ignored.
      pressedIn_ = box;
      pressedKey_ = static_cast<QKeyEvent*>(e)->key();
      break;
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(e);
      const bool ownPress = pressedIn_ == box && pressedKey_ == k->key();
      if (!k->isAutoRepeat()) pressedIn_ = nullptr;
      if (!ownPress) break;
      int code = 0;
      switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          code = 13;
          break;
        case Qt::Key_Down:
          code = 40;
          break;
        case Qt::Key_Up:
          code = 38;
          break;
        case Qt::Key_Escape:
          code = 27;
          break;
        default:
          break;
      }
      if (code) {
        KeyUp(box, code);
        // A code zeroed by KeyUp means the key was handled, so the release is swallowed.
        if (code == 0) return true;
      }
      break;
    }
    default:
      break;
  }
  return false;
}

void KeepComposed(QLineEdit* box) {
  // Only what the user does: the program's own texts are composed where they come in.
  QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& typed) {
    const QString made = text::composed(typed);
    // If composing gave back the same string data, the text is already composed and is left alone.
    if (made.isSharedWith(typed)) return;
    // The caret is mapped by composing the text before it, since composing can change the length.
    // textEdited does not fire for setText, so this does not loop.
    const int caret = int(text::composed(typed.left(box->cursorPosition())).size());
    box->setText(made);
    box->setCursorPosition(caret);
  });
}

}  // namespace kv
