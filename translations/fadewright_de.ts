<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Colour-faded HTML from plain text</source>
        <translation>Farbverläufe in HTML aus einfachem Text</translation>
    </message>
    <message>
        <source>Author: Brisklane, Tamsel</source>
        <translation>Autor: Brisklane, Tamsel</translation>
    </message>
    <message>
        <source>Homepage:</source>
        <translation>Homepage:</translation>
    </message>
    <message>
        <source>Visit the Fadewright homepage.</source>
        <translation>Die Homepage von Fadewright besuchen.</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Send me an email (please do :)</source>
        <translation>Schreiben Sie mir eine E-Mail (gerne :)</translation>
    </message>
    <message>
        <source>Special thanks to:</source>
        <translation>Besonderer Dank an:</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>%1 %2, %3</source>
        <comment>month, day, year</comment>
        <translation>%2. %1 %3</translation>
    </message>
</context>
<context>
    <name>AccessibleColorButton</name>
    <message>
        <source>%1. %2</source>
        <extracomment>A colour button&apos;s description: its colour, then its hint.</extracomment>
        <translation>%1. %2</translation>
    </message>
</context>
<context>
    <name>AccessiblePalette</name>
    <message>
        <source>Palette</source>
        <translation>Farbpalette</translation>
    </message>
</context>
<context>
    <name>AnimateControl</name>
    <message>
        <source>Animate</source>
        <translation>Animieren</translation>
    </message>
    <message>
        <source>Play the fade moving in the preview, as animation frames do.</source>
        <translation>Spielt den Farbverlauf in der Vorschau bewegt ab, wie es Animationsbilder tun.</translation>
    </message>
    <message>
        <source>How the frames move.</source>
        <translation>Wie sich die Bilder bewegen.</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Welle</translation>
    </message>
    <message>
        <source>Bounce</source>
        <translation>Hin und her</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Pulsieren</translation>
    </message>
</context>
<context>
    <name>ChatPreview</name>
    <message>
        <source>Game chat preview</source>
        <translation>Vorschau im Spiel-Chat</translation>
    </message>
</context>
<context>
    <name>CodePattern</name>
    <message>
        <source>The pattern holds a lone surrogate, which is no character.</source>
        <translation>Das Muster enthält ein einzelnes Ersatzzeichen (Surrogate), das kein Zeichen ist.</translation>
    </message>
    <message>
        <source>The % at position %1 opens a placeholder that is never closed (write %% for a percent sign).</source>
        <translation>Das % an Stelle %1 öffnet einen Platzhalter, der nie geschlossen wird (für ein Prozentzeichen %% schreiben).</translation>
    </message>
    <message>
        <source>Unknown placeholder %1 in the pattern; the placeholders are %c%, %hex%, %HEX%, %r%, %g%, %b%, %sx%, %ax%, and with a palette %n%, %nn% and %code%.</source>
        <translation>Unbekannter Platzhalter %1 im Muster; die Platzhalter sind %c%, %hex%, %HEX%, %r%, %g%, %b%, %sx%, %ax% und mit einer Palette %n%, %nn% und %code%.</translation>
    </message>
    <message>
        <source>%1 stands for a palette&apos;s colour; choose the colours allowed (a palette) for it.</source>
        <translation>%1 steht für eine Farbe einer Palette; wähle dafür die erlaubten Farben (eine Palette).</translation>
    </message>
    <message>
        <source>The pattern holds %c% twice; each character is written once.</source>
        <translation>Das Muster enthält %c% zweimal; jedes Zeichen wird einmal geschrieben.</translation>
    </message>
    <message>
        <source>The pattern has no %c%, so every character would be lost; put %c% where the character goes.</source>
        <translation>Das Muster hat kein %c%, so ginge jedes Zeichen verloren; setze %c% dorthin, wo das Zeichen steht.</translation>
    </message>
    <message>
        <source>The text right before %c% would join the character into another one.</source>
        <translation>Der Text direkt vor %c% würde mit dem Zeichen zu einem anderen verschmelzen.</translation>
    </message>
    <message>
        <source>The text right after %c% would join the character into another one.</source>
        <translation>Der Text direkt nach %c% würde mit dem Zeichen zu einem anderen verschmelzen.</translation>
    </message>
    <message>
        <source>The start of the pattern would join the character before it.</source>
        <translation>Der Anfang des Musters würde mit dem Zeichen davor verschmelzen.</translation>
    </message>
    <message>
        <source>The end of the pattern would join the character after it.</source>
        <translation>Das Ende des Musters würde mit dem Zeichen danach verschmelzen.</translation>
    </message>
</context>
<context>
    <name>ColorDescription</name>
    <message>
        <source>%1, %2</source>
        <extracomment>A colour told to a screen reader: its hex code, then the nearest colour name.</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>ColorPopup</name>
    <message>
        <source>&amp;Other</source>
        <translation>&amp;Andere</translation>
    </message>
    <message>
        <source>#RRGGBB</source>
        <translation>#RRGGBB</translation>
    </message>
    <message>
        <source>Typed color</source>
        <translation>Eingegebene Farbe</translation>
    </message>
    <message>
        <source>Type a color as #RRGGBB, RRGGBB, #RGB or a name; Enter picks it.</source>
        <translation>Eine Farbe als #RRGGBB, RRGGBB, #RGB oder Namen eingeben; die Eingabetaste wählt sie.</translation>
    </message>
    <message>
        <source>Not a color</source>
        <translation>Keine Farbe</translation>
    </message>
</context>
<context>
    <name>ControlsHistory</name>
    <message>
        <source>color change</source>
        <translation>Farbänderung</translation>
    </message>
    <message>
        <source>gradient choice</source>
        <translation>Verlaufswahl</translation>
    </message>
    <message>
        <source>format change</source>
        <translation>Formatwechsel</translation>
    </message>
    <message>
        <source>blend change</source>
        <translation>Überblendungswechsel</translation>
    </message>
    <message>
        <source>option change</source>
        <translation>Optionsänderung</translation>
    </message>
    <message>
        <source>Undo %1</source>
        <translation>%1 rückgängig machen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo %1</source>
        <translation>%1 wiederherstellen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>DecorationControls</name>
    <message>
        <source>B</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Bold: the selected characters, or the whole text when none are selected</source>
        <translation>Fett: die markierten Zeichen, oder der ganze Text, wenn keine markiert sind</translation>
    </message>
    <message>
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Italic: the selected characters, or the whole text when none are selected</source>
        <translation>Kursiv: die markierten Zeichen, oder der ganze Text, wenn keine markiert sind</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Underline: the selected characters, or the whole text when none are selected</source>
        <translation>Unterstrichen: die markierten Zeichen, oder der ganze Text, wenn keine markiert sind</translation>
    </message>
    <message>
        <source>S</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Durchgestrichen</translation>
    </message>
    <message>
        <source>Strikethrough: the selected characters, or the whole text when none are selected</source>
        <translation>Durchgestrichen: die markierten Zeichen, oder der ganze Text, wenn keine markiert sind</translation>
    </message>
    <message>
        <source>O</source>
        <translation>V</translation>
    </message>
    <message>
        <source>Obfuscated</source>
        <translation>Verschleiert</translation>
    </message>
    <message>
        <source>Obfuscated, changing letters in the game: the selected characters, or the whole text</source>
        <translation>Verschleiert, wechselnde Zeichen im Spiel: die markierten Zeichen, oder der ganze Text</translation>
    </message>
</context>
<context>
    <name>DestinationList</name>
    <message>
        <source>Any place</source>
        <translation>Beliebiger Ort</translation>
    </message>
    <message>
        <source>Where the code goes: sets the format, the colors the place shows and its length limit, counted the place&apos;s way.</source>
        <translation>Wohin der Code kommt: legt Format, Farben und Längengrenze des Orts fest.</translation>
    </message>
</context>
<context>
    <name>GradientStrip</name>
    <message>
        <source>No color stops; Insert adds one.</source>
        <translation>Keine Farbstopps; Einfg fügt einen hinzu.</translation>
    </message>
    <message>
        <source>Color stops: %1.</source>
        <translation>Farbstopps: %1.</translation>
    </message>
    <message>
        <source>Stop %1 of %2: %3, at %4%</source>
        <translation>Stopp %1 von %2: %3, bei %4 %</translation>
    </message>
</context>
<context>
    <name>LengthMeter</name>
    <message>
        <source>%1 characters: %2 over the limit of %3</source>
        <translation>%1 Zeichen: %2 über der Grenze von %3</translation>
    </message>
    <message>
        <source>%1 characters: %2 over the limit of %3; a limit of %4 fits.</source>
        <translation>%1 Zeichen: %2 über der Grenze von %3; eine Grenze von %4 passt.</translation>
    </message>
    <message>
        <source>Fit to %1</source>
        <translation>Auf %1 begrenzen</translation>
    </message>
    <message>
        <source>%1 bytes: %2 over the limit of %3; a limit of %4 fits.</source>
        <translation>%1 Bytes: %2 über der Grenze von %3; eine Grenze von %4 passt.</translation>
    </message>
    <message>
        <source>%1 bytes: %2 over the limit of %3</source>
        <translation>%1 Bytes: %2 über der Grenze von %3</translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes, fitted to %2 in %Ln colors</source>
        <translation>
            <numerusform>%1 Bytes, auf %2 begrenzt mit %Ln Farbe</numerusform>
            <numerusform>%1 Bytes, auf %2 begrenzt mit %Ln Farben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 characters, fitted to %2 in %Ln colors</source>
        <translation>
            <numerusform>%1 Zeichen, auf %2 begrenzt mit %Ln Farbe</numerusform>
            <numerusform>%1 Zeichen, auf %2 begrenzt mit %Ln Farben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln bytes</source>
        <translation>
            <numerusform>%Ln Byte</numerusform>
            <numerusform>%Ln Bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln characters</source>
        <translation>
            <numerusform>%Ln Zeichen</numerusform>
            <numerusform>%Ln Zeichen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LinkLabel</name>
    <message>
        <source>Copy Url to clipboard</source>
        <translation>URL in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Could not write to clipboard</source>
        <translation>Die Zwischenablage konnte nicht beschrieben werden</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&lt;Type your text here&gt;</source>
        <translation>&lt;Hier Text eingeben&gt;</translation>
    </message>
    <message>
        <source>Text you want to colorize.</source>
        <translation>Der Text, den Sie einfärben möchten.</translation>
    </message>
    <message>
        <source>&amp;Input text</source>
        <translation>Eingabe&amp;text</translation>
    </message>
    <message>
        <source>&amp;Merge equal colors</source>
        <translation>Gleiche Farben &amp;zusammenfassen</translation>
    </message>
    <message>
        <source>One tag for consecutive characters of the same color: shorter code, the same fade.</source>
        <translation>Ein Tag für aufeinanderfolgende Zeichen gleicher Farbe: kürzerer Code, derselbe Verlauf.</translation>
    </message>
    <message>
        <source>Leave spaces &amp;plain</source>
        <translation>&amp;Leerzeichen ungefärbt</translation>
    </message>
    <message>
        <source>No color of their own for spaces: shorter code, the same fade.</source>
        <translation>Keine eigene Farbe für Leerzeichen: kürzerer Code, derselbe Verlauf.</translation>
    </message>
    <message>
        <source>The HTML-code to paste in your documents.</source>
        <translation>Der HTML-Code zum Einfügen in Ihre Dokumente.</translation>
    </message>
    <message>
        <source>&amp;HTML code</source>
        <translation>&amp;HTML-Code</translation>
    </message>
    <message>
        <source>Fo&amp;rmat</source>
        <translation>&amp;Format</translation>
    </message>
    <message>
        <source>Where the code goes: a web page, a forum post or game chat.</source>
        <translation>Wohin der Code kommt: eine Webseite, ein Forenbeitrag oder ein Spiel-Chat.</translation>
    </message>
    <message>
        <source>B&amp;lend</source>
        <translation>Misch&amp;ung</translation>
    </message>
    <message>
        <source>How the colors between start and end are found.</source>
        <translation>Wie die Farben zwischen Anfang und Ende gemischt werden.</translation>
    </message>
    <message>
        <source>Fade preview</source>
        <translation>Vorschau des Verlaufs</translation>
    </message>
    <message>
        <source>Preview of the generated fontfade.</source>
        <translation>Vorschau des erzeugten Farbverlaufs.</translation>
    </message>
    <message>
        <source>&amp;Start fade color</source>
        <translation>&amp;Startfarbe</translation>
    </message>
    <message>
        <source>Color for start of fade.</source>
        <translation>Farbe am Anfang des Verlaufs.</translation>
    </message>
    <message>
        <source>&amp;End fade color</source>
        <translation>&amp;Endfarbe</translation>
    </message>
    <message>
        <source>Color to end fade with.</source>
        <translation>Farbe am Ende des Verlaufs.</translation>
    </message>
    <message>
        <source>&amp;Background color</source>
        <translation>Hinter&amp;grundfarbe</translation>
    </message>
    <message>
        <source>Backgroundcolor in Fade preview.</source>
        <translation>Hintergrundfarbe der Vorschau.</translation>
    </message>
    <message>
        <source>Font &amp;Name</source>
        <translation>Schrift&amp;art</translation>
    </message>
    <message>
        <source>Font used for text-fade.</source>
        <translation>Schriftart des Verlaufs.</translation>
    </message>
    <message>
        <source>Font Si&amp;ze</source>
        <translation>Sch&amp;riftgröße</translation>
    </message>
    <message>
        <source>Size of font.</source>
        <translation>Größe der Schrift.</translation>
    </message>
    <message>
        <source>Colori&amp;ze text</source>
        <translation>Text einfä&amp;rben</translation>
    </message>
    <message>
        <source>Generate HTML-code &amp; update preview.</source>
        <translation>HTML-Code erzeugen und Vorschau aktualisieren.</translation>
    </message>
    <message>
        <source>&amp;Copy to Clipboard</source>
        <translation>In Zwischenablage &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy HTML-code to Clipboard.</source>
        <translation>HTML-Code in die Zwischenablage kopieren.</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Information about Fadewright.</source>
        <translation>Informationen über Fadewright.</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Include fontname</source>
        <translation>Schriftart angeben</translation>
    </message>
    <message>
        <source>Include fontname when generating HTML-code.</source>
        <translation>Die Schriftart in den erzeugten HTML-Code aufnehmen.</translation>
    </message>
    <message>
        <source>Include fontsize</source>
        <translation>Schriftgröße angeben</translation>
    </message>
    <message>
        <source>Include fontsize when generating HTML-code.</source>
        <translation>Die Schriftgröße in den erzeugten HTML-Code aufnehmen.</translation>
    </message>
    <message>
        <source>Use &quot; around colors</source>
        <translation>Farben in &quot; setzen</translation>
    </message>
    <message>
        <source>Generate the &quot; (quotation mark) around the hexadecimal colorcode.</source>
        <translation>Das &quot; (Anführungszeichen) um den hexadezimalen Farbcode setzen.</translation>
    </message>
    <message>
        <source>AutoColorize</source>
        <translation>Automatisch einfärben</translation>
    </message>
    <message>
        <source>Update the HTML-code when changing affected controls.</source>
        <translation>Den HTML-Code bei jeder Änderung der betroffenen Einstellungen erneuern.</translation>
    </message>
    <message>
        <source>Include fontname when generating HTML-code or BBCode.</source>
        <translation>Die Schriftart in erzeugten HTML-Code oder BBCode aufnehmen.</translation>
    </message>
    <message>
        <source>Include fontsize when generating HTML-code or BBCode.</source>
        <translation>Die Schriftgröße in erzeugten HTML-Code oder BBCode aufnehmen.</translation>
    </message>
    <message>
        <source>HTML copied to Clipboard!</source>
        <translation>HTML in die Zwischenablage kopiert!</translation>
    </message>
    <message>
        <source>BBCo&amp;de</source>
        <translation>&amp;BBCode</translation>
    </message>
    <message>
        <source>BBCode copied to Clipboard!</source>
        <translation>BBCode in die Zwischenablage kopiert!</translation>
    </message>
    <message>
        <source>The BBCode to paste in your forum posts.</source>
        <translation>Der BBCode zum Einfügen in Ihre Forenbeiträge.</translation>
    </message>
    <message>
        <source>Copy BBCode to Clipboard.</source>
        <translation>BBCode in die Zwischenablage kopieren.</translation>
    </message>
    <message>
        <source>Generate BBCode &amp; update preview.</source>
        <translation>BBCode erzeugen und Vorschau aktualisieren.</translation>
    </message>
    <message>
        <source>Update the BBCode when changing affected controls.</source>
        <translation>Den BBCode bei jeder Änderung der betroffenen Einstellungen erneuern.</translation>
    </message>
    <message>
        <source>Include fontname when generating BBCode.</source>
        <translation>Die Schriftart in den erzeugten BBCode aufnehmen.</translation>
    </message>
    <message>
        <source>Include fontsize when generating BBCode.</source>
        <translation>Die Schriftgröße in den erzeugten BBCode aufnehmen.</translation>
    </message>
    <message>
        <source>MiniMess&amp;age</source>
        <translation>&amp;MiniMessage</translation>
    </message>
    <message>
        <source>MiniMessage copied to Clipboard!</source>
        <translation>MiniMessage in die Zwischenablage kopiert!</translation>
    </message>
    <message>
        <source>The MiniMessage tags to paste in game chat.</source>
        <translation>Die MiniMessage-Tags zum Einfügen in den Spiel-Chat.</translation>
    </message>
    <message>
        <source>Copy MiniMessage to Clipboard.</source>
        <translation>MiniMessage in die Zwischenablage kopieren.</translation>
    </message>
    <message>
        <source>Generate MiniMessage &amp; update preview.</source>
        <translation>MiniMessage erzeugen und Vorschau aktualisieren.</translation>
    </message>
    <message>
        <source>Update the MiniMessage when changing affected controls.</source>
        <translation>Die MiniMessage bei jeder Änderung der betroffenen Einstellungen erneuern.</translation>
    </message>
    <message>
        <source>Legacy &amp;hex codes</source>
        <translation>Legacy-&amp;Hex-Codes</translation>
    </message>
    <message>
        <source>Legacy hex codes copied to Clipboard!</source>
        <translation>Legacy-Hex-Codes in die Zwischenablage kopiert!</translation>
    </message>
    <message>
        <source>The legacy hex codes to paste in game chat or a plugin.</source>
        <translation>Die Legacy-Hex-Codes zum Einfügen in den Spiel-Chat oder ein Plugin.</translation>
    </message>
    <message>
        <source>Copy legacy hex codes to Clipboard.</source>
        <translation>Legacy-Hex-Codes in die Zwischenablage kopieren.</translation>
    </message>
    <message>
        <source>Generate legacy hex codes &amp; update preview.</source>
        <translation>Legacy-Hex-Codes erzeugen und Vorschau aktualisieren.</translation>
    </message>
    <message>
        <source>Update the legacy hex codes when changing affected controls.</source>
        <translation>Die Legacy-Hex-Codes bei jeder Änderung der betroffenen Einstellungen erneuern.</translation>
    </message>
    <message>
        <source>&amp;JSON</source>
        <translation>&amp;JSON</translation>
    </message>
    <message>
        <source>JSON copied to Clipboard!</source>
        <translation>JSON in die Zwischenablage kopiert!</translation>
    </message>
    <message>
        <source>The JSON to paste in game chat or another program.</source>
        <translation>Das JSON zum Einfügen in den Spiel-Chat oder ein anderes Programm.</translation>
    </message>
    <message>
        <source>Copy JSON to Clipboard.</source>
        <translation>JSON in die Zwischenablage kopieren.</translation>
    </message>
    <message>
        <source>Generate JSON &amp; update preview.</source>
        <translation>JSON erzeugen und Vorschau aktualisieren.</translation>
    </message>
    <message>
        <source>Update the JSON when changing affected controls.</source>
        <translation>Das JSON bei jeder Änderung der betroffenen Einstellungen erneuern.</translation>
    </message>
    <message>
        <source>HTML FONT</source>
        <translation>HTML FONT</translation>
    </message>
    <message>
        <source>HTML span</source>
        <translation>HTML span</translation>
    </message>
    <message>
        <source>BBCode</source>
        <translation>BBCode</translation>
    </message>
    <message>
        <source>MiniMessage</source>
        <translation>MiniMessage</translation>
    </message>
    <message>
        <source>Legacy hex</source>
        <translation>Legacy-Hex</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Stufen</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>OKLab</source>
        <translation>OKLab</translation>
    </message>
    <message>
        <source>Generating fontfade...</source>
        <translation>Farbverlauf wird erzeugt...</translation>
    </message>
    <message>
        <source>Finish! &quot;%1&quot;-fade Generated</source>
        <translation>Fertig! Verlauf für „%1“ erzeugt</translation>
    </message>
    <message>
        <source>You have to enter some text in the Input-Field!</source>
        <translation>Bitte geben Sie einen Text in das Eingabefeld ein!</translation>
    </message>
    <message>
        <source>The text is %1 characters long; the window colorizes texts of up to %2 characters. Use fadewright-cli for longer texts.</source>
        <translation>Der Text ist %1 Zeichen lang; das Fenster färbt Texte mit bis zu %2 Zeichen ein. Für längere Texte gibt es fadewright-cli.</translation>
    </message>
    <message>
        <source>Nothing to Copy!</source>
        <translation>Nichts zu kopieren!</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Fade settings</source>
        <translation>Verlaufseinstellungen</translation>
    </message>
    <message>
        <source>The length of the code in characters.</source>
        <translation>Die Länge des Codes in Zeichen.</translation>
    </message>
    <message>
        <source>&amp;Fit to:</source>
        <translation>Begre&amp;nzen auf:</translation>
    </message>
    <message>
        <source>Keep the code within a length limit by giving the fade fewer colors.</source>
        <translation>Den Code unter einer Längengrenze halten, indem der Verlauf weniger Farben bekommt.</translation>
    </message>
    <message>
        <source>The most characters the code may have.</source>
        <translation>Die meisten Zeichen, die der Code haben darf.</translation>
    </message>
    <message>
        <source>&amp;Gradient</source>
        <translation>Farb&amp;verlauf</translation>
    </message>
    <message>
        <source>A named gradient: choosing one sets the start, end and stop colors.</source>
        <translation>Ein benannter Farbverlauf: die Wahl setzt Start-, End- und Stoppfarben.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <source>Color stops</source>
        <translation>Farbstopps</translation>
    </message>
    <message>
        <source>Code length</source>
        <translation>Codelänge</translation>
    </message>
    <message>
        <source>The font name holds quotation marks, angle brackets or line breaks, which the code cannot carry: it was left out.</source>
        <translation>Der Schriftname enthält Anführungszeichen, spitze Klammern oder Zeilenumbrüche, die der Code nicht tragen kann: Er wurde weggelassen.</translation>
    </message>
    <message>
        <source>The font size holds quotation marks, angle brackets or line breaks, which the code cannot carry: it was left out.</source>
        <translation>Die Schriftgröße enthält Anführungszeichen, spitze Klammern oder Zeilenumbrüche, die der Code nicht tragen kann: Sie wurde weggelassen.</translation>
    </message>
    <message>
        <source>Hard to read on this background: characters %1 to %2</source>
        <translation>Auf diesem Hintergrund schwer lesbar: Zeichen %1 bis %2</translation>
    </message>
    <message>
        <source>Length limit</source>
        <translation>Längengrenze</translation>
    </message>
    <message>
        <source>Legacy sec&amp;tion codes</source>
        <translation>Legacy-&amp;Paragraf-Codes</translation>
    </message>
    <message>
        <source>Legacy section codes copied to Clipboard!</source>
        <translation>Legacy-Paragraf-Codes in die Zwischenablage kopiert!</translation>
    </message>
    <message>
        <source>The legacy section-sign codes to paste in a game client.</source>
        <translation>Die Legacy-Codes mit Paragrafzeichen zum Einfügen in einen Spiel-Client.</translation>
    </message>
    <message>
        <source>Copy legacy section codes to Clipboard.</source>
        <translation>Legacy-Paragraf-Codes in die Zwischenablage kopieren.</translation>
    </message>
    <message>
        <source>Generate legacy section codes &amp; update preview.</source>
        <translation>Legacy-Paragraf-Codes erzeugen und Vorschau aktualisieren.</translation>
    </message>
    <message>
        <source>Update the legacy section codes when changing affected controls.</source>
        <translation>Die Legacy-Paragraf-Codes bei jeder Änderung der betroffenen Einstellungen erneuern.</translation>
    </message>
    <message>
        <source>Legacy &amp;ampersand codes</source>
        <translation>Legacy-Un&amp;d-Zeichen-Codes</translation>
    </message>
    <message>
        <source>Legacy ampersand codes copied to Clipboard!</source>
        <translation>Legacy-Und-Zeichen-Codes in die Zwischenablage kopiert!</translation>
    </message>
    <message>
        <source>The legacy ampersand codes to paste in game chat or a plugin.</source>
        <translation>Die Legacy-Und-Zeichen-Codes zum Einfügen in den Spiel-Chat oder ein Plugin.</translation>
    </message>
    <message>
        <source>Copy legacy ampersand codes to Clipboard.</source>
        <translation>Legacy-Und-Zeichen-Codes in die Zwischenablage kopieren.</translation>
    </message>
    <message>
        <source>Generate legacy ampersand codes &amp; update preview.</source>
        <translation>Legacy-Und-Zeichen-Codes erzeugen und Vorschau aktualisieren.</translation>
    </message>
    <message>
        <source>Update the legacy ampersand codes when changing affected controls.</source>
        <translation>Die Legacy-Und-Zeichen-Codes bei jeder Änderung der betroffenen Einstellungen erneuern.</translation>
    </message>
    <message>
        <source>MiniMessage gra&amp;dient</source>
        <translation>MiniMessage-Gra&amp;dient</translation>
    </message>
    <message>
        <source>MiniMessage gradient copied to Clipboard!</source>
        <translation>MiniMessage-Gradient in die Zwischenablage kopiert!</translation>
    </message>
    <message>
        <source>The MiniMessage gradient tag to paste in game chat.</source>
        <translation>Das MiniMessage-Gradient-Tag zum Einfügen in den Spiel-Chat.</translation>
    </message>
    <message>
        <source>Copy MiniMessage gradient to Clipboard.</source>
        <translation>MiniMessage-Gradient in die Zwischenablage kopieren.</translation>
    </message>
    <message>
        <source>Generate MiniMessage gradient &amp; update preview.</source>
        <translation>MiniMessage-Gradient erzeugen und Vorschau aktualisieren.</translation>
    </message>
    <message>
        <source>Update the MiniMessage gradient when changing affected controls.</source>
        <translation>Den MiniMessage-Gradient bei jeder Änderung der betroffenen Einstellungen erneuern.</translation>
    </message>
    <message>
        <source>Legacy section</source>
        <translation>Legacy-Paragraf</translation>
    </message>
    <message>
        <source>Legacy ampersand</source>
        <translation>Legacy-Und-Zeichen</translation>
    </message>
    <message>
        <source>MiniMessage gradient</source>
        <translation>MiniMessage-Gradient</translation>
    </message>
    <message>
        <source>OKLCh</source>
        <translation>OKLCh</translation>
    </message>
    <message>
        <source>HSV</source>
        <translation>HSV</translation>
    </message>
    <message>
        <source>Co&amp;de</source>
        <translation>Co&amp;de</translation>
    </message>
    <message>
        <source>Code copied to Clipboard!</source>
        <translation>Code in die Zwischenablage kopiert!</translation>
    </message>
    <message>
        <source>The code to paste where the text goes.</source>
        <translation>Der Code zum Einfügen dort, wo der Text hinkommt.</translation>
    </message>
    <message>
        <source>Copy the code to Clipboard.</source>
        <translation>Den Code in die Zwischenablage kopieren.</translation>
    </message>
    <message>
        <source>Generate the code &amp; update preview.</source>
        <translation>Den Code erzeugen &amp; die Vorschau aktualisieren.</translation>
    </message>
    <message>
        <source>Update the code when changing affected controls.</source>
        <translation>Den Code aktualisieren, wenn sich betroffene Einstellungen ändern.</translation>
    </message>
    <message>
        <source>Legacy colors</source>
        <translation>Alte Farbcodes</translation>
    </message>
    <message>
        <source>Legacy &amp; colors</source>
        <translation>Alte &amp;-Farbcodes</translation>
    </message>
    <message>
        <source>Bedrock colors</source>
        <translation>Bedrock-Farben</translation>
    </message>
    <message>
        <source>IRC colors</source>
        <translation>IRC-Farben</translation>
    </message>
    <message>
        <source>Discord ANSI</source>
        <translation>Discord-ANSI</translation>
    </message>
    <message>
        <source>Custom…</source>
        <translation>Eigenes…</translation>
    </message>
    <message>
        <source>Read as &amp;words</source>
        <translation>Wörter am Stü&amp;ck vorlesen</translation>
    </message>
    <message>
        <source>Screen readers read the HTML&apos;s text as words, not letter by letter.</source>
        <translation>Bildschirmleser lesen den Text des HTML als Wörter vor, nicht Buchstabe für Buchstabe.</translation>
    </message>
    <message>
        <source>Color stops: click adds one, drag moves it, drag off or Delete removes it, Enter recolors it.</source>
        <translation>Farbstopps: Klick fügt hinzu, Ziehen verschiebt, Wegziehen/Entf entfernt, Eingabe färbt um.</translation>
    </message>
    <message>
        <source>Game chat look</source>
        <translation>Chat-Ansicht</translation>
    </message>
    <message>
        <source>Show game code as a game client draws it in its chat.</source>
        <translation>Spielcode so zeigen, wie ein Spiel ihn in seinem Chat darstellt.</translation>
    </message>
    <message>
        <source>Game chat</source>
        <translation>Spiel-Chat</translation>
    </message>
    <message>
        <source>Nickname</source>
        <translation>Spitzname</translation>
    </message>
    <message>
        <source>Sign</source>
        <translation>Schild</translation>
    </message>
    <message>
        <source>Server MOTD</source>
        <translation>Server-MOTD</translation>
    </message>
    <message>
        <source>Bedrock</source>
        <translation>Bedrock</translation>
    </message>
    <message>
        <source>Discord</source>
        <translation>Discord</translation>
    </message>
    <message>
        <source>IRC</source>
        <translation>IRC</translation>
    </message>
    <message>
        <source>Forum</source>
        <translation>Forum</translation>
    </message>
    <message>
        <source>HTML mail</source>
        <translation>HTML-Mail</translation>
    </message>
    <message>
        <source>IRC, 99 colors</source>
        <translation>IRC, 99 Farben</translation>
    </message>
    <message>
        <source>For</source>
        <translation>Für</translation>
    </message>
</context>
<context>
    <name>MarkupPaste</name>
    <message>
        <source>MiniMessage</source>
        <translation>MiniMessage</translation>
    </message>
    <message>
        <source>Legacy</source>
        <translation>Legacy</translation>
    </message>
    <message>
        <source>BBCode</source>
        <translation>BBCode</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>ANSI</source>
        <translation>ANSI</translation>
    </message>
    <message>
        <source>Plain</source>
        <translation>Klartext</translation>
    </message>
    <message>
        <source>Not read, kept as text: %1 (at byte %2).</source>
        <translation>Nicht gelesen, als Text belassen: %1 (bei Byte %2).</translation>
    </message>
    <message>
        <source>%1 more such places.</source>
        <translation>%1 weitere solche Stellen.</translation>
    </message>
    <message>
        <source>&amp;Read colors from code</source>
        <translation>Farben aus Code &amp;lesen</translation>
    </message>
    <message>
        <source>Read the input&apos;s text as colored code and offer its colors.</source>
        <translation>Den Text der Eingabe als farbigen Code lesen und seine Farben anbieten.</translation>
    </message>
    <message>
        <source>No colored code found in the input.</source>
        <translation>In der Eingabe wurde kein farbiger Code gefunden.</translation>
    </message>
    <message>
        <source>%1 code found, %2 characters: finding its gradient…</source>
        <translation>%1-Code gefunden, %2 Zeichen: sein Verlauf wird gesucht …</translation>
    </message>
    <message>
        <source>%1 code found, but no colors in it.</source>
        <translation>%1-Code gefunden, aber ohne Farben.</translation>
    </message>
    <message>
        <source>%1 code found, %2 characters in one color: use its text and colors?</source>
        <translation>%1-Code gefunden, %2 Zeichen in einer Farbe: Text und Farben übernehmen?</translation>
    </message>
    <message>
        <source>%1 code found, %2 characters in a gradient of %3 colors: use its text and colors?</source>
        <translation>%1-Code gefunden, %2 Zeichen in einem Verlauf aus %3 Farben: Text und Farben übernehmen?</translation>
    </message>
    <message>
        <source>colors read from code</source>
        <translation>Übernahme der Farben aus Code</translation>
    </message>
</context>
<context>
    <name>MarkupPasteBar</name>
    <message>
        <source>&amp;Use colors</source>
        <translation>Farben ver&amp;wenden</translation>
    </message>
    <message>
        <source>&amp;Keep as text</source>
        <translation>Als Te&amp;xt behalten</translation>
    </message>
    <message>
        <source>Colored code found</source>
        <translation>Farbiger Code gefunden</translation>
    </message>
    <message>
        <source>Close (Esc): paste nothing</source>
        <translation>Schließen (Esc): nichts einfügen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>MarkupView</name>
    <message>
        <source>%1 characters of code</source>
        <translation>%1 Zeichen Code</translation>
    </message>
</context>
<context>
    <name>PreviewFit</name>
    <message>
        <source>%1 characters</source>
        <translation>%1 Zeichen</translation>
    </message>
</context>
<context>
    <name>SavedGradientControls</name>
    <message>
        <source>Saved gradients</source>
        <translation>Gespeicherte Farbverläufe</translation>
    </message>
    <message>
        <source>Save the gradient under a name, or rename and remove saved ones.</source>
        <translation>Den Farbverlauf unter einem Namen speichern oder gespeicherte umbenennen und entfernen.</translation>
    </message>
    <message>
        <source>&amp;Save as…</source>
        <translation>&amp;Speichern unter…</translation>
    </message>
    <message>
        <source>&amp;Manage…</source>
        <translation>&amp;Verwalten…</translation>
    </message>
    <message>
        <source>Save gradient</source>
        <translation>Farbverlauf speichern</translation>
    </message>
    <message>
        <source>Name of the gradient (one saved under the same name is replaced):</source>
        <translation>Name des Farbverlaufs (ein unter demselben Namen gespeicherter wird ersetzt):</translation>
    </message>
</context>
<context>
    <name>SavedGradientList</name>
    <message>
        <source>A gradient&apos;s name must not be empty, start or end with a space, or hold control characters.</source>
        <translation>Der Name eines Farbverlaufs darf nicht leer sein, nicht mit einem Leerzeichen beginnen oder enden und keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the name of a gradient of the list; choose another.</source>
        <translation>„%1“ ist der Name eines Farbverlaufs der Liste; bitte einen anderen wählen.</translation>
    </message>
    <message>
        <source>A saved gradient is already called &quot;%1&quot;.</source>
        <translation>Ein gespeicherter Farbverlauf heißt schon „%1“.</translation>
    </message>
</context>
<context>
    <name>SavedGradientsDialog</name>
    <message>
        <source>No gradients saved yet: &quot;Save as…&quot; keeps the current colors under a name.</source>
        <translation>Noch keine Farbverläufe gespeichert: „Speichern unter…“ behält die aktuellen Farben unter einem Namen.</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Re&amp;move</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Saved gradients</source>
        <translation>Gespeicherte Farbverläufe</translation>
    </message>
</context>
<context>
    <name>SettingsKey</name>
    <message>
        <source>no free name for a copy beside it</source>
        <translation>kein freier Name für eine Kopie daneben</translation>
    </message>
    <message>
        <source>the folder %1 could not be made (%2)</source>
        <translation>der Ordner %1 konnte nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <source>The settings could not be saved to %1: %2. The text and choices of this run were not kept.</source>
        <translation>Die Einstellungen konnten nicht in %1 gespeichert werden: %2. Text und Auswahl dieser Sitzung wurden nicht behalten.</translation>
    </message>
    <message>
        <source>The settings file %1 is %2, larger than any settings file the program writes (at most %3), so it was not read.</source>
        <translation>Die Einstellungsdatei %1 ist %2 groß, größer als jede Einstellungsdatei, die das Programm schreibt (höchstens %3), und wurde daher nicht gelesen.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read whole.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht vollständig gelesen werden.</translation>
    </message>
    <message>
        <source> No copy of it could be kept beside it (%1), so it is left as it is and the settings are not saved.</source>
        <translation> Daneben konnte keine Kopie von ihr angelegt werden (%1); sie bleibt daher, wie sie ist, und die Einstellungen werden nicht gespeichert.</translation>
    </message>
    <message>
        <source> A copy of it was kept as %1.</source>
        <translation> Eine Kopie von ihr wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source> The defaults are used.</source>
        <translation> Es gelten die Standardwerte.</translation>
    </message>
    <message>
        <source> The settings that could be read are used, the defaults for the rest.</source>
        <translation> Die lesbaren Einstellungen werden verwendet, für den Rest die Standardwerte.</translation>
    </message>
    <message>
        <source>The settings file %1 is not a regular file; the settings were not read</source>
        <translation>Die Einstellungsdatei %1 ist keine normale Datei; die Einstellungen wurden nicht gelesen</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read (%2). The defaults are used.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht gelesen werden (%2). Es gelten die Standardwerte.</translation>
    </message>
    <message>
        <source>Invalid data type for &apos;%1&apos;</source>
        <translation>Ungültiger Datentyp für „%1“</translation>
    </message>
    <message>
        <source>the system refused the values</source>
        <translation>das System hat die Werte abgelehnt</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>sie ist ein Ordner</translation>
    </message>
    <message>
        <source>it could not be read (%1), and a file that cannot be read is not replaced</source>
        <translation>sie konnte nicht gelesen werden (%1), und eine Datei, die nicht gelesen werden kann, wird nicht ersetzt</translation>
    </message>
    <message>
        <source>no copy of the damaged file could be kept beside it (%1)</source>
        <translation>von der beschädigten Datei konnte keine Kopie daneben angelegt werden (%1)</translation>
    </message>
    <message>
        <source>they would take %1, more than a settings file may hold (%2)</source>
        <translation>sie bräuchten %1, mehr als eine Einstellungsdatei fassen darf (%2)</translation>
    </message>
    <message>
        <source>the system refused it</source>
        <translation>das System hat es abgelehnt</translation>
    </message>
    <message>
        <source>a file of the save could not be renamed</source>
        <translation>eine Datei des Speicherns konnte nicht umbenannt werden</translation>
    </message>
    <message>
        <source>the file written came out cut short</source>
        <translation>die geschriebene Datei ist unvollständig</translation>
    </message>
</context>
<context>
    <name>SeveralLines</name>
    <message>
        <source>Se&amp;veral lines</source>
        <translation>Mehrere Ze&amp;ilen</translation>
    </message>
    <message>
        <source>One fade across lines</source>
        <translation>Ein Verlauf für alle</translation>
    </message>
    <message>
        <source>A text of several lines: Shift+Enter starts a new line.</source>
        <translation>Ein Text aus mehreren Zeilen: Umschalt+Eingabe beginnt eine neue Zeile.</translation>
    </message>
    <message>
        <source>One fade from the first line to the last, instead of one fade for each line.</source>
        <translation>Ein Verlauf von der ersten bis zur letzten Zeile statt eines Verlaufs je Zeile.</translation>
    </message>
    <message>
        <source>Input text</source>
        <translation>Eingabetext</translation>
    </message>
</context>
<context>
    <name>TemplateDialog</name>
    <message>
        <source>Custom format</source>
        <translation>Eigenes Format</translation>
    </message>
    <message>
        <source>&amp;Pattern for each character:</source>
        <translation>&amp;Muster für jedes Zeichen:</translation>
    </message>
    <message>
        <source>%c% the character, %hex% or %HEX% its color as rrggbb or RRGGBB, %r% %g% %b% its channels, %sx% and %ax% the long §x and &amp;x forms, %% a percent sign.</source>
        <translation>%c% das Zeichen, %hex% oder %HEX% seine Farbe als rrggbb oder RRGGBB, %r% %g% %b% seine Kanäle, %sx% und %ax% die langen §x- und &amp;x-Formen, %% ein Prozentzeichen.</translation>
    </message>
</context>
<context>
    <name>WindowStateStore</name>
    <message>
        <source>These settings in %1 could not be read: %2. The window starts without them, and the next save writes them anew.</source>
        <translation>Diese Einstellungen in %1 konnten nicht gelesen werden: %2. Das Fenster startet ohne sie, und beim nächsten Speichern werden sie neu geschrieben.</translation>
    </message>
</context>
</TS>
