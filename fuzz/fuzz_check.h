#pragma once

#include <cstdio>
#include <cstdlib>

/// Stops the run when an invariant of a parser does not hold, so that the fuzzer keeps the
/// input and the corpus replay fails.
#define VENTARIC_FUZZ_CHECK(condition)                                                   \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
