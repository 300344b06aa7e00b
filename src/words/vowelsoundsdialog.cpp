/*
 * Builds a fixed-size window that shows a chart picture and lays transparent labels over it, one
 * per click area read from an ini file. Clicking a label plays the recording at the same index in
 * vokalLabelFiles(). The constructor pairs ini rectangles with that file list by index.
 * eventFilter maps a mouse release on a label back to its index and calls playVowelSound. showFor
 * creates the window, centres it over the owner and shows it.
 */
#include "words/vowelsoundsdialog.h"

#include "controls/fixedcolours.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/sound.h"
#include "words/vokaltable.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace kv {
namespace {

constexpr int kWidth = 570;   // 8550 twips
constexpr int kHeight = 516;  // 7740 twips

// The chart and its click areas come with the word material: "bilder/vokale.png" and
// "bilder/vokale.ini" (section LblPlaySound, key = label index, value = left,top,width,height).
std::vector<QRect> clickAreas(const QString& iniPath) {
  std::vector<QRect> areas;
  const IniDocument ini = IniDocument::fromFile(iniPath);
  // Keys are read as 0, 1, 2, … and the first key whose value does not split into exactly four
  // parts ends the list, so a gap or a malformed entry drops every later area.
  for (int i = 0;; ++i) {
    const QStringList v = ini.value(QStringLiteral("LblPlaySound"), QString::number(i)).split(u',');
    if (v.size() != 4) break;
    // The parts are left, top, width and height; a part that is not a number becomes 0.
    areas.emplace_back(v[0].trimmed().toInt(), v[1].trimmed().toInt(), v[2].trimmed().toInt(), v[3].trimmed().toInt());
  }
  return areas;
}

}  // namespace

VowelSoundsDialog::VowelSoundsDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmPlayVokal"));
  setWindowTitle(QStringLiteral("Vokale anhören"));
  setFixedSize(kWidth, kHeight);
  fixColours(this, Qt::white, true);

  picture_ = new QLabel(this);
  picture_->setObjectName(QStringLiteral("Picture1"));
  picture_->setPixmap(QPixmap(folders::dataFile(QStringLiteral("bilder/vokale.png"))));
  picture_->setGeometry(0, 0, kWidth, kHeight);
  const std::vector<QRect> areas = clickAreas(folders::dataFile(QStringLiteral("bilder/vokale.ini")));

  const auto& files = vokalLabelFiles();
  // Only as many labels as both lists allow: 38 recordings but 30 rectangles give 30 labels, and
  // the last 8 recordings get none.
  for (int i = 0; i < int(files.size()) && i < int(areas.size()); ++i) {
    auto* l = new QLabel(this);
    l->setObjectName(QStringLiteral("LblPlaySound(%1)").arg(i));
    l->setGeometry(areas[size_t(i)]);
    // Transparent, so the chart picture shows through the click area.
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setCursor(Qt::PointingHandCursor);
    // The labels have no click signal of their own, so their mouse events are caught by this
    // dialog's eventFilter.
    l->installEventFilter(this);
    labels_.push_back(l);
  }

  cancelButton_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  cancelButton_->setObjectName(QStringLiteral("Command1"));
  cancelButton_->setGeometry(kWidth - 116, kHeight - 40, 100, 28);
  cancelButton_->setDefault(true);
  cancelButton_->setAutoDefault(true);
  connect(cancelButton_, &QPushButton::clicked, this, &VowelSoundsDialog::close);  // Command1_Click
}

VowelSoundsDialog* VowelSoundsDialog::showFor(QWidget* owner) {
  auto* w = new VowelSoundsDialog(owner);
  // The window frees itself on close, so the returned pointer must not be used after that;
  // WindowModal blocks only the owner's window.
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setWindowModality(Qt::WindowModal);
  if (owner) {
    const QRect o = owner->frameGeometry();
    // Centres on the owner's frame: an owner centred at (400,300) puts the top-left corner at
    // (115,42).
    w->move(o.center() - QPoint(kWidth / 2, kHeight / 2));
  }
  w->show();
  return w;
}

QRect VowelSoundsDialog::labelRect(int index) const {
  // An index with no label gives a null rectangle.
  return index >= 0 && index < int(labels_.size()) ? labels_[size_t(index)]->geometry() : QRect();
}

void VowelSoundsDialog::playVowelSound(int index) {
  const auto& files = vokalLabelFiles();
  // The range is checked against the recordings, not against the labels.
  if (index < 0 || index >= int(files.size())) return;
  sound().playFile(vokalSoundPath(QString::fromUtf8(files[size_t(index)])));
}

bool VowelSoundsDialog::eventFilter(QObject* watched, QEvent* event) {
  // Plays on release, not on press; returning true stops the label from handling the event, and
  // every other event goes on to QDialog.
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int i = 0; i < int(labels_.size()); ++i)
      if (labels_[size_t(i)] == watched) {
        playVowelSound(i);
        return true;
      }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kv
