/*
 * Builds the whole program for one test in its own temporary directory, with any Setup.ini written
 * before the Application exists; start() then shows the windows.
 */
#include "support/test_program.h"

#include <QFile>

#include "support/qt_app.h"

namespace fretlark::testing {

std::vector<std::uint32_t> allNotesOffMessages() {
  std::vector<std::uint32_t> out;
  for (std::uint32_t channel = 0; channel < 16; ++channel) {
    // Controllers 120 and 123 go in the second byte: channel 2 gives 0x78B2 then 0x7BB2.
    out.push_back(0xB0 + channel + (120 << 8));
    out.push_back(0xB0 + channel + (123 << 8));
  }
  return out;
}

TestProgram::TestProgram(const QString& ini, std::uint64_t seed) : platform(seed) {
  // Makes sure the QApplication exists first.
  qtApp();
  if (!ini.isNull()) writeIni(ini);
  program_ = std::make_unique<Application>(platform, midi, dir_.path());
}

TestProgram::~TestProgram() = default;

void TestProgram::start(double mainWidth, double mainHeight) {
  program_->showMainWindow();
  if (mainWidth > 0) program_->mainWindow().setOuterSizeTwips(mainWidth, mainHeight);
  program_->loadStaffWindow();
}

void TestProgram::writeIni(const QString& content) {
  QFile file(iniPath());
  // Written as Latin-1, as readIni() reads it back.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(content.toLatin1());
}

QString TestProgram::readIni() const {
  QFile file(iniPath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLatin1(file.readAll());
}

}  // namespace fretlark::testing
