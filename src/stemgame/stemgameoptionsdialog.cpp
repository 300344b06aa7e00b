/*
 * Holds the stem game's ten settings. StammSettings lists each key with its default in read and
 * save order, and the constructor binds one control per setting at the same index in
 * settingControls_. GetSettings loads the store into the controls, subSnapShot records each
 * control's value, and IsChanged compares against that record. confirm either reloads the controls
 * or, through ApplySettings, saves all ten at once and hands the list and tooltip settings to the
 * stem game's window. open reloads and snapshots before running the dialog modally over its owner.
 */
#include "stemgame/stemgameoptionsdialog.h"

#include "boxes/boxes.h"
#include "controls/fixedcolours.h"
#include "controls/gradient.h"
#include "controls/inputfields.h"
#include "controls/syscolor.h"
#include "core/applysettings.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/settingsarea.h"
#include "stemgame/sarnolparts.h"
#include "stemgame/stemgame.h"
#include "stemgame/stemgamedialog.h"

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
// The section of the settings area that holds all ten keys, for reading and for saving.
const QString kSettings = QStringLiteral("Settings");
// The number of characters a box takes from the keyboard (a stored value may be longer).
const char* const kTypedLength = "kvTypedLength";

using sarnol::px;

// `y` is in plain pixels while the left edge and width go through px; the height is a fixed 22
// pixels.
QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& caption, int y) {
  auto* c = new QCheckBox(caption, parent);
  c->setObjectName(QLatin1String(name));
  c->setAccessibleName(caption);
  c->setGeometry(px(90), y, px(6900), 22);
  return c;
}
}  // namespace

// The table is built on the first call and kept. Index k here and index k of settingControls_ name
// the same setting, so reordering one without the other would save a value under another key.
const std::vector<StammSetting>& StammSettings() {
  static const std::vector<StammSetting> s = {
      {"SarnolNumRandomWords", "20"},    {"SarnolNumPseudoWords", "20"}, {"SarnolNumScrambleWords", "20"},
      {"SarnolNumLetterMixWords", "20"}, {"SarnolGameTime", "40"},       {"SarnolShowLists", "0"},
      {"SarnolShowNoDup", "1"},          {"SarnolShowFalse", "0"},       {"SarnolUseSounds", "1"},
      {"SarnolShowTooltip", "1"},
  };
  return s;
}

// The default comes from the table by a case-insensitive match, so "sarnolgametime" falls back to
// "40"; a key not in the table falls back to "0".
std::optional<int> StoredStammNumber(const QString& key) {
  QString missing = QStringLiteral("0");
  for (const auto& s : StammSettings())
    if (key.compare(QLatin1String(s.key), Qt::CaseInsensitive) == 0) missing = QLatin1String(s.missing);
  const QString v = settingsarea::get(kSettings, key, missing);
  const auto n = convert::toInteger(v);
  // Only values that fit in 16 signed bits pass: "32767" gives 32767, while "40000" gives
  // std::nullopt.
  if (!n || *n < -32768 || *n > 32767) return std::nullopt;
  return int(*n);
}

StemGameOptionsDialog::StemGameOptionsDialog(StemGame* game, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      game_(game) {
  setObjectName(kWindow);
  setWindowTitle(QStringLiteral("Sarnol - Optionen"));
  setAccessibleName(windowTitle());
  setFixedSize(px(7440), px(5940));
  // Rendered once at the fixed size; paintEvent only copies it.
  background_ = Gradient::windowBackground().Image(size());
  // Light whatever the desktop's scheme, its texts dark with it.
  fixColours(this, toQColor(Gradient::windowBackground().Color1()));

  auto* page = new QWidget(this);  // Picture1
  page->setObjectName(QStringLiteral("Picture1"));
  page->setGeometry(rect());

  c_.settingsFrame = new QGroupBox(page);
  c_.settingsFrame->setObjectName(QStringLiteral("Frame1"));
  c_.settingsFrame->setGeometry(px(90), px(60), px(7230), px(5115));
  // The games frame is placed inside settingsFrame, so the frame must exist first;
  // bindSettingControls reads every control, so it runs last.
  buildSettingsFrame();
  buildGamesFrame();
  buildButtons(page);
  bindSettingControls();
}

void StemGameOptionsDialog::buildSettingsFrame() {
  c_.showListsBox = makeCheck(c_.settingsFrame, "Check6", QStringLiteral("Ergebnis-Listen anzeigen"), 12);
  c_.noDuplicatesBox = makeCheck(c_.settingsFrame, "Check1",
                                 QStringLiteral("doppelte Tilvexe nicht in den Ergebnis-Listen anzeigen"), 36);
  c_.showFalseBox =
      makeCheck(c_.settingsFrame, "Check2", QStringLiteral("Falsche Buchstabenauswahl auch anzeigen"), 60);
  c_.toolTipsBox = makeCheck(c_.settingsFrame, "Check7", QStringLiteral("Info-Fahne zeigen"), 84);

  // Must exist before the first makeNumber call, which binds each number box into it.
  textBox_ = new InputFields(this);
  const int numLeft = px(6750) - 6;
  c_.pseudoWordsBox = makeNumber(
      c_.settingsFrame, "Label13",
      QStringLiteral("Anzahl der zufällig ausgewählten Unsinnswörter, die aus aktuell sichtbaren Morphemen bestehen"),
      "Text11", 112, 2, numLeft, px(6500));
  c_.letterMixWordsBox = makeNumber(c_.settingsFrame, "Label2", QStringLiteral("Buchstabenmix: Anzahl Wörter"), "Text2",
                                    148, 2, numLeft, px(6500));
  c_.scrambleWordsBox = makeNumber(c_.settingsFrame, "Label1", QStringLiteral("Morphemscramble: Anzahl Wörter"),
                                   "Text1", 184, 2, numLeft, px(6500));
  c_.randomWordsBox = makeNumber(
      c_.settingsFrame, "Label5",
      QStringLiteral("Anzahl der zufällig ausgewählten Wörter, die aus aktuell sichtbaren Morphemen bestehen"), "Text8",
      220, 2, numLeft, px(6500));
}

QLineEdit* StemGameOptionsDialog::makeNumber(QWidget* parent, const char* label, const QString& caption,
                                             const char* name, int y, int maxLength, int left, int labelWidth) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(QLatin1String(label));
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setGeometry(px(90), y, labelWidth, 32);
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setAccessibleName(caption);
  e->setMaxLength(maxLength);
  // The typed limit is kept apart from the max length, because GetSettings widens the max length
  // for longer stored values and recomputes it from this property on every load.
  e->setProperty(kTypedLength, maxLength);
  e->setAlignment(Qt::AlignCenter);
  e->setFont(mappedFont(QStringLiteral("MS Sans Serif"), 9.75));
  e->setGeometry(left, y + 4, px(330) + 6, px(360));
  textBox_->Bind(e, &InputFields::Integer_Pos);
  return e;
}

void StemGameOptionsDialog::buildGamesFrame() {
  auto* gamesFrame = new QGroupBox(QStringLiteral("Spiele"), c_.settingsFrame);
  gamesFrame->setObjectName(QStringLiteral("Frame2"));
  // Fills settingsFrame below y = 262 and leaves 8 pixels at its bottom.
  gamesFrame->setGeometry(px(90), 262, px(7050), px(5115) - 262 - 8);
  // The frame holds two rows: the time, then the sounds beside the reset of the best list.
  c_.gameTimeBox = makeNumber(gamesFrame, "Label24", QStringLiteral("Zeitbegrenzung (Sekunden)"), "Text12", 14, 3,
                              px(6750) - px(90) - 12, px(4000));
  c_.soundsBox = makeCheck(gamesFrame, "Check5", QString::fromUtf8("Töne"), 44);
  // Narrowed to 100 pixels so the box does not reach the reset button on the same row.
  c_.soundsBox->setGeometry(px(90), 44, 100, 22);
  auto* reset = new QPushButton(QStringLiteral("Bestenliste zurücksetzen"), gamesFrame);
  reset->setObjectName(QStringLiteral("Command11"));
  reset->setAccessibleName(reset->text());
  reset->setAutoDefault(false);
  // Right-aligned, keeping the same px(90) margin that the left column uses.
  reset->setGeometry(gamesFrame->width() - 200 - px(90), 43, 200, 24);
  connect(reset, &QPushButton::clicked, this, &StemGameOptionsDialog::resetBestList);
}

void StemGameOptionsDialog::buildButtons(QWidget* page) {
  auto* ok = new QPushButton(QStringLiteral("OK"), page);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setAccessibleName(ok->text());
  ok->setAutoDefault(false);
  // OK ends 8 pixels left of Abbrechen, which ends 8 pixels from the window's right edge.
  ok->setGeometry(width() - 2 * px(1095) - 16, px(5300), px(1095), px(375));
  connect(ok, &QPushButton::clicked, this, &StemGameOptionsDialog::confirm);
  auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), page);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setAccessibleName(cancel->text());
  cancel->setAutoDefault(false);
  cancel->setGeometry(width() - px(1095) - 8, px(5300), px(1095), px(375));
  connect(cancel, &QPushButton::clicked, this, &StemGameOptionsDialog::cancel);
}

// The controls start with the table's initial values; the store is read at once, so the
// stored values reach the stem game before the first opening too.
void StemGameOptionsDialog::bindSettingControls() {
  settingControls_ = {{{c_.randomWordsBox},
                       {c_.pseudoWordsBox},
                       {c_.scrambleWordsBox},
                       {c_.letterMixWordsBox},
                       {c_.gameTimeBox},
                       {nullptr, c_.showListsBox},
                       {nullptr, c_.noDuplicatesBox},
                       {nullptr, c_.showFalseBox},
                       {nullptr, c_.soundsBox},
                       {nullptr, c_.toolTipsBox}}};
  Q_ASSERT(settingControls_.size() == StammSettings().size());  // one control for each setting
  for (QLineEdit* e : {c_.randomWordsBox, c_.pseudoWordsBox, c_.scrambleWordsBox, c_.letterMixWordsBox})
    e->setText(QStringLiteral("1"));
  c_.gameTimeBox->setText(QStringLiteral("40"));
  // These states stay only where the stored value is outside 0..2, because GetSettings then leaves
  // the check box untouched; they match the table's defaults for SarnolShowNoDup and
  // SarnolUseSounds.
  c_.noDuplicatesBox->setChecked(true);
  c_.soundsBox->setChecked(true);
  GetSettings();
  subSnapShot();
}

StemGameOptionsDialog::~StemGameOptionsDialog() = default;

void StemGameOptionsDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
}

// A check box gives "1" when checked, "2" when partially checked and "0" otherwise; a number box
// gives its raw text, so "007" is saved and compared as "007".
QString StemGameOptionsDialog::valueOf(size_t k) const {
  if (const QCheckBox* c = settingControls_[k].check)
    return QString::number(c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0);
  return settingControls_[k].number->text();
}

// These read the controls, not the store. After Abbrechen, which reloads nothing, they return the
// learner's unsaved edits until the next GetSettings.
bool StemGameOptionsDialog::showNoDup() const { return c_.noDuplicatesBox->isChecked(); }
bool StemGameOptionsDialog::showFalse() const { return c_.showFalseBox->isChecked(); }
bool StemGameOptionsDialog::useSounds() const { return c_.soundsBox->isChecked(); }
QString StemGameOptionsDialog::gameTimeText() const { return c_.gameTimeBox->text(); }

void StemGameOptionsDialog::GetSettings() {
  log::Scope("GetSettings", "Form frmStammOptions").enter();
  const auto& all = StammSettings();
  for (size_t k = 0; k < all.size(); ++k) {
    const StammSetting& s = all[k];
    const QString v = settingsarea::get(kSettings, QLatin1String(s.key), QLatin1String(s.missing));
    if (QLineEdit* e = settingControls_[k].number) {
      // A stored value shows as it is stored, also where it is longer than the box takes from
      // the keyboard or holds other characters than digits: OK saves it unchanged unless the
      // learner edits it.
      e->setMaxLength(qMax(e->property(kTypedLength).toInt(), int(v.size())));
      // No signal of the box fires while the stored text is set.
      const QSignalBlocker asStored(e);
      e->setText(v);
      continue;
    }
    const auto n = StoredStammNumber(QLatin1String(s.key));
    // An unreadable value is logged as a type mismatch, and a number outside 0..2 as an invalid
    // property; either way the check box keeps its state.
    if (!n || *n < 0 || *n > 2) {
      log::Scope("GetSettings", "Form frmStammOptions")
          .error(n ? convert::ErrInvalidProperty : convert::ErrTypeMismatch, 1);
      continue;
    }
    QCheckBox* c = settingControls_[k].check;
    // The third state is offered only when the store holds 2, and switched off again by any later
    // load of 0 or 1.
    c->setTristate(*n == 2);
    c->setCheckState(*n == 2 ? Qt::PartiallyChecked : *n == 1 ? Qt::Checked : Qt::Unchecked);
  }
}

void StemGameOptionsDialog::subSnapShot() {
  log::Scope("subSnapShot", "Form frmStammOptions").enter();
  snapshot_.clear();
  for (size_t k = 0; k < StammSettings().size(); ++k) snapshot_ << valueOf(k);
}

bool StemGameOptionsDialog::IsChanged() const {
  log::Scope("IsChanged", "Form frmStammOptions").enter();
  const auto& all = StammSettings();
  for (int k = 0; k < int(all.size()); ++k) {
    // A snapshot shorter than the table, such as one never taken, counts as a change.
    if (k >= snapshot_.size()) return true;
    if (valueOf(size_t(k)) != snapshot_[k]) return true;
  }
  return false;
}

void StemGameOptionsDialog::CheckEmptyFields() {
  for (QLineEdit* e : {c_.randomWordsBox, c_.pseudoWordsBox, c_.gameTimeBox, c_.scrambleWordsBox, c_.letterMixWordsBox})
    if (e->text().trimmed().isEmpty()) e->setText(e == c_.gameTimeBox ? QStringLiteral("40") : QStringLiteral("20"));
}

void StemGameOptionsDialog::ApplySettings() {
  log::Scope("ApplySettings", "Form frmStammOptions").enter();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  CheckEmptyFields();
  QList<QPair<QString, QString>> values;
  const auto& all = StammSettings();
  for (size_t k = 0; k < all.size(); ++k) values.append({QLatin1String(all[k].key), valueOf(k)});
  QString why;
  fileio::forgetLastFailure();
  const bool saved = settingsarea::saveMany(kSettings, values, &why);
  if (!saved) log::Scope("ApplySettings", "Form frmStammOptions").error(convert::ErrPermissionDenied, why, 3);
  // Either link may be missing, and then only the store is written.
  if (StemGameDialog* w = game_ ? game_->window() : nullptr) {
    // A partially checked box also shows the results panel.
    w->setResultsPanelVisible(c_.showListsBox->checkState() != Qt::Unchecked);
    // The tooltip setting is read back from the store, not from the check box, so after a failed
    // save the previously stored value is applied.
    const auto tip = StoredStammNumber(QStringLiteral("SarnolShowTooltip"));
    if (tip) w->applyToolTipSetting(*tip);
  }
  // Restored before the warning, so the message box does not show the wait cursor.
  QApplication::restoreOverrideCursor();
  if (!saved) standardMessage(settingsNotSavedText(why), BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), this);
}

void StemGameOptionsDialog::open(QWidget* owner) {
  GetSettings();
  subSnapShot();
  // Shown over the stem game window, but owned by the stem game for the whole run: a window
  // that owned it would take it along when it closes, and with it what the learner typed.
  if (owner && parentWidget() != owner) setParent(owner, windowFlags());
  exec();
  // Detached after the modal run, so no owner window can take the dialog with it when that window
  // closes.
  if (parentWidget()) setParent(nullptr, windowFlags());
}

void StemGameOptionsDialog::confirm() {
  log::Scope("cmdOK_Click", "Form frmStammOptions").enter();
  if (IsChanged()) {
    // A reply of 1 discards the edits by reloading the stored values; any other reply saves them.
    if (ShowMBox(QString::fromUtf8("Es wurden Änderungen vorgenommen.\r\r"
                                   "Willst du die Änderungen bestätigen?"),
                 true, 3, QString::fromUtf8("Kalvento - Bestätigen"), QStringLiteral("CONFIRM")) == 1) {
      GetSettings();
    } else {
      ApplySettings();
    }
  } else {
    GetSettings();
  }
  hide();
  // done runs only while modal (as under open); otherwise the window is just hidden.
  if (isModal()) done(QDialog::Accepted);
}

void StemGameOptionsDialog::cancel() {
  log::Scope("cmdCancel_Click", "Form frmStammOptions").enter();
  hide();
  if (isModal()) done(QDialog::Rejected);
}

void StemGameOptionsDialog::resetBestList() {
  if (!game_) return;
  game_->ResetScoresStamm();
  // Read back at once so the stem game's best list matches the store after the reset.
  game_->ReadScoresStamm();
}

// The dialog is left only through confirm or cancel, which call done themselves.
void StemGameOptionsDialog::reject() {}

}  // namespace kv::stemgame
