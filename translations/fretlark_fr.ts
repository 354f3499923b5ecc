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
    <name>AboutPicture</name>
    <message>
        <source>&lt;p&gt;&lt;b&gt;The staff window&lt;/b&gt; shows one note on the treble staff. Name it with the buttons C to B: a right answer brings a new note and plays it, a wrong one asks you to try again.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Guess Notes&lt;/b&gt; (Fret Board menu, Studys): find the staff note on the fretboard. Click any position with the note&apos;s letter, on any string and in any octave.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Uncover Notes&lt;/b&gt;: the mouse cursor shows a letter. Find every position of that letter on the fretboard; each one you click shows its name. Forty-eight turns uncover the whole board.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Progress Timer&lt;/b&gt; (Options menu): a stopwatch for your practice. The score window times a round or counts your tries.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;La fenêtre de la portée&lt;/b&gt; montre une note en clé de sol. Nommez-la avec les boutons Do à Si : une bonne réponse amène une nouvelle note et la joue, une mauvaise vous invite à réessayer.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Trouver les notes&lt;/b&gt; (menu Manche, Exercices) : trouvez la note de la portée sur le manche. Cliquez sur n’importe quelle position de cette note, sur n’importe quelle corde et à n’importe quelle octave.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Découvrir les notes&lt;/b&gt; : le curseur de la souris montre une note. Trouvez chacune de ses positions sur le manche ; chaque position cliquée affiche son nom. Quarante-huit tours découvrent tout le manche.&lt;/p&gt;&lt;p&gt;&lt;b&gt;Chronomètre&lt;/b&gt; (menu Options) : pour mesurer votre temps de pratique. La fenêtre de score chronomètre une série ou compte vos essais.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>every note on the fretboard</source>
        <translation>toutes les notes du manche</translation>
    </message>
    <message>
        <source>Fretlark, every note on the fretboard.</source>
        <translation>Fretlark, toutes les notes du manche.</translation>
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
    <name>FretboardDisplay</name>
    <message>
        <source>Fret Board With Sharps</source>
        <translation>Manche avec dièses</translation>
    </message>
    <message>
        <source>Fret Board With Flats</source>
        <translation>Manche avec bémols</translation>
    </message>
    <message>
        <source>Major Notes</source>
        <translation>Notes naturelles</translation>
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
    <message>
        <source>low %1</source>
        <translation>%1 grave</translation>
    </message>
    <message>
        <source>high %1</source>
        <translation>%1 aigu</translation>
    </message>
</context>
<context>
    <name>MidiPort</name>
    <message>
        <source>The MIDI port chosen as entry %1 of the Devices list</source>
        <translation>Le port MIDI choisi comme entrée %1 de la liste des périphériques</translation>
    </message>
    <message>
        <source>The MIDI port “%1”</source>
        <translation>Le port MIDI « %1 »</translation>
    </message>
    <message>
        <source>%1 is not connected. Playing through %2 instead.</source>
        <translation>%1 n’est pas connecté. Le son passe par %2 à la place.</translation>
    </message>
    <message>
        <source>the built-in synthesizer</source>
        <translation>le synthétiseur intégré</translation>
    </message>
</context>
<context>
    <name>PlayedAnswers</name>
    <message>
        <source>Playing to answer is off, answer with clicks: the MIDI input chosen, %1, is this program&apos;s own output. Choose an instrument under Options, Play to Answer.</source>
        <translation>Répondre en jouant est désactivé, répondez par des clics : l’entrée MIDI choisie, %1, est la propre sortie de ce programme. Choisissez un instrument dans Options, Répondre en jouant.</translation>
    </message>
    <message>
        <source>Playing to answer is off, answer with clicks: %1.</source>
        <translation>Répondre en jouant est désactivé, répondez par des clics : %1.</translation>
    </message>
</context>
<context>
    <name>ProgressFilters</name>
    <message>
        <source>All studies</source>
        <translation>Tous les exercices</translation>
    </message>
    <message>
        <source>Staff notes</source>
        <translation>Notes de la portée</translation>
    </message>
    <message>
        <source>Guess Notes</source>
        <translation>Trouver les notes</translation>
    </message>
    <message>
        <source>Uncover Notes</source>
        <translation>Découvrir les notes</translation>
    </message>
    <message>
        <source>All time</source>
        <translation>Depuis le début</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Aujourd’hui</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>7 derniers jours</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>30 derniers jours</translation>
    </message>
    <message>
        <source>Name the Position</source>
        <translation>Nommer la position</translation>
    </message>
    <message>
        <source>Find by Ear</source>
        <translation>Trouver à l’oreille</translation>
    </message>
</context>
<context>
    <name>SheetMusic</name>
    <message>
        <source>Arpeggio Study in C</source>
        <translation>Étude en arpèges en do majeur</translation>
    </message>
    <message>
        <source>for guitar</source>
        <translation>pour guitare</translation>
    </message>
    <message>
        <source>Gently, let the strings ring</source>
        <translation>Doucement, laissez sonner les cordes</translation>
    </message>
</context>
<context>
    <name>StaffPlace</name>
    <message>
        <source>below three ledger lines under the staff</source>
        <translation>sous trois lignes supplémentaires sous la portée</translation>
    </message>
    <message>
        <source>on the third ledger line below the staff</source>
        <translation>sur la troisième ligne supplémentaire sous la portée</translation>
    </message>
    <message>
        <source>below two ledger lines under the staff</source>
        <translation>sous deux lignes supplémentaires sous la portée</translation>
    </message>
    <message>
        <source>on the second ledger line below the staff</source>
        <translation>sur la deuxième ligne supplémentaire sous la portée</translation>
    </message>
    <message>
        <source>below one ledger line under the staff</source>
        <translation>sous une ligne supplémentaire sous la portée</translation>
    </message>
    <message>
        <source>on a ledger line below the staff</source>
        <translation>sur une ligne supplémentaire sous la portée</translation>
    </message>
    <message>
        <source>in the space below the staff</source>
        <translation>dans l’interligne sous la portée</translation>
    </message>
    <message>
        <source>on the first line</source>
        <translation>sur la première ligne</translation>
    </message>
    <message>
        <source>in the first space</source>
        <translation>dans le premier interligne</translation>
    </message>
    <message>
        <source>on the second line</source>
        <translation>sur la deuxième ligne</translation>
    </message>
    <message>
        <source>in the second space</source>
        <translation>dans le deuxième interligne</translation>
    </message>
    <message>
        <source>on the third line</source>
        <translation>sur la troisième ligne</translation>
    </message>
    <message>
        <source>in the third space</source>
        <translation>dans le troisième interligne</translation>
    </message>
    <message>
        <source>on the fourth line</source>
        <translation>sur la quatrième ligne</translation>
    </message>
    <message>
        <source>in the fourth space</source>
        <translation>dans le quatrième interligne</translation>
    </message>
    <message>
        <source>on the fifth line</source>
        <translation>sur la cinquième ligne</translation>
    </message>
    <message>
        <source>in the space above the staff</source>
        <translation>dans l’interligne au-dessus de la portée</translation>
    </message>
    <message>
        <source>on a ledger line above the staff</source>
        <translation>sur une ligne supplémentaire au-dessus de la portée</translation>
    </message>
    <message>
        <source>above one ledger line over the staff</source>
        <translation>au-dessus d’une ligne supplémentaire au-dessus de la portée</translation>
    </message>
    <message>
        <source>on the second ledger line above the staff</source>
        <translation>sur la deuxième ligne supplémentaire au-dessus de la portée</translation>
    </message>
    <message>
        <source>above two ledger lines over the staff</source>
        <translation>au-dessus de deux lignes supplémentaires au-dessus de la portée</translation>
    </message>
    <message>
        <source>Note %1</source>
        <translation>Note %1</translation>
    </message>
    <message>
        <source>No note</source>
        <translation>Pas de note</translation>
    </message>
</context>
<context>
    <name>Trainer</name>
    <message>
        <source>%1 Tries are up !</source>
        <translation>%1 essais épuisés !</translation>
    </message>
    <message>
        <source>Tries Up</source>
        <translation>Essais épuisés</translation>
    </message>
    <message>
        <source>Guess The Notes</source>
        <translation>Trouver les notes</translation>
    </message>
    <message>
        <source>UnCover The Notes</source>
        <translation>Découvrir les notes</translation>
    </message>
    <message>
        <source>Would You Like To Do It Again ?</source>
        <translation>Voulez-vous recommencer ?</translation>
    </message>
    <message>
        <source>UnCover</source>
        <translation>Découvrir</translation>
    </message>
    <message>
        <source>Name The Position</source>
        <translation>Nommer la position</translation>
    </message>
    <message>
        <source>Find By Ear</source>
        <translation>Trouver à l’oreille</translation>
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
    <message>
        <source>Fretboard</source>
        <translation>Manche</translation>
    </message>
    <message>
        <source>Arrow keys move along and across the strings; Space or Enter answers</source>
        <translation>Les flèches se déplacent le long des cordes et d’une corde à l’autre ; Espace ou Entrée répond</translation>
    </message>
    <message>
        <source>, marked</source>
        <translation>, marquée</translation>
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
    <message>
        <source>Day by day</source>
        <translation>Jour après jour</translation>
    </message>
    <message>
        <source>% right</source>
        <translation>% de réussite</translation>
    </message>
    <message>
        <source>recall %</source>
        <translation>mémorisation %</translation>
    </message>
    <message>
        <source>Trend over days</source>
        <translation>Évolution au fil des jours</translation>
    </message>
    <message>
        <source>no answers in this period</source>
        <translation>aucune réponse sur cette période</translation>
    </message>
    <message>
        <source>%1 days, from %2 to %3</source>
        <translation>%1 jours, du %2 au %3</translation>
    </message>
</context>
<context>
    <name>fretlark::Form1</name>
    <message>
        <source>Staff</source>
        <translation>Portée</translation>
    </message>
    <message>
        <source>Treble clef</source>
        <translation>Clé de sol</translation>
    </message>
    <message>
        <source>Please Try Again</source>
        <translation>Réessayez</translation>
    </message>
    <message>
        <source>C sharp or D flat</source>
        <translation>Do dièse ou ré bémol</translation>
    </message>
    <message>
        <source>D sharp or E flat</source>
        <translation>Ré dièse ou mi bémol</translation>
    </message>
    <message>
        <source>F sharp or G flat</source>
        <translation>Fa dièse ou sol bémol</translation>
    </message>
    <message>
        <source>G sharp or A flat</source>
        <translation>Sol dièse ou la bémol</translation>
    </message>
    <message>
        <source>A sharp or B flat</source>
        <translation>La dièse ou si bémol</translation>
    </message>
    <message>
        <source>on the %1 string</source>
        <translation>sur la corde %1</translation>
    </message>
</context>
<context>
    <name>fretlark::Form2</name>
    <message>
        <source>Marked position: %1. %2</source>
        <translation>Position marquée : %1. %2</translation>
    </message>
</context>
<context>
    <name>fretlark::Form3</name>
    <message>
        <source>About Fretlark</source>
        <translation>À propos de Fretlark</translation>
    </message>
</context>
<context>
    <name>fretlark::Form4</name>
    <message>
        <source>Progress Timer</source>
        <translation>Chronomètre</translation>
    </message>
    <message>
        <source>Progress Timer </source>
        <translation>Chronomètre </translation>
    </message>
    <message>
        <source>Progress timer</source>
        <translation>Chronomètre</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Départ</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zéro</translation>
    </message>
</context>
<context>
    <name>fretlark::Form5</name>
    <message>
        <source>30 Seconds</source>
        <translation>30 secondes</translation>
    </message>
    <message>
        <source>1 Minute</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 minutes</translation>
    </message>
    <message>
        <source>3 Minutes</source>
        <translation>3 minutes</translation>
    </message>
    <message>
        <source>Score Your Knowledge</source>
        <translation>Évaluez vos connaissances</translation>
    </message>
    <message>
        <source> Select a Time </source>
        <translation> Choisir une durée </translation>
    </message>
    <message>
        <source> Time </source>
        <translation> Temps </translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Lancer</translation>
    </message>
    <message>
        <source> Select a Number </source>
        <translation> Choisir un nombre </translation>
    </message>
    <message>
        <source>Tries Selected </source>
        <translation>Essais </translation>
    </message>
    <message>
        <source>Tries selected</source>
        <translation>Essais choisis</translation>
    </message>
    <message>
        <source> Your Score </source>
        <translation> Votre score </translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Faux</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Justes</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Wrong answers</source>
        <translation>Réponses fausses</translation>
    </message>
    <message>
        <source>Total answers</source>
        <translation>Réponses au total</translation>
    </message>
    <message>
        <source>Right answers</source>
        <translation>Bonnes réponses</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>1 Minute is up !</source>
        <translation>1 minute écoulée !</translation>
    </message>
    <message>
        <source>2 Minutes are up !</source>
        <translation>2 minutes écoulées !</translation>
    </message>
    <message>
        <source>3 Minutes are up !</source>
        <translation>3 minutes écoulées !</translation>
    </message>
    <message>
        <source>Times Up</source>
        <translation>Temps écoulé</translation>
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
    <name>fretlark::KnowledgeCell</name>
    <message>
        <source>no answers yet</source>
        <translation>pas encore de réponse</translation>
    </message>
    <message>
        <source>%1 of %2 right (%3 %), median %4 s</source>
        <translation>%1 sur %2 justes (%3 %), médiane %4 s</translation>
    </message>
    <message>
        <source>predicted recall now %1 %</source>
        <translation>mémorisation prévue maintenant %1 %</translation>
    </message>
    <message>
        <source>never answered</source>
        <translation>jamais répondu</translation>
    </message>
</context>
<context>
    <name>fretlark::KnowledgeLegend</name>
    <message>
        <source>Legend</source>
        <translation>Légende</translation>
    </message>
    <message>
        <source>Colours from dark purple (weak) through teal to yellow (known); light grey: no answers yet. Accuracy counts each position&apos;s and note&apos;s last %1 answers, right and quick; recall is the memory&apos;s prediction of how likely you are to know it now.</source>
        <translation>Couleurs du violet foncé (faible) au jaune (acquis) en passant par le bleu-vert ; gris clair : pas encore de réponse. La justesse compte les %1 dernières réponses de chaque position et de chaque note, justes et rapides ; la mémorisation est la prévision du modèle de mémoire : la probabilité que vous la connaissiez maintenant.</translation>
    </message>
    <message>
        <source>weak</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>known</source>
        <translation>acquis</translation>
    </message>
    <message>
        <source>no answers</source>
        <translation>aucune réponse</translation>
    </message>
    <message>
        <source>accuracy: last %1 answers; recall: chance of knowing it now</source>
        <translation>justesse : %1 dernières réponses ; mémorisation : chance de la connaître maintenant</translation>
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
    <message>
        <source>&amp;Name the Position</source>
        <translation>&amp;Nommer la position</translation>
    </message>
    <message>
        <source>Find by &amp;Ear</source>
        <translation>Trouver à l’&amp;oreille</translation>
    </message>
    <message>
        <source>E&amp;xact Position in Guess Notes</source>
        <translation>Position e&amp;xacte dans « Trouver les notes »</translation>
    </message>
    <message>
        <source>Find by Ear plays the note to find: turn the sound on under Sound, Sound On\Off.</source>
        <translation>« Trouver à l’oreille » joue la note à trouver : activez le son dans Son, Son activé/désactivé.</translation>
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
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progrès</translation>
    </message>
    <message>
        <source>Study</source>
        <translation>Exercice</translation>
    </message>
    <message>
        <source>Study filter</source>
        <translation>Filtre d’exercice</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Période</translation>
    </message>
    <message>
        <source>Period filter</source>
        <translation>Filtre de période</translation>
    </message>
    <message>
        <source>Export CSV…</source>
        <translation>Exporter en CSV…</translation>
    </message>
    <message>
        <source>Reset statistics</source>
        <translation>Effacer les statistiques</translation>
    </message>
    <message>
        <source>Fretboard heat map</source>
        <translation>Carte de chaleur du manche</translation>
    </message>
    <message>
        <source>Fretboard recall map</source>
        <translation>Carte de mémorisation du manche</translation>
    </message>
    <message>
        <source>Staff notes heat map</source>
        <translation>Carte de chaleur des notes de la portée</translation>
    </message>
    <message>
        <source>Staff notes recall map</source>
        <translation>Carte de mémorisation des notes de la portée</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>À revoir aujourd’hui</translation>
    </message>
    <message>
        <source>The answers were exported to %1.</source>
        <translation>Les réponses ont été exportées dans %1.</translation>
    </message>
    <message>
        <source>The answers could not be written to %1.</source>
        <translation>Les réponses n’ont pas pu être écrites dans %1.</translation>
    </message>
    <message>
        <source>Forget every answer recorded so far? The heat maps and the chart start again empty; this cannot be undone.</source>
        <translation>Oublier toutes les réponses enregistrées jusqu’ici ? Les cartes de chaleur et le graphique repartent à vide ; cette action est irréversible.</translation>
    </message>
</context>
<context>
    <name>fretlark::SoundSettingsWindow</name>
    <message>
        <source>Devices</source>
        <translation>Périphériques</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sons</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Entry %1</source>
        <translation>Entrée %1</translation>
    </message>
    <message>
        <source>Entry %1, “%2”</source>
        <translation>Entrée %1, « %2 »</translation>
    </message>
    <message>
        <source>: missing (the stored port is not connected)</source>
        <translation> : absent (le port enregistré n’est pas connecté)</translation>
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
    <message>
        <source> in tune</source>
        <translation> juste</translation>
    </message>
    <message>
        <source> %1%2 cents</source>
        <translation> %1%2 cents</translation>
    </message>
    <message>
        <source>Play to Answer</source>
        <translation>Répondre en jouant</translation>
    </message>
    <message>
        <source>Listen to</source>
        <translation>Écouter</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Micro</translation>
    </message>
    <message>
        <source>MIDI</source>
        <translation>MIDI</translation>
    </message>
    <message>
        <source>Listen to: %1</source>
        <translation>Écouter : %1</translation>
    </message>
    <message>
        <source>Audio input</source>
        <translation>Entrée audio</translation>
    </message>
    <message>
        <source>MIDI input</source>
        <translation>Entrée MIDI</translation>
    </message>
    <message>
        <source>One channel per string (MIDI guitar)</source>
        <translation>Un canal par corde (guitare MIDI)</translation>
    </message>
    <message>
        <source>One channel per string</source>
        <translation>Un canal par corde</translation>
    </message>
    <message>
        <source>Input status</source>
        <translation>Statut de l’entrée</translation>
    </message>
    <message>
        <source>Input level</source>
        <translation>Niveau d’entrée</translation>
    </message>
    <message>
        <source>Heard</source>
        <translation>Entendu</translation>
    </message>
    <message>
        <source>Note heard</source>
        <translation>Note entendue</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Sensibilité</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No audio input is connected.</source>
        <translation>Aucune entrée audio n’est connectée.</translation>
    </message>
    <message>
        <source>No MIDI input is connected.</source>
        <translation>Aucune entrée MIDI n’est connectée.</translation>
    </message>
</context>
</TS>
