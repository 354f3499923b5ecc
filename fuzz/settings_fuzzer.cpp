// Arbitrary bytes as Setup.ini, through the start-up settings path and one
// written choice (see CheckSettingsFile).

#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/input_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;  // one program directory for the whole run
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::string fault = fretlark::fuzz::CheckSettingsFile(dir.path(), bytes);
  if (!fault.empty()) {
    std::fprintf(stderr, "settings file fault: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
