#pragma once
// The finder window's own kinds of control: its push buttons that act where the mouse button
// goes down, the list entries drawn whole in narrow lists, and the gradient strip behind the
// search-type buttons.
#include <QAbstractListModel>
#include <QFont>
#include <QPushButton>
#include <QStringList>
#include <QStyledItemDelegate>

namespace kv {

// The found words as the list shows them: a plain model over a shared word list, as a search
// may find a few hundred thousand words (no item objects).
class FoundWordsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // Shows other words; the list's marks go with the old ones.
  void setWords(const QStringList& words);

 private:
  QStringList words_;
};

// A check box drawn as a button that acts as a push button: the work is done where the mouse
// button goes down, and the caption wraps within the button. A press from elsewhere (Space or
// Return on the focused button, a screen reader's press) is a left press; the context-menu
// key or Shift+F10 on it a right one.
class FinderButton : public QPushButton {
  Q_OBJECT
 public:
  explicit FinderButton(QWidget* parent = nullptr);

 signals:
  void mouseDown(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  bool mousePress_ = false;  // the press under way is the mouse's
};

// Draws each entry of a finder list whole: an entry wider than its row ("zusammen" in the
// narrow prefix list) is drawn in letters made just narrow enough, instead of being cut.
class WholeEntryDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The option the entry at `index` is drawn with, starting from `base`.
  QStyleOptionViewItem entryOption(const QStyleOptionViewItem& base, const QModelIndex& index) const;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The font narrowed until `text` fits in `width` pixels: first its letters are drawn narrower
// (down to 60 % of their width, at their full height, which stays readable where a smaller
// size does not), and only then is the font made smaller.
QFont wholeFont(QFont font, const QString& text, int width);

// The strip behind the search-type buttons keeps its own gradient, as the window does.
class GradientStrip : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace kv
