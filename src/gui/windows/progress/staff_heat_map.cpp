#include "gui/windows/progress/staff_heat_map.h"

#include <QPainter>

#include "core/trainer/staff_notes.h"
#include "gui/windowing/twips.h"
#include "gui/windows/staff/staff_geometry.h"

namespace fretlark {

namespace {

// The staff's design: the title, then a staff smaller than the staff
// window's, its bottom line (E) at 950 twips, and the notes side by side
// from the low E at the left to the high D at the right.
constexpr double kTitleRow = 240;
constexpr StaffGeometry kStaff{950, 50};
constexpr double kFirstNoteX = 600;
constexpr double kNoteStep = 180;
constexpr double kHeadWidth = 170;
constexpr double kHeadHeight = 100;

double noteCentreY(int entry) {
  return kStaff.yOfStep(staffStepOfEntry(entry));
}
double noteCentreX(int entry) {
  return kFirstNoteX + (21 - entry) * kNoteStep;
}

// The written name of a staff entry: its letter and octave (guitar music is
// written an octave above its sound).
QString writtenName(int entry) {
  const StaffNoteEntry& e = staffNoteTable()[entry];
  return QString(QLatin1Char(e.letter)) + QString::number((e.midiNote + 12) / 12 - 1);
}

}  // namespace

StaffHeatMap::StaffHeatMap(QWidget* parent, const QString& title, const QString& accessibleName)
    : QWidget(parent), title_(title) {
  setAccessibleName(accessibleName);
  for (int entry = 1; entry <= 21; ++entry) {
    const QString name = tr("Staff note %1").arg(writtenName(entry));
    auto* head = new KnowledgeCell(this, KnowledgeCell::Shape::NoteHead, name);
    head->setGeometry(twipsRect(noteCentreX(entry) - kHeadWidth / 2,
                                noteCentreY(entry) - kHeadHeight / 2, kHeadWidth, kHeadHeight));
    notes_[entry] = head;
  }
}

double StaffHeatMap::widthTwips() {
  return noteCentreX(1) + 300;
}

double StaffHeatMap::heightTwips() {
  return noteCentreY(21) + kHeadHeight / 2 + 60;
}

void StaffHeatMap::showStats(const std::array<NoteStats, 22>& entries) {
  for (int entry = 1; entry <= 21; ++entry) notes_[entry]->showStats(entries[entry]);
}

void StaffHeatMap::showRecall(const std::array<std::optional<double>, 22>& entries) {
  for (int entry = 1; entry <= 21; ++entry) notes_[entry]->showRecall(entries[entry]);
}

void StaffHeatMap::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(Qt::black, 1));
  const double right = widthTwips();
  for (int line : kStaffLineSteps) {
    const int y = twipsToPx(kStaff.yOfStep(line));
    painter.drawLine(twipsToPx(150), y, twipsToPx(right), y);
  }
  for (int entry = 1; entry <= 21; ++entry)
    for (int ledger : ledgerStepsAt(staffStepOfEntry(entry))) {
      const int y = twipsToPx(kStaff.yOfStep(ledger));
      painter.drawLine(twipsToPx(noteCentreX(entry) - 150), y, twipsToPx(noteCentreX(entry) + 150),
                       y);
    }
  painter.drawText(twipsRect(0, 0, widthTwips(), kTitleRow), Qt::AlignLeft | Qt::AlignVCenter,
                   title_);
}

}  // namespace fretlark
