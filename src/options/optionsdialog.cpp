#include "options/optionsdialog.h"

#include "boxes/boxes.h"
#include "controls/announce.h"
#include "controls/commondialogs.h"
#include "controls/fixedcolours.h"
#include "controls/inputfields.h"
#include "controls/readablecolours.h"
#include "core/applysettings.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "core/windowhelpers.h"
#include "options/optionshost.h"
#include "platform/association.h"
#include "platform/atomicfile.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/picturefiles.h"
#include "platform/prompts.h"
#include "platform/settingsarea.h"
#include "platform/textcodec.h"

#include "ui_copyingpage.h"
#include "ui_dictionarypage.h"
#include "ui_gamespage.h"
#include "ui_optionsdialog.h"
#include "ui_tilvexpage.h"
#include "ui_wordcheckpage.h"
#include "ui_wordlistpage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QValidator>

namespace kv {

namespace {
QColor bannerColour() { return QColor(0, 128, 128); }

struct PageDef {
  const char* key;
  const char* caption;
  int icon;  // position in the menu icon list
  const char* description;
  const char* frame;
};

const PageDef kPages[] = {
    {"TILVEX", "&Kalvento", 16, "Allgemeine Optionen für Kalvento", "FrameTilvex"},
    {"WÖRTERBUCH", "&Wörterbuch", 9, "Optionen für das Wörterbuch", "FrameWörterbuch"},
    {"WÖRTERLISTE", "Wörter&liste", 3, "Optionen für die Liste der richtigen Wörter", "FrameWörterliste"},
    // Alt+K belongs to "Kalvento": two items with one letter would only pass the focus
    // between them, and the items take no focus.
    {"WORTKONTROLLE", "Wor&tkontrolle", 7, "Optionen für das Überprüfen der Wörter", "FrameWortkontrolle"},
    {"SPIELEN", "&Spielen", 4, "Optionen für den Spielmodus", "FrameSpielen"},
    {"ABSCHREIBEN", "&Abschreiben", 27, "Optionen für den Abschreibmodus", "FrameAbschreiben"},
};

QString iconPath(int icon) { return QStringLiteral(":/menu/%1.png").arg(icon); }

// The most characters the learner can type or paste into a field. The program may put a
// longer value there (a stored one), which stays whole and can still be shortened.
class TypedLength : public QValidator {
 public:
  // `programSets` is true while the program writes the field.
  TypedLength(QLineEdit* box, int max, const bool* programSets)
      : QValidator(box), max_(max), programSets_(programSets), last_(box->text()) {
    connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { last_ = t; });
  }
  State validate(QString& input, int& pos) const override {
    const int grown = int(input.size() - last_.size());
    if (*programSets_ || input.size() <= max_ || grown <= 0) return Acceptable;
    if (last_.size() >= max_) return Invalid;
    // Of an insertion that ends at the caret, only what fits stays.
    const int drop = int(input.size()) - max_;
    const int at = std::max(0, pos - drop);
    input.remove(at, drop);
    pos = at;
    return Acceptable;
  }

 private:
  int max_;
  const bool* programSets_;
  QString last_;
};

// The folder of a path the learner chose before, when it still exists.
QString folderOf(const QString& path) {
  if (path.trimmed().isEmpty()) return QString();
  const QFileInfo fi(path);
  const QString dir = QDir::cleanPath(fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath());
  return QFileInfo(dir).isDir() ? dir : QString();
}

// Asks for one existing file, starting in `lastFolder` when the learner has one, else in the
// documents folder.
std::optional<QString> askExistingFile(QWidget* owner, const QString& title, const QString& lastFolder,
                                       const QString& filter) {
  return askOpenFile({.title = title,
                      .filter = filter,
                      .startFolder = folders::dialogStartFolder(lastFolder),
                      .flags = cdlPathMustExist | cdlFileMustExist,
                      .owner = owner});
}

// A failure message: `headline`, the cause of a failed write in plain German when a write
// failed, then `error` in the system's words.
QString withPlainReason(const QString& headline, const QString& error) {
  const QString plain = fileio::plainReason(fileio::lastFailure());
  return headline + (plain.isEmpty() ? QString() : QStringLiteral("\r\n") + plain) + QStringLiteral("\r\n") + error;
}

}  // namespace

OptionsDialog::OptionsDialog(OptionsHost& host, QWidget* parent) : QDialog(parent), host_(host), store_(settings()) {
  build();
}

OptionsDialog::~OptionsDialog() { log::Scope("Form_Unload", "Form frmOptions").enter(); }

struct OptionsDialog::Pages {
  Ui::TilvexPage general;
  Ui::DictionaryPage dictionary;
  Ui::WordListPage wordList;
  Ui::WordCheckPage wordCheck;
  Ui::GamesPage games;
  Ui::CopyingPage copying;
};

void OptionsDialog::build() {
  log::Scope("Form_Load", "Form frmOptions").enter();
  Ui::OptionsDialogShell shell;
  shell.setupUi(this);
  setFont(mappedFont(QStringLiteral("Tahoma"), 8.25));
  pages_ = shell.Picture1;
  banner_ = shell.picBanner;
  Pages pages;
  addPages(pages);

  // The title bar offers no Close: the dialog is left through OK or Abbrechen only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Optionen"));

  buildBanner();
  buildListBar(shell.barMain);
  connectPresses(shell, pages);

  // The number fields share one helper: digits only (Text12 also a leading minus), focus
  // colours, Enter/Down and Up to move, Esc to take back.
  textBox_ = std::make_unique<InputFields>();
  textBox_->setPAllowColorChange(true);
  bindSettings();
  // The counts of columns and blocks of a saved list stand out.
  for (QLineEdit* count : {pages.wordList.Text5, pages.wordList.Text6}) {
    QFont f = count->font();
    f.setBold(true);
    count->setFont(f);
  }

  // At the same size as always unless the desktop's fonts need more room.
  const QSize hint = sizeHint();
  setFixedSize(std::max(622, hint.width()), std::max(456, hint.height()));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = screen->availableGeometry();
    move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - height()) / 2);
  }

  pageButtons_[0]->setChecked(true);
  showPage(1);
  subSnapShot();
}

// The pages, in the order of the list bar's items. Designer files cannot hold umlauts in
// names: a page gets its real name ("FrameWörterbuch") here.
void OptionsDialog::addPages(Pages& pages) {
  auto addPage = [this](auto& ui) {
    auto* page = new QWidget(pages_);
    ui.setupUi(page);
    page->setObjectName(QString::fromUtf8(kPages[pages_->count()].frame));
    pages_->addWidget(page);
  };
  addPage(pages.general);
  addPage(pages.dictionary);
  addPage(pages.wordList);
  addPage(pages.wordCheck);
  addPage(pages.games);
  addPage(pages.copying);
  // Designer files cannot hold the names of control arrays either: "Option2_0_" there is
  // "Option2(0)".
  nameIndexedControls(this);
}

// Banner: the page's icon and its description on teal.
void OptionsDialog::buildBanner() {
  banner_->installEventFilter(this);
  pageDescription_ = new QLabel(banner_);
  pageDescription_->setObjectName(QStringLiteral("lblSelected"));
  pageDescription_->setTextFormat(Qt::PlainText);
  pageDescription_->setFont(mappedFont(QStringLiteral("Tahoma"), 9.75, true));
  pageDescription_->setAttribute(Qt::WA_TranslucentBackground);
  // White on the teal, whatever the desktop's scheme.
  setTextColour(pageDescription_, readableOn(Qt::white, {bannerColour()}));
  pageDescription_->move(24, 4);
}

// The list bar: one checkable button per page.
void OptionsDialog::buildListBar(QWidget* bar) {
  auto* barLayout = qobject_cast<QVBoxLayout*>(bar->layout());
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->setSpacing(2);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (int i = 0; i < 6; ++i) {
    const PageDef& p = kPages[i];
    auto* b = new QToolButton(bar);
    b->setObjectName(QStringLiteral("barMain(%1)").arg(i + 1));
    b->setText(QString::fromUtf8(p.caption));
    b->setToolTip(QString::fromUtf8(p.description));
    b->setAccessibleName(QString(QString::fromUtf8(p.caption)).remove(QLatin1Char('&')));
    b->setIcon(QIcon(iconPath(p.icon)));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setCheckable(true);
    b->setAutoRaise(true);
    // A page item leaves the focus on the page: a click on it, like the dialog's opening,
    // puts the focus into the page shown, ready for typing.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(106, 56);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group->addButton(b, i + 1);
    barLayout->addWidget(b);
    pageButtons_.push_back(b);
  }
  barLayout->addStretch(1);
  connect(group, &QButtonGroup::idClicked, this, &OptionsDialog::showPage);
}

// What each button does, the level buttons and the stem list's field.
void OptionsDialog::connectPresses(const Ui::OptionsDialogShell& shell, const Pages& pages) {
  const auto& general = pages.general;
  const auto& dictionary = pages.dictionary;
  const auto& games = pages.games;
  Buttons& b = buttons_;
  const std::pair<QAbstractButton*, void (OptionsDialog::*)()> presses[] = {
      {b.ok = shell.cmdOK, &OptionsDialog::confirmAndClose},
      {b.cancel = shell.cmdCancel, &OptionsDialog::discardAndClose},
      {b.resetWordGameBestList = games.Command1, &OptionsDialog::resetWordGameBestList},
      {b.resetMemoryBestLists = games.Command9, &OptionsDialog::resetMemoryBestLists},
      {b.resetVowelGameBestList = games.Command10, &OptionsDialog::resetVowelGameBestList},
      {b.tellDictionaryNotBuiltIn = dictionary.Command2, &OptionsDialog::tellDictionaryNotBuiltIn},
      {b.chooseStemList = general.Command3, &OptionsDialog::chooseStemList},
      {b.chooseBackgroundPicture = general.Command4, &OptionsDialog::chooseBackgroundPicture},
      {b.clearBackgroundPicture = general.Command5, &OptionsDialog::clearBackgroundPicture},
      {b.clearStemList = general.Command6, &OptionsDialog::clearStemList},
      {b.registerSessionFiles = general.Command7, &OptionsDialog::registerSessionFiles},
      {b.unregisterSessionFiles = general.Command8, &OptionsDialog::unregisterSessionFiles},
  };
  for (const auto& [button, press] : presses) connect(button, &QAbstractButton::clicked, this, press);
  levelButtons_ = {games.Option2_0_, games.Option2_1_, games.Option2_2_};
  setAccessibleRole(games.LevelGroup, QAccessible::Grouping);
  for (int i = 0; i < 3; ++i) {
    connect(levelButtons_[size_t(i)], &QAbstractButton::toggled, this, [this, i](bool on) {
      if (on) markLevelButton(i);
    });
  }
  stemListField_ = general.Text2;
  stemListField_->setAcceptDrops(true);
  stemListField_->installEventFilter(this);
}

QStackedWidget* OptionsDialog::pages() const { return pages_; }

void OptionsDialog::bindSettings() {
  const auto& table = SettingsStore::table();
  holders_.assign(table.size(), nullptr);
  const QFont fieldFont = mappedFont(QStringLiteral("MS Sans Serif"), 9.75);
  // The settings table and the pages spell a few names in other letter case
  // ("ChkMoveable", "chkMoveable"); the pages' spelling is the control's name.
  QHash<QString, QWidget*> byName;
  for (QWidget* w : findChildren<QWidget*>()) byName.insert(w->objectName().toLower(), w);
  for (size_t row = 0; row < table.size(); ++row) {
    const SettingDef& d = table[row];
    QWidget* w = byName.value(QString::fromLatin1(d.holder).toLower());
    if (!w) {
      log::shortError(0, QStringLiteral("control missing"),
                      QStringLiteral(") ") + QString::fromLatin1(d.holder) + QStringLiteral(" of Form frmOptions"));
      continue;
    }
    holders_[row] = w;
    w->setProperty("Tag", QStringLiteral("Validate"));
    const int r = int(row);
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
      box->setFont(fieldFont);
      if (d.kind == SettingKind::Number || d.kind == SettingKind::SignedNumber) {
        textBox_->Bind(box,
                       d.kind == SettingKind::SignedNumber ? &InputFields::Integer_All : &InputFields::Integer_Pos);
        // Installed after the helper's, so it sees a key first: once Enter or Esc has closed
        // the dialog, their release must not reach the hidden field.
        box->installEventFilter(this);
        if (d.typedLength > 0) box->setValidator(new TypedLength(box, d.typedLength, &syncing_));
      }
      connect(box, &QLineEdit::textChanged, this, [this, r] {
        if (!syncing_) pushControl(r);
      });
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
      connect(check, &QCheckBox::clicked, this, [this, r] { pushControl(r); });
    } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
      // A stored group may choose none, which Qt's exclusive buttons cannot show: the settings
      // keep a group's choices apart, and a reader still meets them as radio buttons.
      option->setAutoExclusive(false);
      setAccessibleRole(option, QAccessible::RadioButton);
      connect(option, &QRadioButton::clicked, this, [this, r] { pushControl(r); });
    }
    syncControl(r);
  }
  connect(&store_, &SettingsStore::valueChanged, this, [this](const QString& holder) {
    const SettingDef* d = SettingsStore::find(holder);
    if (d) syncControl(int(d - SettingsStore::table().data()));
  });
}

// The record's value into its control. Writing a field runs its filter; setting a level
// button colours it.
void OptionsDialog::syncControl(int row) {
  QWidget* w = holders_[size_t(row)];
  if (!w) return;
  const SettingDef& d = SettingsStore::table()[size_t(row)];
  const QString holder = QString::fromLatin1(d.holder);
  const bool was = syncing_;
  syncing_ = true;
  if (auto* box = qobject_cast<QLineEdit*>(w)) {
    const QString v = store_.text(holder);
    if (box->text() != v) box->setText(v);
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    const int state = store_.check(holder);
    check->setTristate(state == 2);
    check->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
  } else if (auto* option = qobject_cast<QRadioButton*>(w)) {
    const bool on = store_.option(holder);
    if (option->isChecked() != on) option->setChecked(on);
  }
  syncing_ = was;
}

// The learner's edit into the record; the control then shows what the record took.
void OptionsDialog::pushControl(int row) {
  QWidget* w = holders_[size_t(row)];
  if (!w) return;
  const QString holder = QString::fromLatin1(SettingsStore::table()[size_t(row)].holder);
  if (auto* box = qobject_cast<QLineEdit*>(w)) {
    store_.setText(holder, box->text());
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    // A click leaves the dimmed third state for good.
    const bool on = check->checkState() != Qt::Unchecked;
    check->setTristate(false);
    store_.setCheck(holder, on ? 1 : 0);
  } else if (qobject_cast<QRadioButton*>(w)) {
    // A click always sets the button; the rest of its group is cleared by the record.
    store_.setOption(holder, true);
  }
  syncControl(row);
}

void OptionsDialog::Open() {
  GetSettings();
  showModal();
}

void OptionsDialog::showModal() {
  subSnapShot();
  // The focus stays where the learner left it on this page; else the page's first control
  // has it, not OK (a typed number must reach a field).
  QWidget* focus = focusWidget();
  if (!focus || !pages_->currentWidget()->isAncestorOf(focus)) focusPage();
  exec();
}

void OptionsDialog::GetSettings() { store_.GetSettings(); }

void OptionsDialog::subSnapShot() {
  log::Scope("subSnapShot", "Form frmOptions").enter();
  snapshot_.clear();
  for (const SettingDef& d : SettingsStore::table()) snapshot_ << store_.text(QString::fromLatin1(d.holder));
}

bool OptionsDialog::IsChanged() {
  log::Scope("IsChanged", "Form frmOptions").enter();
  const auto& table = SettingsStore::table();
  for (size_t k = 0; k < table.size(); ++k) {
    // A snapshot with fewer entries than there are settings counts as a change.
    if (qsizetype(k) >= snapshot_.size()) return true;
    if (store_.text(QString::fromLatin1(table[k].holder)) != snapshot_[qsizetype(k)]) return true;
  }
  return false;
}

void OptionsDialog::showPage(int index) {
  log::Scope("barMain_ItemClick", "Form frmOptions").enter();
  if (index < 1 || index > 6) return;
  const PageDef& p = kPages[index - 1];
  page_ = index;
  pageDescription_->setText(QString::fromUtf8(p.description));
  pageDescription_->adjustSize();
  pageDescription_->move(24, std::max(0, (banner_->height() - pageDescription_->height()) / 2));
  if (!pageButtons_[size_t(index - 1)]->isChecked()) pageButtons_[size_t(index - 1)]->setChecked(true);
  banner_->update();
  // The page that goes hides the control with the focus, and Qt would hand the focus on to the
  // next control ("OK") on the way to the new page: a reader would hear that first. The focus
  // goes to the new page's first control before the pages change, so it lands once.
  if (QWidget* f = QApplication::focusWidget(); f && pages_->isAncestorOf(f))
    if (QWidget* first = firstControlOf(pages_->widget(index - 1))) first->setFocus(Qt::TabFocusReason);
  ShowProperFrame(index);
  focusPage();
}

QWidget* OptionsDialog::firstControlOf(QWidget* page) const {
  if (!page) return nullptr;
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
    if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) return w;
  return nullptr;
}

void OptionsDialog::focusPage() {
  if (QWidget* w = firstControlOf(pages_->currentWidget())) w->setFocus(Qt::TabFocusReason);
}

void OptionsDialog::ShowProperFrame(int index) {
  log::Scope("ShowProperFrame", "Form frmOptions").enter();
  // The pages were added in the order of the list bar's items.
  pages_->setCurrentIndex(index - 1);
}

bool OptionsDialog::eventFilter(QObject* watched, QEvent* e) {
  if (watched == banner_ && e->type() == QEvent::Paint) {
    paintBanner();
    return true;
  }
  if (e->type() == QEvent::KeyRelease && !isVisible() && qobject_cast<QLineEdit*>(watched)) return true;
  if (watched == stemListField_) {
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
      auto* d = static_cast<QDropEvent*>(e);
      if (d->mimeData()->hasUrls()) {
        d->acceptProposedAction();
        return true;
      }
    } else if (e->type() == QEvent::Drop) {
      auto* d = static_cast<QDropEvent*>(e);
      if (d->mimeData()->hasUrls()) {
        QStringList files;
        for (const QUrl& u : d->mimeData()->urls())
          if (u.isLocalFile()) files << u.toLocalFile();
        d->acceptProposedAction();
        takeDroppedStemList(files);
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, e);
}

void OptionsDialog::paintBanner() {
  QPainter p(banner_);
  p.fillRect(banner_->rect(), bannerColour());
  if (page_ < 1) return;
  const QPixmap icon = QIcon(iconPath(kPages[page_ - 1].icon)).pixmap(16, 16);
  p.drawPixmap(4, (banner_->height() - 16) / 2, icon);
}

void OptionsDialog::hideSelf() {
  if (isVisible())
    done(QDialog::Accepted);
  else
    hide();
}

void OptionsDialog::confirmAndClose() {
  log::Scope("cmdOK_Click", "Form frmOptions").enter();
  if (IsChanged()) {
    if (ShowMBox(QString::fromUtf8("Es wurden Änderungen vorgenommen.\r\rWillst du die Änderungen bestätigen?"), true,
                 3, QStringLiteral("Kalvento - Bestätigen"), QStringLiteral("CONFIRM")) == 1) {
      GetSettings();
    } else {
      ApplySettings(host_.settingsTargets(), this);
    }
  } else {
    GetSettings();
  }
  hideSelf();
  host_.recallFilter(3);
}

void OptionsDialog::discardAndClose() {
  log::Scope("cmdCancel_Click", "Form frmOptions").enter();
  // Edits left by Abbrechen would otherwise stay live for every reader until the next
  // opening: the stored values come back at once.
  GetSettings();
  if (isVisible())
    done(QDialog::Rejected);
  else
    hide();
}

void OptionsDialog::reject() { discardAndClose(); }

void OptionsDialog::resetWordGameBestList() {
  log::Scope("Command1_Click", "Form frmOptions").enter();
  host_.resetScores();
  host_.readScores();
}

void OptionsDialog::resetVowelGameBestList() {
  host_.resetScoresVokal();
  host_.readScoresVokal();
}

void OptionsDialog::resetMemoryBestLists() { host_.resetMemoryVelgrin(QStringLiteral("ALL")); }

void OptionsDialog::tellDictionaryNotBuiltIn() {
  standardMessage(QStringLiteral("Diese Funktion ist noch nicht ins Programm eingebaut."), BtnOk, IconInformation,
                  QStringLiteral("Kalvento"), this);
}

void OptionsDialog::chooseStemList() {
  log::Scope("Command3_Click", "Form frmOptions").enter();
  WindowBusyPointer busy(this);
  // The folder of the stem list in use, else the documents folder.
  if (auto file = askExistingFile(this, QString::fromUtf8("Tilvex-Liste für den Start wählen"),
                                  folderOf(store_.text(QStringLiteral("TilvexFile"))),
                                  QStringLiteral("Textdateien (*.txt)|*.txt")))
    store_.setText(QStringLiteral("TilvexFile"), *file);
}

void OptionsDialog::chooseBackgroundPicture() {
  log::Scope("Command4_Click", "Form frmOptions").enter();
  WindowBusyPointer busy(this);
  const auto chosen = askExistingFile(
      this, QStringLiteral("Hintergrund für Tilvex wählen"),
      folderOf(settingsarea::get(QStringLiteral("Path"), QStringLiteral("RestoreBGPath"))), pictures::dialogFilter());
  if (!chosen) return;
  const QString& path = *chosen;
  // The folder is kept at once, whatever OK or Abbrechen does later.
  const QString folder = StringUtilities().RTrimText(path, QFileInfo(path).fileName(), true);
  QString error;
  fileio::forgetLastFailure();
  if (!settingsarea::save(QStringLiteral("Path"), QStringLiteral("RestoreBGPath"), folder, &error)) {
    log::Scope("Command4_Click", "Form frmOptions").error(75, error, 3);
    standardMessage(settingsNotSavedText(error), BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), this);
  }
  store_.setText(QStringLiteral("BackgroundPicture"), path);
}

void OptionsDialog::clearBackgroundPicture() {
  log::Scope("Command5_Click", "Form frmOptions").enter();
  store_.setText(QStringLiteral("BackgroundPicture"), QString());
}

void OptionsDialog::clearStemList() {
  log::Scope("Command6_Click", "Form frmOptions").enter();
  store_.setText(QStringLiteral("TilvexFile"), QString());
}

void OptionsDialog::registerSessionFiles() {
  log::Scope("Command7_Click", "Form frmOptions").enter();
  // An installed Kalvento brought its association with it; a per-user one would only repeat
  // it (one written earlier by a copy elsewhere is brought up to date, though).
  if (!installedAssociation(associationNames(QStringLiteral("Tilvex")).mimeType, associationProgram_).isEmpty() &&
      !ownAssociationPresent(QStringLiteral("Tilvex"))) {
    standardMessage(QStringLiteral("Die Sitzungsdateien (.tvq) sind schon mit Kalvento verknüpft: "
                                   "Das hat die Installation von Kalvento eingerichtet."),
                    BtnOk, IconInformation, QStringLiteral("Kalvento - Hinweis"), this);
    return;
  }
  QString error;
  fileio::forgetLastFailure();
  if (!CreateFileAssociation(QStringLiteral("Tilvex"), QStringLiteral(".tvq"), QStringLiteral("Tilvex-Sitzung"),
                             folders::dataFile(QStringLiteral("morpheme.png")), QString(), &error,
                             associationProgram_)) {
    log::Scope("Command7_Click", "Form frmOptions").error(75, error, 1);
    standardMessage(
        withPlainReason(QStringLiteral("Die Sitzungsdateien (.tvq) konnten nicht mit dem Programm verknüpft werden."),
                        error),
        BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), this);
    return;
  }
  // The files land in hidden folders: without a word the learner cannot tell that anything happened.
  standardMessage(QString::fromUtf8("Die Sitzungsdateien (.tvq) sind jetzt mit Kalvento verknüpft: Ein Doppelklick auf "
                                    "eine Sitzung öffnet sie in Kalvento."),
                  BtnOk, IconInformation, QStringLiteral("Kalvento"), this);
}

void OptionsDialog::unregisterSessionFiles() {
  log::Scope("Command8_Click", "Form frmOptions").enter();
  QString error;
  fileio::forgetLastFailure();
  if (!RemoveFileAssociation(QStringLiteral("Tilvex"), QStringLiteral(".tvq"), &error)) {
    log::Scope("command8_Click", "Form frmOptions").shortError(75, error);
    standardMessage(
        withPlainReason(QStringLiteral("Die Verknüpfung der Sitzungsdateien (.tvq) konnte nicht entfernt werden."),
                        error),
        BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler"), this);
    return;
  }
  if (!installedAssociation(associationNames(QStringLiteral("Tilvex")).mimeType, associationProgram_).isEmpty()) {
    standardMessage(QStringLiteral("Die Sitzungsdateien (.tvq) bleiben mit Kalvento verknüpft: Diese Verknüpfung "
                                   "gehört zur Installation von Kalvento und lässt sich hier nicht entfernen."),
                    BtnOk, IconInformation, QStringLiteral("Kalvento - Hinweis"), this);
    return;
  }
  standardMessage(QString::fromUtf8("Die Sitzungsdateien (.tvq) sind nicht mehr mit Kalvento verknüpft."), BtnOk,
                  IconInformation, QStringLiteral("Kalvento"), this);
}

void OptionsDialog::markLevelButton(int index) {
  // Once set, a level button keeps its red caption for the rest of the run, in a red that reads
  // on the window under it. The caption's thin strokes are drawn partly over that ground, which
  // pales them, so the red reads on a shade of the ground either way.
  QRadioButton* b = levelButtons_[size_t(index)];
  const QColor ground = b->palette().color(QPalette::Window);
  setTextColour(b, readableOn(QColor(255, 0, 0), {ground.darker(115), ground.lighter(115)}));
}

void OptionsDialog::takeDroppedStemList(const QStringList& files) {
  log::Scope("Text2_OLEDragDrop", "Form frmOptions").enter();
  const QString path = files.isEmpty() ? QString() : files.first();
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const QString ext = dot < 0 ? QString() : path.mid(dot + 1);
  if (text::ucase(ext) == QLatin1String("TXT")) {
    store_.setText(QStringLiteral("TilvexFile"), path);
  } else {
    standardMessage(QStringLiteral(".TXT\r\n.") + ext, BtnOk, IconWarning, QStringLiteral("Kalvento - Fehler: Format"),
                    this);
  }
}

}  // namespace kv
