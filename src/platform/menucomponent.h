#pragma once
// The pop-up menu component: a menu model of numbered items with keys, icons, check marks,
// heading separators and hints, menus stored under names, and an event before a submenu
// opens. Shown as a QMenu; the chosen item comes back as its index.
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QMenu;

namespace kv {

struct PopupMenuItem {
  QString caption;  // "-" separator, "-Text" heading, "Text\tHint" hint at the right
  QString help;     // what a reader hears as the item's description (a head's: of its submenu)
  long itemData = 0;
  long parent = 0;  // index of the head, 0 top level
  int icon = -1;    // picture position in the image list, -1 none
  bool checked = false;
  bool enabled = true;
  QString key;  // command number as text, empty for no command
  bool title = false;
  bool removed = false;  // dropped items keep their index so later indexes stay valid
};

class MenuComponent : public QObject {  // PopupMenu6
  Q_OBJECT
 public:
  using Items = std::vector<PopupMenuItem>;
  // Picks an item in place of the learner (tests): gets the component while its current
  // menu is shown and returns the chosen index (0 none). It may call openSubmenu first, as
  // the learner's pointer would.
  using Chooser = std::function<long(MenuComponent&)>;

  explicit MenuComponent(QObject* parent = nullptr);
  ~MenuComponent() override;

  // The window the menus belong to; show points are in its coordinates.
  void setOwner(QWidget* owner) { owner_ = owner; }
  QWidget* owner() const { return owner_; }
  // Icons are pictures ":/menu/<position>.png" of the image list; a missing picture is none.
  static QIcon iconAt(int position);

  void Clear();
  // Returns the new item's index, counted from 1 in the order of adding.
  long AddItem(const QString& caption, const QString& help, long itemData, long parent, int icon, bool checked,
               bool enabled, const QString& key);
  void SetTitle(long index, bool on);
  // Stores a copy of the current menu under a name (replacing one of that name).
  void Store(const QString& name);
  // Makes a stored menu the current one; false when none has that name.
  bool Restore(const QString& name);
  // Drops every item below an item (its whole subtree); returns how many went.
  long ClearSubItems(long index);
  // Shows the current menu at (x, y) twips of the owner; returns the chosen index, 0 for none.
  // A reader hears it by its heading or title (its first item, "Hauptmenü"), and its first
  // usable item is active, so that a reader hears where the keys stand before the first Down.
  long ShowPopupMenu(long xTwips, long yTwips, long a = 0, long b = 0, long c = 0, long d = 0, bool flag = true);

  QString ItemKey(long index) const;
  bool Checked(long index) const;
  void SetChecked(long index, bool on);
  bool Enabled(long index) const;
  QString Caption(long index) const;

  // The model: items of the current menu (index i is items()[i-1]).
  const Items& items() const { return items_; }
  const Items* stored(const QString& name) const;
  QString currentName() const { return currentName_; }
  // Indexes of the live items directly under a head (0: the top level), in menu order.
  std::vector<long> children(long parent) const;
  bool hasChildren(long index) const { return !children(index).empty(); }
  // Finds an item by its path of captions without hints ("Tilvex", "Alle Tilvexe anordnen",
  // "Alphabetisch"); 0 when there is none.
  long findPath(const QStringList& captions) const;
  // A submenu is about to open: raises InitPopupMenu with the head's index.
  void openSubmenu(long index);

  static void setChooser(Chooser c);

 signals:
  // A submenu is about to open; items the handler adds under `index` appear in it.
  void InitPopupMenu(long& index);

 private:
  void populate(QMenu* menu, long parent);
  const PopupMenuItem* item(long index) const;

  Items items_;
  QString currentName_;
  std::map<QString, Items> stored_;
  QPointer<QWidget> owner_;
  QPointer<QWidget> keys_;  // the control the keys were on when the shown menu opened
};

// Caption of an item without its hint and heading mark.
QString menuCaptionText(const QString& caption);

}  // namespace kv
