#pragma once
// A part an object owns as a direct child (made once, kept with it, gone with it), found
// again by its type: the first direct child of `parent` that is a T, or null.
#include <QObject>

namespace kv {

template <class T>
T* ownedChild(const QObject& parent) {
  for (QObject* child : parent.children())
    if (auto* part = dynamic_cast<T*>(child)) return part;
  return nullptr;
}

}  // namespace kv
