#pragma once

#include <QString>
#include <QStringList>

namespace fretlark {

// Parts of the program that only some windows use live in modules of their
// own (fretlark-*.so), loaded at their first use, so that a start maps their
// libraries only when it needs them.

// The folders searched for a module, first match wins: the one
// FRETLARK_MODULE_DIR names (alone, when set), else the program's own folder,
// the installed module folder that belongs to it (lib/fretlark beside its bin
// folder) and the build's program folder (where the tests find them).
QStringList moduleFolders();

// Loads the module `fileName` (once for the process: it is never unloaded,
// its threads and objects may live until the program ends) and finds its
// entry point `entry`. Null with `why` set, in words for the player, when the
// module is missing or broken; `purpose` says what needs it ("listening to a
// microphone").
void* loadModuleEntry(const QString& fileName, const char* entry, const QString& purpose,
                      QString& why);

}  // namespace fretlark
