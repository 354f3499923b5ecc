#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "gui/windowing/child_form.h"

namespace fretlark {

class Forms;
class MainFrame;

// Options > Language: the desktop's language or one the program speaks,
// each by its own name. OK hands the choice over (an empty code for the
// desktop's); Cancel and Esc keep the one kept. The program speaks it from
// its next start.
class frmLanguage : public ChildForm {
  Q_OBJECT
 public:
  using Apply = std::function<void(const QString& code)>;
  // `kept` is the Language key as the settings file holds it.
  frmLanguage(Forms& forms, const MainFrame& frame, const QString& kept, Apply apply);

  void Form_Load() override;
  void cmdOK_Click();
  void cmdCancel_Click();

  // The code the list chooses now; empty for the desktop's language.
  QString chosen() const;

  QLabel* lblLanguage;
  QListWidget* lstLanguage;  // the desktop's language, then every language spoken
  QLabel* lblNextStart;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Forms& forms_;
  const MainFrame& frame_;
  QString kept_;
  Apply apply_;
};

void Language_Click(Forms& forms);

}  // namespace fretlark
