#include "games/memorygamewindow.h"

#include "controls/announce.h"
#include "controls/fixedcolours.h"
#include "controls/gradient.h"
#include "controls/syscolor.h"
#include "core/windowhelpers.h"
#include "platform/convert.h"
#include "platform/fonts.h"
#include "platform/keysback.h"
#include "platform/prompts.h"
#include "platform/textcodec.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <utility>

namespace kv::games {

using convert::twipsToPixels;

namespace {
const int kRowTops[6] = {10, 1020, 2025, 3030, 4035, 5040};
const int kColumnLefts[6] = {0, 1020, 2040, 3060, 4080, 5105};
// The right edge of the intro's field: the hidden cover panel of 6100 twips.
constexpr double kFieldRight = 6100.0 / convert::TwipsPerPixel;
// The kind label's own place, in twips.
const QPoint kKindLabelTwips(120, 1560);

QString memoryWindowName() { return QStringLiteral("frmMemory"); }

// A card as a screen reader offers it: a button to press, checked while its face is up,
// unavailable while the game takes no turn of it.
class MemoryCardAccessible final : public QAccessibleWidget {
 public:
  explicit MemoryCardAccessible(MemoryCard* card) : QAccessibleWidget(card, QAccessible::Button) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const auto* c = static_cast<const MemoryCard*>(widget());
    s.checkable = true;
    s.checked = c->state() != MemoryBoard::State::Hidden;
    if (!c->usable()) s.disabled = true;
    return s;
  }
  QStringList actionNames() const override { return QStringList{pressAction()} << QAccessibleWidget::actionNames(); }
  void doAction(const QString& name) override {
    if (name == pressAction())
      static_cast<MemoryCard*>(widget())->turn();
    else
      QAccessibleWidget::doAction(name);
  }
};

QAccessibleInterface* memoryCardFactory(const QString&, QObject* object) {
  if (auto* card = qobject_cast<MemoryCard*>(object)) return new MemoryCardAccessible(card);
  return nullptr;
}
}  // namespace

QString memoryCardName(int index, MemoryBoard::State state, const CardFace& face) {
  const QString card = QStringLiteral("Karte %1").arg(index + 1);
  if (state == MemoryBoard::State::Hidden) return card + QStringLiteral(", verdeckt");
  const QString shown = face.mark.isEmpty() ? face.text : face.text + u' ' + face.mark;
  return card + QStringLiteral(": ") + shown +
         (state == MemoryBoard::State::Open ? QStringLiteral(", offen") : QStringLiteral(", gefunden"));
}

// ---------------------------------------------------------------- a card

MemoryCard::MemoryCard(QWidget* parent, int index) : QWidget(parent), index_(index) {
  static const bool accessible = (QAccessible::installFactory(memoryCardFactory), true);
  Q_UNUSED(accessible);
  setObjectName(QStringLiteral("picMorphemeCard(%1)").arg(index));
  setAccessibleName(memoryCardName(index, state_, CardFace{}));
  // One card at a time is in the Tab order (the window decides which); a click focuses any.
  setFocusPolicy(Qt::ClickFocus);
  setFont(mappedFont(QStringLiteral("Arial"), 12, true));
  const int row = index / 6, column = index % 6;
  const int left = column == 5 && row >= 3 ? 5100 : kColumnLefts[column];
  setGeometry(twipsToPixels(left), twipsToPixels(kRowTops[row]), twipsToPixels(990), twipsToPixels(990));
}

void MemoryCard::setFace(quint32 back, quint32 textColour, const CardFace& face) {
  if (back == back_ && textColour == textColour_ && face.text == text_ && face.mark == mark_) return;
  back_ = back;
  textColour_ = textColour;
  text_ = face.text;
  mark_ = face.mark;
  update();
}

QAccessible::State MemoryCard::statesTold(MemoryBoard::State was, bool wasUsable, MemoryBoard::State now, bool usable,
                                          bool focused) {
  // Only what changed, and what a reader needs: each card that turns, not every covered card
  // again; that the cards wait for the turn-back only of the card the reader stands on.
  QAccessible::State s;
  s.checked = (was != MemoryBoard::State::Hidden) != (now != MemoryBoard::State::Hidden);
  s.disabled = focused && wasUsable != usable;
  return s;
}

void MemoryCard::setState(MemoryBoard::State state, bool usable) {
  const QAccessible::State what = statesTold(state_, usable_, state, usable, hasFocus());
  state_ = state;
  usable_ = usable;
  const QString name = memoryCardName(index_, state_, CardFace{text_, mark_});
  if (name != accessibleName()) setAccessibleName(name);
  if (what.checked || what.disabled) {
    QAccessibleStateChangeEvent event(this, what);
    QAccessible::updateAccessibility(&event);
  }
}

void MemoryCard::turn() { emit clicked(index_); }

void MemoryCard::showFace(quint32 back, quint32 textColour, const CardFace& face, bool withMark) {
  setFace(back, textColour, withMark ? face : CardFace{face.text, QString()});
}

void MemoryCard::render(const MemoryCardView& view) {
  setFace(view.back, view.textColour, view.face);
  setState(view.state, view.enabled);
  setVisible(view.visible);
}

namespace {
// The focus ring's two rings, each this wide; the word stays inside them.
constexpr int kRingWidth = 3;
constexpr int kTextInset = 2 * kRingWidth + 1;
}  // namespace

QRect MemoryCard::textArea() const { return rect().adjusted(kTextInset, 0, -kTextInset, 0); }

QFont MemoryCard::textFont() const {
  // A long word part ("zusammen") is drawn smaller rather than cut at the card's edge or
  // covered by the focus ring.
  return fittedFont(font(), text_, textArea().width());
}

void MemoryCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(qint32(back_)));
  if (!text_.isEmpty() || !mark_.isEmpty()) {
    p.setPen(toQColor(qint32(textColour_)));
    p.setFont(textFont());
    const QFontMetrics m = p.fontMetrics();
    const QRect area = textArea();
    const int x = area.left() + (area.width() - m.horizontalAdvance(text_)) / 2;
    p.drawText(x, twipsToPixels(300) + m.ascent(), text_);
    if (!mark_.isEmpty()) p.drawText(twipsToPixels(400), twipsToPixels(700) + m.ascent(), mark_);
  }
  if (hasFocus() && ringShown_) drawFocusRing(p, rect(), kRingWidth);  // seen on every kind's colour
}

void MemoryCard::showRing(bool shown) {
  if (shown == ringShown_) return;
  ringShown_ = shown;
  update();
}

void MemoryCard::mousePressEvent(QMouseEvent* e) {
  // A card the mouse turns needs no ring to be found; the keys bring it back.
  showRing(false);
  if (e->button() == Qt::LeftButton) turn();
}

void MemoryCard::keyPressEvent(QKeyEvent* e) {
  showRing(true);
  switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      turn();
      return;
    case Qt::Key_Left:
      emit stepRequested(index_, -1, 0);
      return;
    case Qt::Key_Right:
      emit stepRequested(index_, 1, 0);
      return;
    case Qt::Key_Up:
      emit stepRequested(index_, 0, -1);
      return;
    case Qt::Key_Down:
      emit stepRequested(index_, 0, 1);
      return;
    default:
      QWidget::keyPressEvent(e);
  }
}

void MemoryCard::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  // Tab shows where the focus went; the window's return keeps the ring as it was; the
  // window's own moves say themselves (showRing).
  if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
    ringShown_ = true;
  else if (e->reason() == Qt::MouseFocusReason)
    ringShown_ = false;
  update();
  emit focused(index_);
}

void MemoryCard::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

// ---------------------------------------------------------------- the window

MemoryGameWindow::MemoryGameWindow(const WordsState& words, QWidget* owner)
    // A dialog-type window of its owner: the window manager keeps it in front of the main
    // window (a plain window could drop behind it at a click and be lost there).
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      game_(words) {
  setObjectName(memoryWindowName());
  setAccessibleRole(this, QAccessible::Dialog);  // a plain widget would read as a part of a window
  setFixedSize(twipsToPixels(8025), twipsToPixels(6075));
  for (int i = 0; i < MemoryCards; ++i) {
    auto* c = new MemoryCard(this, i);
    connect(c, &MemoryCard::clicked, &game_, &MemoryGame::clickCard);
    connect(c, &MemoryCard::stepRequested, this, &MemoryGameWindow::stepCard);
    connect(c, &MemoryCard::focused, this, [this](int index) { setCurrentCard(index, false); });
    cards_.push_back(c);
  }
  setCurrentCard(0, false);
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("Picture1"));
  panel_->setGeometry(twipsToPixels(6120), 0, twipsToPixels(1900), twipsToPixels(6400));
  panel_->setAutoFillBackground(true);
  auto button = [this](const QString& name, const QString& text, int top) {
    auto* b = new QPushButton(text, panel_);
    b->setObjectName(name);  // a reader reads the button by its text
    b->setFont(mappedFont(QStringLiteral("Tahoma"), 8.25));
    b->setGeometry(twipsToPixels(555), twipsToPixels(top), twipsToPixels(930), twipsToPixels(315));
    b->setAutoDefault(true);  // Return presses the button that has the focus, as Space does
    return b;
  };
  start_ = button(QStringLiteral("cmdCommand(0)"), QStringLiteral("Anfangen"), 165);
  cancel_ = button(QStringLiteral("cmdCommand(3)"), QStringLiteral("Abbrechen"), 570);
  bestList_ = button(QStringLiteral("Command3"), QStringLiteral("Bestenliste"), 5520);
  start_->installEventFilter(this);
  connect(start_, &QPushButton::clicked, &game_, &MemoryGame::start);
  connect(cancel_, &QPushButton::clicked, &game_, &MemoryGame::cancel);
  connect(bestList_, &QPushButton::clicked, &game_, &MemoryGame::showBestList);

  score_ = new QLabel(panel_);
  score_->setObjectName(QStringLiteral("LblCurrentScore"));
  score_->setAccessibleName(QStringLiteral("Klicks"));
  score_->setFont(mappedFont(QStringLiteral("Arial"), 20.25, true));
  score_->setAlignment(Qt::AlignCenter);
  score_->setGeometry(0, twipsToPixels(1275), panel_->width(), twipsToPixels(450));
  kindLabel_ = new QLabel(panel_);
  kindLabel_->setObjectName(QStringLiteral("Label2"));
  kindLabel_->setTextFormat(Qt::PlainText);
  kindLabel_->setWordWrap(true);
  kindLabel_->setFont(mappedFont(QStringLiteral("Arial"), 8.25, true));
  kindLabel_->setGeometry(twipsToPixels(kKindLabelTwips.x()), twipsToPixels(kKindLabelTwips.y()), twipsToPixels(1575),
                          twipsToPixels(1080));
  leader_ = new QLabel(panel_);
  leader_->setObjectName(QStringLiteral("Label1"));
  leader_->setTextFormat(Qt::PlainText);
  leader_->setFont(mappedFont(QStringLiteral("Arial"), 9.75, true));
  leader_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  leader_->setGeometry(twipsToPixels(105), twipsToPixels(2250), twipsToPixels(1710), twipsToPixels(2175));

  game_.setIntroField(height(), kFieldRight);
  game_.setPromptParent(this);
  connect(&game_, &MemoryGame::viewChanged, this, &MemoryGameWindow::render);
  render(game_.view());
}

MemoryGameWindow::~MemoryGameWindow() = default;

QPushButton* MemoryGameWindow::cmdCommand(int index) const {
  return index == 0 ? start_ : index == 3 ? cancel_ : nullptr;
}

void MemoryGameWindow::Display(const QString& kind) { game_.open(kind); }

void MemoryGameWindow::render(const MemoryView& v) {
  const std::optional<MemoryView> before = std::exchange(shown_, v);
  if (!before || before->caption != v.caption) {
    setWindowTitle(v.caption);
    setReaderName(this, v.caption);
  }
  for (int i = 0; i < MemoryCards; ++i) cards_[size_t(i)]->render(v.cards[size_t(i)]);
  // The first deal shows the cards: the keyboard goes to them (during the intro only
  // "Abbrechen" could take it).
  if (v.cards[0].visible && !(before && before->cards[0].visible)) {
    setCurrentCard(current_, true);
    cards_[size_t(current_)]->showRing(startedByKeys_);
  }
  start_->setEnabled(v.startEnabled);
  bestList_->setVisible(v.bestListVisible);
  // Named before the text: a label without a name of its own tells a reader of each new text as
  // its name, and would be named twice.
  setReaderName(score_, text::counted(v.clicks.toLongLong(), QStringLiteral("Klick"), QStringLiteral("Klicks")));
  score_->setText(v.clicks);
  score_->setVisible(v.clicksVisible);
  kindLabel_->setText(v.kindLabel);
  switch (v.kindLabelPlace) {
    case MemoryView::LabelPlace::Designed:
      kindLabel_->move(twipsToPixels(kKindLabelTwips.x()), twipsToPixels(kKindLabelTwips.y()));
      break;
    case MemoryView::LabelPlace::Flown:
      kindLabel_->move(twipsToPixels(v.kindLabelFlown.x()), twipsToPixels(v.kindLabelFlown.y()));
      break;
    case MemoryView::LabelPlace::Leader:
      kindLabel_->move(leader_->pos());
      break;
  }
  kindLabel_->setVisible(v.kindLabelVisible);
  setReaderName(leader_, v.leaderSpoken);
  leader_->setText(v.leader);
  leader_->setVisible(v.leaderVisible);
  if (!before || before->gradient != v.gradient || before->backColour != v.backColour ||
      before->panelColour != v.panelColour)
    renderBackdrop(v);
  // The ball moved, or went.
  if (v.introRunning || (before && before->introRunning)) update();
  if (before && v.openings != before->openings) {
    if (!placed_) {
      // Opened centred on the screen of the main window; later deals leave it where it is.
      placed_ = true;
      if (QScreen* s = parentWidget() ? parentWidget()->screen() : screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    // During the intro no card shows and the only buttons are "Abbrechen" and later "Anfangen":
    // the window would give its first key to "Abbrechen", and a child's first Space would end
    // the game unheard. The window itself holds the keyboard until the deal hands it to the
    // first card; keys pressed meanwhile go nowhere (Esc still closes).
    if (v.introRunning && !v.cards[0].visible && !isAncestorOf(focusWidget())) setFocus(Qt::OtherFocusReason);
    show();
    raise();
    keysback::toWindow(this);
  }
  // "Abbrechen": the game is over for this window.
  if (before && before->open && !v.open && !closing_) close();
}

void MemoryGameWindow::renderBackdrop(const MemoryView& v) {
  if (v.gradient) {
    paintGradient();
    return;
  }
  paintBackground(toQColor(qint32(v.backColour)));
  fixColours(panel_, toQColor(qint32(v.panelColour)));
}

void MemoryGameWindow::paintBackground(const QColor& colour) {
  background_ = QImage(size(), QImage::Format_RGB32);
  background_.fill(colour);
  update();
}

void MemoryGameWindow::paintGradient() {
  static Gradient gradient = Gradient::windowBackground();
  background_ = gradient.Image(size());
  update();
  // The panel's texts and buttons stay readable on it whatever the desktop's scheme.
  fixColours(panel_, toQColor(gradient.Color1()));
  QPalette pal = panel_->palette();
  pal.setBrush(QPalette::Window, QBrush(gradient.Image(panel_->size())));
  panel_->setPalette(pal);
}

void MemoryGameWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, background_);
  if (!shown_ || !shown_->introRunning) return;
  p.setRenderHint(QPainter::Antialiasing);
  for (const IntroBall& b : shown_->balls) {
    p.setPen(QPen(toQColor(qint32(b.colour)), b.size));
    p.setBrush(toQColor(qint32(b.colour)));
    p.drawEllipse(QPointF(b.x, b.y), b.size, b.size);
  }
}

void MemoryGameWindow::setCurrentCard(int index, bool focus) {
  if (index < 0 || index >= MemoryCards) return;
  if (index != current_) {
    cards_[size_t(current_)]->setFocusPolicy(Qt::ClickFocus);
    current_ = index;
  }
  cards_[size_t(current_)]->setFocusPolicy(Qt::StrongFocus);
  if (focus) cards_[size_t(current_)]->setFocus(Qt::OtherFocusReason);
}

void MemoryGameWindow::stepCard(int from, int columns, int rows) {
  // The edge of the board stops the step: a learner who cannot see it feels it there.
  const int row = std::clamp(from / 6 + rows, 0, 5);
  const int column = std::clamp(from % 6 + columns, 0, 5);
  setCurrentCard(row * 6 + column, true);
  cards_[size_t(current_)]->showRing(true);
}

bool MemoryGameWindow::eventFilter(QObject* watched, QEvent* e) {
  // Whether "Anfangen" was pressed by a key or the mouse: the deal's focus on the first card
  // shows its ring only for the keyboard.
  if (e->type() == QEvent::KeyPress)
    startedByKeys_ = true;
  else if (e->type() == QEvent::MouseButtonPress)
    startedByKeys_ = false;
  return QWidget::eventFilter(watched, e);
}

void MemoryGameWindow::keyPressEvent(QKeyEvent* e) {
  // Esc closes the window as its close box does.
  if (e->key() == Qt::Key_Escape)
    close();
  else
    QWidget::keyPressEvent(e);
}

void MemoryGameWindow::closeEvent(QCloseEvent* e) {
  closing_ = true;
  game_.windowClosed();
  e->accept();
  // A box of the game may still stand over the window (the window destroyed from outside under
  // its best list or its name box): the box is answered first, in a window that is still
  // there, and the game's code that asked it ends before the window goes.
  widgetPrompts().afterOpenBoxes(this, [this] {
    // The keyboard goes back to the window the game was opened from, so that the learner can
    // type on there (the window system does not always hand it back by itself).
    keysback::toWindow(parentWidget());
    // The next opening creates a fresh window with its full intro.
    deleteLater();
  });
}

}  // namespace kv::games
