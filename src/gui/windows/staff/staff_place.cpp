#include "gui/windows/staff/staff_place.h"

namespace fretlark {

namespace {

// The staff window's note head is 240 twips high: it sits on a line when its
// centre is on it.
constexpr double kHeadHeight = 240;
// The drawn heads stand up to 20 twips off their exact step.
constexpr double kStepTolerance = 40;

constexpr const char* kOrdinals[] = {"first", "second", "third", "fourth", "fifth"};

}  // namespace

std::optional<int> StaffStepOfHeadTop(double topTwips) {
  return kStaffWindowStaff.stepAt(topTwips + kHeadHeight / 2, kStepTolerance);
}

QString StaffPlaceText(int step) {
  if (step < kLowestStaffStep || step > kHighestStaffStep) return {};
  if (step >= 0 && step <= 8) {
    const char* ordinal = kOrdinals[step / 2];
    return step % 2 == 0 ? QStringLiteral("on the %1 line").arg(QLatin1String(ordinal))
                         : QStringLiteral("in the %1 space").arg(QLatin1String(ordinal));
  }
  if (step == 9) return QStringLiteral("in the space above the staff");
  if (step == -1) return QStringLiteral("in the space below the staff");

  // Beyond the staff: ledger lines, counted outwards from it.
  const bool above = step > 0;
  const int outwards = above ? step - 8 : -step;  // 2 is the first ledger line
  const int ledgers = outwards / 2;
  const QLatin1String side(above ? "above" : "below");
  if (outwards % 2 == 0) {
    if (ledgers == 1) return QStringLiteral("on a ledger line %1 the staff").arg(side);
    return QStringLiteral("on the %1 ledger line %2 the staff")
        .arg(QLatin1String(kOrdinals[ledgers - 1]), side);
  }
  static constexpr const char* kCounts[] = {"one", "two", "three"};
  const QString count = QLatin1String(kCounts[ledgers - 1]);
  const QString lines =
      ledgers == 1 ? QStringLiteral("ledger line") : QStringLiteral("ledger lines");
  return above ? QStringLiteral("above %1 %2 over the staff").arg(count, lines)
               : QStringLiteral("below %1 %2 under the staff").arg(count, lines);
}

}  // namespace fretlark
