<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>About</name>
    <message>
        <source>Version %1 · © 2026 the Fretlark maintainers · not yet published under a licence · maintainers@fretlark.org</source>
        <translation>Version %1 · © 2026 les mainteneurs de Fretlark · pas encore publié sous licence · maintainers@fretlark.org</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Fretlark speaks %1 from its next start.</source>
        <translation>Fretlark parlera %1 dès son prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>Instrument</name>
    <message>
        <source>Standard (E A D G B E)</source>
        <translation>Standard (Mi La Ré Sol Si Mi)</translation>
    </message>
    <message>
        <source>Drop D (D A D G B E)</source>
        <translation>Drop D (Ré La Ré Sol Si Mi)</translation>
    </message>
    <message>
        <source>D standard (D G C F A D)</source>
        <translation>Standard en Ré (Ré Sol Do Fa La Ré)</translation>
    </message>
    <message>
        <source>E flat standard (Eb Ab Db Gb Bb Eb)</source>
        <translation>Standard en Mib (Mib Lab Réb Solb Sib Mib)</translation>
    </message>
    <message>
        <source>DADGAD (D A D G A D)</source>
        <translation>DADGAD (Ré La Ré Sol La Ré)</translation>
    </message>
    <message>
        <source>Open G (D G D G B D)</source>
        <translation>Open G (Ré Sol Ré Sol Si Ré)</translation>
    </message>
    <message>
        <source>Open D (D A D F# A D)</source>
        <translation>Open D (Ré La Ré Fa# La Ré)</translation>
    </message>
    <message>
        <source>Open E (E B E G# B E)</source>
        <translation>Open E (Mi Si Mi Sol# Si Mi)</translation>
    </message>
    <message>
        <source>C standard (C F A# D# G C)</source>
        <translation>Standard en Do (Do Fa La# Ré# Sol Do)</translation>
    </message>
    <message>
        <source>7-string (B E A D G B E)</source>
        <translation>7 cordes (Si Mi La Ré Sol Si Mi)</translation>
    </message>
    <message>
        <source>8-string (F# B E A D G B E)</source>
        <translation>8 cordes (Fa# Si Mi La Ré Sol Si Mi)</translation>
    </message>
    <message>
        <source>4-string bass (E A D G)</source>
        <translation>Basse 4 cordes (Mi La Ré Sol)</translation>
    </message>
    <message>
        <source>5-string bass (B E A D G)</source>
        <translation>Basse 5 cordes (Si Mi La Ré Sol)</translation>
    </message>
    <message>
        <source>6-string bass (B E A D G C)</source>
        <translation>Basse 6 cordes (Si Mi La Ré Sol Do)</translation>
    </message>
    <message>
        <source>Ukulele (G C E A, high G)</source>
        <translation>Ukulélé (Sol Do Mi La, Sol aigu)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Accord personnel</translation>
    </message>
</context>
<context>
    <name>fretlark::BoardKeyboard</name>
    <message>
        <source>%1 string, </source>
        <translation>corde de %1, </translation>
    </message>
    <message>
        <source>open</source>
        <translation>à vide</translation>
    </message>
    <message>
        <source>fret %1</source>
        <translation>case %1</translation>
    </message>
    <message>
        <source>, note %1</source>
        <translation>, note %1</translation>
    </message>
</context>
<context>
    <name>fretlark::DayTrendChart</name>
    <message>
        <source>% right, recall</source>
        <translation>% de réussite, mémorisation</translation>
    </message>
    <message>
        <source>answers</source>
        <translation>réponses</translation>
    </message>
    <message>
        <source>median s</source>
        <translation>médiane s</translation>
    </message>
</context>
<context>
    <name>fretlark::GuideWindow</name>
    <message>
        <source>Fretlark Guide</source>
        <translation>Guide de Fretlark</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Studies&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Staff notes&lt;/b&gt;: the staff window shows one note. Name it with the buttons C to B (or the letter keys); a right answer brings the next note, a wrong one asks you to try again.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Guess Notes&lt;/b&gt; (Fret Board &amp;#8594; Studys): click, or reach with the arrow keys and Enter, any position of the staff note&apos;s letter on the fretboard.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Uncover Notes&lt;/b&gt; (Fret Board &amp;#8594; Studys): the cursor shows a letter; find every position of it. Each find shows its name; 48 turns uncover the board.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Fret Board&lt;/b&gt; menu: show every note name with sharps or flats, the natural notes only, or hide the board.&lt;/p&gt;&lt;h3&gt;Windows&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Score&lt;/b&gt;: time a round (30 seconds to 3 minutes) or count tries. &lt;b&gt;Progress Timer&lt;/b&gt; (Options): a stopwatch for your practice.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Progress&lt;/b&gt; (Options): how well you know each position and staff note, as heat maps, and your answers day by day; export them as CSV.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Play to Answer&lt;/b&gt; (Options): answer by playing a guitar into the sound card or a MIDI instrument. While it listens, the bottom of the main window says so.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Practise by Memory&lt;/b&gt; (Options): the staff study and Guess Notes ask next the note or position you are most likely to have forgotten by now, and bring in new ones a few at a time.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Sound&lt;/b&gt;: choose the device (the built-in synthesizer or a MIDI port) and the instrument, or turn the sound off.&lt;/p&gt;&lt;h3&gt;Keyboard&lt;/h3&gt;&lt;p&gt;F10 opens the menus, and so does Alt alone with the arrow keys; Alt with the underlined letter opens that menu. Esc in the staff window ends the program.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Exercices&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Lire les notes&lt;/b&gt; : la fenêtre de la portée montre une note. Nommez-la avec les boutons Do à Si (ou les touches de lettre) ; une bonne réponse amène la note suivante, une mauvaise vous invite à réessayer.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Trouver les notes&lt;/b&gt; (Manche &amp;#8594; Exercices) : cliquez sur le manche, ou atteignez avec les flèches et Entrée, une position quelconque de la note de la portée.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Découvrir les notes&lt;/b&gt; (Manche &amp;#8594; Exercices) : le curseur montre une note ; trouvez-en chaque position. Chaque trouvaille affiche son nom ; 48 tours découvrent le manche.&lt;/p&gt;&lt;p&gt;Menu &lt;b&gt;Manche&lt;/b&gt; : afficher tous les noms des notes avec dièses ou bémols, les notes naturelles seulement, ou masquer le manche.&lt;/p&gt;&lt;h3&gt;Fenêtres&lt;/h3&gt;&lt;p&gt;&lt;b&gt;Score&lt;/b&gt; : chronométrer une série (30 secondes à 3 minutes) ou compter les essais. &lt;b&gt;Chronomètre&lt;/b&gt; (Options) : pour mesurer votre temps de pratique.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Progrès&lt;/b&gt; (Options) : à quel point vous connaissez chaque position et chaque note de la portée, en cartes de chaleur, et vos réponses jour après jour ; exportables en CSV.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Répondre en jouant&lt;/b&gt; (Options) : répondez en jouant d&apos;une guitare branchée sur la carte son ou d&apos;un instrument MIDI. Tant que Fretlark écoute, le bas de la fenêtre principale l&apos;indique.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Réviser ce qui s&apos;oublie&lt;/b&gt; (Options) : les exercices de la portée et « Trouver les notes » demandent d&apos;abord la note ou la position que vous avez le plus de chances d&apos;avoir oubliée, et en ajoutent de nouvelles peu à peu.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Son&lt;/b&gt; : choisir le périphérique (le synthétiseur intégré ou un port MIDI) et l&apos;instrument, ou couper le son.&lt;/p&gt;&lt;h3&gt;Clavier&lt;/h3&gt;&lt;p&gt;F10 ouvre les menus, tout comme Alt seul suivi des flèches ; Alt avec la lettre soulignée ouvre ce menu. Échap dans la fenêtre de la portée quitte le programme.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>fretlark::Listener</name>
    <message>
        <source>Nothing has been heard from a microphone yet.</source>
        <translation>Le micro n&apos;a encore rien entendu.</translation>
    </message>
</context>
<context>
    <name>fretlark::MDIForm1</name>
    <message>
        <source>&amp;Fret Board</source>
        <translation>&amp;Manche</translation>
    </message>
    <message>
        <source>&amp;Studys</source>
        <translation>&amp;Exercices</translation>
    </message>
    <message>
        <source>&amp;Guess Notes</source>
        <translation>&amp;Trouver les notes</translation>
    </message>
    <message>
        <source>&amp;Uncover  Notes</source>
        <translation>&amp;Découvrir les notes</translation>
    </message>
    <message>
        <source>Show Note Names + &amp;Flats</source>
        <translation>Noms des notes avec &amp;bémols</translation>
    </message>
    <message>
        <source>Show Note Names + Sh&amp;arps</source>
        <translation>Noms des notes avec &amp;dièses</translation>
    </message>
    <message>
        <source>Show &amp;Major Note Names</source>
        <translation>Notes &amp;naturelles seulement</translation>
    </message>
    <message>
        <source>&amp;Hide Fret Board</source>
        <translation>&amp;Masquer le manche</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Show Progress Timer </source>
        <translation>&amp;Afficher le chronomètre</translation>
    </message>
    <message>
        <source>&amp;Hide Progress Timer</source>
        <translation>&amp;Masquer le chronomètre</translation>
    </message>
    <message>
        <source>&amp;Progress…</source>
        <translation>&amp;Progrès…</translation>
    </message>
    <message>
        <source>Play to &amp;Answer…</source>
        <translation>Répondre en &amp;jouant…</translation>
    </message>
    <message>
        <source>Practise by &amp;Memory</source>
        <translation>&amp;Réviser ce qui s&apos;oublie</translation>
    </message>
    <message>
        <source>&amp;Instrument…</source>
        <translation>&amp;Instrument…</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <translation>&amp;Son</translation>
    </message>
    <message>
        <source>Select &amp;Device</source>
        <translation>Choisir le &amp;périphérique</translation>
    </message>
    <message>
        <source>Select &amp;Instrument</source>
        <translation>Choisir l&apos;&amp;instrument</translation>
    </message>
    <message>
        <source>Sound &amp;On\Off</source>
        <translation>Son &amp;activé/désactivé</translation>
    </message>
    <message>
        <source>&amp;On</source>
        <translation>&amp;Activé</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>&amp;Désactivé</translation>
    </message>
    <message>
        <source>All &amp;Notes Off</source>
        <translation>Couper toutes les &amp;notes</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Guide</source>
        <translation>&amp;Guide</translation>
    </message>
    <message>
        <source>Listening</source>
        <translation>Écoute</translation>
    </message>
    <message>
        <source>microphone</source>
        <translation>micro</translation>
    </message>
    <message>
        <source>MIDI</source>
        <translation>MIDI</translation>
    </message>
    <message>
        <source>● Listening to the %1: %2</source>
        <translation>● Écoute (%1) : %2</translation>
    </message>
    <message>
        <source>&amp;Language…</source>
        <translation>&amp;Langue…</translation>
    </message>
    <message>
        <source>Note &amp;Names</source>
        <translation>&amp;Noms des notes</translation>
    </message>
    <message>
        <source>&amp;English (C D E F G A B)</source>
        <translation>&amp;Anglais (C D E F G A B)</translation>
    </message>
    <message>
        <source>&amp;German (C D E F G A H)</source>
        <translation>A&amp;llemand (C D E F G A H)</translation>
    </message>
    <message>
        <source>&amp;French (Do Ré Mi Fa Sol La Si)</source>
        <translation>&amp;Français (Do Ré Mi Fa Sol La Si)</translation>
    </message>
    <message>
        <source>&amp;Italian, Spanish, Portuguese (Do Re Mi Fa Sol La Si)</source>
        <translation>&amp;Italien, espagnol, portugais (Do Re Mi Fa Sol La Si)</translation>
    </message>
</context>
<context>
    <name>fretlark::ProgressForm</name>
    <message>
        <source>Accuracy, last %1 answers</source>
        <translation>Justesse, %1 dernières réponses</translation>
    </message>
    <message>
        <source>Predicted recall now</source>
        <translation>Mémorisation prévue maintenant</translation>
    </message>
    <message>
        <source>Staff notes, low E to high D: accuracy</source>
        <translation>Notes de la portée, du Mi grave au Ré aigu : justesse</translation>
    </message>
    <message>
        <source>Staff notes: predicted recall now</source>
        <translation>Notes de la portée : mémorisation prévue maintenant</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message numerus="yes">
        <source>%n due today</source>
        <translation>
            <numerusform>%n à revoir aujourd’hui</numerusform>
            <numerusform>%n à revoir aujourd’hui</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 staff notes and %2 positions answered before and predicted below %3 % recall by the end of the day</source>
        <translation>%1 notes de la portée et %2 positions déjà répondues passeront sans doute sous %3 % de mémorisation d&apos;ici ce soir</translation>
    </message>
    <message>
        <source>%1 is where Fretlark keeps your answers; choose another file for the export.</source>
        <translation>Fretlark garde vos réponses dans %1 ; choisissez un autre fichier pour l&apos;export.</translation>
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
        <translation>Accord personnel</translation>
    </message>
    <message>
        <source>Tuning</source>
        <translation>Accordage</translation>
    </message>
    <message>
        <source>&amp;Tuning:</source>
        <translation>&amp;Accordage :</translation>
    </message>
    <message>
        <source>Strings</source>
        <translation>Cordes</translation>
    </message>
    <message>
        <source>&amp;Strings:</source>
        <translation>&amp;Cordes :</translation>
    </message>
    <message>
        <source>String %1:</source>
        <translation>Corde %1 :</translation>
    </message>
    <message>
        <source>String %1 note</source>
        <translation>Corde %1, note</translation>
    </message>
    <message>
        <source>String %1 octave</source>
        <translation>Corde %1, octave</translation>
    </message>
    <message>
        <source>Frets</source>
        <translation>Cases</translation>
    </message>
    <message>
        <source>&amp;Frets:</source>
        <translation>C&amp;ases :</translation>
    </message>
    <message>
        <source>No capo</source>
        <translation>Sans capodastre</translation>
    </message>
    <message>
        <source>Capo on fret</source>
        <translation>Capodastre en case</translation>
    </message>
    <message>
        <source>&amp;Capo on fret:</source>
        <translation>Ca&amp;podastre en case :</translation>
    </message>
    <message>
        <source>&amp;Left-handed (the board mirrored)</source>
        <translation>&amp;Gaucher (manche inversé)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>MIDI %1</source>
        <translation>MIDI %1</translation>
    </message>
    <message>
        <source>String %1 sounds MIDI note %2</source>
        <translation>La corde %1 sonne la note MIDI %2</translation>
    </message>
</context>
<context>
    <name>fretlark::frmLanguage</name>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>&amp;Language of Fretlark:</source>
        <translation>&amp;Langue de Fretlark :</translation>
    </message>
    <message>
        <source>The desktop&apos;s language</source>
        <translation>Langue du bureau</translation>
    </message>
    <message>
        <source>Fretlark speaks the chosen language from its next start.</source>
        <translation>Fretlark parlera la langue choisie dès son prochain démarrage.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>fretlark::frmPlayToAnswer</name>
    <message>
        <source>Noise floor</source>
        <translation>Bruit de fond</translation>
    </message>
    <message>
        <source>Input condition</source>
        <translation>État de l&apos;entrée</translation>
    </message>
    <message>
        <source>Save Last 15 Seconds…</source>
        <translation>Enregistrer les 15 dernières secondes…</translation>
    </message>
    <message>
        <source>Save the last 15 seconds heard</source>
        <translation>Enregistrer les 15 dernières secondes entendues</translation>
    </message>
    <message>
        <source>Save What the Microphone Heard</source>
        <translation>Enregistrer ce que le micro a entendu</translation>
    </message>
    <message>
        <source>fretlark-heard.wav</source>
        <translation>fretlark-entendu.wav</translation>
    </message>
    <message>
        <source>WAV sound (*.wav)</source>
        <translation>Son WAV (*.wav)</translation>
    </message>
    <message>
        <source>Too loud: the input clips. Turn its gain down or move the microphone back.</source>
        <translation>Trop fort : l&apos;entrée sature. Baissez le gain ou éloignez le micro.</translation>
    </message>
    <message>
        <source>Too noisy to take notes: play closer to the microphone or quiet the room.</source>
        <translation>Trop de bruit pour reconnaître les notes : jouez plus près du micro ou faites silence dans la pièce.</translation>
    </message>
    <message>
        <source>Too quiet to take notes: move the microphone closer or raise the sensitivity.</source>
        <translation>Trop faible pour reconnaître les notes : rapprochez le micro ou augmentez la sensibilité.</translation>
    </message>
    <message>
        <source>Some of the input was lost: the computer is too busy to listen to all of it.</source>
        <translation>Une partie de l&apos;entrée a été perdue : l&apos;ordinateur est trop occupé pour tout écouter.</translation>
    </message>
    <message>
        <source>Saved the last %1 seconds heard as %2.</source>
        <translation>Les %1 dernières secondes entendues sont enregistrées dans %2.</translation>
    </message>
    <message>
        <source>Nothing was saved: %1</source>
        <translation>Rien n&apos;a été enregistré : %1</translation>
    </message>
</context>
</TS>
