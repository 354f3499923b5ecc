/*
 * Paints the About picture, a kAboutWidth by kAboutHeight image on a cream ground, and gives the
 * same content as plain text. aboutPicture hands drawAbout to drawnPicture as the painting
 * callback. drawAbout paints a rounded blue header with a small fretboard sketch and the title,
 * then an optional footer line, then the translated HTML help text fitted to the room left.
 * aboutText reads the same translated HTML back as plain text behind a one-line title, so the
 * picture and the text stay in step.
 */
#include "gui/artwork/about_picture.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <cmath>

#include "gui/artwork/cursors.h"
#include "gui/artwork/painting.h"

namespace fretlark::artwork {
namespace {

constexpr int kAboutWidth = 401;
constexpr int kAboutHeight = 372;
const QColor kAboutGround(0xF7, 0xF1, 0xE1);

// Whitespace inside a paragraph is one blank to the HTML layout.
constexpr const char* kAboutText = QT_TRANSLATE_NOOP(
    "AboutPicture",
    "<p><b>The staff window</b> shows one note on the treble staff. Name it with the buttons "
    "C to B: a right answer brings a new note and plays it, a wrong one asks you to try again.</p>"
    "<p><b>Guess Notes</b> (Fret Board menu, Studys): find the staff note on the fretboard. Click "
    "any position with the note's letter, on any string and in any octave.</p>"
    "<p><b>Uncover Notes</b>: the mouse cursor shows a letter. Find every position of that letter "
    "on the fretboard; each one you click shows its name. Forty-eight turns uncover the whole "
    "board.</p>"
    "<p><b>Progress Timer</b> (Options menu): a stopwatch for your practice. The score window "
    "times a round or counts your tries.</p>");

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
  // Four equal gaps across the 136-pixel neck, 34 pixels each; the loop draws the three inner fret
  // lines at 34, 68 and 102.
  const qreal fretGap = neck.width() / 4;
  p.setPen(QPen(QColor(0xD8, 0xD8, 0xD0), 2.0));
  for (int i = 1; i < 4; ++i) {
    const qreal fx = neck.left() + i * fretGap;
    p.drawLine(QPointF(fx, neck.top()), QPointF(fx, neck.bottom()));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xEE, 0xE8, 0xD8));
  // A dot marker halfway across the third gap, at 2.5 gaps, and halfway down the neck.
  p.drawEllipse(QPointF(neck.left() + 2.5 * fretGap, neck.center().y()), 3.5, 3.5);
  for (int i = 0; i < 6; ++i) {
    // Six strings run from 4 pixels below the top to 4 above the bottom: with the band's 92-pixel
    // height the neck is 64 high, so the lines are (64 - 8) / 5 = 11.2 pixels apart.
    const qreal sy = neck.top() + 4 + i * (neck.height() - 8) / 5;
    // Widths grow from 0.6 to 1.85 pixels, so the lower strings look thicker.
    p.setPen(QPen(QColor(0xE8, 0xE4, 0xDA), 0.6 + 0.25 * i));
    p.drawLine(QPointF(neck.left(), sy), QPointF(neck.right(), sy));
  }
  // save and restore wrap the disc so whatever painter state paintLetterDisc sets does not outlast
  // it.
  p.save();
  // The disc sits halfway across the second gap, on the fourth string line (index 3).
  paintLetterDisc(
      p, 'A', QPointF(neck.left() + 1.5 * fretGap, neck.top() + 4 + (neck.height() - 8) * 3 / 5));
  p.restore();

  p.setPen(Qt::white);
  const QFont title = serifFont(42, true);
  p.setFont(title);
  p.drawText(QPointF(band.left() + 14, band.top() + 48), "Fretlark");
  p.setPen(QColor(0xD6, 0xE2, 0xF2));
  p.setFont(serifFont(14, false, true));
  p.drawText(QPointF(band.left() + 16, band.top() + 72),
             QCoreApplication::translate("AboutPicture", "every note on the fretboard"));
}

void drawAbout(QPainter& p, const QString& footer) {
  // The header band keeps an 8-pixel margin on each side: 385 by 92 at (8, 8).
  drawAboutHeader(p, QRectF(8, 8, kAboutWidth - 16, 92));

  // The footer: one small grey line at the bottom, shrunk until it fits across.
  qreal footerHeight = 0;
  if (!footer.isEmpty()) {
    QFont small = sansFont(10);
    // Steps the font down from 10 while the footer is wider than 377 pixels, stopping at 6 even if
    // it still does not fit.
    for (int size = 10;
         size > 6 && QFontMetricsF(small).horizontalAdvance(footer) > kAboutWidth - 24; --size)
      small = sansFont(size - 1);
    // The footer's height plus 4 pixels is later taken off the bottom of the text box.
    footerHeight = QFontMetricsF(small).height() + 4;
    p.setFont(small);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawText(QRectF(12, kAboutHeight - 6 - footerHeight, kAboutWidth - 24, footerHeight),
               Qt::AlignCenter, footer);
  }

  // The text takes the largest size, up to 14 pixels, at which it fits its box.
  const QRectF textBox(20, 112, kAboutWidth - 40, kAboutHeight - 112 - 16 - footerHeight);
  QTextDocument doc;
  doc.setDocumentMargin(0);
  doc.setDefaultStyleSheet("p { color: #222222; margin-bottom: 6px; } b { color: #1B3355; }");
  doc.setHtml(QCoreApplication::translate("AboutPicture", kAboutText));
  doc.setTextWidth(textBox.width());
  // Tries sizes 14 down to 7 and keeps the first that fits; if even 7 is too tall, 7 stays.
  for (int size = 14; size >= 7; --size) {
    doc.setDefaultFont(sansFont(size));
    if (doc.size().height() <= textBox.height()) break;
  }
  // Whatever room is left is shared above and below the text.
  const qreal spare = qMax<qreal>(0, textBox.height() - doc.size().height());
  // Example: a box 200 high holding text 181 high leaves 19 spare, so the text starts floor(9.5) =
  // 9 pixels lower.
  p.translate(textBox.left(), textBox.top() + std::floor(spare / 2));
  doc.drawContents(&p);  // unclipped: text that did not fit would show in the margin
}

}  // namespace

// The footer is captured by reference for the painting callback.
QPixmap aboutPicture(qreal devicePixelRatio, const QString& footer) {
  return drawnPicture(kAboutWidth, kAboutHeight, devicePixelRatio, kAboutGround,
                      [&footer](QPainter& p) { drawAbout(p, footer); });
}

QString aboutText() {
  QTextDocument doc;
  // Parsing the same HTML and reading it back as plain text drops the tags, and trimmed removes
  // leading and trailing whitespace.
  doc.setHtml(QCoreApplication::translate("AboutPicture", kAboutText));
  return QCoreApplication::translate("AboutPicture", "Fretlark, every note on the fretboard.") +
         u'\n' + doc.toPlainText().trimmed();
}

}  // namespace fretlark::artwork
