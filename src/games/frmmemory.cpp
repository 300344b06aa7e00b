/*
 * Runs the memory game window: 36 card widgets in a six-by-six grid beside a side panel of buttons
 * and labels. Display picks a kind, paints its colours and starts the intro, a ball thrown across
 * the field in clock-driven steps. When the ball leaves the field, or "Anfangen" is already
 * enabled from an earlier deal, endIntro deals a game through cmdCommand_Click(0). From then on
 * card clicks go to board_, and its answer decides which faces are shown, hidden or disabled. A
 * finished game is offered to the best list, and a record is stored in the settings; closing saves
 * the colours and deletes the window.
 */
#include "games/frmmemory.h"

#include "controls/fixedcolours.h"
#include "controls/cgradient.h"
#include "controls/syscolor.h"
#include "core/filehelpers.h"
#include "core/settingsstore.h"
#include "core/stringutilities.h"
#include "games/gamewidgets.h"
#include "games/memorybestlist.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/log.h"
#include "platform/prompts.h"
#include "platform/random.h"
#include "platform/settingsarea.h"
#include "platform/sound.h"
#include "platform/textcodec.h"
#include "platform/vb.h"
#include "words/wordsstate.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QLabel>
#include <utility>

namespace kv::games {

using vb::twipsToPixels;

namespace {
// Card positions in twips: six row tops and six column lefts, indexed by a card's row and column.
const int kRowTops[6] = {10, 1020, 2025, 3030, 4035, 5040};
const int kColumnLefts[6] = {0, 1020, 2040, 3060, 4080, 5105};
// The right edge of the intro's field: the hidden cover panel of 6100 twips.
constexpr double kFieldRight = 6100.0 / vb::TwipsPerPixel;
// The intro takes a step this often, so the ball moves at the same speed on any machine.
constexpr int kIntroStepMs = 6;

// The object name given to the window; the cards and panel controls carry similar fixed object
// names.
QString memoryWindowName() { return QStringLiteral("frmMemory"); }
}  // namespace

// ---------------------------------------------------------------- a card

MemoryCard::MemoryCard(QWidget* parent, int index) : QWidget(parent), index_(index) {
  // The index must stay below 36, so that row and column stay inside the six-entry position
  // tables.
  setObjectName(QStringLiteral("picMorphemeCard(%1)").arg(index));
  setAccessibleName(QStringLiteral("Karte %1").arg(index + 1));
  setFont(mappedFont(QStringLiteral("Arial"), 12, true));
  const int row = index / 6, column = index % 6;
  // Column 5 of the lower three rows sits at 5100 instead of 5105 twips; for example, index 23 is
  // row 3, column 5, so left is 5100, while index 11 gets 5105.
  const int left = column == 5 && row >= 3 ? 5100 : kColumnLefts[column];
  setGeometry(twipsToPixels(left), twipsToPixels(kRowTops[row]), twipsToPixels(990), twipsToPixels(990));
}

void MemoryCard::showFace(quint32 back, quint32 textColour, const CardFace& face, bool withMark) {
  back_ = back;
  textColour_ = textColour;
  text_ = face.text;
  // The mark is dropped unless asked for: open cards show it, matched cards do not.
  mark_ = withMark ? face.mark : QString();
  setAccessibleDescription(text_);
  update();
}

void MemoryCard::hideFace(quint32 back) {
  back_ = back;
  // A hidden card is only its back colour; paintEvent stops after the fill because text and mark
  // are empty.
  textColour_ = 0;
  text_.clear();
  mark_.clear();
  setAccessibleDescription(QString());
  update();
}

QFont MemoryCard::textFont() const {
  // A long word part ("zusammen") is drawn smaller rather than cut at the card's edge.
  return fittedFont(font(), text_, width() - 2 * twipsToPixels(20));
}

void MemoryCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(qint32(back_)));
  if (text_.isEmpty() && mark_.isEmpty()) return;
  p.setPen(toQColor(qint32(textColour_)));
  p.setFont(textFont());
  const int ascent = p.fontMetrics().ascent();
  // Text and mark are placed by their baseline: the fixed twip offset plus the font's ascent, so
  // the top of the glyphs sits at that offset.
  p.drawText(twipsToPixels(20), twipsToPixels(300) + ascent, text_);
  if (!mark_.isEmpty()) p.drawText(twipsToPixels(400), twipsToPixels(700) + ascent, mark_);
}

void MemoryCard::mousePressEvent(QMouseEvent* e) {
  // Only the left button counts; the card reports its own index, and the window decides whether
  // the click is taken.
  if (e->button() == Qt::LeftButton) emit clicked(index_);
}

// ---------------------------------------------------------------- the window

frmMemory::frmMemory(const WordsState& words, QWidget* owner)
    // A dialog-type window of its owner: the window manager keeps it in front of the main
    // window (a plain window could drop behind it at a click and be lost there).
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      words_(words) {
  setObjectName(memoryWindowName());
  setFixedSize(twipsToPixels(8025), twipsToPixels(6075));
  setWindowTitle(QStringLiteral("Tilvex-Memory"));
  for (int i = 0; i < MemoryCards; ++i) {
    auto* c = new MemoryCard(this, i);
    c->setVisible(false);
    c->setEnabled(false);
    connect(c, &MemoryCard::clicked, this, &frmMemory::picMorphemeCard_Click);
    cards_.push_back(c);
  }
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("Picture1"));
  panel_->setGeometry(twipsToPixels(6120), 0, twipsToPixels(1900), twipsToPixels(6400));
  panel_->setAutoFillBackground(true);
  auto button = [this](const QString& name, const QString& text, int top) {
    auto* b = new QPushButton(text, panel_);
    b->setObjectName(name);
    b->setAccessibleName(text);
    b->setFont(mappedFont(QStringLiteral("Tahoma"), 8.25));
    b->setGeometry(twipsToPixels(555), twipsToPixels(top), twipsToPixels(930), twipsToPixels(315));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  start_ = button(QStringLiteral("cmdCommand(0)"), QStringLiteral("Anfangen"), 165);
  start_->setEnabled(false);
  cancel_ = button(QStringLiteral("cmdCommand(3)"), QStringLiteral("Abbrechen"), 570);
  bestList_ = button(QStringLiteral("Command3"), QStringLiteral("Bestenliste"), 5520);
  bestList_->setVisible(false);
  connect(start_, &QPushButton::clicked, this, [this] { cmdCommand_Click(0); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cmdCommand_Click(3); });
  connect(bestList_, &QPushButton::clicked, this, &frmMemory::Command3_Click);

  score_ = new QLabel(QStringLiteral("0"), panel_);
  score_->setObjectName(QStringLiteral("LblCurrentScore"));
  score_->setAccessibleName(QStringLiteral("Klicks"));
  score_->setFont(mappedFont(QStringLiteral("Arial"), 20.25, true));
  score_->setAlignment(Qt::AlignCenter);
  score_->setGeometry(0, twipsToPixels(1275), panel_->width(), twipsToPixels(450));
  score_->setVisible(false);
  kindLabel_ = new QLabel(QStringLiteral("Loading..."), panel_);
  kindLabel_->setObjectName(QStringLiteral("Label2"));
  kindLabel_->setTextFormat(Qt::PlainText);
  kindLabel_->setWordWrap(true);
  kindLabel_->setFont(mappedFont(QStringLiteral("Arial"), 8.25, true));
  kindLabel_->setGeometry(twipsToPixels(120), twipsToPixels(1560), twipsToPixels(1575), twipsToPixels(1080));
  leader_ = new QLabel(panel_);
  leader_->setObjectName(QStringLiteral("Label1"));
  leader_->setAccessibleName(QStringLiteral("Memory-Velgrin"));
  leader_->setTextFormat(Qt::PlainText);
  leader_->setFont(mappedFont(QStringLiteral("Arial"), 9.75, true));
  leader_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  leader_->setGeometry(twipsToPixels(105), twipsToPixels(2250), twipsToPixels(1710), twipsToPixels(2175));
  leader_->setVisible(false);

  // Stored leader defaults: name "Tilvex" and 0 clicks. These hold only until DisplayLeader reads
  // the kind's leader at the first deal.
  const QString name = settingsarea::get(memorykeys::Section, QStringLiteral("Name"), QStringLiteral("Tilvex"));
  const auto score = vb::toInteger(settingsarea::get(memorykeys::Section, QStringLiteral("Score"), QStringLiteral("0")));
  // A missing or non-numeric score gives 0, and the value is clamped into int range: "-5" gives 0
  // and "3000000000" gives 2147483647.
  leaderClicks_ = score ? int(std::clamp<long long>(*score, 0, 2147483647LL)) : 0;
  leaderName_ = name;
  // The intro ball bounces on the window's bottom edge; resizeEvent keeps floorY_ in step.
  floorY_ = height();
  paintBackground(toQColor(qint32(bg_)));
}

frmMemory::~frmMemory() { closed_ = true; }

// Only indices 0 and 3 name a button; any other index gives nullptr.
QPushButton* frmMemory::cmdCommand(int index) const { return index == 0 ? start_ : index == 3 ? cancel_ : nullptr; }

void frmMemory::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  floorY_ = height();
}

void frmMemory::paintBackground(const QColor& colour) {
  background_ = QImage(size(), QImage::Format_RGB32);
  background_.fill(colour);
  update();
}

void frmMemory::paintGradient() {
  // Built once and shared by every window for the rest of the program's run.
  static CGradient gradient = CGradient::windowBackground();
  background_ = gradient.Image(size());
  update();
  // The panel's texts and buttons stay readable on it whatever the desktop's scheme.
  fixColours(panel_, toQColor(gradient.Color1()));
  QPalette pal = panel_->palette();
  pal.setBrush(QPalette::Window, QBrush(gradient.Image(panel_->size())));
  panel_->setPalette(pal);
}

void frmMemory::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
  if (!introRunning_) return;
  p.setRenderHint(QPainter::Antialiasing);
  for (const IntroBall& b : intro_.balls()) {
    p.setPen(QPen(toQColor(qint32(b.colour)), b.size));
    p.setBrush(toQColor(qint32(b.colour)));
    p.drawEllipse(QPointF(b.x, b.y), b.size, b.size);
  }
}

void frmMemory::applyKind(const MemoryKind& kind) {
  kind_ = &kind;
  // All four card and background colours start as the kind's back colour. These are the values
  // closeEvent writes back to the settings.
  current_ = bg_ = morpheme1_ = morpheme2_ = kind.back;
  fore_ = kind.fore;
}

void frmMemory::Display(const QString& key) {
  const MemoryKind* kind = memoryKind(key);
  // An unknown key leaves the window as it is, unshown and without an intro.
  if (!kind) return;
  applyKind(*kind);
  const QColor back = toQColor(qint32(kind->back));
  paintBackground(back);
  fixColours(panel_, back);
  QString label = kind->label;
  if (kind->key == QLatin1String("TILVEX"))
    label = text::ucase(StringUtilities().RTrimText(GetOnlyFileName(words_.TilvexListPath), QStringLiteral(".txt"), true));
  kindLabel_->setText(label);
  setWindowTitle(kind->caption);
  setAccessibleName(kind->caption);
  for (MemoryCard* c : cards_) c->hideFace(bg_);
  StartIntro();
}

bool frmMemory::AllreadyExists(const QString& t) const {
  // entries_ holds a list only between loading and picking inside NewGame, so outside that span
  // nothing matches.
  if (t.isEmpty()) return false;
  for (const QString& e : entries_)
    if (text::equalsNoCase(e, t)) return true;
  return false;
}

// ---------------------------------------------------------------- the intro

void frmMemory::StartIntro() {
  // The throw is bounded by the window's bottom (floorY_) and the cover panel's right edge
  // (kFieldRight).
  intro_.start(rng().next() * 3 - 2, floorY_, kFieldRight);
  if (!placed_) {
    // Opened centred on the screen of the main window; later deals leave it where it is.
    placed_ = true;
    // With no screen found, the window keeps its position.
    if (QScreen* s = parentWidget() ? parentWidget()->screen() : screen())
      move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  activateWindow();
  // Opened again during the intro: the running steps go on with the new throw.
  if (std::exchange(introRunning_, true)) return;
  clock().singleShot(kIntroStepMs, this, [this] { introStep(); });
}

void frmMemory::introStep() {
  // Closing the window (or the program) ends the intro without dealing.
  if (closed_ || !isVisible()) {
    introRunning_ = false;
    return;
  }
  // Either way of leaving (bounced out here, or leftField below) enables "Anfangen", and the next
  // step ends the intro.
  if (intro_.bouncedOut()) start_->setEnabled(true);
  // "Anfangen" usable: the ball has left the field (or a game was dealt before).
  if (start_->isEnabled()) {
    endIntro();
    return;
  }
  const MemoryIntro::Step step = intro_.step();
  // The kind label flies with the ball; the step's coordinates are twips, shifted 1200 twips down.
  kindLabel_->move(twipsToPixels(int(step.flownX)), twipsToPixels(int(step.flownY) + 1200));
  // One sound for each bounce made in this step.
  for (int i = 0; i < step.bounces; ++i) playSound(113);
  if (step.leftField) {
    start_->setEnabled(true);
    // The field goes black once the ball is out; NewGame later replaces it with the gradient.
    paintBackground(Qt::black);
    bestList_->setVisible(true);
  }
  update();
  clock().singleShot(kIntroStepMs, this, [this] { introStep(); });
}

void frmMemory::endIntro() {
  introRunning_ = false;
  update();
  // The first game is dealt automatically; the label is then parked at the leader's spot and
  // hidden.
  cmdCommand_Click(0);
  kindLabel_->move(leader_->pos());
  kindLabel_->setVisible(false);
}

// ---------------------------------------------------------------- a game

void frmMemory::playSound(int id) {
  // The setting is read on every call, so a change takes effect at once.
  if (!settings().useSoundsInMemory()) return;
  PlayResSound(id);
}

// Returns false when no kind is set, when the list file is missing (error box) or when
// MemoryListRefusal objects (warning box). In the last case entries_ is still filled, and NewGame
// clears it.
bool frmMemory::LoadMorphemeList() {
  entries_.clear();
  if (!kind_) return false;
  const WordsState& ws = words_;
  // Any key other than PREFIX or SUFFIX uses the stem list.
  const QString path = kind_->key == QLatin1String("PREFIX")   ? ws.PrefixListPath
                       : kind_->key == QLatin1String("SUFFIX") ? ws.SuffixListPath
                                                               : ws.TilvexListPath;
  if (!FileExists(path)) {
    standardMessage(QStringLiteral("Datei ") + path + QStringLiteral(" fehlt\r\n\r\nBreche ab..."), BtnOk, IconCritical,
                    QStringLiteral("Kalvento - Fehler"), this);
    return false;
  }
  entries_ = LoadMorphemeEntries(*kind_, path);
  const QString refusal = MemoryListRefusal(*kind_, entries_, path);
  if (!refusal.isEmpty()) {
    standardMessage(refusal, BtnOk, IconWarning, QStringLiteral("Kalvento"), this);
    return false;
  }
  return true;
}

void frmMemory::NewGame() {
  if (!LoadMorphemeList()) {
    // On failure the board, cards and labels keep their previous state.
    entries_.clear();
    return;
  }
  // The pair texts are picked from the full list, and the list is dropped right after; the board
  // then gets those texts in the card order from DealCards.
  pairTexts_ = PickRandomMorphemes(entries_, rng());
  entries_.clear();
  board_.deal(pairTexts_, DealCards(rng()));
  for (int i = 0; i < MemoryCards; ++i) {
    cards_[size_t(i)]->hideFace(bg_);
    cards_[size_t(i)]->setEnabled(true);
    cards_[size_t(i)]->setVisible(true);
  }
  // The gradient replaces the black or kind-coloured background, and it also fixes the panel's
  // colours.
  paintGradient();
  score_->setText(QStringLiteral("0"));
  score_->setVisible(true);
  DisplayLeader();
  leader_->setVisible(true);
}

void frmMemory::DisplayLeader() {
  if (!kind_) return;
  const MemoryLeader l = ReadMemoryLeader(*kind_);
  leader_->setText(l.label);
  leader_->setVisible(true);
  // Overwrites the leader read from the settings in the constructor; gameOver compares against
  // this value.
  leaderClicks_ = l.clicks;
  leaderName_ = l.name;
}

void frmMemory::cmdCommand_Click(int index) {
  if (index == 0) {
    NewGame();
    // The clock and counts are reset even when NewGame failed to load a list.
    startTime_ = clock().now();
    ResetTurn();
    // Counts are reset after the deal, so a new game always starts at 0 clicks.
    board_.resetCounts();
  } else if (index == 3) {
    close();
  }
}

void frmMemory::syncEnabled() {
  // Each card's enabled state follows the board; this is how cards refuse clicks while a pair
  // waits or after a match.
  for (int i = 0; i < MemoryCards; ++i) cards_[size_t(i)]->setEnabled(board_.enabled(i));
}

// Open cards use the current colour and the fore colour, with their mark.
void frmMemory::showOpen(int index) { cards_[size_t(index)]->showFace(current_, fore_, board_.face(index), true); }

void frmMemory::picMorphemeCard_Click(int index) {
  // Clicks from a disabled card or from an index outside the 36 cards are dropped before the board
  // sees them.
  if (index < 0 || index >= MemoryCards || !cards_[size_t(index)]->isEnabled()) return;
  // Read before the click changes the board, so both cards of a match can be painted.
  const int first = board_.firstCard();
  const MemoryBoard::Click result = board_.click(index);
  switch (result) {
    case MemoryBoard::Click::Ignored:
      return;
    case MemoryBoard::Click::FirstOpened:
      showOpen(index);
      playSound(114);
      return;
    case MemoryBoard::Click::Counted:
      score_->setText(QString::number(board_.clicks()));
      return;
    case MemoryBoard::Click::Mismatch:
      score_->setText(QString::number(board_.clicks()));
      showOpen(index);
      syncEnabled();
      // closeEvent and tmrFlipMorpheme_Timer clear this flag, so a delay that runs out after
      // either of them does nothing.
      flipPending_ = true;
      clock().singleShot(MemoryTurnBackDelay(), this, [this] {
        if (flipPending_) tmrFlipMorpheme_Timer();
      });
      playSound(115);
      return;
    case MemoryBoard::Click::Match:
    case MemoryBoard::Click::GameOver:
      score_->setText(QString::number(board_.clicks()));
      // Both cards of the pair get the first match colour and a readable text colour from
      // matchedTextColour, without marks.
      for (int i : {first, index}) {
        CardFace face = board_.face(i);
        cards_[size_t(i)]->showFace(morpheme1_, matchedTextColour(morpheme1_), face, false);
      }
      playSound(112);
      // gameOver runs before syncEnabled, so its prompts appear while the last pair is painted.
      if (result == MemoryBoard::Click::GameOver) gameOver();
      syncEnabled();
      return;
  }
}

void frmMemory::tmrFlipMorpheme_Timer() {
  flipPending_ = false;
  // Board positions outside 0..35 (no card) are skipped.
  for (int i : {board_.firstCard(), board_.secondCard()})
    if (i >= 0 && i < MemoryCards) cards_[size_t(i)]->hideFace(bg_);
  // The board is turned back after the faces are hidden, and syncEnabled then lets the cards take
  // clicks again.
  board_.turnBack();
  syncEnabled();
}

void frmMemory::gameOver() {
  if (!kind_) return;
  const qint64 seconds = startTime_.secsTo(clock().now());
  const int clicks = board_.clicks();
  QString message = QStringLiteral("Herzlichen Glückwunsch!\r\n\r\nDu hast nur ") +
                    text::counted(clicks, QStringLiteral("Klick"), QStringLiteral("Klicks")) +
                    QStringLiteral(" benötigt, und es hat ") +
                    text::counted(seconds, QStringLiteral("Sekunde"), QStringLiteral("Sekunden")) +
                    QStringLiteral(" gedauert.");
  // The leader shown when the game was dealt: beating it is a record.
  const bool record = clicks < leaderClicks_ || leaderClicks_ == 0;
  if (record) message += QStringLiteral("\r\n\r\nDu hast einen neuen Rekord aufgestellt!");
  lastMessage_ = message;
  const MemoryKind& kind = *kind_;
  // Every finished game is offered to its list; the list shows only a result that enters it.
  const QString name = GetBestTimes(kind, clicks, message);
  if (record)
    settingsarea::saveMany(memorykeys::Section, {{QStringLiteral("Score"), QString::number(clicks)},
                                                 {QStringLiteral("Name"), name.isEmpty() ? QStringLiteral("Sieger") : name}});
  // Re-reads the leader, so the next game compares against the updated one.
  DisplayLeader();
}

void frmMemory::Command3_Click() {
  // Nothing is shown before a kind has been applied.
  if (kind_) ShowBestTimes(QString(), *kind_);
}

void frmMemory::closeEvent(QCloseEvent* e) {
  closed_ = true;
  flipPending_ = false;
  settingsarea::saveMany(memorykeys::Section, {{QStringLiteral("Current"), QString::number(current_)},
                                               {QStringLiteral("BG"), QString::number(bg_)},
                                               {QStringLiteral("Fore"), QString::number(fore_)},
                                               {QStringLiteral("Morpheme1"), QString::number(morpheme1_)},
                                               {QStringLiteral("Morpheme2"), QString::number(morpheme2_)}});
  // The close is always accepted; any pending turn-back was cancelled above.
  e->accept();
  // The keyboard goes back to the window the game was opened from, so that the learner can
  // type on there (the window system does not always hand it back by itself).
  if (QWidget* owner = parentWidget(); owner && owner->isVisible()) owner->activateWindow();
  // The next opening creates a fresh window with its full intro.
  deleteLater();
}

}  // namespace kv::games
