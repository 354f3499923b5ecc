#include "studies/uncover_study.h"

namespace fretlark {

void UncoverMajorNotes_Click(App&) {}
void NextUncoverNote(App&) {}

}  // namespace fretlark
