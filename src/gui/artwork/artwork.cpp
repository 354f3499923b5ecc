#include "gui/artwork/artwork.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QScreen>
#include <QTextDocument>
#include <array>
#include <initializer_list>
#include <span>

namespace fretlark::artwork {
namespace {

// ---------------------------------------------------------------------------------------------
// Shared helpers

constexpr int kCursorSize = 32;

struct LetterCursor {
  char letter;
  QPoint hotSpot;
};

// The hot spot of a letter cursor is the centre of its disc: that is where the click lands.
constexpr std::array<LetterCursor, kLetterCursorCount> kLetterCursors{{
    {'A', {10, 10}},
    {'B', {11, 10}},
    {'C', {12, 10}},
    {'D', {11, 10}},
    {'E', {11, 10}},
    {'F', {10, 10}},
    {'G', {10, 10}},
}};

constexpr QPoint kPlectrumHotSpot{3, 27};

qreal usableRatio(qreal devicePixelRatio) {
  return devicePixelRatio > 0 ? devicePixelRatio : 1.0;
}

QPixmap blankPixmap(int width, int height, qreal devicePixelRatio, const QColor& ground) {
  const qreal dpr = usableRatio(devicePixelRatio);
  QPixmap pixmap(qRound(width * dpr), qRound(height * dpr));
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(ground);
  return pixmap;
}

QFont uiFont(std::initializer_list<QString> families, qreal pixelSize, bool bold = false,
             bool italic = false) {
  QFont font;
  font.setFamilies(QStringList(families));
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QFont sansFont(qreal pixelSize, bool bold = false, bool italic = false) {
  return uiFont({"Liberation Sans", "DejaVu Sans"}, pixelSize, bold, italic);
}

QFont serifFont(qreal pixelSize, bool bold = false, bool italic = false) {
  return uiFont({"Liberation Serif", "DejaVu Serif"}, pixelSize, bold, italic);
}

// The outline of text, moved and scaled so that its ink fills height and is centred on centre.
QPainterPath fittedText(const QString& text, const QFont& font, const QPointF& centre,
                        qreal height) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF ink = path.boundingRect();
  if (ink.isEmpty()) return {};
  const qreal scale = height / ink.height();
  QTransform t;
  t.translate(centre.x(), centre.y());
  t.scale(scale, scale);
  t.translate(-ink.center().x(), -ink.center().y());
  return t.map(path);
}

// ---------------------------------------------------------------------------------------------
// Cursors

void paintLetterDisc(QPainter& p, QChar letter, const QPointF& centre) {
  p.setRenderHint(QPainter::Antialiasing);
  // The outline runs along whole pixels at the disc's left, right, top and bottom.
  p.setPen(QPen(QColor(40, 40, 64), 1.0));
  p.setBrush(Qt::white);
  p.drawEllipse(centre, 9.0, 9.0);

  // An 11-pixel capital whose top edge sits on the pixel grid stays crisp at ratio 1.
  const qreal capHeight = 11.0;
  QPainterPath glyph = fittedText(letter, sansFont(64, true), centre, capHeight);
  const QRectF ink = glyph.boundingRect();
  glyph.translate(std::round(ink.left()) - ink.left(), std::round(ink.top()) - ink.top());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 40, 220));
  p.drawPath(glyph);
}

// A guitar plectrum with its point at tip and its broad end up and to the right.
void paintPlectrum(QPainter& p, const QPointF& tip) {
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn pointing down with the point at the origin, then turned 45 degrees clockwise.
  QPainterPath pick;
  pick.moveTo(0, 0);
  pick.cubicTo(-4, -5, -9.5, -13, -11.5, -19);
  pick.cubicTo(-13, -23.5, -9, -26, -5, -26);
  pick.cubicTo(-2, -26.6, 2, -26.6, 5, -26);
  pick.cubicTo(9, -26, 13, -23.5, 11.5, -19);
  pick.cubicTo(9.5, -13, 4, -5, 0, 0);
  pick.closeSubpath();

  QTransform turn;
  turn.translate(tip.x(), tip.y());
  turn.rotate(45);

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(128, 128, 128));
  p.drawPath(turn.map(pick).translated(1.5, 1.5));

  p.setPen(QPen(QColor(120, 10, 10), 0.8));
  p.setBrush(QColor(214, 26, 26));
  p.drawPath(turn.map(pick));

  // The highlight: a white gleam near the broad end with a blue glint just inside it.
  QPainterPath gleam;
  gleam.moveTo(-8.5, -13.5);
  gleam.cubicTo(-9.5, -19, -6, -22.5, -1.5, -22.5);
  QPainterPath glint;
  glint.moveTo(-6.2, -13.5);
  glint.cubicTo(-7, -17.5, -4.5, -20.2, -1.5, -20.2);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(turn.map(gleam));
  p.setPen(QPen(QColor(40, 80, 230), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(turn.map(glint));
}

const LetterCursor* findLetterCursor(CursorId id) {
  const int index = static_cast<int>(id) - static_cast<int>(CursorId::LetterA);
  if (index < 0 || index >= static_cast<int>(kLetterCursors.size())) return nullptr;
  return &kLetterCursors[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------------------------------------
// Treble clef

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

// ---------------------------------------------------------------------------------------------
// Sheet music

constexpr int kSheetWidth = 692;
constexpr int kSheetHeight = 413;
const QColor kWindowGround(0xC0, 0xC0, 0xC0);
const QColor kPaper(0xFF, 0xFC, 0xF2);
const QColor kInk(0x26, 0x26, 0x2E);

// A note as a guitarist plays it: string 1 (high E) to 6 (low E) and a fret.
struct Fingering {
  int string;
  int fret;
};

using Bar = std::array<Fingering, 8>;  // eight eighth notes of an arpeggio

// Open strings, as sounding MIDI notes, strings 1 to 6.
constexpr std::array<int, 7> kOpenString{0, 64, 59, 55, 50, 45, 40};

// Steps of the natural notes above C; the arpeggios below use natural notes only.
constexpr std::array<int, 12> kNaturalStep{0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};

// Staff position of a fingering: 0 is the bottom line, each step a line or a space. Guitar music
// is written an octave above its sound.
int staffPosition(const Fingering& f) {
  const int written = kOpenString[static_cast<std::size_t>(f.string)] + f.fret + 12;
  const int diatonic =
      (written / 12 - 1) * 7 + kNaturalStep[static_cast<std::size_t>(written % 12)];
  constexpr int kBottomLineE4 = 4 * 7 + 2;
  return diatonic - kBottomLineE4;
}

constexpr Bar kC{{{5, 3}, {3, 0}, {2, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 2}, {3, 0}}};
constexpr Bar kAm{{{5, 0}, {3, 2}, {2, 1}, {1, 0}, {2, 1}, {3, 2}, {4, 2}, {3, 2}}};
constexpr Bar kDm{{{4, 0}, {3, 2}, {2, 3}, {1, 1}, {2, 3}, {3, 2}, {5, 0}, {3, 2}}};
constexpr Bar kEm{{{6, 0}, {3, 0}, {2, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 2}, {3, 0}}};
constexpr Bar kF{{{4, 3}, {3, 2}, {2, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {3, 2}}};
constexpr Bar kG{{{6, 3}, {3, 0}, {2, 0}, {1, 3}, {2, 0}, {3, 0}, {4, 0}, {3, 0}}};
constexpr std::array<Fingering, 5> kFinalChord{{{5, 3}, {4, 2}, {3, 0}, {2, 1}, {1, 0}}};

struct SheetLayout {
  static constexpr qreal kSpace = 6.0;     // between staff lines
  static constexpr qreal kTabSpace = 6.5;  // between tablature lines
  static constexpr qreal kTabGap = 50.0;   // staff top line to tablature top line
  qreal left;
  qreal right;
};

// Lines fall on whole pixels, so they stay sharp at ratio 1.
qreal lineY(qreal top, int index, qreal spacing) {
  return std::round(top + index * spacing) + 0.5;
}

void drawLines(QPainter& p, qreal left, qreal right, qreal top, int count, qreal spacing) {
  for (int i = 0; i < count; ++i) {
    const qreal y = lineY(top, i, spacing);
    p.drawLine(QPointF(left, y), QPointF(right, y));
  }
}

void drawNoteHead(QPainter& p, const QPointF& centre, bool hollow) {
  p.save();
  p.translate(centre);
  p.rotate(-20);
  if (hollow) {
    p.setPen(QPen(kInk, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(), 3.8, 2.5);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(), 3.6, 2.7);
  }
  p.restore();
}

void drawLedgerLines(QPainter& p, qreal x, qreal bottomLine, int position) {
  const qreal half = SheetLayout::kSpace / 2;
  p.setPen(QPen(kInk, 1.0));
  for (int q = -2; q >= position; q -= 2)
    p.drawLine(QPointF(x - 6, bottomLine - q * half), QPointF(x + 6, bottomLine - q * half));
  for (int q = 10; q <= position; q += 2)
    p.drawLine(QPointF(x - 6, bottomLine - q * half), QPointF(x + 6, bottomLine - q * half));
}

void drawFret(QPainter& p, const QPointF& centre, int fret) {
  const QString text = QString::number(fret);
  const QFont font = sansFont(8, true);
  const QFontMetricsF metrics(font);
  const QRectF box(centre.x() - metrics.horizontalAdvance(text) / 2 - 1, centre.y() - 3.25,
                   metrics.horizontalAdvance(text) + 2, 6.5);
  p.fillRect(box, kPaper);
  p.setFont(font);
  p.setPen(kInk);
  p.drawText(box.adjusted(-2, -2, 2, 2), Qt::AlignCenter, text);
}

// One system: a treble staff with a tablature staff under it, four bars.
void drawSystem(QPainter& p, const SheetLayout& layout, qreal top, int firstBarNumber,
                std::span<const Bar* const> bars, bool first, bool last) {
  const qreal s = SheetLayout::kSpace;
  const qreal bottomLine = std::round(top + 4 * s) + 0.5;
  const qreal tabTop = top + SheetLayout::kTabGap;
  const qreal tabBottom = std::round(tabTop + 5 * SheetLayout::kTabSpace) + 0.5;
  const qreal staffTop = std::round(top) + 0.5;

  p.setPen(QPen(kInk, 1.0));
  drawLines(p, layout.left, layout.right, top, 5, s);
  drawLines(p, layout.left, layout.right, tabTop, 6, SheetLayout::kTabSpace);
  // The opening line joins the staff and its tablature.
  p.drawLine(QPointF(layout.left, staffTop), QPointF(layout.left, tabBottom));

  // Clef, and on the first system the time signature.
  p.setPen(kInk);
  drawTrebleClef(p, QRectF(layout.left + 4, top - 1.3 * s, 3.2 * s, 6.9 * s));
  qreal x = layout.left + 4 + 3.2 * s + 6;
  if (first) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    const QFont digits = serifFont(40, true);
    p.drawPath(fittedText("4", digits, QPointF(x + 5, top + s), 2 * s));
    p.drawPath(fittedText("4", digits, QPointF(x + 5, top + 3 * s), 2 * s));
    x += 14;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  const QFont tabLetters = sansFont(20, true);
  const char* const kTab[] = {"T", "A", "B"};
  for (int i = 0; i < 3; ++i) {
    const QPointF centre(layout.left + 4 + 1.6 * s,
                         tabTop + (1.0 + 1.7 * i) * SheetLayout::kTabSpace + 1);
    p.drawPath(fittedText(kTab[i], tabLetters, centre, 6.5));
  }
  p.setPen(kInk);
  p.setFont(serifFont(9, false, true));
  p.drawText(QPointF(layout.left, top - 10), QString::number(firstBarNumber));

  const qreal barWidth = (layout.right - x) / static_cast<qreal>(bars.size());
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const qreal barLeft = x + barWidth * static_cast<qreal>(b);
    const qreal barRight = barLeft + barWidth;
    const bool finalBar = last && b + 1 == bars.size();
    if (bars[b] == nullptr) {
      // The closing chord: whole notes, one above the other.
      const qreal nx = barLeft + barWidth * 0.4;
      for (const Fingering& f : kFinalChord) {
        const int pos = staffPosition(f);
        drawLedgerLines(p, nx, bottomLine, pos);
        drawNoteHead(p, QPointF(nx, bottomLine - pos * s / 2), true);
        drawFret(p, QPointF(nx, lineY(tabTop, f.string - 1, SheetLayout::kTabSpace)), f.fret);
      }
    } else {
      const Bar& bar = *bars[b];
      const qreal step = (barWidth - 14) / 8.0;
      // Two beamed groups of four, stems up, beam above the highest head.
      for (int group = 0; group < 2; ++group) {
        qreal highest = bottomLine;
        std::array<QPointF, 4> heads;
        for (int i = 0; i < 4; ++i) {
          const Fingering& f = bar[static_cast<std::size_t>(group * 4 + i)];
          const int pos = staffPosition(f);
          const qreal nx = barLeft + 9 + step * (group * 4 + i);
          heads[static_cast<std::size_t>(i)] = QPointF(nx, bottomLine - pos * s / 2);
          highest = qMin(highest, heads[static_cast<std::size_t>(i)].y());
          drawLedgerLines(p, nx, bottomLine, pos);
          drawNoteHead(p, heads[static_cast<std::size_t>(i)], false);
          drawFret(p, QPointF(nx, lineY(tabTop, f.string - 1, SheetLayout::kTabSpace)), f.fret);
        }
        const qreal beamY = qMin(highest - 3.3 * s, top + 2 * s);
        p.setPen(QPen(kInk, 1.0));
        for (const QPointF& head : heads)
          p.drawLine(QPointF(head.x() + 3.2, head.y() - 0.8), QPointF(head.x() + 3.2, beamY));
        p.fillRect(QRectF(heads.front().x() + 2.7, beamY - 0.5,
                          heads.back().x() - heads.front().x() + 1.0, 3.0),
                   kInk);
      }
    }
    // Bar line through the staff and the tablature.
    p.setPen(QPen(kInk, 1.0));
    const qreal bx = finalBar ? barRight - 5 : std::round(barRight) - 0.5;
    p.drawLine(QPointF(bx, staffTop), QPointF(bx, bottomLine));
    p.drawLine(QPointF(bx, std::round(tabTop) + 0.5), QPointF(bx, tabBottom));
    if (finalBar) {
      p.fillRect(QRectF(barRight - 3, staffTop - 0.5, 3, bottomLine - staffTop + 1), kInk);
      p.fillRect(QRectF(barRight - 3, std::round(tabTop), 3, tabBottom - std::round(tabTop) + 0.5),
                 kInk);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// About picture

constexpr int kAboutWidth = 401;
constexpr int kAboutHeight = 372;
const QColor kAboutGround(0xF7, 0xF1, 0xE1);

constexpr const char* kAboutText = R"(
<p><b>The staff window</b> shows one note on the treble staff. Name it with the buttons
C to B: a right answer brings a new note and plays it, a wrong one asks you to try again.</p>
<p><b>Guess Notes</b> (Fret Board menu, Studys): find the staff note on the fretboard. Click
any position with the note's letter, on any string and in any octave.</p>
<p><b>Uncover Notes</b>: the mouse cursor shows a letter. Find every position of that letter on
the fretboard; each one you click shows its name. Forty-eight turns uncover the whole board.</p>
<p><b>Progress Timer</b> (Options menu): a stopwatch for your practice. The score window
times a round or counts your tries.</p>
)";

void drawAboutHeader(QPainter& p, const QRectF& band) {
  QPainterPath panel;
  panel.addRoundedRect(band, 6, 6);
  QLinearGradient sky(band.topLeft(), band.bottomLeft());
  sky.setColorAt(0, QColor(0x2F, 0x5D, 0x8C));
  sky.setColorAt(1, QColor(0x1B, 0x33, 0x55));
  p.fillPath(panel, sky);

  // A short stretch of fretboard at the right, with one letter disc on it.
  const QRectF neck(band.right() - 150, band.top() + 14, 136, band.height() - 28);
  p.fillRect(neck, QColor(0x5A, 0x3A, 0x22));
  const qreal fretGap = neck.width() / 4;
  p.setPen(QPen(QColor(0xD8, 0xD8, 0xD0), 2.0));
  for (int i = 1; i < 4; ++i) {
    const qreal fx = neck.left() + i * fretGap;
    p.drawLine(QPointF(fx, neck.top()), QPointF(fx, neck.bottom()));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xEE, 0xE8, 0xD8));
  p.drawEllipse(QPointF(neck.left() + 2.5 * fretGap, neck.center().y()), 3.5, 3.5);
  for (int i = 0; i < 6; ++i) {
    const qreal sy = neck.top() + 4 + i * (neck.height() - 8) / 5;
    p.setPen(QPen(QColor(0xE8, 0xE4, 0xDA), 0.6 + 0.25 * i));
    p.drawLine(QPointF(neck.left(), sy), QPointF(neck.right(), sy));
  }
  p.save();
  paintLetterDisc(
      p, 'A', QPointF(neck.left() + 1.5 * fretGap, neck.top() + 4 + (neck.height() - 8) * 3 / 5));
  p.restore();

  p.setPen(Qt::white);
  const QFont title = serifFont(42, true);
  p.setFont(title);
  p.drawText(QPointF(band.left() + 14, band.top() + 48), "Fretlark");
  p.setPen(QColor(0xD6, 0xE2, 0xF2));
  p.setFont(serifFont(14, false, true));
  p.drawText(QPointF(band.left() + 16, band.top() + 72), "every note on the fretboard");
}

}  // namespace

// ---------------------------------------------------------------------------------------------

QPoint cursorHotSpot(CursorId id) {
  if (const LetterCursor* letter = findLetterCursor(id)) return letter->hotSpot;
  if (id == CursorId::Plectrum) return kPlectrumHotSpot;
  return {};
}

QImage cursorImage(CursorId id, qreal devicePixelRatio) {
  const LetterCursor* letter = findLetterCursor(id);
  if (letter == nullptr && id != CursorId::Plectrum) return {};
  const qreal dpr = usableRatio(devicePixelRatio);
  QImage image(qRound(kCursorSize * dpr), qRound(kCursorSize * dpr),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter p(&image);
  if (letter != nullptr) {
    paintLetterDisc(p, QLatin1Char(letter->letter), QPointF(letter->hotSpot) + QPointF(0.5, 0.5));
  } else {
    // The point sits a little beyond the hot spot's pixel, so that pixel is well inside the pick.
    paintPlectrum(p, QPointF(kPlectrumHotSpot) + QPointF(-1.0, 2.0));
  }
  return image;
}

QCursor loadCursor(CursorId id) {
  const qreal dpr = (qGuiApp != nullptr && QGuiApplication::primaryScreen() != nullptr)
                        ? QGuiApplication::primaryScreen()->devicePixelRatio()
                        : 1.0;
  const QImage image = cursorImage(id, dpr);
  if (image.isNull()) return QCursor(Qt::ArrowCursor);
  QPixmap pixmap = QPixmap::fromImage(image);
  pixmap.setDevicePixelRatio(dpr);
  const QPoint hot = cursorHotSpot(id);
  return QCursor(pixmap, hot.x(), hot.y());
}

QPixmap sheetMusicPicture(qreal devicePixelRatio) {
  QPixmap pixmap = blankPixmap(kSheetWidth, kSheetHeight, devicePixelRatio, kWindowGround);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  const QRectF page(16, 8, kSheetWidth - 34, kSheetHeight - 18);
  p.fillRect(page.translated(4, 4), QColor(0x8E, 0x8E, 0x8E));
  p.fillRect(page, kPaper);
  p.setPen(QPen(QColor(0xA8, 0xA4, 0x98), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(page.adjusted(0.5, 0.5, -0.5, -0.5));

  p.setPen(kInk);
  p.setFont(serifFont(19, true, true));
  p.drawText(QRectF(page.left(), page.top() + 6, page.width(), 24), Qt::AlignCenter,
             "Arpeggio Study in C");
  p.setFont(serifFont(10, false, true));
  p.drawText(QRectF(page.left() + 24, page.top() + 30, page.width() - 48, 14), Qt::AlignRight,
             "for guitar");
  p.drawText(QRectF(page.left() + 24, page.top() + 30, page.width() - 48, 14), Qt::AlignLeft,
             "Gently, let the strings ring");

  const SheetLayout layout{page.left() + 22, page.right() - 22};
  const std::array<const Bar*, 4> systems[] = {
      {&kC, &kAm, &kDm, &kG},
      {&kC, &kEm, &kF, &kG},
      {&kAm, &kDm, &kG, nullptr},
  };
  for (int i = 0; i < 3; ++i) {
    drawSystem(p, layout, 82 + 113 * i, 1 + 4 * i, systems[i], i == 0, i == 2);
  }
  return pixmap;
}

QPixmap aboutPicture(qreal devicePixelRatio) {
  QPixmap pixmap = blankPixmap(kAboutWidth, kAboutHeight, devicePixelRatio, kAboutGround);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  drawAboutHeader(p, QRectF(8, 8, kAboutWidth - 16, 92));

  // The text takes the largest size, up to 14 pixels, at which it fits its box.
  const QRectF textBox(20, 112, kAboutWidth - 40, kAboutHeight - 112 - 16);
  QTextDocument doc;
  doc.setDocumentMargin(0);
  doc.setDefaultStyleSheet("p { color: #222222; margin-bottom: 6px; } b { color: #1B3355; }");
  doc.setHtml(kAboutText);
  doc.setTextWidth(textBox.width());
  for (int size = 14; size >= 7; --size) {
    doc.setDefaultFont(sansFont(size));
    if (doc.size().height() <= textBox.height()) break;
  }
  // Whatever room is left is shared above and below the text.
  const qreal spare = qMax<qreal>(0, textBox.height() - doc.size().height());
  p.translate(textBox.left(), textBox.top() + std::floor(spare / 2));
  doc.drawContents(&p);  // unclipped: text that did not fit would show in the margin
  return pixmap;
}

QString aboutText() {
  QTextDocument doc;
  doc.setHtml(kAboutText);
  return QStringLiteral("Fretlark, every note on the fretboard.\n") + doc.toPlainText().trimmed();
}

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

void installFontSubstitutions() {
  const QStringList installed = QFontDatabase::families();
  auto firstInstalled = [&](std::initializer_list<const char*> choices) -> QString {
    for (const char* family : choices) {
      if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) return family;
    }
    return {};
  };
  const QString sans = firstInstalled({"Liberation Sans", "DejaVu Sans"});
  const QString serif = firstInstalled({"Liberation Serif", "DejaVu Serif"});
  if (!sans.isEmpty()) QFont::insertSubstitution("MS Sans Serif", sans);
  if (!serif.isEmpty()) {
    QFont::insertSubstitution("MS Serif", serif);
    QFont::insertSubstitution("Times New Roman", serif);
  }
}

}  // namespace fretlark::artwork
