#pragma once

#include <QWidget>
#include <array>
#include <optional>

#include "core/progress/note_stats.h"
#include "gui/windows/progress/knowledge_cell.h"

namespace fretlark {

// The 21 staff notes on a treble staff, each note head coloured, under its
// title; two stand one above the other: how well each note was answered, and
// the memory's predicted recall of it now.
class StaffHeatMap : public QWidget {
  Q_OBJECT
 public:
  StaffHeatMap(QWidget* parent, const QString& title, const QString& accessibleName);
  // Its design size in twips.
  static double widthTwips();
  static double heightTwips();
  void showStats(const std::array<NoteStats, 22>& entries);
  // Index: the staff entry (0 unused); nothing for a note never answered.
  void showRecall(const std::array<std::optional<double>, 22>& entries);
  KnowledgeCell& note(int entry) { return *notes_[entry]; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString title_;
  std::array<KnowledgeCell*, 22> notes_{};
};

}  // namespace fretlark
