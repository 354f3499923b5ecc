/*
 * Reads the program's arguments before Qt starts, and answers help, version and errors on the
 * console. parseCommandLine walks the list left to right and returns at the first help, version or
 * error, with a CommandLine whose action says which. It checks --settings and makes it absolute,
 * and steps over Qt's own options and their values so QApplication can read them later.
 * answerCommandLine prints for every action but Run and gives the exit status. The text helpers
 * build their lines from the version and data-folder macros.
 */
#include "gui/app/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#ifndef FRETLARK_PACKAGE_DATADIR
// Used when the build defines no data folder; only the help text shows it.
#define FRETLARK_PACKAGE_DATADIR "/usr/share/fretlark"
#endif
#ifndef FRETLARK_VERSION
// Used when the build names no version; --version and About both show it.
#define FRETLARK_VERSION "0"
#endif

namespace fretlark {

namespace {

// The options QGuiApplication, QApplication and the X11 platform take, as
// their documentation lists them; those in the first list take a value.
const QStringList kQtOptionsWithValue = {
    QStringLiteral("platform"),
    QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),
    QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"),
    QStringLiteral("geometry"),
    QStringLiteral("qwindowtitle"),
    QStringLiteral("title"),
    QStringLiteral("qwindowicon"),
    QStringLiteral("icon"),
    QStringLiteral("session"),
    QStringLiteral("display"),
    QStringLiteral("name"),
    QStringLiteral("style"),
    QStringLiteral("stylesheet"),
    QStringLiteral("visual"),
};
// Options that take no value: each is stepped over alone.
const QStringList kQtFlags = {
    QStringLiteral("reverse"),       QStringLiteral("widgetcount"), QStringLiteral("sync"),
    QStringLiteral("nograb"),        QStringLiteral("dograb"),      QStringLiteral("testability"),
    QStringLiteral("qmljsdebugger"),
};

// Builds an error result; settingsFile stays empty, so nothing else is kept from the parse.
CommandLine failed(const QString& error) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.error = error;
  return line;
}

// A settings file we could never write is refused at once rather than
// losing every choice of the session without a word.
QString settingsFileError(const QString& path) {
  // The file itself need not exist, but its folder must: "/no/such/Setup.ini" fails here, while a
  // new file in an existing folder passes. A relative path is resolved against the current folder.
  const QFileInfo file(path);
  if (file.isDir()) return QStringLiteral("--settings: '%1' is a folder, not a file").arg(path);
  if (!file.absoluteDir().exists())
    return QStringLiteral("--settings: the folder of '%1' does not exist").arg(path);
  return {};
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
  CommandLine line;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    // Help and version win only when they come before any fault: "--bogus -h" fails as an unknown
    // option.
    if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (arg == QLatin1String("--version")) {
      line.action = CommandLine::Action::Version;
      return line;
    }
    // A later --settings replaces an earlier one. The form with a space takes the next argument
    // whatever it is, so "--settings -h" names a file "-h".
    if (arg == QLatin1String("--settings") || arg.startsWith(QLatin1String("--settings="))) {
      QString file;
      if (arg.contains(QLatin1Char('='))) {
        // Everything after the first '=' is kept: "--settings=a=b" names "a=b", and "--settings="
        // is refused as empty.
        file = arg.section(QLatin1Char('='), 1);
      } else if (i + 1 < arguments.size()) {
        file = arguments[++i];
      }
      if (file.isEmpty()) return failed(QStringLiteral("--settings needs a file name"));
      if (const QString error = settingsFileError(file); !error.isEmpty()) return failed(error);
      line.settingsFile = QFileInfo(file).absoluteFilePath();
      continue;
    }
    // A lone "-" and "--" fall through to the checks below.
    if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1 && arg != QLatin1String("--")) {
      // Qt reads its options with one dash or two, a few also as -name=value.
      QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
      const bool hasValue = name.contains(QLatin1Char('='));
      name = name.section(QLatin1Char('='), 0, 0);
      // The name is cut at '=' first, so a flag written with a value, such as "-reverse=1", is
      // still accepted.
      if (kQtFlags.contains(name)) continue;
      if (kQtOptionsWithValue.contains(name)) {
        if (!hasValue) {
          // An option with a value that comes last has nothing to take.
          if (i + 1 >= arguments.size())
            return failed(QStringLiteral("option '%1' needs a value").arg(arg));
          ++i;
        }
        continue;
      }
      return failed(QStringLiteral("unknown option '%1'").arg(arg));
    }
    // "--" ends the options, but nothing may follow it; a trailing "--" is accepted and ignored.
    if (arg == QLatin1String("--") && i + 1 < arguments.size())
      return failed(QStringLiteral("unexpected argument '%1'").arg(arguments[i + 1]));
    if (arg != QLatin1String("--"))
      return failed(QStringLiteral("unexpected argument '%1'").arg(arg));
  }
  return line;
}

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  // Starts at 1 to skip the program's name; arguments are decoded with the locale's 8-bit
  // encoding.
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

QString versionText() {
  return QStringLiteral("fretlark " FRETLARK_VERSION "\n");
}

QString helpText() {
  return QStringLiteral(
      "Usage: fretlark [OPTION]...\n"
      "Learn where the notes lie on a guitar's fretboard and how they are written\n"
      "on the treble staff.\n"
      "\n"
      "  --settings FILE  keep the choices in FILE instead of the usual Setup.ini\n"
      "  -h, --help       show this help and exit\n"
      "      --version    show the version and exit\n"
      "\n"
      "Qt's options (-platform, -display, -style, -reverse, ...) are accepted too.\n"
      "\n"
      "Files:\n"
      "  Setup.ini        the choices, in $XDG_CONFIG_HOME/fretlark (by default\n"
      "                   ~/.config/fretlark); beside the program instead when its\n"
      "                   folder already holds a Setup.ini, and when a developer runs\n"
      "                   the program from the folder it was built into\n"
      "  progress.sqlite  every answer, for the Progress window, in\n"
      "                   $XDG_DATA_HOME/fretlark (by default ~/.local/share/fretlark);\n"
      "                   beside the program when Setup.ini is kept there\n"
      "  genmidi.txt      the instrument names, in the data folder share/fretlark\n"
      "                   beside the program's bin folder (the package's is\n"
      "                   " FRETLARK_PACKAGE_DATADIR "); one beside the program is read first\n");
}

QString aboutFooter() {
  return QCoreApplication::translate("About",
                                     "Version %1 \u00b7 \u00a9 2026 the Fretlark "
                                     "maintainers \u00b7 not yet published under a "
                                     "licence \u00b7 maintainers@fretlark.org")
      .arg(QStringLiteral(FRETLARK_VERSION));
}

// Run prints nothing and gives 0; main calls this only for the other actions. Status 2 marks a
// command line in error.
int answerCommandLine(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::Help:
      std::fputs(helpText().toLocal8Bit().constData(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::fputs(versionText().toLocal8Bit().constData(), stdout);
      return 0;
    case CommandLine::Action::Error:
      std::fprintf(stderr, "fretlark: %s\nTry 'fretlark --help' for more information.\n",
                   line.error.toLocal8Bit().constData());
      return 2;
    case CommandLine::Action::Run:
      break;
  }
  return 0;
}

}  // namespace fretlark
