/*
 * Checks the program's translation files and their loading with GoogleTest. A small reader turns
 * each .ts file into a flat list of messages keyed by context, source and comment. The file tests
 * compare those lists against the languages the program offers, against each source text's
 * placeholders and access key, and against a fresh lupdate scan of the sources. Further tests
 * drive chooseLanguage through a table of kept and desktop settings, and install Translations
 * objects under a QCoreApplication to see which texts translate returns.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>
#include <vector>

#include "core/language/languages.h"
#include "core/language/translations.h"

namespace fretlark {
namespace {

struct Message {
  QString context;
  QString source;
  QString comment;
  QString type;              // "unfinished", "vanished", "obsolete" or empty
  QStringList translations;  // one, or each numerus form
  // The \x1f separator keeps the parts apart, so context "a" with source "bc" and context "ab"
  // with source "c" give different keys.
  QString key() const { return context + u'\x1f' + source + u'\x1f' + comment; }
};

struct TsFile {
  QString language;
  std::vector<Message> messages;
};

// Messages are pushed only when their translation element is read, so source and comment must come
// before it. A file that cannot be opened is recorded as a failure and gives an empty TsFile.
TsFile readTs(const QString& path) {
  TsFile ts;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return ts;
  }
  QXmlStreamReader xml(&file);
  QString context;
  Message message;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const auto name = xml.name();
    if (name == u"TS") {
      ts.language = xml.attributes().value(QStringLiteral("language")).toString();
    } else if (name == u"name") {
      // The context name is remembered and copied into every message started after it, until the
      // next name element.
      context = xml.readElementText();
    } else if (name == u"message") {
      // A fresh Message is needed because translations is appended to; otherwise the previous
      // message's texts would carry over.
      message = Message{context, {}, {}, {}, {}};
    } else if (name == u"source") {
      message.source = xml.readElementText();
    } else if (name == u"comment") {
      message.comment = xml.readElementText();
    } else if (name == u"translation") {
      message.type = xml.attributes().value(QStringLiteral("type")).toString();
      // Plural forms come as numerusform children; plain text otherwise.
      QString text;
      bool numerus = false;
      // readElementText consumes each numerusform's end element, so this loop stops only at the
      // translation's own end tag or at the end of the input.
      while (!(xml.isEndElement() && xml.name() == u"translation") && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numerusform") {
          numerus = true;
          message.translations << xml.readElementText();
        } else if (xml.isCharacters()) {
          text += xml.text();
        }
      }
      // When the translation has numerusform children, the whitespace between them collected in
      // text is dropped. An empty plain translation still adds one empty string, so every message
      // read here has at least one translation.
      if (!numerus) message.translations << text;
      ts.messages.push_back(message);
    }
  }
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return ts;
}

QStringList tsFiles() {
  const QDir dir(QStringLiteral(FRETLARK_SOURCE_DIR "/translations"));
  QStringList paths;
  for (const QString& name : dir.entryList({QStringLiteral("fretlark_*.ts")}, QDir::Files))
    paths << dir.filePath(name);
  return paths;
}

// %1 .. %99 and %n, each as often as it stands.
QStringList placeholders(const QString& text) {
  // The pattern is static so it is compiled once. \d{1,2} means "%123" yields "%12". Sorting makes
  // the order irrelevant, so "%2 of %1" matches "%1 von %2".
  static const QRegularExpression marker(QStringLiteral("%(\\d{1,2}|n)"));
  QStringList found;
  for (auto it = marker.globalMatch(text); it.hasNext();) found << it.next().captured(0);
  found.sort();
  return found;
}

// An access key is an '&' not doubled ("&&" is a literal ampersand).
bool hasAccessKey(QString text) {
  // For example, "Save && &Quit" becomes "Save  &Quit", which still has a key. "&&&" leaves a
  // single '&', which also counts.
  text.replace(QStringLiteral("&&"), QString());
  return text.contains(u'&');
}

TEST(TranslationFiles, EveryLanguageHasOneAndEveryFileIsALanguageTheProgramOffers) {
  QSet<QString> files;
  for (const QString& path : tsFiles()) {
    const TsFile ts = readTs(path);
    // The base name of "fretlark_de.ts" is "fretlark_de", and dropping the nine-character prefix
    // leaves "de", which must equal the file's language attribute.
    const QString named =
        QFileInfo(path).completeBaseName().mid(QStringLiteral("fretlark_").size());
    EXPECT_EQ(ts.language, named) << path.toStdString();
    files << named;
  }
  QSet<QString> offered;
  for (const ProgramLanguage& language : programLanguages()) offered << language.code;
  // English is removed from the offered set because the source texts serve as English and have no
  // file of their own.
  offered.remove(QStringLiteral("en"));  // the sources' own words
  EXPECT_EQ(files, offered);
}

// Every text, translated; the placeholders and access keys of each kept.
TEST(TranslationFiles, EveryMessageIsFinishedWithItsPlaceholdersAndAccessKey) {
  for (const QString& path : tsFiles()) {
    const TsFile ts = readTs(path);
    ASSERT_FALSE(ts.messages.empty()) << path.toStdString();
    for (const Message& m : ts.messages) {
      const std::string where = QFileInfo(path).fileName().toStdString() + " " +
                                m.context.toStdString() + ": " + m.source.toStdString();
      EXPECT_TRUE(m.type.isEmpty()) << where << " is " << m.type.toStdString();
      ASSERT_FALSE(m.translations.isEmpty()) << where;
      for (const QString& t : m.translations) {
        // A translation may be blank only when its source is blank as well.
        EXPECT_FALSE(t.trimmed().isEmpty() && !m.source.trimmed().isEmpty()) << where;
        QStringList want = placeholders(m.source);
        // A plural form may say "one" in words instead of %n.
        if (m.translations.size() > 1) want.removeAll(QStringLiteral("%n"));
        QStringList have = placeholders(t);
        if (m.translations.size() > 1) have.removeAll(QStringLiteral("%n"));
        EXPECT_EQ(have, want) << where << " -> " << t.toStdString();
        EXPECT_EQ(hasAccessKey(t), hasAccessKey(m.source)) << where << " -> " << t.toStdString();
      }
    }
  }
}

// No text of the sources is missing from a translation: lupdate reads them
// afresh and every one it finds is in every file.
TEST(TranslationFiles, HoldEveryTextOfTheSources) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
  QProcess lupdate;
  lupdate.setWorkingDirectory(QStringLiteral(FRETLARK_SOURCE_DIR));
  // Without location info the keys depend only on context, source and comment, so the fresh file
  // can be compared with the kept ones by key.
  lupdate.start(QStringLiteral(FRETLARK_LUPDATE),
                {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                 QStringLiteral("-I"), QStringLiteral("src"), QStringLiteral("src"),
                 QStringLiteral("-ts"), fresh});
  // The timeout is two minutes. waitForFinished also returns false if lupdate never started.
  ASSERT_TRUE(lupdate.waitForFinished(120000));
  ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
  const TsFile sources = readTs(fresh);
  // The lower bound catches a scan that ran but found next to nothing, for example from a wrong
  // working directory or path.
  ASSERT_GT(sources.messages.size(), 50u);
  for (const QString& path : tsFiles()) {
    QSet<QString> held;
    // Only keys are compared here, so the kept files may hold extra messages, and their status is
    // tested elsewhere.
    for (const Message& m : readTs(path).messages) held << m.key();
    for (const Message& m : sources.messages)
      EXPECT_TRUE(held.contains(m.key()))
          << QFileInfo(path).fileName().toStdString() << " misses " << m.context.toStdString()
          << ": " << m.source.toStdString() << " (build the target fretlark_lupdate)";
  }
}

TEST(Languages, TheKeptOneElseTheDesktopsElseEnglish) {
  struct Case {
    const char* kept;
    QStringList desktop;
    const char* chosen;
  };
  // The table expects the kept choice to be matched case-insensitively and trimmed, an unknown
  // kept value to fall back to the desktop, and desktop locales to be reduced to their language
  // part, as in "fr_FR.UTF-8" giving "fr".
  const Case cases[] = {
      {"", {"de-DE", "de"}, "de"},
      {"", {"fr-CA", "fr"}, "fr"},
      {"", {"fr_FR.UTF-8"}, "fr"},
      {"", {"de_DE@euro"}, "de"},
      {"", {"ja-JP", "fr-FR"}, "fr"},  // the first the program speaks
      {"", {"ja-JP", "ja"}, "en"},
      {"", {"C"}, "en"},
      {"", {}, "en"},
      {"fr", {"de-DE"}, "fr"},  // kept wins over the desktop
      {"en", {"de-DE"}, "en"},
      {"DE", {"fr-FR"}, "de"},
      {"xx", {"de-DE"}, "de"},  // a language not offered: the desktop's
      {" ", {"fr-FR"}, "fr"},
      {"deutsch", {"en-GB"}, "en"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chooseLanguage(QString::fromLatin1(c.kept), c.desktop), QString::fromLatin1(c.chosen))
        << "kept '" << c.kept << "' desktop " << c.desktop.join(',').toStdString();
}

// These live at namespace scope because QCoreApplication holds a reference to argc, and argv must
// outlive the application object.
int argc = 1;
char arg0[] = "translations_test";
char* argv[] = {arg0, nullptr};

// The built translations load under the contexts the windows ask with.
TEST(Translations, LoadTheChosenLanguageAndNothingForEnglish) {
  // The application object is created before installing translators and calling translate.
  QCoreApplication app(argc, argv);
  const QStringList built{QStringLiteral(FRETLARK_PROGRAM_DIR)};
  const char* context = "fretlark::MDIForm1";
  {
    Translations english;
    // English is expected to install nothing, because the source texts are already English.
    EXPECT_FALSE(english.install(QStringLiteral("en"), built));
    EXPECT_FALSE(english.hasQt());
    EXPECT_EQ(QCoreApplication::translate(context, "&Fret Board"), QStringLiteral("&Fret Board"));
  }
  {
    QTemporaryDir empty;
    Translations missing;
    EXPECT_FALSE(missing.install(QStringLiteral("de"), {empty.path()}));
    EXPECT_FALSE(missing.hasQt());  // never Qt's words without the program's
    EXPECT_EQ(QCoreApplication::translate(context, "&Fret Board"), QStringLiteral("&Fret Board"));
  }
  for (const char* language : {"de", "fr"}) {
    Translations translations;
    QTemporaryDir empty;
    // The first folder that holds the file; one without it is passed over.
    ASSERT_TRUE(translations.install(QString::fromLatin1(language), {empty.path(), built[0]}))
        << language;
    EXPECT_NE(QCoreApplication::translate(context, "&Fret Board"), QStringLiteral("&Fret Board"));
    // Qt ships its own words for both.
    EXPECT_TRUE(translations.hasQt()) << language;
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  }
  // Gone with the object.
  EXPECT_EQ(QCoreApplication::translate(context, "&Fret Board"), QStringLiteral("&Fret Board"));
}

}  // namespace
}  // namespace fretlark
