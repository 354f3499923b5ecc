#include "core/progress/answers_csv.h"

#include <QDateTime>
#include <QSaveFile>
#include <QStringList>

namespace fretlark {

namespace {

QString csvField(const QString& text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

bool writeAnswersCsv(const QString& path, const std::vector<AnswerRecord>& answers) {
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray text =
      "when,study,staff_entry,midi_note,fret,string_row,answer,correct,response_ms,source\n";
  for (const AnswerRecord& a : answers) {
    const QString when =
        QDateTime::fromMSecsSinceEpoch(a.atMs, Qt::UTC).toString(Qt::ISODateWithMs);
    const QStringList fields = {when,
                                studyName(a.study),
                                QString::number(a.staffEntry),
                                QString::number(a.midiNote),
                                QString::number(a.fret),
                                QString::number(a.stringRow),
                                csvField(a.answer),
                                a.correct ? QStringLiteral("1") : QStringLiteral("0"),
                                QString::number(a.responseMs),
                                sourceName(a.source)};
    text += fields.join(QLatin1Char(',')).toUtf8() + '\n';
  }
  out.write(text);
  return out.commit();
}

}  // namespace fretlark
