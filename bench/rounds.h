// The rounds a case that times a fixed number of them runs: `n`, or fewer where KV_BENCH_ROUNDS
// says so. The test run's entries set it to 1: they prove that every case still runs and agrees
// with its baseline, and each round more only costs time, under the sanitizers minutes on a
// machine with every core busy.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

inline benchmark::IterationCount rounds(benchmark::IterationCount n) {
  const char* most = std::getenv("KV_BENCH_ROUNDS");
  const long long limit = most ? std::atoll(most) : 0;
  return limit > 0 ? std::min<benchmark::IterationCount>(n, limit) : n;
}
