#include "studies/guess_study.h"

namespace fretlark {

void GuessFretPostion_Click(App&) {}

}  // namespace fretlark
