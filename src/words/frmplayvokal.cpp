/*
 * Shows a window-modal chart of German short and long vowels with example words, painted once into
 * a pixmap. The chart's drawing returns one rectangle for each vowel and each example word; a
 * transparent label is laid over each rectangle, and a release of the mouse over a label plays the
 * sound file the vowel label table gives for that index. The labels are numbered in the chart's
 * area order: short vowels, short words, long vowels, long words. showFor creates the window,
 * deleted on close, and remembers it for current().
 */
#include "words/frmplayvokal.h"

#include "platform/sound.h"
#include "words/vokaltable.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace kv {
namespace {

// A guarded pointer: it reads null once the shown window has been deleted after closing.
QPointer<FrmPlayVokal> g_current;

constexpr int kWidth = 570;   // 8550 twips
constexpr int kHeight = 516;  // 7740 twips

// Example words with their colour marks: [stem vowel] red, {lengthening h} dark red,
// <e of the ending> blue, the rest black.
const char* const kShortWords[] = {"l[a]ss<e>n", "k[e]nn<e>n", "b[i]tt<e>n", "k[o]mm<e>n",
                                   "z[u]ck<e>n", "sch[ä]tz<e>n", "k[ö]nn<e>n", "r[ü]ck<e>n"};
// Index i here belongs with kShortWords[i]; the two arrays must keep the same length and order.
const char* const kShortVowels[] = {"a", "e", "i", "o", "u", "ä", "ö", "ü"};
const char* const kLongWords[] = {"f[a]{h}r<e>n", "g[e]{h}<e>n", "sp[ie]l<e>n", "h[o]l<e>n",
                                  "r[u]f<e>n",    "z[ä]{h}l<e>n", "h[ö]r<e>n", "f[ü]{h}r<e>n",
                                  "l[au]f<e>n",   "z[ei]g<e>n",  "h[eu]l<e>n"};
// Paired by index with kLongWords, 11 entries each.
const char* const kLongVowels[] = {"a", "e", "i", "o", "u", "ä", "ö", "ü", "au", "ei", "eu"};

QFont chartFont(double points, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

// Draws a marked word at (x, baseline) and returns its bounding box.
QRect drawWord(QPainter& p, int x, int baseline, const QString& marked) {
  // The marks only switch the colour and are never drawn; each visible character advances the pen
  // by its own width. For "l[a]ss<e>n" this draws l black, a red, ss black, e blue and n black.
  const QFontMetrics fm(p.font());
  QColor colour = Qt::black;
  int cx = x;
  for (const QChar c : marked) {
    if (c == u'[') colour = QColor(220, 0, 0);
    else if (c == u'{') colour = QColor(128, 0, 0);
    else if (c == u'<') colour = QColor(0, 0, 220);
    else if (c == u']' || c == u'}' || c == u'>') colour = Qt::black;
    else {
      p.setPen(colour);
      p.drawText(cx, baseline, QString(c));
      cx += fm.horizontalAdvance(c);
    }
  }
  // The box is padded 4 px left and right and 3 px above and below, so the click area is a little
  // larger than the ink.
  return QRect(x - 4, baseline - fm.ascent() - 3, cx - x + 8, fm.height() + 6);
}

// The chart, and the 38 click areas in label order.
QPixmap drawChart(std::vector<QRect>& areas) {
  // The chart leaves the bottom 50 px of the window free for the cancel button.
  QPixmap pm(kWidth, kHeight - 50);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::TextAntialiasing);
  std::vector<QRect> shortVowels, shortWords, longVowels, longWords;
  auto column = [&](int x, const QString& heading, const char* const* vowels, const char* const* words, int n,
                    int step, std::vector<QRect>& vr, std::vector<QRect>& wr) {
    p.setFont(chartFont(15, true));
    p.setPen(QColor(0, 0, 128));
    p.drawText(x, 42, heading);
    for (int i = 0; i < n; ++i) {
      // Short-vowel rows: baselines 92, 138, … up to 414 for eight rows. Long-vowel rows: 92, 126,
      // … up to 432 for eleven rows, tighter so that they fit.
      const int baseline = 92 + i * step;
      p.setFont(chartFont(20, true));
      p.setPen(QColor(220, 0, 0));
      const QString v = QString::fromUtf8(vowels[i]);
      p.drawText(x + 6, baseline, v);
      const QFontMetrics fm(p.font());
      // The vowel's click area is at least 40 px wide, so that a single narrow letter is still
      // easy to hit.
      vr.push_back(QRect(x, baseline - fm.ascent() - 3, std::max(40, fm.horizontalAdvance(v) + 12), fm.height() + 6));
      p.setFont(chartFont(16, false));
      // The word starts 64 px right of the column's left edge, clear of the vowel.
      wr.push_back(drawWord(p, x + 64, baseline, QString::fromUtf8(words[i])));
    }
  };
  column(40, QStringLiteral("Kurzvokale"), kShortVowels, kShortWords, 8, 46, shortVowels, shortWords);
  column(310, QStringLiteral("Langvokale"), kLongVowels, kLongWords, 11, 34, longVowels, longWords);
  p.setPen(QColor(200, 200, 220));
  p.drawLine(280, 20, 280, kHeight - 80);
  areas.clear();
  // The areas are concatenated in this fixed order, giving 8 + 8 + 11 + 11 = 38 areas; the label
  // indices depend on this order.
  for (auto* v : {&shortVowels, &shortWords, &longVowels, &longWords}) areas.insert(areas.end(), v->begin(), v->end());
  return pm;
}

}  // namespace

FrmPlayVokal::FrmPlayVokal(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmPlayVokal"));
  setWindowTitle(QStringLiteral("Vokale anhören"));
  setFixedSize(kWidth, kHeight);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setAutoFillBackground(true);

  std::vector<QRect> areas;
  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("Picture1"));
  picture_->setPixmap(drawChart(areas));
  picture_->setGeometry(0, 0, kWidth, kHeight - 50);

  const auto& files = vokalLabelFiles();
  // Only as many labels as there are both sound files and areas; a shorter table leaves the last
  // areas without a label.
  for (int i = 0; i < int(files.size()) && i < int(areas.size()); ++i) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("LblPlaySound(%1)").arg(i));
    l->setGeometry(areas[size_t(i)]);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setCursor(Qt::PointingHandCursor);
    l->installEventFilter(this);
    labels_.push_back(l);
  }

  command1_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setGeometry(kWidth - 120, kHeight - 42, 100, 30);
  command1_->setDefault(true);
  command1_->setAutoDefault(true);
  connect(command1_, &QPushButton::clicked, this, &FrmPlayVokal::Command1_Click);
}

FrmPlayVokal* FrmPlayVokal::showFor(QWidget* owner) {
  auto* w = new FrmPlayVokal(owner);
  // Deleted when closed, which also clears g_current.
  w->setAttribute(Qt::WA_DeleteOnClose);
  // Window-modal and shown without exec, so showFor returns at once while the owner stays blocked.
  w->setWindowModality(Qt::WindowModal);
  if (owner) {
    const QRect o = owner->frameGeometry();
    // Centred on the owner's frame; without an owner the platform chooses the position.
    w->move(o.center() - QPoint(kWidth / 2, kHeight / 2));
  }
  g_current = w;
  w->show();
  return w;
}

FrmPlayVokal* FrmPlayVokal::current() { return g_current; }

// An out-of-range index gives an empty rectangle.
QRect FrmPlayVokal::labelRect(int index) const {
  return index >= 0 && index < int(labels_.size()) ? labels_[size_t(index)]->geometry() : QRect();
}

void FrmPlayVokal::LblPlaySound_Click(int index) {
  const auto& files = vokalLabelFiles();
  // The index is checked against the sound table rather than the labels, so tests may call this
  // for any index in the table.
  if (index < 0 || index >= int(files.size())) return;
  sound().playFile(vokalSoundPath(QString::fromUtf8(files[size_t(index)])));
}

void FrmPlayVokal::Command1_Click() { close(); }

bool FrmPlayVokal::eventFilter(QObject* watched, QEvent* event) {
  // Only the release plays, so a press that is dragged off the label plays nothing; the release is
  // consumed.
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < int(labels_.size()); ++i)
      if (labels_[size_t(i)] == watched) {
        LblPlaySound_Click(i);
        return true;
      }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kv
