#include "gui/artwork/treble_clef.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

namespace fretlark::artwork {
namespace {

constexpr char32_t kTrebleClefCodePoint = 0x1D11E;

struct ClefGlyph {
  QPainterPath path;  // empty when no installed font has the glyph
  QRectF bounds;
};

// The font actually behind family, or an invalid font when the family is not installed (the font
// matcher would otherwise hand back some other family).
QRawFont rawFontNamed(const QString& family) {
  QFont font(family);
  font.setPixelSize(256);
  font.setStyleStrategy(QFont::NoFontMerging);
  QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid() || raw.familyName().compare(family, Qt::CaseInsensitive) != 0) return {};
  return raw;
}

ClefGlyph findClefGlyph() {
  struct Candidate {
    const char* family;
    const char* debianFile;
  };
  // Euterpe is the small package; the others are used only where they happen to be installed.
  static constexpr Candidate kCandidates[] = {
      {"Euterpe", "/usr/share/fonts/truetype/euterpe/Euterpe.ttf"},
      {"FreeSerif", "/usr/share/fonts/truetype/freefont/FreeSerif.ttf"},
      {"Noto Music", "/usr/share/fonts/truetype/noto/NotoMusic-Regular.ttf"},
  };
  const QString clef = QString::fromUcs4(&kTrebleClefCodePoint, 1);
  for (const Candidate& candidate : kCandidates) {
    QRawFont raw = rawFontNamed(candidate.family);
    if (!raw.isValid() && QFile::exists(candidate.debianFile)) {
      const int id = QFontDatabase::addApplicationFont(candidate.debianFile);
      for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
        raw = rawFontNamed(family);
        if (raw.isValid()) break;
      }
    }
    if (!raw.isValid() || !raw.supportsCharacter(kTrebleClefCodePoint)) continue;
    const QList<quint32> glyphs = raw.glyphIndexesForString(clef);
    if (glyphs.size() != 1 || glyphs.front() == 0) continue;
    QPainterPath path = raw.pathForGlyph(glyphs.front());
    if (path.isEmpty()) continue;
    return {path, path.boundingRect()};
  }
  return {};
}

const ClefGlyph& clefGlyph() {
  static const ClefGlyph glyph = findClefGlyph();
  return glyph;
}

}  // namespace

void drawTrebleClef(QPainter& painter, const QRectF& box) {
  const ClefGlyph& glyph = clefGlyph();
  if (glyph.path.isEmpty() || box.isEmpty() || glyph.bounds.isEmpty()) return;
  // The height always fills the box; the width keeps the glyph's proportion unless the box is
  // too narrow for it, and the glyph is centred across.
  const qreal sy = box.height() / glyph.bounds.height();
  const qreal sx = qMin(sy, box.width() / glyph.bounds.width());
  QTransform t;
  t.translate(box.left() + (box.width() - glyph.bounds.width() * sx) / 2, box.top());
  t.scale(sx, sy);
  t.translate(-glyph.bounds.left(), -glyph.bounds.top());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(t.map(glyph.path), painter.pen().color());
  painter.restore();
}

}  // namespace fretlark::artwork
