#pragma once
// The one program context. Each subsystem keeps the state it owns (flags such as
// GameRunning, the word sets, the tile collection ...) in a state struct declared in its own
// header and reaches it through program().state<T>(), created on first use.
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace kv {

class Program {
 public:
  static Program& instance();

  template <class T>
  T& state() {
    auto it = states_.find(std::type_index(typeid(T)));
    if (it == states_.end())
      it = states_.emplace(std::type_index(typeid(T)), std::shared_ptr<void>(std::make_shared<T>())).first;
    return *static_cast<T*>(it->second.get());
  }

  // Drops every subsystem's state (tests start each case afresh).
  void reset() { states_.clear(); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

inline Program& program() { return Program::instance(); }

}  // namespace kv
