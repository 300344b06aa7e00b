#pragma once
// The bouncing-ball intro of the memory window without the window: a ball thrown from the
// top left falls, bounces on the floor and flies on to the right. The window takes one step
// at a time from the clock, plays a sound for each bounce and deals once the intro is over.
#include <QtGlobal>
#include <vector>

namespace kv::games {

struct IntroBall {
  int size = 7;
  quint32 colour = 0;
  double x = 5, y = 3, speedX = 1, speedY = 0;
  bool operator==(const IntroBall&) const = default;
};

class MemoryIntro {
 public:
  // What one step did.
  struct Step {
    int bounces = 0;
    bool leftField = false;  // the ball crossed the right edge of the card area
    // Where the ball flew before the floor and the wall turned it: the kind label follows it.
    double flownX = 0, flownY = 0;
  };

  // A fresh throw with the vertical speed `speedY` onto a floor at `floorY`; the card area
  // ends at `fieldRight`.
  void start(double speedY, double floorY, double fieldRight);
  Step step();
  // Ten bounces end the intro even when the ball never leaves the field.
  bool bouncedOut() const { return bounces_ >= 10; }
  const std::vector<IntroBall>& balls() const { return balls_; }

 private:
  std::vector<IntroBall> balls_;
  double gravity_ = 0.2, bounce_ = 0.9;
  double floorY_ = 0, fieldRight_ = 0;
  int bounces_ = 0;
};

}  // namespace kv::games
