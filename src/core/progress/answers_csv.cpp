/*
 * Writes the answer export as CSV through QSaveFile, so the target is replaced only by commit().
 * The one free-text column is quoted, so that spreadsheets neither split it nor evaluate it.
 */
#include "core/progress/answers_csv.h"

#include <QDateTime>
#include <QSaveFile>
#include <QStringList>

namespace fretlark {

QString csvTextField(const QString& text) {
  QString field = text;
  static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
  // A leading formula character gets an apostrophe: =1+2 becomes '=1+2, which the test below then
  // wraps in double quotes.
  if (!field.isEmpty() && kFormulaStarts.contains(field.front())) field.prepend(QLatin1Char('\''));
  if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
      !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')) &&
      !field.startsWith(QLatin1Char('\'')))
    return field;
  // Inner quotes are doubled, as CSV requires, so a"b becomes "a""b".
  field.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + field + QLatin1Char('"');
}

bool writeAnswersCsv(const QString& path, const AnswerRows& answers) {
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // The history of someone's practice is theirs alone, wherever it is written.
  out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QByteArray text =
      "when,study,staff_entry,midi_note,fret,string_row,answer,correct,response_ms,source,"
      "instrument\n";
  bool writing = true;
  const bool read = answers([&](const AnswerRecord& a) {
    const QString when =
        QDateTime::fromMSecsSinceEpoch(a.atMs, Qt::UTC).toString(Qt::ISODateWithMs);
    const QStringList fields = {when,
                                studyName(a.study),
                                QString::number(a.staffEntry),
                                QString::number(a.midiNote),
                                QString::number(a.fret),
                                QString::number(a.stringRow),
                                csvTextField(a.answer),
                                a.correct ? QStringLiteral("1") : QStringLiteral("0"),
                                QString::number(a.responseMs),
                                sourceName(a.source),
                                QString::number(a.instrument)};
    text += fields.join(QLatin1Char(',')).toUtf8() + '\n';
    // The buffer is written out every 64 KiB (1 << 16 bytes), so only a few lines are held
    // whatever the row count. After one short write, later writes are skipped, but the rows are
    // still read.
    if (text.size() >= 1 << 16) {
      writing = writing && out.write(text) == text.size();
      text.clear();
    }
  });
  writing = writing && out.write(text) == text.size();
  // A failed read or write cancels the save, which leaves any file already at path untouched.
  if (!read || !writing) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

}  // namespace fretlark
