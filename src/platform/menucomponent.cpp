#include "platform/menucomponent.h"

#include "platform/vb.h"

#include <QAction>
#include <QCursor>
#include <QFile>
#include <QFont>
#include <QMenu>
#include <QWidget>

namespace kv {

namespace {
MenuComponent::Chooser& chooser() {
  static MenuComponent::Chooser c;
  return c;
}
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
      QMenu* sub = menu->addMenu(iconAt(it.icon), it.caption);
      sub->menuAction()->setEnabled(it.enabled);
      // Submenus fill as they open, after the opening event has had its say.
      connect(sub, &QMenu::aboutToShow, sub, [this, sub, i] {
        openSubmenu(i);
        populate(sub, i);
      });
      continue;
    }
    QAction* a = menu->addAction(iconAt(it.icon), it.caption);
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
  QMenu menu(owner_);
  populate(&menu, 0);
  QPoint at(int(xTwips / vb::TwipsPerPixel), int(yTwips / vb::TwipsPerPixel));
  at = owner_ ? owner_->mapToGlobal(at) : QCursor::pos();
  QAction* chosen = menu.exec(at);
  return chosen ? long(chosen->data().toLongLong()) : 0;
}

}  // namespace kv
