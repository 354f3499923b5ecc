#pragma once

#include <QString>
#include <optional>

#include "core/instrument/fretboard_model.h"
#include "core/platform/platform.h"

namespace fretlark {

// Where an answer came from. The numbers are stored in the progress file:
// never renumber them.
enum class AnswerSource : int {
  AnswerButton = 0,    // the staff window's letter buttons
  FretboardPress = 1,  // a press on the board's cells
  NoteLabel = 2,       // a click on a note name shown on the board
  PlayedNote = 3,      // a note played on an instrument
};

// The studies an answer can belong to. The numbers are stored in the
// progress file: never renumber them.
enum class StudyKind : int {
  Staff = 0,
  Guess = 1,
  Uncover = 2,
  NamePosition = 3,  // a marked position of the board, named
  FindByEar = 4,     // a pitch heard, found on the board
};

// A note played on an instrument: its MIDI note number and, when the
// instrument tells, the string it was played on (row 0 high E .. 5 low E).
struct PlayedPitch {
  int midiNote = 0;
  std::optional<int> string;
};

// One answer, whatever its source: what was answered, from where, and when.
struct Answer {
  AnswerSource source = AnswerSource::AnswerButton;
  // The letter of an answer button, or the note name at a fretboard cell: the
  // cell's own name for a press, the text shown for a note label.
  QString name;
  std::optional<FretCell> cell;
  std::optional<PlayedPitch> pitch;
  ClockSeconds time = 0;  // when it was given

  static Answer button(const QString& letter, ClockSeconds time) {
    return {AnswerSource::AnswerButton, letter, std::nullopt, std::nullopt, time};
  }
  static Answer press(FretCell cell, const QString& name, ClockSeconds time) {
    return {AnswerSource::FretboardPress, name, cell, std::nullopt, time};
  }
  static Answer label(FretCell cell, const QString& shown, ClockSeconds time) {
    return {AnswerSource::NoteLabel, shown, cell, std::nullopt, time};
  }
  static Answer played(PlayedPitch pitch, ClockSeconds time) {
    return {AnswerSource::PlayedNote, QString(), std::nullopt, pitch, time};
  }
};

// An answer once judged: the question it answered and whether it was right.
struct JudgedAnswer {
  Answer answer;
  StudyKind study = StudyKind::Staff;
  int staffEntry = 0;  // the staff note asked, 1..21; 0 when none was
  int midiNote = 0;    // the sounding pitch asked
  bool right = false;
  ClockSeconds shownAt = 0;  // when the question was shown
  // The one position asked: the marked one of Name the Position, the staff
  // note's on its named string in Guess Notes with an exact position.
  std::optional<FretCell> askedCell;
};

}  // namespace fretlark
