#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace fretlark {

// The program's words in another language than English: its own translation
// (fretlark_<code>.qm in a translations folder beside its data) and Qt's
// (the standard buttons), each installed in the application while this
// lives. English installs nothing, so its start costs nothing.
class Translations {
 public:
  Translations() = default;
  ~Translations();
  Translations(const Translations&) = delete;
  Translations& operator=(const Translations&) = delete;

  // Installs `language` (a code of programLanguages()), the program's from
  // the first of `dataFolders` that holds it. Returns whether the program's
  // own translation was found; Qt's is taken where Qt ships one.
  bool install(const QString& language, const QStringList& dataFolders);
  bool hasOwn() const { return own_; }
  bool hasQt() const { return qt_; }

 private:
  QTranslator ownTranslator_;
  QTranslator qtTranslator_;
  bool own_ = false;
  bool qt_ = false;
};

}  // namespace fretlark
