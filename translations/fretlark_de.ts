<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>About</name>
    <message>
        <source>Version %1 · © 2026 the Fretlark maintainers · not yet published under a licence · maintainers@fretlark.org</source>
        <translation>Version %1 · © 2026 die Fretlark-Betreuer · noch unter keiner Lizenz veröffentlicht · maintainers@fretlark.org</translation>
    </message>
</context>
<context>
    <name>AboutPicture</name>
    <message>
        <source>&lt;p&gt;&lt;b&gt;The staff window&lt;/b&gt; shows one note on the treble staff. Name it with the buttons C to B: a right answer brings a new note and plays it, a wrong one asks you to try again.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Guess Notes&lt;/b&gt; (Fret Board menu, Studys): find the staff note on the fretboard. Click any position with the note&apos;s letter, on any string and in any octave.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Uncover Notes&lt;/b&gt;: the mouse cursor shows a letter. Find every position of that letter on the fretboard; each one you click shows its name. Forty-eight turns uncover the whole board.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Progress Timer&lt;/b&gt; (Options menu): a stopwatch for your practice. The score window times a round or counts your tries.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Das Notenfenster&lt;/b&gt; zeigt eine Note im Violinschlüssel. Benennen Sie sie mit den Tasten C bis H: Eine richtige Antwort bringt eine neue Note und spielt sie, bei einer falschen versuchen Sie es noch einmal.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Töne suchen&lt;/b&gt; (Menü Griffbrett, Übungen): Finden Sie die Note auf dem Griffbrett. Klicken Sie eine beliebige Stelle mit ihrem Ton an, auf jeder Saite und in jeder Oktave.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Töne aufdecken&lt;/b&gt;: Der Mauszeiger zeigt einen Ton. Finden Sie jede Stelle dieses Tons auf dem Griffbrett; jede angeklickte zeigt ihren Namen. Achtundvierzig Runden decken das ganze Griffbrett auf.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Übungsuhr&lt;/b&gt; (Menü Optionen): eine Stoppuhr für Ihr Üben. Das Wertungsfenster misst eine Runde oder zählt Ihre Versuche.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>every note on the fretboard</source>
        <translation>jeder Ton auf dem Griffbrett</translation>
    </message>
    <message>
        <source>Fretlark, every note on the fretboard.</source>
        <translation>Fretlark, jeder Ton auf dem Griffbrett.</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Fretlark speaks %1 from its next start.</source>
        <translation>Fretlark spricht ab dem nächsten Start %1.</translation>
    </message>
</context>
<context>
    <name>FretboardDisplay</name>
    <message>
        <source>Fret Board With Sharps</source>
        <translation>Griffbrett mit Kreuz</translation>
    </message>
    <message>
        <source>Fret Board With Flats</source>
        <translation>Griffbrett mit b</translation>
    </message>
    <message>
        <source>Major Notes</source>
        <translation>Stammtöne</translation>
    </message>
</context>
<context>
    <name>Instrument</name>
    <message>
        <source>Standard (E A D G B E)</source>
        <translation>Standard (E A D G H E)</translation>
    </message>
    <message>
        <source>Drop D (D A D G B E)</source>
        <translation>Drop D (D A D G H E)</translation>
    </message>
    <message>
        <source>D standard (D G C F A D)</source>
        <translation>D-Standard (D G C F A D)</translation>
    </message>
    <message>
        <source>E flat standard (Eb Ab Db Gb Bb Eb)</source>
        <translation>Es-Standard (Es As Des Ges B Es)</translation>
    </message>
    <message>
        <source>DADGAD (D A D G A D)</source>
        <translation>DADGAD (D A D G A D)</translation>
    </message>
    <message>
        <source>Open G (D G D G B D)</source>
        <translation>Open G (D G D G H D)</translation>
    </message>
    <message>
        <source>Open D (D A D F# A D)</source>
        <translation>Open D (D A D Fis A D)</translation>
    </message>
    <message>
        <source>Open E (E B E G# B E)</source>
        <translation>Open E (E H E Gis H E)</translation>
    </message>
    <message>
        <source>C standard (C F A# D# G C)</source>
        <translation>C-Standard (C F Ais Dis G C)</translation>
    </message>
    <message>
        <source>7-string (B E A D G B E)</source>
        <translation>7-saitig (H E A D G H E)</translation>
    </message>
    <message>
        <source>8-string (F# B E A D G B E)</source>
        <translation>8-saitig (Fis H E A D G H E)</translation>
    </message>
    <message>
        <source>4-string bass (E A D G)</source>
        <translation>4-saitiger Bass (E A D G)</translation>
    </message>
    <message>
        <source>5-string bass (B E A D G)</source>
        <translation>5-saitiger Bass (H E A D G)</translation>
    </message>
    <message>
        <source>6-string bass (B E A D G C)</source>
        <translation>6-saitiger Bass (H E A D G C)</translation>
    </message>
    <message>
        <source>Ukulele (G C E A, high G)</source>
        <translation>Ukulele (G C E A, hohes G)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene Stimmung</translation>
    </message>
    <message>
        <source>low %1</source>
        <translation>tiefe %1</translation>
    </message>
    <message>
        <source>high %1</source>
        <translation>hohe %1</translation>
    </message>
</context>
<context>
    <name>MidiPort</name>
    <message>
        <source>The MIDI port chosen as entry %1 of the Devices list</source>
        <translation>Der als Eintrag %1 der Geräteliste gewählte MIDI-Anschluss</translation>
    </message>
    <message>
        <source>The MIDI port “%1”</source>
        <translation>Der MIDI-Anschluss „%1“</translation>
    </message>
    <message>
        <source>%1 is not connected. Playing through %2 instead.</source>
        <translation>%1 ist nicht verbunden. Stattdessen spielt %2.</translation>
    </message>
    <message>
        <source>the built-in synthesizer</source>
        <translation>der eingebaute Synthesizer</translation>
    </message>
</context>
<context>
    <name>PlayedAnswers</name>
    <message>
        <source>Playing to answer is off, answer with clicks: the MIDI input chosen, %1, is this program&apos;s own output. Choose an instrument under Options, Play to Answer.</source>
        <translation>Spielend antworten ist aus, antworten Sie mit Klicks: Der gewählte MIDI-Eingang %1 ist die eigene Ausgabe dieses Programms. Wählen Sie ein Instrument unter Optionen, Spielend antworten.</translation>
    </message>
    <message>
        <source>Playing to answer is off, answer with clicks: %1.</source>
        <translation>Spielend antworten ist aus, antworten Sie mit Klicks: %1.</translation>
    </message>
</context>
<context>
    <name>ProgressFilters</name>
    <message>
        <source>All studies</source>
        <translation>Alle Übungen</translation>
    </message>
    <message>
        <source>Staff notes</source>
        <translation>Noten lesen</translation>
    </message>
    <message>
        <source>Guess Notes</source>
        <translation>Töne suchen</translation>
    </message>
    <message>
        <source>Uncover Notes</source>
        <translation>Töne aufdecken</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>Gesamte Zeit</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Name the Position</source>
        <translation>Stelle benennen</translation>
    </message>
    <message>
        <source>Find by Ear</source>
        <translation>Nach Gehör finden</translation>
    </message>
</context>
<context>
    <name>SheetMusic</name>
    <message>
        <source>Arpeggio Study in C</source>
        <translation>Arpeggio-Etüde in C-Dur</translation>
    </message>
    <message>
        <source>for guitar</source>
        <translation>für Gitarre</translation>
    </message>
    <message>
        <source>Gently, let the strings ring</source>
        <translation>Sanft, die Saiten klingen lassen</translation>
    </message>
</context>
<context>
    <name>StaffPlace</name>
    <message>
        <source>below three ledger lines under the staff</source>
        <translation>unter drei Hilfslinien unterhalb der Notenzeile</translation>
    </message>
    <message>
        <source>on the third ledger line below the staff</source>
        <translation>auf der dritten Hilfslinie unterhalb der Notenzeile</translation>
    </message>
    <message>
        <source>below two ledger lines under the staff</source>
        <translation>unter zwei Hilfslinien unterhalb der Notenzeile</translation>
    </message>
    <message>
        <source>on the second ledger line below the staff</source>
        <translation>auf der zweiten Hilfslinie unterhalb der Notenzeile</translation>
    </message>
    <message>
        <source>below one ledger line under the staff</source>
        <translation>unter einer Hilfslinie unterhalb der Notenzeile</translation>
    </message>
    <message>
        <source>on a ledger line below the staff</source>
        <translation>auf einer Hilfslinie unterhalb der Notenzeile</translation>
    </message>
    <message>
        <source>in the space below the staff</source>
        <translation>im Zwischenraum unter der Notenzeile</translation>
    </message>
    <message>
        <source>on the first line</source>
        <translation>auf der ersten Linie</translation>
    </message>
    <message>
        <source>in the first space</source>
        <translation>im ersten Zwischenraum</translation>
    </message>
    <message>
        <source>on the second line</source>
        <translation>auf der zweiten Linie</translation>
    </message>
    <message>
        <source>in the second space</source>
        <translation>im zweiten Zwischenraum</translation>
    </message>
    <message>
        <source>on the third line</source>
        <translation>auf der dritten Linie</translation>
    </message>
    <message>
        <source>in the third space</source>
        <translation>im dritten Zwischenraum</translation>
    </message>
    <message>
        <source>on the fourth line</source>
        <translation>auf der vierten Linie</translation>
    </message>
    <message>
        <source>in the fourth space</source>
        <translation>im vierten Zwischenraum</translation>
    </message>
    <message>
        <source>on the fifth line</source>
        <translation>auf der fünften Linie</translation>
    </message>
    <message>
        <source>in the space above the staff</source>
        <translation>im Zwischenraum über der Notenzeile</translation>
    </message>
    <message>
        <source>on a ledger line above the staff</source>
        <translation>auf einer Hilfslinie oberhalb der Notenzeile</translation>
    </message>
    <message>
        <source>above one ledger line over the staff</source>
        <translation>über einer Hilfslinie oberhalb der Notenzeile</translation>
    </message>
    <message>
        <source>on the second ledger line above the staff</source>
        <translation>auf der zweiten Hilfslinie oberhalb der Notenzeile</translation>
    </message>
    <message>
        <source>above two ledger lines over the staff</source>
        <translation>über zwei Hilfslinien oberhalb der Notenzeile</translation>
    </message>
    <message>
        <source>Note %1</source>
        <translation>Note %1</translation>
    </message>
    <message>
        <source>No note</source>
        <translation>Keine Note</translation>
    </message>
</context>
<context>
    <name>Trainer</name>
    <message>
        <source>%1 Tries are up !</source>
        <translation>%1 Versuche sind um!</translation>
    </message>
    <message>
        <source>Tries Up</source>
        <translation>Versuche aufgebraucht</translation>
    </message>
    <message>
        <source>Guess The Notes</source>
        <translation>Töne suchen</translation>
    </message>
    <message>
        <source>UnCover The Notes</source>
        <translation>Töne aufdecken</translation>
    </message>
    <message>
        <source>Would You Like To Do It Again ?</source>
        <translation>Möchten Sie es noch einmal machen?</translation>
    </message>
    <message>
        <source>UnCover</source>
        <translation>Aufdecken</translation>
    </message>
    <message>
        <source>Name The Position</source>
        <translation>Stelle benennen</translation>
    </message>
    <message>
        <source>Find By Ear</source>
        <translation>Nach Gehör finden</translation>
    </message>
</context>
<context>
    <name>fretlark::BoardKeyboard</name>
    <message>
        <source>%1 string, </source>
        <translation>%1-Saite, </translation>
    </message>
    <message>
        <source>open</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>fret %1</source>
        <translation>Bund %1</translation>
    </message>
    <message>
        <source>, note %1</source>
        <translation>, Ton %1</translation>
    </message>
    <message>
        <source>Fretboard</source>
        <translation>Griffbrett</translation>
    </message>
    <message>
        <source>Arrow keys move along and across the strings; Space or Enter answers</source>
        <translation>Pfeiltasten bewegen entlang und quer zu den Saiten; Leertaste oder Eingabe antwortet</translation>
    </message>
    <message>
        <source>, marked</source>
        <translation>, markiert</translation>
    </message>
</context>
<context>
    <name>fretlark::DayTrendChart</name>
    <message>
        <source>% right, recall</source>
        <translation>% richtig, Erinnerung</translation>
    </message>
    <message>
        <source>answers</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>median s</source>
        <translation>Median s</translation>
    </message>
    <message>
        <source>Day by day</source>
        <translation>Tag für Tag</translation>
    </message>
    <message>
        <source>% right</source>
        <translation>% richtig</translation>
    </message>
    <message>
        <source>recall %</source>
        <translation>Erinnerung %</translation>
    </message>
    <message>
        <source>Trend over days</source>
        <translation>Verlauf über die Tage</translation>
    </message>
    <message>
        <source>no answers in this period</source>
        <translation>keine Antworten in diesem Zeitraum</translation>
    </message>
    <message>
        <source>%1 days, from %2 to %3</source>
        <translation>%1 Tage, vom %2 bis %3</translation>
    </message>
</context>
<context>
    <name>fretlark::Form1</name>
    <message>
        <source>Staff</source>
        <translation>Notenzeile</translation>
    </message>
    <message>
        <source>Treble clef</source>
        <translation>Violinschlüssel</translation>
    </message>
    <message>
        <source>Please Try Again</source>
        <translation>Bitte noch einmal</translation>
    </message>
    <message>
        <source>C sharp or D flat</source>
        <translation>Cis oder Des</translation>
    </message>
    <message>
        <source>D sharp or E flat</source>
        <translation>Dis oder Es</translation>
    </message>
    <message>
        <source>F sharp or G flat</source>
        <translation>Fis oder Ges</translation>
    </message>
    <message>
        <source>G sharp or A flat</source>
        <translation>Gis oder As</translation>
    </message>
    <message>
        <source>A sharp or B flat</source>
        <translation>Ais oder B</translation>
    </message>
    <message>
        <source>on the %1 string</source>
        <translation>auf der Saite %1</translation>
    </message>
</context>
<context>
    <name>fretlark::Form2</name>
    <message>
        <source>Marked position: %1. %2</source>
        <translation>Markierte Stelle: %1. %2</translation>
    </message>
</context>
<context>
    <name>fretlark::Form3</name>
    <message>
        <source>About Fretlark</source>
        <translation>Über Fretlark</translation>
    </message>
</context>
<context>
    <name>fretlark::Form4</name>
    <message>
        <source>Progress Timer</source>
        <translation>Übungsuhr</translation>
    </message>
    <message>
        <source>Progress Timer </source>
        <translation>Übungsuhr </translation>
    </message>
    <message>
        <source>Progress timer</source>
        <translation>Übungsuhr</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Null</translation>
    </message>
</context>
<context>
    <name>fretlark::Form5</name>
    <message>
        <source>30 Seconds</source>
        <translation>30 Sekunden</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 Minuten</translation>
    </message>
    <message>
        <source>3 Minutes</source>
        <translation>3 Minuten</translation>
    </message>
    <message>
        <source>Score Your Knowledge</source>
        <translation>Prüfen Sie Ihr Wissen</translation>
    </message>
    <message>
        <source> Select a Time </source>
        <translation> Zeit wählen </translation>
    </message>
    <message>
        <source> Time </source>
        <translation> Zeit </translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source> Select a Number </source>
        <translation> Anzahl wählen </translation>
    </message>
    <message>
        <source>Tries Selected </source>
        <translation>Versuche </translation>
    </message>
    <message>
        <source>Tries selected</source>
        <translation>Gewählte Versuche</translation>
    </message>
    <message>
        <source> Your Score </source>
        <translation> Ihr Ergebnis </translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Wrong answers</source>
        <translation>Falsche Antworten</translation>
    </message>
    <message>
        <source>Total answers</source>
        <translation>Antworten insgesamt</translation>
    </message>
    <message>
        <source>Right answers</source>
        <translation>Richtige Antworten</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>1 Minute is up !</source>
        <translation>1 Minute ist um!</translation>
    </message>
    <message>
        <source>2 Minutes are up !</source>
        <translation>2 Minuten sind um!</translation>
    </message>
    <message>
        <source>3 Minutes are up !</source>
        <translation>3 Minuten sind um!</translation>
    </message>
    <message>
        <source>Times Up</source>
        <translation>Zeit ist um</translation>
    </message>
</context>
<context>
    <name>fretlark::GuideWindow</name>
    <message>
        <source>Fretlark Guide</source>
        <translation>Fretlark-Anleitung</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Studies&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Staff notes&lt;/b&gt;: the staff window shows one note. Name it with the buttons C to B (or the letter keys); a right answer brings the next note, a wrong one asks you to try again.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Guess Notes&lt;/b&gt; (Fret Board &amp;#8594; Studys): click, or reach with the arrow keys and Enter, any position of the staff note&apos;s letter on the fretboard.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Uncover Notes&lt;/b&gt; (Fret Board &amp;#8594; Studys): the cursor shows a letter; find every position of it. Each find shows its name; 48 turns uncover the board.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Fret Board&lt;/b&gt; menu: show every note name with sharps or flats, the natural notes only, or hide the board.&lt;/p&gt;&lt;h3&gt;Windows&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Score&lt;/b&gt;: time a round (30 seconds to 3 minutes) or count tries. &lt;b&gt;Progress Timer&lt;/b&gt; (Options): a stopwatch for your practice.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Progress&lt;/b&gt; (Options): how well you know each position and staff note, as heat maps, and your answers day by day; export them as CSV.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Play to Answer&lt;/b&gt; (Options): answer by playing a guitar into the sound card or a MIDI instrument. While it listens, the bottom of the main window says so.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Practise by Memory&lt;/b&gt; (Options): the staff study and Guess Notes ask next the note or position you are most likely to have forgotten by now, and bring in new ones a few at a time.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Sound&lt;/b&gt;: choose the device (the built-in synthesizer or a MIDI port) and the instrument, or turn the sound off.&lt;/p&gt;&lt;h3&gt;Keyboard&lt;/h3&gt;&lt;p&gt;F10 opens the menus, and so does Alt alone with the arrow keys; Alt with the underlined letter opens that menu. Esc in the staff window ends the program.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Übungen&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Noten lesen&lt;/b&gt;: Das Notenfenster zeigt eine Note. Benennen Sie sie mit den Tasten C bis H (oder den Buchstabentasten); eine richtige Antwort bringt die nächste Note, bei einer falschen versuchen Sie es noch einmal.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Töne suchen&lt;/b&gt; (Griffbrett &amp;#8594; Übungen): Klicken Sie auf dem Griffbrett eine beliebige Stelle des Tons der Note an, oder gehen Sie mit den Pfeiltasten hin und drücken Eingabe.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Töne aufdecken&lt;/b&gt; (Griffbrett &amp;#8594; Übungen): Der Mauszeiger zeigt einen Ton; finden Sie jede seiner Stellen. Jeder Fund zeigt seinen Namen; 48 Runden decken das Griffbrett auf.&lt;/p&gt;&lt;p&gt;Menü &lt;b&gt;Griffbrett&lt;/b&gt;: jeden Notennamen mit Kreuz oder b zeigen, nur die Stammtöne, oder das Griffbrett ausblenden.&lt;/p&gt;&lt;h3&gt;Fenster&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Wertung&lt;/b&gt;: eine Runde auf Zeit spielen (30 Sekunden bis 3 Minuten) oder Versuche zählen. &lt;b&gt;Übungsuhr&lt;/b&gt; (Optionen): eine Stoppuhr für Ihr Üben.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Fortschritt&lt;/b&gt; (Optionen): wie gut Sie jede Griffstelle und jede Note kennen, als Wärmebilder, und Ihre Antworten Tag für Tag; als CSV exportierbar.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Spielend antworten&lt;/b&gt; (Optionen): Antworten Sie, indem Sie eine Gitarre über die Soundkarte oder ein MIDI-Instrument spielen. Solange Fretlark zuhört, steht es unten im Hauptfenster.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Nach Gedächtnis üben&lt;/b&gt; (Optionen): Die Notenübung und „Töne suchen“ fragen als Nächstes die Note oder Stelle, die Sie am ehesten vergessen haben, und nehmen nach und nach neue hinzu.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Klang&lt;/b&gt;: das Gerät (den eingebauten Synthesizer oder einen MIDI-Anschluss) und das Instrument wählen oder den Klang ausschalten.&lt;/p&gt;&lt;h3&gt;Tastatur&lt;/h3&gt;&lt;p&gt;F10 öffnet die Menüs, ebenso Alt allein mit den Pfeiltasten; Alt mit dem unterstrichenen Buchstaben öffnet dieses Menü. Esc im Notenfenster beendet das Programm.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>fretlark::KnowledgeCell</name>
    <message>
        <source>no answers yet</source>
        <translation>noch keine Antworten</translation>
    </message>
    <message>
        <source>%1 of %2 right (%3 %), median %4 s</source>
        <translation>%1 von %2 richtig (%3 %), Median %4 s</translation>
    </message>
    <message>
        <source>predicted recall now %1 %</source>
        <translation>erwartete Erinnerung jetzt %1 %</translation>
    </message>
    <message>
        <source>never answered</source>
        <translation>nie beantwortet</translation>
    </message>
</context>
<context>
    <name>fretlark::KnowledgeLegend</name>
    <message>
        <source>Legend</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>Colours from dark purple (weak) through teal to yellow (known); light grey: no answers yet. Accuracy counts each position&apos;s and note&apos;s last %1 answers, right and quick; recall is the memory&apos;s prediction of how likely you are to know it now.</source>
        <translation>Farben von Dunkellila (schwach) über Blaugrün bis Gelb (sicher); Hellgrau: noch keine Antworten. Die Treffsicherheit zählt die letzten %1 Antworten jeder Griffstelle und Note, richtig und schnell; die Erinnerung ist die Vorhersage des Gedächtnismodells, wie wahrscheinlich Sie sie jetzt kennen.</translation>
    </message>
    <message>
        <source>weak</source>
        <translation>schwach</translation>
    </message>
    <message>
        <source>known</source>
        <translation>sicher</translation>
    </message>
    <message>
        <source>no answers</source>
        <translation>keine Antworten</translation>
    </message>
    <message>
        <source>accuracy: last %1 answers; recall: chance of knowing it now</source>
        <translation>Treffsicherheit: letzte %1 Antworten; Erinnerung: Chance, es jetzt zu wissen</translation>
    </message>
</context>
<context>
    <name>fretlark::Listener</name>
    <message>
        <source>Nothing has been heard from a microphone yet.</source>
        <translation>Vom Mikrofon ist noch nichts zu hören.</translation>
    </message>
</context>
<context>
    <name>fretlark::MDIForm1</name>
    <message>
        <source>&amp;Fret Board</source>
        <translation>&amp;Griffbrett</translation>
    </message>
    <message>
        <source>&amp;Studys</source>
        <translation>&amp;Übungen</translation>
    </message>
    <message>
        <source>&amp;Guess Notes</source>
        <translation>Töne &amp;suchen</translation>
    </message>
    <message>
        <source>&amp;Uncover  Notes</source>
        <translation>Töne &amp;aufdecken</translation>
    </message>
    <message>
        <source>Show Note Names + &amp;Flats</source>
        <translation>Notennamen mit &amp;b zeigen</translation>
    </message>
    <message>
        <source>Show Note Names + Sh&amp;arps</source>
        <translation>Notennamen mit &amp;Kreuz zeigen</translation>
    </message>
    <message>
        <source>Show &amp;Major Note Names</source>
        <translation>&amp;Stammtöne zeigen</translation>
    </message>
    <message>
        <source>&amp;Hide Fret Board</source>
        <translation>Griffbrett &amp;ausblenden</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Show Progress Timer </source>
        <translation>Übungs&amp;uhr zeigen</translation>
    </message>
    <message>
        <source>&amp;Hide Progress Timer</source>
        <translation>Übungsuhr aus&amp;blenden</translation>
    </message>
    <message>
        <source>&amp;Progress…</source>
        <translation>&amp;Fortschritt…</translation>
    </message>
    <message>
        <source>Play to &amp;Answer…</source>
        <translation>Spielend &amp;antworten…</translation>
    </message>
    <message>
        <source>Practise by &amp;Memory</source>
        <translation>Nach &amp;Gedächtnis üben</translation>
    </message>
    <message>
        <source>&amp;Instrument…</source>
        <translation>&amp;Instrument…</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Klang</translation>
    </message>
    <message>
        <source>Select &amp;Device</source>
        <translation>&amp;Gerät wählen</translation>
    </message>
    <message>
        <source>Select &amp;Instrument</source>
        <translation>&amp;Instrument wählen</translation>
    </message>
    <message>
        <source>Sound &amp;On\Off</source>
        <translation>Klang &amp;ein/aus</translation>
    </message>
    <message>
        <source>&amp;On</source>
        <translation>&amp;Ein</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>&amp;Aus</translation>
    </message>
    <message>
        <source>All &amp;Notes Off</source>
        <translation>Alle &amp;Töne aus</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Guide</source>
        <translation>&amp;Anleitung</translation>
    </message>
    <message>
        <source>Listening</source>
        <translation>Zuhören</translation>
    </message>
    <message>
        <source>microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>MIDI</source>
        <translation>MIDI</translation>
    </message>
    <message>
        <source>● Listening to the %1: %2</source>
        <translation>● Hört auf %1: %2</translation>
    </message>
    <message>
        <source>&amp;Language…</source>
        <translation>&amp;Sprache…</translation>
    </message>
    <message>
        <source>Note &amp;Names</source>
        <translation>&amp;Notennamen</translation>
    </message>
    <message>
        <source>&amp;English (C D E F G A B)</source>
        <translation>&amp;Englisch (C D E F G A B)</translation>
    </message>
    <message>
        <source>&amp;German (C D E F G A H)</source>
        <translation>&amp;Deutsch (C D E F G A H)</translation>
    </message>
    <message>
        <source>&amp;French (Do Ré Mi Fa Sol La Si)</source>
        <translation>&amp;Französisch (Do Ré Mi Fa Sol La Si)</translation>
    </message>
    <message>
        <source>&amp;Italian, Spanish, Portuguese (Do Re Mi Fa Sol La Si)</source>
        <translation>&amp;Italienisch, Spanisch, Portugiesisch (Do Re Mi Fa Sol La Si)</translation>
    </message>
    <message>
        <source>&amp;Name the Position</source>
        <translation>Stelle &amp;benennen</translation>
    </message>
    <message>
        <source>Find by &amp;Ear</source>
        <translation>Nach &amp;Gehör finden</translation>
    </message>
    <message>
        <source>E&amp;xact Position in Guess Notes</source>
        <translation>&amp;Exakte Stelle bei „Töne suchen“</translation>
    </message>
    <message>
        <source>Find by Ear plays the note to find: turn the sound on under Sound, Sound On\Off.</source>
        <translation>„Nach Gehör finden“ spielt den gesuchten Ton: Schalten Sie den Klang unter Klang, Klang ein/aus ein.</translation>
    </message>
</context>
<context>
    <name>fretlark::ProgressForm</name>
    <message>
        <source>Accuracy, last %1 answers</source>
        <translation>Treffsicherheit, letzte %1 Antworten</translation>
    </message>
    <message>
        <source>Predicted recall now</source>
        <translation>Erwartete Erinnerung jetzt</translation>
    </message>
    <message>
        <source>Staff notes, low E to high D: accuracy</source>
        <translation>Noten auf der Notenzeile, tiefes E bis hohes D: Treffsicherheit</translation>
    </message>
    <message>
        <source>Staff notes: predicted recall now</source>
        <translation>Noten auf der Notenzeile: erwartete Erinnerung jetzt</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message numerus="yes">
        <source>%n due today</source>
        <translation>
            <numerusform>%n heute fällig</numerusform>
            <numerusform>%n heute fällig</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 staff notes and %2 positions answered before and predicted below %3 % recall by the end of the day</source>
        <translation>%1 Noten und %2 Griffstellen, schon einmal beantwortet, fallen bis zum Abend voraussichtlich unter %3 % Erinnerung</translation>
    </message>
    <message>
        <source>%1 is where Fretlark keeps your answers; choose another file for the export.</source>
        <translation>In %1 bewahrt Fretlark Ihre Antworten auf; wählen Sie für den Export eine andere Datei.</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Study</source>
        <translation>Übung</translation>
    </message>
    <message>
        <source>Study filter</source>
        <translation>Übungsfilter</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Period filter</source>
        <translation>Zeitraumfilter</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>Als CSV exportieren…</translation>
    </message>
    <message>
        <source>Reset statistics</source>
        <translation>Statistik zurücksetzen</translation>
    </message>
    <message>
        <source>Fretboard heat map</source>
        <translation>Wärmebild des Griffbretts</translation>
    </message>
    <message>
        <source>Fretboard recall map</source>
        <translation>Erinnerungsbild des Griffbretts</translation>
    </message>
    <message>
        <source>Staff notes heat map</source>
        <translation>Wärmebild der Noten</translation>
    </message>
    <message>
        <source>Staff notes recall map</source>
        <translation>Erinnerungsbild der Noten</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>Heute fällig</translation>
    </message>
    <message>
        <source>The answers were exported to %1.</source>
        <translation>Die Antworten wurden nach %1 exportiert.</translation>
    </message>
    <message>
        <source>The answers could not be written to %1.</source>
        <translation>Die Antworten konnten nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Forget every answer recorded so far? The heat maps and the chart start again empty; this cannot be undone.</source>
        <translation>Alle bisher gespeicherten Antworten vergessen? Wärmebilder und Diagramm beginnen wieder leer; das lässt sich nicht rückgängig machen.</translation>
    </message>
</context>
<context>
    <name>fretlark::SoundSettingsWindow</name>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Klänge</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Entry %1</source>
        <translation>Eintrag %1</translation>
    </message>
    <message>
        <source>Entry %1, “%2”</source>
        <translation>Eintrag %1, „%2“</translation>
    </message>
    <message>
        <source>: missing (the stored port is not connected)</source>
        <translation>: fehlt (der gespeicherte Anschluss ist nicht verbunden)</translation>
    </message>
</context>
<context>
    <name>fretlark::StaffHeatMap</name>
    <message>
        <source>Staff note %1</source>
        <translation>Note %1</translation>
    </message>
</context>
<context>
    <name>fretlark::frmInstrument</name>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene Stimmung</translation>
    </message>
    <message>
        <source>Tuning</source>
        <translation>Stimmung</translation>
    </message>
    <message>
        <source>&amp;Tuning:</source>
        <translation>&amp;Stimmung:</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Saiten</translation>
    </message>
    <message>
        <source>&amp;Strings:</source>
        <translation>S&amp;aiten:</translation>
    </message>
    <message>
        <source>String %1:</source>
        <translation>Saite %1:</translation>
    </message>
    <message>
        <source>String %1 note</source>
        <translation>Saite %1, Ton</translation>
    </message>
    <message>
        <source>String %1 octave</source>
        <translation>Saite %1, Oktave</translation>
    </message>
    <message>
        <source>Frets</source>
        <translation>Bünde</translation>
    </message>
    <message>
        <source>&amp;Frets:</source>
        <translation>&amp;Bünde:</translation>
    </message>
    <message>
        <source>No capo</source>
        <translation>Kein Kapodaster</translation>
    </message>
    <message>
        <source>Capo on fret</source>
        <translation>Kapodaster im Bund</translation>
    </message>
    <message>
        <source>&amp;Capo on fret:</source>
        <translation>&amp;Kapodaster im Bund:</translation>
    </message>
    <message>
        <source>&amp;Left-handed (the board mirrored)</source>
        <translation>&amp;Linkshänder (Griffbrett gespiegelt)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>MIDI %1</source>
        <translation>MIDI %1</translation>
    </message>
    <message>
        <source>String %1 sounds MIDI note %2</source>
        <translation>Saite %1 klingt als MIDI-Ton %2</translation>
    </message>
</context>
<context>
    <name>fretlark::frmLanguage</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>&amp;Language of Fretlark:</source>
        <translation>&amp;Sprache von Fretlark:</translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>Sprache des Desktops</translation>
    </message>
    <message>
        <source>Fretlark speaks the chosen language from its next start.</source>
        <translation>Fretlark spricht die gewählte Sprache ab dem nächsten Start.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>fretlark::frmPlayToAnswer</name>
    <message>
        <source>Noise floor</source>
        <translation>Grundrauschen</translation>
    </message>
    <message>
        <source>Input condition</source>
        <translation>Zustand des Eingangs</translation>
    </message>
    <message>
        <source>Save Last 15 Seconds…</source>
        <translation>Letzte 15 Sekunden speichern…</translation>
    </message>
    <message>
        <source>Save the last 15 seconds heard</source>
        <translation>Die zuletzt gehörten 15 Sekunden speichern</translation>
    </message>
    <message>
        <source>Save What the Microphone Heard</source>
        <translation>Speichern, was das Mikrofon gehört hat</translation>
    </message>
    <message>
        <source>fretlark-heard.wav</source>
        <translation>fretlark-gehoert.wav</translation>
    </message>
    <message>
        <source>WAV sound (*.wav)</source>
        <translation>WAV-Klang (*.wav)</translation>
    </message>
    <message>
        <source>Too loud: the input clips. Turn its gain down or move the microphone back.</source>
        <translation>Zu laut: Der Eingang übersteuert. Verstärkung senken oder das Mikrofon weiter weg stellen.</translation>
    </message>
    <message>
        <source>Too noisy to take notes: play closer to the microphone or quiet the room.</source>
        <translation>Zu viel Lärm, um Töne zu erkennen: näher am Mikrofon spielen oder für Ruhe sorgen.</translation>
    </message>
    <message>
        <source>Too quiet to take notes: move the microphone closer or raise the sensitivity.</source>
        <translation>Zu leise, um Töne zu erkennen: das Mikrofon näher stellen oder die Empfindlichkeit erhöhen.</translation>
    </message>
    <message>
        <source>Some of the input was lost: the computer is too busy to listen to all of it.</source>
        <translation>Ein Teil des Eingangs ging verloren: Der Rechner ist zu ausgelastet, um alles zu hören.</translation>
    </message>
    <message>
        <source>Saved the last %1 seconds heard as %2.</source>
        <translation>Die zuletzt gehörten %1 Sekunden als %2 gespeichert.</translation>
    </message>
    <message>
        <source>Nothing was saved: %1</source>
        <translation>Nichts gespeichert: %1</translation>
    </message>
    <message>
        <source> in tune</source>
        <translation> sauber</translation>
    </message>
    <message>
        <source> %1%2 cents</source>
        <translation> %1%2 Cent</translation>
    </message>
    <message>
        <source>Play to Answer</source>
        <translation>Spielend antworten</translation>
    </message>
    <message>
        <source>Listen to</source>
        <translation>Hören auf</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>MIDI</source>
        <translation>MIDI</translation>
    </message>
    <message>
        <source>Listen to: %1</source>
        <translation>Hören auf: %1</translation>
    </message>
    <message>
        <source>Audio input</source>
        <translation>Audioeingang</translation>
    </message>
    <message>
        <source>MIDI input</source>
        <translation>MIDI-Eingang</translation>
    </message>
    <message>
        <source>One channel per string (MIDI guitar)</source>
        <translation>Ein Kanal je Saite (MIDI-Gitarre)</translation>
    </message>
    <message>
        <source>One channel per string</source>
        <translation>Ein Kanal je Saite</translation>
    </message>
    <message>
        <source>Input status</source>
        <translation>Eingangsstatus</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Eingangspegel</translation>
    </message>
    <message>
        <source>Heard</source>
        <translation>Gehört</translation>
    </message>
    <message>
        <source>Note heard</source>
        <translation>Gehörter Ton</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Empfindlichkeit</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No audio input is connected.</source>
        <translation>Kein Audioeingang angeschlossen.</translation>
    </message>
    <message>
        <source>No MIDI input is connected.</source>
        <translation>Kein MIDI-Eingang angeschlossen.</translation>
    </message>
</context>
</TS>
