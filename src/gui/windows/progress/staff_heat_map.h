#pragma once

#include <QWidget>
#include <array>

#include "core/progress/note_stats.h"
#include "gui/windows/progress/knowledge_cell.h"

namespace fretlark {

// The 21 staff notes on a treble staff, each note head coloured.
class StaffHeatMap : public QWidget {
  Q_OBJECT
 public:
  explicit StaffHeatMap(QWidget* parent);
  void showStats(const std::array<NoteStats, 22>& entries);
  KnowledgeCell& note(int entry) { return *notes_[entry]; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::array<KnowledgeCell*, 22> notes_{};
};

}  // namespace fretlark
