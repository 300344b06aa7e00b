// The throw-away home a benchmark's process runs in (support/privatehome.h), made before its
// application object. A process the benchmark starts inherits it.
#pragma once

#include "support/privatehome.h"

#include <QTemporaryDir>

class BenchHome {
 public:
  BenchHome() { kv::test::liveIn(home_.path()); }
  BenchHome(const BenchHome&) = delete;
  BenchHome& operator=(const BenchHome&) = delete;

 private:
  QTemporaryDir home_;
};
