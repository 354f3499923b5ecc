#pragma once

#include <QColor>
#include <optional>

namespace fretlark {

// The colours of how well a note is known: viridis, from dark purple (not
// known) through teal to yellow (known), which readers with any common
// colour-vision deficiency can still order, and which stays ordered in grey.
QColor knowledgeColour(double knowledge);
// A position or note without answers.
QColor noAnswersColour();
QColor colourFor(const std::optional<double>& knowledge);
// Black or white, whichever reads better on the colour.
QColor textColourOn(const QColor& background);

}  // namespace fretlark
