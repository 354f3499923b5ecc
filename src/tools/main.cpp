// fretlark-listen: see tools/listen_command.h.
#include <iostream>

#include "tools/listen_command.h"

// Exit status is 0 after --help and 2 for a bad command line, with the message and usage on
// stderr. Otherwise it is runListen's 0 or 1.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  bool help = false;
  const auto options = fretlark::parseListenArguments(args, error, help);
  if (help) {
    std::cout << fretlark::kListenUsage;
    return 0;
  }
  if (!options) {
    std::cerr << "fretlark-listen: " << error << "\n" << fretlark::kListenUsage;
    return 2;
  }
  return fretlark::runListen(*options, std::cout, std::cerr);
}
