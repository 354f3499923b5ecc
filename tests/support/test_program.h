#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "gui/app/application.h"
#include "gui/windows/staff/staff_window.h"
#include "support/qt_app.h"
#include "support/trainer_setup.h"
#include "testing/recording_backend.h"
#include "testing/scripted_platform.h"

namespace fretlark::testing {

// The 32 packed messages that silence every channel, channel 0 first.
std::vector<std::uint32_t> allNotesOffMessages();

// The whole program with scripted surroundings and a recording MIDI backend,
// in a program directory of its own.
class TestProgram {
 public:
  // `ini` is the content of Setup.ini; empty writes no file.
  explicit TestProgram(const QString& ini = QString(), std::uint64_t seed = 1);
  ~TestProgram();

  // Shows the main window and loads the staff window (the start-up). With a
  // size, the main window gets that outer size (twips) before the staff window loads.
  void start(double mainWidth = 0, double mainHeight = 0);

  Application& app() { return *program_; }
  const TrainerState& study() const { return program_->trainer.state(); }
  TrainerSetup setup() { return TrainerSetup(program_->trainer); }
  // Where the note head of the staff note stands, in twips.
  int staffTop() const { return staffHeadTop(study().shownEntry); }
  MDIForm1& mdi() { return program_->mainWindow(); }
  ScriptedPlatform platform;
  RecordingBackend midi;

  QString dir() const { return dir_.path(); }
  QString iniPath() const { return dir_.path() + QStringLiteral("/Setup.ini"); }
  void writeIni(const QString& content);
  QString readIni() const;

 private:
  QTemporaryDir dir_;
  std::unique_ptr<Application> program_;
};

}  // namespace fretlark::testing
