#include "core/memory/grade_bands.h"

#include <algorithm>

namespace fretlark {

GradeBands::Bands GradeBands::bands(int study) const {
  int usual = kFixedUsualMs;
  const auto it = paces_.find(study);
  if (it != paces_.end() && it->second.sorted.size() >= kEnoughAnswers) {
    const std::vector<int>& s = it->second.sorted;
    const std::size_t n = s.size();
    usual = n % 2 == 1 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2] + 1) / 2;
  }
  return {usual / 2, usual * 2};
}

Grade GradeBands::grade(int study, bool right, int answerMs) const {
  if (!right) return Grade::Again;
  const Bands b = bands(study);
  if (answerMs <= b.quickMs) return Grade::Easy;
  if (answerMs >= b.slowMs) return Grade::Hard;
  return Grade::Good;
}

void GradeBands::add(int study, bool right, int answerMs) {
  if (!right) return;
  // Times past a minute say the player was away, not how well they knew it;
  // kept at a minute they still count as slow without pulling the median.
  const int ms = std::clamp(answerMs, 0, 60000);
  Pace& pace = paces_[study];
  pace.latest.push_back(ms);
  pace.sorted.insert(std::upper_bound(pace.sorted.begin(), pace.sorted.end(), ms), ms);
  if (pace.latest.size() > kWindow) {
    const int oldest = pace.latest.front();
    pace.latest.pop_front();
    pace.sorted.erase(std::lower_bound(pace.sorted.begin(), pace.sorted.end(), oldest));
  }
}

std::map<int, std::vector<int>> GradeBands::latest() const {
  std::map<int, std::vector<int>> all;
  for (const auto& [study, pace] : paces_)
    all[study].assign(pace.latest.begin(), pace.latest.end());
  return all;
}

}  // namespace fretlark
