#pragma once
// The list control that shows a word set. The set keeps the words; the view only shows
// them, so a dictionary of several hundred thousand words costs no copy and no item objects.
// Visibility is kept in step both ways: hiding the set hides the view and hiding the view
// marks the set hidden.
#include "words/wordset.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPersistentModelIndex>

namespace kv {

class WordSetModel : public QAbstractListModel, public words::WordSetObserver {
  Q_OBJECT
 public:
  explicit WordSetModel(words::WordSet* set, QObject* parent = nullptr);
  ~WordSetModel() override;

  words::WordSet* wordSet() const { return set_; }
  void setWordSet(words::WordSet* set);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 signals:
  void visibilityRequested(bool visible);

 private:
  void wordSetAboutToInsert(int first, int last) override;
  void wordSetInserted() override;
  void wordSetAboutToRemove(int first, int last) override;
  void wordSetRemoved() override;
  void wordSetAboutToReset() override;
  void wordSetReset() override;
  void wordSetChanged(int position) override;
  void wordSetVisibility(bool visible) override;
  void wordSetDestroyed() override;

  words::WordSet* set_;
};

class WordSetView : public QListView {
  Q_OBJECT
 public:
  explicit WordSetView(words::WordSet* set, QWidget* parent = nullptr);
  // A view placed by a .ui file, given its set once the window has it.
  explicit WordSetView(QWidget* parent) : WordSetView(static_cast<words::WordSet*>(nullptr), parent) {}
  void setWordSet(words::WordSet* set);

  words::WordSet* wordSet() const { return model_->wordSet(); }
  // The selected entry (-1 none); setting it selects the entry and scrolls it into view.
  int ListIndex() const;
  void setListIndex(int index);

  void setVisible(bool visible) override;

 signals:
  // A mouse button went down on the list (before the list box's own selection handling); the
  // context-menu key and Shift+F10 stand for the right button, on the current entry.
  void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The list box tells a reader its current entry has the focus, also where the focus is
  // elsewhere (a search typed in a field moves it): told only while the list has the focus.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  // A long list lays its rows out in batches after it shows, each on a timer: an entry chosen
  // before its batch has no place yet, so it is scrolled into view once it has one.
  void timerEvent(QTimerEvent* event) override;

 private:
  void scrollToChosen();

  WordSetModel* model_;
  bool syncing_ = false;
  QPersistentModelIndex toScrollTo_;
};

}  // namespace kv
