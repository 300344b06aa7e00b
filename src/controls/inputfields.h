#pragma once
// The common behaviour of a window's one-line input fields: the focused field is coloured
// and wholly selected; Enter and Down move to the next control, Up to the previous one; Esc
// brings back the text the field had when it got the focus; character filters strip what a
// field may not hold. One helper serves all fields of a window; each call names the field.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;

namespace kv {

// What the learner types, pastes or drops into `box` goes in composed (`text::composed`), as
// every text from outside: a letter and the combining mark typed or pasted after it become
// the one letter they show. The caret stays after what it stood after.
void KeepComposed(QLineEdit* box);

class InputFields : public QObject {  // clsTextBox
  Q_OBJECT
 public:
  explicit InputFields(QObject* parent = nullptr);

  qint32 pBackColor_GotFocus() const { return backFocus_; }
  void setPBackColor_GotFocus(qint32 c) { backFocus_ = c; }
  qint32 pBackColor_Normal() const { return backNormal_; }
  void setPBackColor_Normal(qint32 c) { backNormal_ = c; }
  qint32 pForeColor_GotFocus() const { return foreFocus_; }
  void setPForeColor_GotFocus(qint32 c) { foreFocus_ = c; }
  qint32 pForeColor_Normal() const { return foreNormal_; }
  void setPForeColor_Normal(qint32 c) { foreNormal_ = c; }
  bool pAllowColorChange() const { return allowColor_; }
  void setPAllowColorChange(bool v) { allowColor_ = v; }

  // Key codes as the windows pass them: 13 Enter, 27 Esc, 38 Up, 40 Down. A key the helper
  // handles comes back as 0.
  void KeyUp(QLineEdit* box, int& keyCode);
  void KeyPress(QLineEdit* box, int& keyAscii);
  void GotFocus(QLineEdit* box);
  void LostFocus(QLineEdit* box);

  void Numeric_FixedDec(QLineEdit* box, int decPlaces, bool showTrailingZero, bool allowNegative);
  void MaskedText(QLineEdit* box, const QString& profile);
  void CaseProper(QLineEdit* box);
  void CaseUpper(QLineEdit* box);
  void CaseLower(QLineEdit* box);

  void Integer_Pos(QLineEdit* box);
  void Integer_Neg(QLineEdit* box);
  void Integer_All(QLineEdit* box);
  void Numeric_Pos(QLineEdit* box);
  void Numeric_Neg(QLineEdit* box);
  void Numeric_All(QLineEdit* box);
  void Numeric_WithSymbols(QLineEdit* box);
  void Alpha_All(QLineEdit* box);
  void AlphaNumeric_NoSymbols(QLineEdit* box);
  void Alpha_NoSymbols(QLineEdit* box);

  static QString ProperCaseText(const QString& text);

  // Wires a field's four events to the helper: focus in and out, key release, and changes
  // of its text to `filter` (e.g. &InputFields::Integer_Pos).
  using Filter = void (InputFields::*)(QLineEdit*);
  void Bind(QLineEdit* box, Filter filter);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void filterText(QLineEdit* box, const std::function<bool(QChar, int index, const QString& kept)>& keep,
                  bool forceMinus = false);
  void setColors(QLineEdit* box, qint32 back, qint32 fore);

  qint32 backNormal_;
  qint32 backFocus_ = 0xEEFFEA;
  qint32 foreNormal_;
  qint32 foreFocus_ = 0;
  bool allowColor_ = false;
  QString focusText_;
  // The field and key of the last press the helper saw. A release acts only after its own
  // press: a key pressed in a message box over the window is released in the field below
  // once the box has closed, and must not empty or leave that field.
  QPointer<QLineEdit> pressedIn_;
  int pressedKey_ = 0;
  bool filterBusy_ = false;
};

}  // namespace kv
