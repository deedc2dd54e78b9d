#include <iostream>

#include "cli/run_cli.h"
#include "estimate/heap_reuse.h"

int main(int argc, char** argv) {
  ventaric::KeepFreedMemoryForNextEstimate();
  return ventaric::RunCli(argc, argv, std::cin, std::cout, std::cerr);
}
