#include "platform/menucomponent.h"

#include "platform/convert.h"
#include "platform/keysback.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFont>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace kv {

namespace {
MenuComponent::Chooser& chooser() {
  static MenuComponent::Chooser c;
  return c;
}

// What a screen reader hears of an item, where the shown caption would mislead it: a caption
// spaced out letter by letter ("S p i e l e") is read as the word, and a mouse gesture shown at
// the right ("Umschalt+Rechtsklick") is the item's description, not part of its name. An
// item's help (a head's word on the entries a reader will not meet in its submenu) is part of
// the description too.
constexpr char kReaderName[] = "kvReaderName";
constexpr char kReaderHint[] = "kvReaderHint";
constexpr char kReaderHelp[] = "kvReaderHelp";

QString readerCaption(const QString& caption) {
  QString c = menuCaptionText(caption);
  static const QRegularExpression spaced(QStringLiteral("^(\\S ){2,}\\S$"));
  if (spaced.match(c).hasMatch()) c.remove(u' ');
  return c;
}

// A menu item as a reader meets it: Qt's own item, named by what the caption says.
class ReaderMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ReaderMenuItem(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}
  bool isValid() const override { return menu_ && action_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_); }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu()) : nullptr;
  }
  int childCount() const override { return action_->menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return c && action_->menu() && c->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return action_->property(kReaderName).toString();
      case QAccessible::Description: {
        QStringList parts = {action_->property(kReaderHint).toString(), action_->property(kReaderHelp).toString()};
        parts.removeAll(QString());
        return parts.join(QStringLiteral(". "));
      }
      case QAccessible::Accelerator:
        return action_->property(kReaderHint).toString().isEmpty() ? action_->text().section(u'\t', 1) : QString();
      default:
        return QString();
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!menu_) return QRect();
    const QRect r = menu_->actionGeometry(action_);
    return QRect(menu_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!menu_ || !menu_->isVisible() || !action_->isVisible()) s.invisible = true;
    if (action_->isEnabled())
      s.focusable = true;
    else
      s.disabled = true;
    if (menu_ && menu_->activeAction() == action_) s.focused = true;
    if (action_->isCheckable()) {
      s.checkable = true;
      s.checked = action_->isChecked();
    }
    if (action_->menu()) s.hasPopup = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override {
    if (!action_->isEnabled()) return {};
    return {action_->menu() ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!action_->isEnabled() || !menu_) return;
    if (name == pressAction())
      action_->trigger();
    else if (name == showMenuAction())
      menu_->setActiveAction(action_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

QAccessibleInterface* readerMenuItemFactory(const QString& className, QObject* object) {
  if (className != QLatin1String("QAction")) return nullptr;
  auto* action = qobject_cast<QAction*>(object);
  if (!action || !action->property(kReaderName).isValid()) return nullptr;
  for (QObject* o : action->associatedObjects())
    if (auto* menu = qobject_cast<QMenu*>(o); menu && menu->actions().contains(action))
      return new ReaderMenuItem(menu, action);
  return nullptr;
}

// Gives a reader the item's words without the spacing and without a mouse gesture, and its
// help as its description.
void nameForReaders(QAction* a, const QString& caption, const QString& help) {
  static const bool installed = (QAccessible::installFactory(readerMenuItemFactory), true);
  Q_UNUSED(installed);
  const QString hint = caption.section(u'\t', 1);
  const bool gesture = hint.contains(QLatin1String("klick"), Qt::CaseInsensitive);
  const QString name = readerCaption(caption);
  if (name == a->text() && !gesture && help.isEmpty()) return;
  a->setProperty(kReaderName, name);
  if (gesture) a->setProperty(kReaderHint, hint);
  if (!help.isEmpty()) a->setProperty(kReaderHelp, help);
}
// A menu whose Up and Down are heard even where they find no other entry to go to (a submenu of
// one entry, or whose other entries are greyed): Qt leaves the active entry as it was and tells
// nothing, and a reader would not know the key was taken. The reader hears that entry again.
// A submenu whose entries are all greyed ("Aktion" with nothing to undo) has no entry Qt makes
// active: as it opens, and at Up and Down, a reader hears its first entry, greyed.
class ReaderMenu final : public QMenu {
 public:
  using QMenu::QMenu;

 protected:
  void showEvent(QShowEvent* e) override {
    QMenu::showEvent(e);
    // Once the key or the pointer that opened it has made an entry active, or none.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (isVisible() && !activeAction()) tellFirstGreyed();
        },
        Qt::QueuedConnection);
  }
  void keyPressEvent(QKeyEvent* e) override {
    QAction* before = activeAction();
    QMenu::keyPressEvent(e);
    const bool upOrDown = e->key() == Qt::Key_Up || e->key() == Qt::Key_Down;
    if (!upOrDown || !isVisible() || activeAction() != before) return;
    if (before)
      tell(before);
    else
      tellFirstGreyed();
  }

 private:
  void tell(QAction* entry) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(int(actions().indexOf(entry)));
    QAccessible::updateAccessibility(&focus);
  }
  void tellFirstGreyed() {
    QAction* first = nullptr;
    for (QAction* a : actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      if (a->isEnabled()) return;
      if (!first) first = a;
    }
    if (first) tell(first);
  }
};

// Qt opens the submenu of the entry that is active as a menu shows, while it shows and before
// the menu itself counts as open: the menu then takes the keys meant for the submenu (Down moves
// in the menu behind it). The submenu stays shut through the menu's showing and opens by Right
// as every other one does.
class SubmenuHeldThroughShowing final : public QObject {
 public:
  SubmenuHeldThroughShowing(QMenu* menu, QMenu* sub) : QObject(menu), sub_(sub) {
    sub->setEnabled(false);
    sub->menuAction()->setEnabled(true);  // the entry stays usable and active
    menu->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // The filter sees the showing before the menu does; the next event comes after it.
    if (e->type() == QEvent::Show) {
      shown_ = true;
    } else if (shown_) {
      if (sub_) sub_->setEnabled(true);
      deleteLater();
      shown_ = false;
    }
    return false;
  }

 private:
  QPointer<QMenu> sub_;
  bool shown_ = false;
};
}  // namespace

void MenuComponent::setChooser(Chooser c) { chooser() = std::move(c); }

QString menuCaptionText(const QString& caption) {
  QString c = caption.section(QLatin1Char('\t'), 0, 0);
  if (c.startsWith(QLatin1Char('-'))) c = c.mid(1);
  return c;
}

MenuComponent::MenuComponent(QObject* parent) : QObject(parent) {}
MenuComponent::~MenuComponent() = default;

QIcon MenuComponent::iconAt(int position) {
  if (position < 0) return QIcon();
  static std::map<int, QIcon> cache;
  auto it = cache.find(position);
  if (it == cache.end()) {
    const QString path = QStringLiteral(":/menu/%1.png").arg(position);
    it = cache.emplace(position, QFile::exists(path) ? QIcon(path) : QIcon()).first;
  }
  return it->second;
}

void MenuComponent::Clear() {
  items_.clear();
  currentName_.clear();
}

long MenuComponent::AddItem(const QString& caption, const QString& help, long itemData, long parent, int icon,
                            bool checked, bool enabled, const QString& key) {
  PopupMenuItem it;
  it.caption = caption;
  it.help = help;
  it.itemData = itemData;
  it.parent = parent;
  it.icon = icon;
  it.checked = checked;
  it.enabled = enabled;
  it.key = key;
  items_.push_back(std::move(it));
  return long(items_.size());
}

const PopupMenuItem* MenuComponent::item(long index) const {
  if (index < 1 || index > long(items_.size())) return nullptr;
  return &items_[size_t(index - 1)];
}

void MenuComponent::SetTitle(long index, bool on) {
  if (index >= 1 && index <= long(items_.size())) items_[size_t(index - 1)].title = on;
}

void MenuComponent::Store(const QString& name) {
  stored_[name] = items_;
  currentName_ = name;
}

bool MenuComponent::Restore(const QString& name) {
  auto it = stored_.find(name);
  if (it == stored_.end()) return false;
  items_ = it->second;
  currentName_ = name;
  return true;
}

const MenuComponent::Items* MenuComponent::stored(const QString& name) const {
  auto it = stored_.find(name);
  return it == stored_.end() ? nullptr : &it->second;
}

std::vector<long> MenuComponent::children(long parent) const {
  std::vector<long> out;
  for (size_t i = 0; i < items_.size(); ++i)
    if (!items_[i].removed && items_[i].parent == parent) out.push_back(long(i + 1));
  return out;
}

long MenuComponent::ClearSubItems(long index) {
  long n = 0;
  for (long child : children(index)) {
    n += ClearSubItems(child);
    items_[size_t(child - 1)].removed = true;
    ++n;
  }
  return n;
}

long MenuComponent::findPath(const QStringList& captions) const {
  long parent = 0;
  for (const QString& c : captions) {
    long found = 0;
    for (long i : children(parent))
      if (menuCaptionText(items_[size_t(i - 1)].caption) == c &&
          !items_[size_t(i - 1)].caption.startsWith(QLatin1Char('-'))) {
        found = i;
        break;
      }
    if (!found) return 0;
    parent = found;
  }
  return parent;
}

void MenuComponent::openSubmenu(long index) {
  long i = index;
  emit InitPopupMenu(i);
}

QString MenuComponent::ItemKey(long index) const {
  const auto* it = item(index);
  return it ? it->key : QString();
}
bool MenuComponent::Checked(long index) const {
  const auto* it = item(index);
  return it && it->checked;
}
void MenuComponent::SetChecked(long index, bool on) {
  if (index >= 1 && index <= long(items_.size())) items_[size_t(index - 1)].checked = on;
}
bool MenuComponent::Enabled(long index) const {
  const auto* it = item(index);
  return it && it->enabled;
}
QString MenuComponent::Caption(long index) const {
  const auto* it = item(index);
  return it ? it->caption : QString();
}

void MenuComponent::populate(QMenu* menu, long parent) {
  menu->clear();
  for (long i : children(parent)) {
    const PopupMenuItem& it = items_[size_t(i - 1)];
    if (it.caption == QLatin1String("-")) {
      menu->addSeparator();
      continue;
    }
    if (it.caption.startsWith(QLatin1Char('-')) || it.title) {
      // A heading or a title: a bold line that chooses nothing.
      QAction* a = menu->addAction(iconAt(it.icon), menuCaptionText(it.caption));
      QFont f = a->font();
      f.setBold(true);
      a->setFont(f);
      a->setEnabled(false);
      menu->addSeparator();
      continue;
    }
    if (hasChildren(i) || i == 0) {
      QMenu* sub = new ReaderMenu(it.caption, menu);
      sub->setIcon(iconAt(it.icon));
      menu->addMenu(sub);
      if (keys_) sub->setFocusProxy(keys_);
      sub->menuAction()->setEnabled(it.enabled);
      // The help is the head's: its submenu, the head's part for a reader, does not say it again.
      nameForReaders(sub->menuAction(), it.caption, it.help);
      // Submenus fill as they open, after the opening event has had its say.
      connect(sub, &QMenu::aboutToShow, sub, [this, sub, i] {
        openSubmenu(i);
        populate(sub, i);
      });
      // A submenu closed by Esc or Left leaves its head active in the menu behind, which Qt
      // does not tell: a reader would hear nothing and not know where the keys are. (A command
      // chosen closes the menu behind too; Down to another head makes that one active.)
      connect(sub, &QMenu::aboutToHide, menu, [menu, head = QPointer<QAction>(sub->menuAction())] {
        QTimer::singleShot(0, menu, [menu, head] {
          if (!head || !menu->isVisible() || menu->activeAction() != head) return;
          QAccessibleEvent focus(menu, QAccessible::Focus);
          focus.setChild(int(menu->actions().indexOf(head)));
          QAccessible::updateAccessibility(&focus);
        });
      });
      continue;
    }
    QAction* a = menu->addAction(iconAt(it.icon), it.caption);
    nameForReaders(a, it.caption, it.help);
    a->setData(qlonglong(i));
    a->setEnabled(it.enabled);
    if (it.checked) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    if (!it.help.isEmpty()) a->setStatusTip(it.help);
  }
}

long MenuComponent::ShowPopupMenu(long xTwips, long yTwips, long, long, long, long, bool) {
  if (chooser()) return chooser()(*this);
  // The keys stay on the control they were on while the menu is open. A menu walked by keys
  // would take the focus itself, and Qt, closing it, would give the focus back to that control
  // before the chosen command runs: a reader would hear the control on the way to the window
  // the command opens. The menu still gets every key, as the open pop-up.
  keys_ = QApplication::focusWidget();
  ReaderMenu menu(owner_);
  if (keys_) menu.setFocusProxy(keys_);
  populate(&menu, 0);
  if (const std::vector<long> top = children(0); !top.empty()) {
    const PopupMenuItem& first = items_[size_t(top.front() - 1)];
    if (first.title || (first.caption.startsWith(QLatin1Char('-')) && first.caption.size() > 1))
      menu.setAccessibleName(menuCaptionText(first.caption));
  }
  for (QAction* a : menu.actions())
    if (a->isEnabled() && !a->isSeparator()) {
      menu.setActiveAction(a);
      if (QMenu* sub = a->menu()) new SubmenuHeldThroughShowing(&menu, sub);
      break;
    }
  QPoint at(int(xTwips / convert::TwipsPerPixel), int(yTwips / convert::TwipsPerPixel));
  at = owner_ ? owner_->mapToGlobal(at) : QCursor::pos();
  QAction* chosen = menu.exec(at);
  // The menu and its submenus go at the end of this call. A widget that goes while its focus
  // proxy has the focus takes that focus with it (Qt counts the proxy's focus as its own): the
  // keys' control would stay the window's focus child, and keys would reach it, but the
  // application would have no focused control, so no ring and nothing for a reader.
  for (QMenu* sub : menu.findChildren<QMenu*>()) sub->setFocusProxy(nullptr);
  menu.setFocusProxy(nullptr);
  // A reader hears where the keys are again: at once when nothing was chosen, once the command
  // has run when something was.
  if (!chosen)
    keysback::toControl(keys_);
  else
    keysback::toControlAfterCommand(keys_);
  keys_ = nullptr;
  return chosen ? long(chosen->data().toLongLong()) : 0;
}

}  // namespace kv
