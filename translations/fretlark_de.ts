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
    <name>Application</name>
    <message>
        <source>Fretlark speaks %1 from its next start.</source>
        <translation>Fretlark spricht ab dem nächsten Start %1.</translation>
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
</context>
</TS>
