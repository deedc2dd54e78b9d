#include <csignal>
#include <iostream>

#include "cli/run_cli.h"
#include "programs/heap_reuse.h"

int main(int argc, char** argv) {
  ventaric::KeepFreedMemoryForNextEstimate();
  // Past a file size limit a write then fails with an error, which leaves the target as it was,
  // instead of ending the program halfway through a file.
  std::signal(SIGXFSZ, SIG_IGN);
  return ventaric::RunCli(argc, argv, std::cin, std::cout, std::cerr);
}
