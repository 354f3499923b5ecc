#include "gui/windows/stopwatch/stopwatch_window.h"

#include "gui/windowing/controls.h"
#include "gui/windowing/forms.h"

namespace fretlark {

Form4::Form4(Platform& platform) : ChildForm(QString(), Frame::None, 1965, 1365) {
  setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, false));
  setAccessibleName(tr("Progress Timer"));

  Frame1 = new QGroupBox(tr("Progress Timer "), this);
  placeTwips(*Frame1, 0, 0, 1905, 1290);
  Frame1->setAutoFillBackground(true);
  QPalette pal = Frame1->palette();
  pal.setColor(QPalette::Window, QColor(255, 224, 192));
  Frame1->setPalette(pal);

  // Read-only: every tick rewrites it, so typing there would only be lost.
  Text1 = new QLineEdit(QStringLiteral("0:00"), Frame1);
  placeTwips(*Text1, 195, 240, 1245, 555);
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setFont(designFont(QStringLiteral("MS Sans Serif"), 18, false));
  Text1->setReadOnly(true);
  Text1->setAccessibleName(tr("Progress timer"));

  Command1 = new QPushButton(tr("Start"), Frame1);
  placeTwips(*Command1, 105, 855, 660, 300);
  Command2 = new QPushButton(tr("Stop"), Frame1);
  placeTwips(*Command2, 825, 855, 660, 300);
  // Tall and narrow: its caption runs down it.
  Command3 = new StackedCaptionButton(tr("Reset"), Frame1);
  Command3->setAccessibleName(tr("Reset"));
  placeTwips(*Command3, 1560, 165, 240, 1005);

  Timer1 = platform.makeTimer(1000, [this] { Timer1_Timer(); });

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void Form4::Form_Load() {
  WatchMinutes = 0;
  WatchSeconds = 0;
  WatchSecondsText.clear();
  setTop(500);
  setLeft(400);
}

// The window may outlive its unloading for a moment; its count is already gone.
void Form4::Form_Terminate() {
  Timer1->setEnabled(false);
}

void Form4::Command1_Click() {
  Timer1->setEnabled(true);
}

void Form4::Command2_Click() {
  Timer1->setEnabled(false);
}

// The count starts again from zero; a running stopwatch keeps running.
void Form4::Command3_Click() {
  WatchMinutes = 0;
  WatchSeconds = 0;
  WatchSecondsText.clear();
  Text1->clear();
  Text1->setText(QStringLiteral("0:00"));
}

// Each tick shows the count before adding its second, so the text runs one
// second behind the time since Start.
void Form4::Timer1_Timer() {
  const QString minutes = QString::number(WatchMinutes);
  if (WatchSeconds < 10) {
    WatchSecondsText = QStringLiteral("0") + QString::number(WatchSeconds);
    Text1->setText(minutes + QStringLiteral(":") + WatchSecondsText);
  } else {
    Text1->setText(minutes + QStringLiteral(":") + QString::number(WatchSeconds));
  }
  ++WatchSeconds;
  if (WatchSeconds > 59) {
    WatchSeconds = 0;
    ++WatchMinutes;
  }
}

void TimeTest_Click(Forms& forms) {
  forms.get<Form4>().setVisibleState(true);
}

void TimeTest2_Click(Forms& forms) {
  forms.unload<Form4>();
}

}  // namespace fretlark
