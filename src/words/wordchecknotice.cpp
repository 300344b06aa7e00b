#include "words/wordchecknotice.h"

#include "controls/announce.h"
#include "controls/fixedcolours.h"
#include "controls/gradient.h"
#include "controls/syscolor.h"
#include "words/noticepictures.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

namespace kv {
namespace {

QFont arial(double points, bool bold) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

class GradientPanel : public QWidget {
 public:
  using QWidget::QWidget;

 private:
  Gradient gradient_ = Gradient::windowBackground();

 protected:
  void paintEvent(QPaintEvent*) override {
    // Angle -100, RGB(61,149,255) to white: the background of every secondary window.
    const QImage img = gradient_.Image(size());
    QPainter p(this);
    if (!img.isNull()) p.drawImage(0, 0, img);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& r, const QFont& f, bool centred) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setTextFormat(Qt::PlainText);
  l->setFont(f);
  l->setGeometry(r);
  l->setAttribute(Qt::WA_TranslucentBackground);
  if (centred) {
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
  }
  return l;
}

// A word wider than its label is broken between letters where no blank allows a break;
// otherwise the centred word would be cut off on both sides.
QString breakLongLines(const QString& text, const QFont& font, int width) {
  bool broken = false;
  QStringList out;
  for (QString para : text.split(u'\n')) {
    if (para.endsWith(u'\r')) para.chop(1);
    QTextLayout layout(para, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      lines << para.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (lines.size() > 1) broken = true;
    out << (lines.size() > 1 ? lines.join(u'\n') : para);
  }
  return broken ? out.join(u'\n') : text;
}

// The tops of the three text lines as designed; a wrapped line above pushes them down.
constexpr int kAlertTop = 29, kWordTop = 45, kLine2Top = 64;

}  // namespace

// A part of the main window, not a window of its own: a window placed by screen coordinates
// shows anywhere where the window system places windows itself (Wayland), and the notice
// belongs beside the word box. Being a child, it never takes the keyboard from the word box.
WordCheckNotice::WordCheckNotice(QWidget* mainWindow) : QWidget(mainWindow), main_(mainWindow) {
  setObjectName(QStringLiteral("frmMsnStyle"));
  // A screen reader takes the notice for what it is, an alert: it reads one as it shows.
  setAccessibleRole(this, QAccessible::AlertMessage);
  hide();

  // The notice is light whatever the desktop's scheme; its texts are dark with it.
  fixColours(this, toQColor(Gradient::windowBackground().Color1()));
  c_.background = new GradientPanel(this);
  c_.background->setObjectName(QStringLiteral("picBackground"));
  c_.background->setGeometry(0, 0, kWidth, kOpenHeight);
  c_.background->setMouseTracking(true);
  c_.background->installEventFilter(this);

  c_.verdict = makeLabel(c_.background, "Label1", QRect(9, 7, 150, 16), arial(8.25, true), false);
  c_.lineAbove = makeLabel(c_.background, "lblAlert", QRect(12, kAlertTop, 125, 16), arial(8.25, false), true);
  c_.word = makeLabel(c_.background, "Label2", QRect(10, kWordTop, 129, 18), arial(9.75, true), true);
  c_.lineBelow = makeLabel(c_.background, "Label3", QRect(12, kLine2Top, 125, 16), arial(8.25, false), true);

  c_.smiley = new QLabel(c_.background);
  c_.smiley->setObjectName(QStringLiteral("ImgSmiley"));
  c_.smiley->setGeometry(137, 72, 32, 32);
  c_.smiley->setPixmap(words::smileyPicture(32));
  c_.smiley->hide();

  c_.closeMark = new QLabel(c_.background);
  c_.closeMark->setObjectName(QStringLiteral("Image1"));
  c_.closeMark->setGeometry(157, 8, 13, 12);
  c_.closeMark->setPixmap(words::closePicture(13, 12, false));
  c_.closeMark->setCursor(Qt::PointingHandCursor);
  c_.closeMark->setMouseTracking(true);
  c_.closeMark->installEventFilter(this);

  resize(kWidth, words::WordCheckMode::kStartHeight);
}

bool WordCheckNotice::smileyShown() const { return !c_.smiley->isHidden(); }

void WordCheckNotice::layoutLabels() {
  // A text that wraps grows its label downward and moves the labels below it down, so no
  // line covers another; the notice opens higher when they need the room.
  int below = 0;
  for (auto [l, designTop] : {std::pair{c_.lineAbove, kAlertTop}, {c_.word, kWordTop}, {c_.lineBelow, kLine2Top}}) {
    l->move(l->x(), std::max(designTop, below));
    l->resize(l->width(), std::max(16, l->heightForWidth(l->width())));
    below = l->geometry().bottom() + 1;
  }
  c_.verdict->adjustSize();
  openHeight_ = std::max(int(kOpenHeight), below + 8);
  c_.background->resize(kWidth, openHeight_);
}

void WordCheckNotice::fill(const words::NoticeText& text) {
  // A reader hears each label's text with single spaces, without the breaks that lay it out.
  const auto show = [](QLabel* l, const QString& shown, const QString& said) {
    // Named before the text is set: a label without a name of its own tells its new text too.
    setReaderName(l, said.simplified());
    l->setText(shown);
  };
  show(c_.verdict, text.title, text.title);
  // A reader announces the alert by its title and reads the verdict with it.
  const QString title = text.title.trimmed();
  setReaderName(this, title.isEmpty() ? QStringLiteral("Kalvento") : title);
  setReaderDescription(this, (text.line1 + text.word + text.line2).simplified());
  show(c_.lineAbove, text.line1, text.line1);
  QFont f = c_.word->font();
  f.setBold(text.right);
  c_.word->setFont(f);
  show(c_.word, breakLongLines(text.word, f, c_.word->width()), text.word);
  show(c_.lineBelow, text.line2, text.line2);
  layoutLabels();
  c_.smiley->setVisible(text.right);
}

int WordCheckNotice::openHeightFor(const words::NoticeText& text) {
  fill(text);
  return openHeight_;
}

void WordCheckNotice::place() {
  // The strip rises from just below the top of the tool bar, above the word box; the places
  // are the main window's.
  const int start = words::WordCheckMode::kStartHeight;
  int left = 31, bottom = start;
  if (main_) {
    int barTop = main_->height();
    if (QWidget* bar = neighbours_.toolBar) barTop = bar->mapTo(main_, QPoint(0, 0)).y();
    bottom = barTop + 14 + start;
    // A copying strip placed above the tool bar stays readable: the notice rises from above it.
    if (QWidget* strip = neighbours_.strip; strip && strip->isVisible()) {
      const QRect s(strip->mapTo(main_, QPoint(0, 0)), strip->size());
      const QRect open(left, bottom - openHeight_, kWidth, openHeight_);
      if (open.intersects(s) && s.top() - openHeight_ >= 0) bottom = s.top();
    }
  }
  left_ = left;
  bottom_ = bottom;
}

void WordCheckNotice::render(const words::WordCheckView& view) {
  if (!view.noticeShown) {
    if (!isHidden()) hide();
    return;
  }
  if (view.noticeNumber != shownNumber_ || isHidden()) {
    shownNumber_ = view.noticeNumber;
    // A reader announces an alert as it shows (the "showing" change of the desktop's
    // accessibility bus; an alert event of its own is not passed on there). A verdict that
    // takes the place of one still up is a new alert: the old one goes, so that the new one
    // shows and is announced.
    if (!isHidden()) hide();
    fill(view.notice);
    place();
    setOpenHeight(view.noticeHeight);
    show();
    raise();
    return;
  }
  setOpenHeight(view.noticeHeight);
}

void WordCheckNotice::setOpenHeight(int h) {
  // Placed from the anchor every step, never from the position read back, which a move made
  // meanwhile (as the window lays itself out) would carry along.
  setGeometry(left_, bottom_ - h, kWidth, h);
}

bool WordCheckNotice::eventFilter(QObject* watched, QEvent* event) {
  if (watched == c_.closeMark) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
      c_.closeMark->setPixmap(words::closePicture(13, 12, true));
    else if (event->type() == QEvent::MouseButtonRelease) {
      emit closeClicked();  // the close picture (Image1_Click)
      return true;
    }
  } else if (watched == c_.background && event->type() == QEvent::MouseMove) {
    c_.closeMark->setPixmap(words::closePicture(13, 12, false));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kv
