/*
 * Form2 is a borderless child window whose handlers do nothing: no markers are placed or found,
 * and only the pointer shape reaches the widget.
 */
#include "fretboard/fretboard_window.h"

namespace fretlark {

Form2::Form2(App& app) : ChildForm(app, QStringLiteral("Fretlark"), Frame::None, 9885, 2205) {}
void Form2::Form_Load() {}
void Form2::Form_QueryUnload() {}
void Form2::PlaceMarkers() {}
void Form2::Picture1_MouseDown(int, int, float, float) {}
void Form2::Label2_Click(int) {}
ShapeItem* Form2::marker(int, int) const {
  return nullptr;
}
void Form2::setPointer(const QCursor& cursor) {
  setCursor(cursor);
}

}  // namespace fretlark
