#pragma once
// The one program context: the state of the program's services, declared in their own
// headers and reached through program().state<T>(), created on first use. It holds the
// settings store and the boxes' last answer, nothing that subsystems hand each other: the
// start's state belongs to the program's entry, the tile board and the word material to the
// main window, which hand them on.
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
