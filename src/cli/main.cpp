// domora-cli: the engines of Domora from the command line.

#include <iostream>

#include "cli/dispatch.h"

int main(int argc, char** argv) {
    domora::cli::Io io{std::cin, std::cout, std::cerr};
    return domora::cli::runDomoraCli(domora::cli::Args(argv + 1, argv + argc), io);
}
