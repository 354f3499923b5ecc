/*
 * Builds the sound settings window as a fixed, single-framed child form titled Fretlark, sized
 * 3000 by 3165.
 */
#include "sound/sound_settings_window.h"

namespace fretlark {

main::main(App& app) : ChildForm(app, QStringLiteral("Fretlark"), Frame::FixedSingle, 3000, 3165) {}

void SelectDevice_Click(App&) {}
void SelectInstrument_Click(App&) {}

}  // namespace fretlark
