/*
 * Lets the player choose the program's language. The list holds "the desktop's language" first,
 * then every entry of programLanguages() under its own name. Each item carries its code in
 * Qt::UserRole, and the desktop row carries an empty one. Form_Load selects the row matching the
 * kept setting. OK, Enter or activating an item unloads the window and passes chosen() to the
 * apply callback.
 */
#include "gui/windows/language/language_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/language/languages.h"
#include "gui/windowing/forms.h"
#include "gui/windowing/main_frame.h"

namespace fretlark {

// kept is trimmed, so surrounding whitespace in the stored value does not stop the match in
// Form_Load.
frmLanguage::frmLanguage(Forms& forms, const MainFrame& frame, const QString& kept, Apply apply)
    : ChildForm(tr("Language"), Frame::FixedSingle, 4800, 4200, true),
      forms_(forms),
      frame_(frame),
      kept_(kept.trimmed()),
      apply_(std::move(apply)) {
  auto* layout = new QVBoxLayout(this);
  lblLanguage = new QLabel(tr("&Language of Fretlark:"), this);
  layout->addWidget(lblLanguage);
  lstLanguage = new QListWidget(this);
  lstLanguage->setAccessibleName(tr("Language"));
  lblLanguage->setBuddy(lstLanguage);
  auto* desktop = new QListWidgetItem(tr("The desktop's language"), lstLanguage);
  // The desktop row's empty code is what chosen() hands over for it.
  desktop->setData(Qt::UserRole, QString());
  // Each language by its own name, so that a player finds theirs whatever
  // the program speaks now.
  for (const ProgramLanguage& language : programLanguages()) {
    auto* item = new QListWidgetItem(language.name, lstLanguage);
    item->setData(Qt::UserRole, language.code);
  }
  layout->addWidget(lstLanguage, 1);
  lblNextStart = new QLabel(tr("Fretlark speaks the chosen language from its next start."), this);
  lblNextStart->setWordWrap(true);
  layout->addWidget(lblNextStart);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdOK = new QPushButton(tr("OK"), this);
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(tr("Cancel"), this);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);

  connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Activating an item, for example by double-click, accepts it as OK does.
  connect(lstLanguage, &QListWidget::itemActivated, this, [this] { cmdOK_Click(); });
}

void frmLanguage::Form_Load() {
  const MainFrame& mdi = frame_;
  moveTo(std::max(0.0, (mdi.Width() - Width()) / 2), std::max(0.0, (mdi.Height() - Height()) / 3));
  // The kept language when the program speaks it, else the desktop's.
  int row = 0;
  // The loop starts at 1 to skip the desktop row. Codes compare without regard to case. With no
  // match, including an empty kept value, row 0 stays selected; if two rows matched, the later one
  // would win.
  for (int i = 1; i < lstLanguage->count(); ++i)
    if (lstLanguage->item(i)->data(Qt::UserRole).toString().compare(kept_, Qt::CaseInsensitive) ==
        0)
      row = i;
  lstLanguage->setCurrentRow(row);
  lstLanguage->setFocus();
}

QString frmLanguage::chosen() const {
  const QListWidgetItem* item = lstLanguage->currentItem();
  // With no current item the result is empty, the same as choosing the desktop's language.
  return item ? item->data(Qt::UserRole).toString() : QString();
}

void frmLanguage::cmdOK_Click() {
  const QString code = chosen();
  // The callback is copied before the unload, so the call below does not go through the window.
  Apply apply = apply_;
  forms_.unload<frmLanguage>();
  if (apply) apply(code);
}

void frmLanguage::cmdCancel_Click() {
  forms_.unload<frmLanguage>();
}

void frmLanguage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cmdCancel_Click();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    cmdOK_Click();
    return;
  }
  ChildForm::keyPressEvent(event);
}

void Language_Click(Forms& forms) {
  forms.get<frmLanguage>().setVisibleState(true);
}

}  // namespace fretlark
