/*
 * Keeps the stem game's options in a dialog of number boxes and check boxes, driven by one table
 * that ties each stored key to its control, its value when missing and whether it is a check box.
 * GetSettings copies the stored values into the controls, and subSnapShot records them in table
 * order. On OK, IsChanged compares the controls with that record, and ApplySettings saves every
 * row at once and passes the results panel and tooltip settings to the open stem game window. open
 * reloads and re-records each time, so a Cancel's edits are dropped at the next opening.
 */
#include "stemgame/frmstammoptions.h"

#include "boxes/boxes.h"
#include "controls/cgradient.h"
#include "controls/clstextbox.h"
#include "controls/fixedcolours.h"
#include "controls/syscolor.h"
#include "core/applysettings.h"
#include "platform/atomicfile.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/settingsarea.h"
#include "platform/vb.h"
#include "stemgame/frmsarnol.h"
#include "stemgame/sarnolparts.h"
#include "stemgame/stemgame.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace kv::stemgame {
namespace {
const QString kWindow = QStringLiteral("frmStammOptions");
const QString kSettings = QStringLiteral("Settings");
// The number of characters a box takes from the keyboard (a stored value may be longer).
const char* const kTypedLength = "kvTypedLength";

using sarnol::px;
}  // namespace

const std::vector<StammSetting>& StammSettings() {
  // Built once, on the first call. Its order fixes the order of the snapshot, so IsChanged
  // compares rows by index.
  static const std::vector<StammSetting> s = {
      {"SarnolNumRandomWords", "Text8", "20", false},   {"SarnolNumPseudoWords", "Text11", "20", false},
      {"SarnolNumScrambleWords", "Text1", "20", false}, {"SarnolNumLetterMixWords", "Text2", "20", false},
      {"SarnolGameTime", "Text12", "40", false},        {"SarnolShowLists", "Check6", "0", true},
      {"SarnolShowNoDup", "Check1", "1", true},         {"SarnolShowFalse", "Check2", "0", true},
      {"SarnolUseSounds", "Check5", "1", true},         {"SarnolShowTooltip", "Check7", "1", true},
  };
  return s;
}

std::optional<int> StoredStammNumber(const QString& key) {
  // A key that is not in the table falls back to "0". A key in the table uses that row's missing
  // value, matched with case ignored, so "sarnolgametime" gets "40".
  QString missing = QStringLiteral("0");
  for (const auto& s : StammSettings())
    if (key.compare(QLatin1String(s.key), Qt::CaseInsensitive) == 0) missing = QLatin1String(s.missing);
  const QString v = settingsarea::get(kSettings, key, missing);
  const auto n = vb::toInteger(v);
  // Values that are not integers, and values outside -32768..32767 such as "40000", give no
  // number. The caller decides what that means.
  if (!n || *n < -32768 || *n > 32767) return std::nullopt;
  return int(*n);
}

frmStammOptions::frmStammOptions(StemGame* game, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      game_(game) {
  setObjectName(kWindow);
  setWindowTitle(QStringLiteral("Sarnol - Optionen"));
  setAccessibleName(windowTitle());
  // The size must be fixed before the background is drawn, since the image is made at size().
  setFixedSize(px(7440), px(5940));
  background_ = CGradient::windowBackground().Image(size());
  // Light whatever the desktop's scheme, its texts dark with it.
  fixColours(this, toQColor(CGradient::windowBackground().Color1()));

  auto* picture1 = new QWidget(this);
  picture1->setObjectName(QStringLiteral("Picture1"));
  picture1->setGeometry(rect());

  frame1_ = new QGroupBox(picture1);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  frame1_->setGeometry(px(90), px(60), px(7230), px(5115));

  auto check = [&](QWidget* parent, const char* name, const QString& caption, int y) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    c->setAccessibleName(caption);
    c->setGeometry(px(90), y, px(6900), 22);
    return c;
  };
  check(frame1_, "Check6", QStringLiteral("Ergebnis-Listen anzeigen"), 12);
  check(frame1_, "Check1", QStringLiteral("doppelte Tilvexe nicht in den Ergebnis-Listen anzeigen"), 36);
  check(frame1_, "Check2", QStringLiteral("Falsche Buchstabenauswahl auch anzeigen"), 60);
  check(frame1_, "Check7", QStringLiteral("Info-Fahne zeigen"), 84);

  textBox_ = new clsTextBox(this);
  auto number = [&](QWidget* parent, const char* label, const QString& caption, const char* name, int y, int maxLength,
                    int left, int labelWidth) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(label));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setGeometry(px(90), y, labelWidth, 32);
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setAccessibleName(caption);
    e->setMaxLength(maxLength);
    e->setProperty(kTypedLength, maxLength);
    e->setAlignment(Qt::AlignCenter);
    e->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 9.75));
    e->setGeometry(left, y + 4, px(330) + 6, px(360));
    textBox_->Bind(e, &clsTextBox::Integer_Pos);
    return e;
  };
  const int numLeft = px(6750) - 6;
  number(
      frame1_, "Label13",
      QStringLiteral("Anzahl der zufällig ausgewählten Unsinnswörter, die aus aktuell sichtbaren Morphemen bestehen"),
      "Text11", 112, 2, numLeft, px(6500));
  number(frame1_, "Label2", QStringLiteral("Buchstabenmix: Anzahl Wörter"), "Text2", 148, 2, numLeft, px(6500));
  number(frame1_, "Label1", QStringLiteral("Morphemscramble: Anzahl Wörter"), "Text1", 184, 2, numLeft, px(6500));
  number(frame1_, "Label5",
         QStringLiteral("Anzahl der zufällig ausgewählten Wörter, die aus aktuell sichtbaren Morphemen bestehen"),
         "Text8", 220, 2, numLeft, px(6500));

  auto* frame2 = new QGroupBox(QStringLiteral("Spiele"), frame1_);
  frame2->setObjectName(QStringLiteral("Frame2"));
  frame2->setGeometry(px(90), 262, px(7050), px(5115) - 262 - 8);
  // The frame holds two rows: the time, then the sounds beside the reset of the best list.
  number(frame2, "Label24", QStringLiteral("Zeitbegrenzung (Sekunden)"), "Text12", 14, 3, px(6750) - px(90) - 12,
         px(4000));
  // The size is set again after check() so the box is only 100 wide and leaves room for the reset
  // button on the same row.
  check(frame2, "Check5", QString::fromUtf8("Töne"), 44)->setGeometry(px(90), 44, 100, 22);
  auto* reset = new QPushButton(QStringLiteral("Bestenliste zurücksetzen"), frame2);
  reset->setObjectName(QStringLiteral("Command11"));
  reset->setAccessibleName(reset->text());
  reset->setAutoDefault(false);
  // Right-aligned in the games frame, on the same row as the sounds box.
  reset->setGeometry(frame2->width() - 200 - px(90), 43, 200, 24);
  connect(reset, &QPushButton::clicked, this, &frmStammOptions::resetBestList);

  auto* ok = new QPushButton(QStringLiteral("OK"), picture1);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setAccessibleName(ok->text());
  ok->setAutoDefault(false);
  // OK sits just left of Cancel, and both are aligned to the right edge of the dialog.
  ok->setGeometry(width() - 2 * px(1095) - 16, px(5300), px(1095), px(375));
  connect(ok, &QPushButton::clicked, this, &frmStammOptions::cmdOK_Click);
  auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), picture1);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setAccessibleName(cancel->text());
  cancel->setAutoDefault(false);
  cancel->setGeometry(width() - px(1095) - 8, px(5300), px(1095), px(375));
  connect(cancel, &QPushButton::clicked, this, &frmStammOptions::cmdCancel_Click);

  // The controls start with the table's initial values; the store is read at once, so the
  // stored values reach the stem game before the first opening too.
  for (const char* n : {"Text8", "Text11", "Text1", "Text2"}) numberBox(QLatin1String(n))->setText(QStringLiteral("1"));
  numberBox(QStringLiteral("Text12"))->setText(QStringLiteral("40"));
  // The number boxes are all overwritten by GetSettings. These check states only survive for a box
  // whose stored value is invalid, because that row is skipped.
  checkBox(QStringLiteral("Check1"))->setChecked(true);
  checkBox(QStringLiteral("Check5"))->setChecked(true);
  GetSettings();
  subSnapShot();
}

frmStammOptions::~frmStammOptions() = default;

void frmStammOptions::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
}

QLineEdit* frmStammOptions::numberBox(const QString& name) const { return findChild<QLineEdit*>(name); }
QCheckBox* frmStammOptions::checkBox(const QString& name) const { return findChild<QCheckBox*>(name); }

QWidget* frmStammOptions::controlOf(const StammSetting& s) const {
  return findChild<QWidget*>(QLatin1String(s.control));
}

QString frmStammOptions::valueOf(const StammSetting& s) const {
  if (s.check) {
    const auto* c = checkBox(QLatin1String(s.control));
    // Maps the tri-state to its stored text: checked is "1", partly checked is "2" and unchecked
    // is "0".
    return QString::number(c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0);
  }
  return numberBox(QLatin1String(s.control))->text();
}

bool frmStammOptions::showNoDup() const { return checkBox(QStringLiteral("Check1"))->isChecked(); }
bool frmStammOptions::showFalse() const { return checkBox(QStringLiteral("Check2"))->isChecked(); }
bool frmStammOptions::useSounds() const { return checkBox(QStringLiteral("Check5"))->isChecked(); }
QString frmStammOptions::gameTimeText() const { return numberBox(QStringLiteral("Text12"))->text(); }

void frmStammOptions::GetSettings() {
  log::Scope("GetSettings", "Form frmStammOptions").enter();
  for (const auto& s : StammSettings()) {
    const QString v = settingsarea::get(kSettings, QLatin1String(s.key), QLatin1String(s.missing));
    if (!s.check) {
      // A stored value shows as it is stored, also where it is longer than the box takes from
      // the keyboard or holds other characters than digits: OK saves it unchanged unless the
      // learner edits it.
      QLineEdit* e = numberBox(QLatin1String(s.control));
      // QLineEdit cuts text longer than maxLength, so the limit is raised to the stored length
      // first, so the value is shown whole.
      e->setMaxLength(qMax(e->property(kTypedLength).toInt(), int(v.size())));
      // Blocks the box's signals while the text is set, so loading a stored value does not look
      // like typing.
      const QSignalBlocker asStored(e);
      e->setText(v);
      continue;
    }
    const auto n = StoredStammNumber(QLatin1String(s.key));
    // Only 0, 1 and 2 are accepted. A number outside that range is logged as an invalid property,
    // a non-number as a type mismatch, and in both cases the box keeps its current state.
    if (!n || *n < 0 || *n > 2) {
      log::Scope("GetSettings", "Form frmStammOptions").error(n ? vb::ErrInvalidProperty : vb::ErrTypeMismatch, 1);
      continue;
    }
    auto* c = checkBox(QLatin1String(s.control));
    // Tri-state is allowed only when the stored value is 2, so a click on a box stored as 0 or 1
    // never lands on partly checked.
    c->setTristate(*n == 2);
    c->setCheckState(*n == 2 ? Qt::PartiallyChecked : *n == 1 ? Qt::Checked : Qt::Unchecked);
  }
}

void frmStammOptions::subSnapShot() {
  log::Scope("subSnapShot", "Form frmStammOptions").enter();
  snapshot_.clear();
  for (const auto& s : StammSettings()) snapshot_ << valueOf(s);
}

bool frmStammOptions::IsChanged() const {
  log::Scope("IsChanged", "Form frmStammOptions").enter();
  const auto& all = StammSettings();
  for (int k = 0; k < int(all.size()); ++k) {
    // A snapshot shorter than the table, for example before the first subSnapShot, counts as
    // changed.
    if (k >= snapshot_.size()) return true;
    if (valueOf(all[size_t(k)]) != snapshot_[k]) return true;
  }
  return false;
}

void frmStammOptions::CheckEmptyFields() {
  for (const char* n : {"Text8", "Text11", "Text12", "Text1", "Text2"}) {
    QLineEdit* e = numberBox(QLatin1String(n));
    // Blank or whitespace-only boxes get the table's missing values before saving ("40" for the
    // time, "20" for the word counts), so no empty value is stored.
    if (e->text().trimmed().isEmpty())
      e->setText(QLatin1String(n) == QLatin1String("Text12") ? QStringLiteral("40") : QStringLiteral("20"));
  }
}

void frmStammOptions::ApplySettings() {
  log::Scope("ApplySettings", "Form frmStammOptions").enter();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CheckEmptyFields();
  QList<QPair<QString, QString>> values;
  for (const auto& s : StammSettings()) values.append({QLatin1String(s.key), valueOf(s)});
  QString why;
  fileio::forgetLastFailure();
  // All rows go to the store in one call, and `why` receives the reason on failure.
  const bool saved = settingsarea::saveMany(kSettings, values, &why);
  if (!saved) log::Scope("ApplySettings", "Form frmStammOptions").error(vb::ErrPermissionDenied, why, 3);
  // The window is updated even when saving failed.
  if (FrmSarnol* w = game_ ? game_->window() : nullptr) {
    // Partly checked counts as shown, just like checked.
    w->setResultsPanelVisible(checkBox(QStringLiteral("Check6"))->checkState() != Qt::Unchecked);
    // Read back from the store rather than from Check7, so after a failed save the window gets
    // whatever value is stored.
    const auto tip = StoredStammNumber(QStringLiteral("SarnolShowTooltip"));
    if (tip) w->applyToolTipSetting(*tip);
  }
  QApplication::restoreOverrideCursor();
  // The warning comes only after the wait cursor is restored, so the message box does not appear
  // under it.
  if (!saved) standardMessage(settingsNotSavedText(why), BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), this);
}

void frmStammOptions::open(QWidget* owner) {
  // Reloading the stored values and re-recording them on each opening makes IsChanged compare
  // against the store and drops edits left by an earlier Cancel.
  GetSettings();
  subSnapShot();
  // Shown over the stem game window, but owned by the stem game for the whole run: a window
  // that owned it would take it along when it closes, and with it what the learner typed.
  if (owner && parentWidget() != owner) setParent(owner, windowFlags());
  exec();
  // Detached again after the modal run, so the next owner can take it.
  if (parentWidget()) setParent(nullptr, windowFlags());
}

void frmStammOptions::cmdOK_Click() {
  log::Scope("cmdOK_Click", "Form frmStammOptions").enter();
  if (IsChanged()) {
    // A reply of 1 reloads the stored values and so drops the edits; any other reply saves them.
    if (ShowMBox(QString::fromUtf8("Es wurden Änderungen vorgenommen.\r\r"
                                   "Willst du die Änderungen bestätigen?"),
                 true, 3, QString::fromUtf8("Kalvento - Bestätigen"), QStringLiteral("CONFIRM")) == 1) {
      GetSettings();
    } else {
      ApplySettings();
    }
  } else {
    // With nothing changed, nothing is saved; the controls are just reset to the stored values.
    GetSettings();
  }
  hide();
  // done() runs only when the dialog is running modally, as inside open().
  if (isModal()) done(QDialog::Accepted);
}

void frmStammOptions::cmdCancel_Click() {
  log::Scope("cmdCancel_Click", "Form frmStammOptions").enter();
  // Nothing is saved. The edits stay in the controls until the next open reloads them.
  hide();
  if (isModal()) done(QDialog::Rejected);
}

void frmStammOptions::resetBestList() {
  if (!game_) return;
  // The scores are read back right after the reset, so the game's copy matches what was stored.
  game_->ResetScoresStamm();
  game_->ReadScoresStamm();
}

// Escape, which QDialog routes to reject(), leaves the dialog open. The OK and Cancel buttons end
// it through done().
void frmStammOptions::reject() {}

}  // namespace kv::stemgame
