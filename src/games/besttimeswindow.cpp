/*
 * Lays out the memory game's best-times window, converting twips to pixels: a centred title, ten
 * rows and a message line. fill writes the rows from a MemoryBestList and sets the caption and the
 * fitted message. It writes only as many rows as the list has entries, up to ten. The place number
 * of a row is set only when that row is written.
 */
#include "games/besttimeswindow.h"

#include "platform/convert.h"
#include "platform/fonts.h"

#include <QPushButton>

namespace kv::games {

using convert::twipsToPixels;

BestTimesWindow::BestTimesWindow(QWidget* parent) : GradientDialog(parent) {
  setObjectName(QStringLiteral("frmBestTimes"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(twipsToPixels(7350), twipsToPixels(5985));
  QLabel* title = gameLabel(this, QStringLiteral("Label2"), 0, 0, 0, 0, QStringLiteral("Arial"), 18, false, 0xFFFFFF,
                            QStringLiteral("Pindary"));
  title->move((width() - title->width()) / 2, 0);
  for (int i = 0; i < MemoryBestList::Places; ++i) {
    // Rows step 360 twips down from 480, so the tenth starts at 480 + 360·9 = 3720, above the
    // message line at 4200.
    const BestListRow row = bestListRow(this, i, 1200, 480 + 360 * i);
    numbers_[i] = row.number;
    names_[i] = row.name;
    scores_[i] = row.score;
  }
  encourage_ =
      gameLabel(this, QStringLiteral("lblEncourage"), 720, 4200, 0, 0, QStringLiteral("Arial"), 11.25, false, 0x404040);
  ok_ = bestListOk(this, 5610);
}

void BestTimesWindow::fill(const MemoryBestList& list, const QString& caption, const QString& message) {
  const auto& entries = list.entries();
  for (int i = 0; i < MemoryBestList::Places && i < int(entries.size()); ++i) {
    numbers_[i]->setText(QString::number(i + 1));
    numbers_[i]->adjustSize();
    names_[i]->setText(entries[size_t(i)].name);
    scores_[i]->setText(MemoryBestList::clickText(entries[size_t(i)].clicks));
  }
  setWindowTitle(caption);
  setAccessibleName(caption);
  encourage_->setFont(
      fittedFont(mappedFont(QStringLiteral("Arial"), 11.25), message, width() - encourage_->x() - twipsToPixels(120)));
  encourage_->setText(message);
  encourage_->adjustSize();
}

}  // namespace kv::games
