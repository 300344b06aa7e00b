#pragma once
// The one program context. The program's services and the few states that are not data
// handed between subsystems live in state structs declared in their own headers and are
// reached through program().state<T>(), created on first use. (The tile board and the word
// material belong to the main window, which hands them on.)
#include <memory>
#include <vector>

namespace kv {

class Program {
 public:
  static Program& instance();

  // Hot paths (a word check per typed word, a control per spread tile) reach their state
  // here, so each state type gets a fixed slot number instead of a hashed look-up by name.
  template <class T>
  T& state() {
    const size_t slot = slotOf<T>();
    if (slot >= states_.size() || !states_[slot]) {
      // T's constructor may reach other states and grow the table: store afterwards.
      std::shared_ptr<void> made = std::make_shared<T>();
      if (slot >= states_.size()) states_.resize(slot + 1);
      if (!states_[slot]) states_[slot] = std::move(made);
    }
    return *static_cast<T*>(states_[slot].get());
  }

  // Drops every subsystem's state (tests start each case afresh).
  void reset() {
    std::vector<std::shared_ptr<void>> old;
    old.swap(states_);
  }

 private:
  static size_t nextSlot();
  template <class T>
  static size_t slotOf() {
    static const size_t slot = nextSlot();
    return slot;
  }
  std::vector<std::shared_ptr<void>> states_;
};

inline Program& program() { return Program::instance(); }

}  // namespace kv
