/*
 * Lays out the best-list window, converting twips to pixels, and refills its labels from a
 * HighScoreView each time it is shown. instance() makes the window on first use. If that window is
 * later destroyed, the QPointer turns null and the next call builds a new one. fill picks the
 * encouragement line's font to fit between the line's left edge and 120 twips short of the
 * window's right edge. It also recentres the title after sizing it to its new text.
 */
#include "games/bestlistwindow.h"

#include "platform/convert.h"
#include "platform/fonts.h"
#include "platform/keptwindow.h"

#include <QPointer>
#include <QPushButton>

namespace kv::games {

using convert::twipsToPixels;

BestListWindow::BestListWindow(QWidget* parent) : GradientDialog(parent) {
  setObjectName(QStringLiteral("frmHighScore"));
  setWindowTitle(QStringLiteral("Bestenliste"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(twipsToPixels(6615), twipsToPixels(5505));
  title_ = gameLabel(this, QStringLiteral("Label2"), 0, 120, 0, 0, QStringLiteral("Arial"), 18, false, 0xFFFFFF);
  for (int i = 0; i < ScoreList::Places; ++i) {
    // Rows step 360 twips down from 600, so place 10 starts at 600 + 360·9 = 3840, above the
    // encouragement line at 4320.
    const BestListRow row = bestListRow(this, i, 1320, 600 + 360 * i, QStringLiteral("%1.").arg(i + 1));
    numbers_[i] = row.number;
    names_[i] = row.name;
    scores_[i] = row.score;
  }
  encourage_ = gameLabel(this, QStringLiteral("lblEncourage"), 1320, 4320, 0, 0, QStringLiteral("Arial"), 11.25, false,
                         0x404040);
  ok_ = bestListOk(this, 5130);
  ok_->setFont(mappedFont(QStringLiteral("Arial"), 8.25));
}

BestListWindow* BestListWindow::instance() {
  static QPointer<BestListWindow> window;
  if (!window) window = keptUntilTheLoopEnds(new BestListWindow);
  return window;
}

void BestListWindow::fill(const HighScoreView& view) {
  for (int i = 0; i < ScoreList::Places; ++i) {
    names_[i]->setText(view.names[i]);
    scores_[i]->setText(view.scores[i]);
  }
  encourage_->setFont(fittedFont(mappedFont(QStringLiteral("Arial"), 11.25), view.encourage,
                                 width() - encourage_->x() - twipsToPixels(120)));
  encourage_->setText(view.encourage);
  encourage_->adjustSize();
  title_->setText(view.title);
  title_->adjustSize();
  title_->move((width() - title_->width()) / 2, title_->y());
  setWindowTitle(view.caption);
  setAccessibleName(view.caption);
}

}  // namespace kv::games
