// Arbitrary bytes as genmidi.txt, through the loading of the Sounds list
// (see CheckInstrumentList).

#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/input_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QTemporaryDir dir;  // one program directory for the whole run
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::string fault = fretlark::fuzz::CheckInstrumentList(dir.path(), bytes);
  if (!fault.empty()) {
    std::fprintf(stderr, "instrument list fault: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
