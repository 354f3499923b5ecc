#include "gui/artwork/sheet_music.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <cmath>
#include <span>

#include "gui/artwork/painting.h"
#include "gui/artwork/treble_clef.h"

namespace fretlark::artwork {
namespace {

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

// The page on the window's grey, its title and three systems.
void drawSheet(QPainter& p) {
  const QRectF page(16, 8, kSheetWidth - 34, kSheetHeight - 18);
  p.fillRect(page.translated(4, 4), QColor(0x8E, 0x8E, 0x8E));
  p.fillRect(page, kPaper);
  p.setPen(QPen(QColor(0xA8, 0xA4, 0x98), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(page.adjusted(0.5, 0.5, -0.5, -0.5));

  p.setPen(kInk);
  // Its words in the player's language (translate() may be called from the
  // thread that draws the page).
  p.setFont(serifFont(19, true, true));
  p.drawText(QRectF(page.left(), page.top() + 6, page.width(), 24), Qt::AlignCenter,
             QCoreApplication::translate("SheetMusic", "Arpeggio Study in C"));
  p.setFont(serifFont(10, false, true));
  p.drawText(QRectF(page.left() + 24, page.top() + 30, page.width() - 48, 14), Qt::AlignRight,
             QCoreApplication::translate("SheetMusic", "for guitar"));
  p.drawText(QRectF(page.left() + 24, page.top() + 30, page.width() - 48, 14), Qt::AlignLeft,
             QCoreApplication::translate("SheetMusic", "Gently, let the strings ring"));

  const SheetLayout layout{page.left() + 22, page.right() - 22};
  const std::array<const Bar*, 4> systems[] = {
      {&kC, &kAm, &kDm, &kG},
      {&kC, &kEm, &kF, &kG},
      {&kAm, &kDm, &kG, nullptr},
  };
  for (int i = 0; i < 3; ++i) {
    drawSystem(p, layout, 82 + 113 * i, 1 + 4 * i, systems[i], i == 0, i == 2);
  }
}

}  // namespace

QPixmap sheetMusicPicture(qreal devicePixelRatio) {
  return drawnPicture(kSheetWidth, kSheetHeight, devicePixelRatio, kWindowGround, drawSheet);
}

QImage sheetMusicImage(qreal devicePixelRatio) {
  return drawnImage(kSheetWidth, kSheetHeight, devicePixelRatio, kWindowGround, drawSheet);
}

}  // namespace fretlark::artwork
