/*
 * Implements the finder's own controls: a list model over a plain word list, a strip painted with
 * the window gradient, a push button that reports each press once through mouseDown and draws its
 * caption wrapped, and an item delegate that narrows the font of any entry too wide for its text
 * rectangle, through wholeFont.
 */
#include "finder/finderwidgets.h"

#include "controls/gradient.h"
#include "core/buttonkeys.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kv {

// Rows exist only under the invisible root; a valid parent has none.
int FoundWordsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(words_.size()); }

QVariant FoundWordsModel::data(const QModelIndex& index, int role) const {
  // A row beyond the list, such as a stale index after a reset, gives an empty QVariant rather
  // than reading out of range.
  if (!index.isValid() || index.row() >= words_.size()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return words_.at(index.row());
  return {};
}

void FoundWordsModel::setWords(const QStringList& words) {
  // The reset makes attached views drop everything, their marks included.
  beginResetModel();
  words_ = words;
  endResetModel();
}

void GradientStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Gradient::windowBackground().Image(size()));
}

// ---------------------------------------------------------------- FinderButton

FinderButton::FinderButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
  // pressed() also fires for Space and accessibility presses. mousePress_ is true only during the
  // mouse path, so those presses are reported here as left ones, and a mouse press is not reported
  // twice.
  connect(this, &QAbstractButton::pressed, this, [this] {
    if (!mousePress_) emit mouseDown(Qt::LeftButton);
  });
}

void FinderButton::mousePressEvent(QMouseEvent* e) {
  // The button goes down first, as a push button does, before its work runs.
  if (e->button() == Qt::LeftButton) {
    // The rollback puts mousePress_ back to its old value when the block ends.
    const QScopedValueRollback<bool> mouse(mousePress_, true);
    QPushButton::mousePressEvent(e);
  }
  // Every mouse button is reported here, not only the left one.
  emit mouseDown(e->button());
  // A box the work opened took the release with it: the button comes up on its own then.
  if (isDown() && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) setDown(false);
}

void FinderButton::keyPressEvent(QKeyEvent* e) {
  if (isMenuKey(e)) {
    emit mouseDown(Qt::RightButton);
    return;
  }
  QPushButton::keyPressEvent(e);
}

void FinderButton::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton opt;
  initStyleOption(&opt);
  // The style draws only the frame, because the caption is drawn below so that it can wrap.
  opt.text.clear();
  p.drawControl(QStyle::CE_PushButton, opt);
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  p.drawText(rect().adjusted(3, 2, -3, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
}

// ---------------------------------------------------------------- WholeEntryDelegate

QFont wholeFont(QFont font, const QString& text, int width) {
  auto fits = [&] { return QFontMetrics(font).horizontalAdvance(text) <= width; };
  // Stretch goes 95, 90, and so on, stopping at the first value that fits or at 60: at most eight
  // steps.
  for (int stretch = 100; !fits() && stretch > 60;) {
    stretch -= 5;
    font.setStretch(stretch);
  }
  // If even 60 % stretch is too wide, fittedFont shrinks the stretched font further.
  return fits() ? font : fittedFont(font, text, width);
}

QStyleOptionViewItem WholeEntryDelegate::entryOption(const QStyleOptionViewItem& base, const QModelIndex& index) const {
  QStyleOptionViewItem o = base;
  initStyleOption(&o, index);
  return o;
}

void WholeEntryDelegate::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(o, index);
  if (!o->features.testFlag(QStyleOptionViewItem::HasDisplay) || o->text.isEmpty()) return;
  const QWidget* w = o->widget;
  const QStyle* style = w ? w->style() : QApplication::style();
  // The room the style gives the text: its rectangle less the margin it keeps on each side,
  // and a pixel for rounding.
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
  const int room = style->subElementRect(QStyle::SE_ItemViewItemText, o, w).width() - 2 * margin - 1;
  // Text that fits keeps its font, so only overlong entries are narrowed.
  if (QFontMetrics(o->font).horizontalAdvance(o->text) <= room) return;
  o->font = wholeFont(o->font, o->text, room);
  // The metrics must follow the new font, or the text would be laid out with the old widths.
  o->fontMetrics = QFontMetrics(o->font);
}

}  // namespace kv
