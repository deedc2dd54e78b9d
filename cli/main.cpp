#include <iostream>

#include "cli/run_cli.h"

int main(int argc, char** argv) {
  return ventaric::RunCli(argc, argv, std::cin, std::cout, std::cerr);
}
