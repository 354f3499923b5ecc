#include "core/progress/progress_keeper.h"

#include <QMetaObject>

#include "core/instrument/fretboard_model.h"

namespace fretlark {

AnswerRecord recordOf(const JudgedAnswer& judged, qint64 atMs, int instrument) {
  AnswerRecord r;
  r.atMs = atMs;
  r.instrument = instrument;
  r.study = judged.study;
  r.staffEntry = judged.staffEntry;
  // A study of the board asks a pitch with no staff note.
  r.midiNote = judged.staffEntry > 0 || judged.askedCell || judged.study == StudyKind::FindByEar
                   ? judged.midiNote
                   : 0;
  // The position given; a name given for a marked position is kept there.
  const std::optional<FretCell> cell = judged.answer.cell ? judged.answer.cell : judged.askedCell;
  if (cell) {
    r.fret = cell->fret;
    r.stringRow = cell->row;
  }
  // A played note is kept with its octave: its letter alone may be right in
  // the wrong octave.
  r.answer = judged.answer.source == AnswerSource::PlayedNote && judged.answer.pitch
                 ? pitchNameWithOctave(judged.answer.pitch->midiNote)
                 : judged.answer.name;
  r.correct = judged.right;
  r.responseMs = elapsedMs(judged.shownAt, judged.answer.time);
  r.source = judged.answer.source;
  return r;
}

ProgressKeeper::ProgressKeeper(std::function<QString()> fileOf, Notice notice)
    : fileOf_(std::move(fileOf)), notice_(std::move(notice)) {}

ProgressKeeper::~ProgressKeeper() = default;

AnswerStore& ProgressKeeper::store() {
  if (!store_) {
    // The store tells of a fault on its own thread; the notice belongs to the UI thread.
    store_ = std::make_unique<AnswerStore>(fileOf_(), [this](StoreFault, const QString& text) {
      QMetaObject::invokeMethod(
          &noticeContext_,
          [this, text] {
            if (notice_) notice_(text);
          },
          Qt::QueuedConnection);
    });
  }
  return *store_;
}

void ProgressKeeper::record(const JudgedAnswer& judged, qint64 atMs, int instrument) {
  const AnswerRecord row = recordOf(judged, atMs, instrument);
  store().record(row);
}

bool ProgressKeeper::readMemory(const std::function<void(const MemoryModel&)>& read) {
  AnswerStore& answers = store();
  if (answers.memoryStates().read(read)) return true;
  if (!memoryAsked_) {
    memoryAsked_ = true;
    answers.openLater();
  }
  return false;
}

void ProgressKeeper::flush() {
  if (store_) store_->flush();
}

void ProgressKeeper::close() {
  store_.reset();
  memoryAsked_ = false;
}

bool ProgressKeeper::reset() {
  return store().reset();
}

}  // namespace fretlark
