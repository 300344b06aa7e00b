/*
 * Steps the intro's single ball: each step adds gravity to its fall speed, moves it, and turns it
 * back off the floor and the left wall with 0.9 damping. It reports the bounces and whether the
 * right edge was crossed.
 */
#include "games/memoryintro.h"

#include <cmath>

namespace kv::games {

void MemoryIntro::start(double speedY, double floorY, double fieldRight) {
  balls_.clear();
  IntroBall b;
  b.speedY = speedY;
  balls_.push_back(b);
  gravity_ = 0.2;
  bounce_ = 0.9;
  floorY_ = floorY;
  fieldRight_ = fieldRight;
  bounces_ = 0;
}

MemoryIntro::Step MemoryIntro::step() {
  Step out;
  for (IntroBall& b : balls_) {
    b.speedY += gravity_;
    double x = b.x + b.speedX, y = b.y + b.speedY;
    out.flownX = x;
    out.flownY = y;
    if (y > floorY_) {
      ++out.bounces;
      ++bounces_;
      // On a floor hit the fall speed flips and loses a tenth: 3 becomes -2.7.
      b.speedY = -b.speedY * bounce_;
      // Too slow to rise again: the ball rolls along the floor.
      if (std::abs(b.speedY) < gravity_ / bounce_) {
        b.speedY = 0;
        y = floorY_;
      } else {
        // Mirrors the overshoot back above the floor: a floor at 100 and y 104 give 96.
        y = floorY_ - (y - floorY_);
      }
    }
    if (x < 0) {
      b.speedX = -b.speedX * bounce_;
      x = -x;
    }
    if (x > fieldRight_) out.leftField = true;
    b.x = x;
    b.y = y;
  }
  return out;
}

}  // namespace kv::games
