<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>purgix::Accessibility</name>
    <message>
        <source>%1, unavailable</source>
        <translation>%1, nicht verfügbar</translation>
    </message>
    <message>
        <source>Menu. %1</source>
        <translation>Menü. %1</translation>
    </message>
</context>
<context>
    <name>purgix::CommandLine</name>
    <message>
        <source>Usage: purgix [PATH]
       purgix -- PATH
       purgix --add [--] FILE...
       purgix --free-space [--] PATH
       purgix --trash
       purgix --help | --version
</source>
        <translation>Aufruf: purgix [PFAD]
        purgix -- PFAD
        purgix --add [--] DATEI...
        purgix --free-space [--] PFAD
        purgix --trash
        purgix --help | --version
</translation>
    </message>
    <message>
        <source>Destroys files so that their former contents are hard to recover.
</source>
        <translation>Vernichtet Dateien so, dass ihr früherer Inhalt schwer wiederherzustellen ist.
</translation>
    </message>
    <message>
        <source>Without a PATH, opens the main window: put files on the delete list and
wipe them all. With one PATH (taken exactly), asks once and wipes that
one file; several, or a folder, are put on the main window&apos;s delete list,
as --add does. A PATH or FILE may be given
as a file: location (file:///home/me/a%20b.txt), as file managers pass
them.
</source>
        <translation>Ohne PFAD öffnet es das Hauptfenster: Dateien auf die Löschliste setzen und
alle zusammen löschen. Mit einem PFAD (genau so genommen) fragt es einmal
und löscht diese eine Datei; mehrere, oder ein Ordner, kommen wie mit --add
auf die Löschliste des Hauptfensters. Ein PFAD oder eine DATEI kann auch als
file:-Adresse (file:///home/ich/a%20b.txt) kommen, wie Dateimanager sie
übergeben.
</translation>
    </message>
    <message>
        <source>  --add      open the main window with each FILE on the delete list (a
             folder: every file under it), to check and wipe them all
             after one question; emptied folders are removed
  --free-space
             overwrite all free space of the drive holding PATH (a folder
             or a file on it), for what wiping files cannot reach: files
             deleted before, copies a file system kept
  --trash    open the main window with everything in your trashes (the
             home trash, and each drive&apos;s) on the delete list
  -h, --help print this text and exit
  --version  print the version and exit
  --         take everything after it as the PATH (or the FILEs)
</source>
        <translation>  --add      das Hauptfenster mit jeder DATEI auf der Löschliste öffnen (ein
             Ordner: jede Datei darin), um sie zu prüfen und nach einer
             Frage alle zu löschen; geleerte Ordner werden entfernt
  --free-space
             den gesamten freien Speicher des Laufwerks mit PFAD (einem
             Ordner oder einer Datei darauf) überschreiben, für das, was
             das Löschen von Dateien nicht erreicht: früher gelöschte
             Dateien, Kopien, die ein Dateisystem behielt
  --trash    das Hauptfenster mit allem aus Ihren Papierkörben (dem im
             persönlichen Ordner und dem jedes Laufwerks) auf der
             Löschliste öffnen
  -h, --help diesen Text ausgeben und beenden
  --version  die Version ausgeben und beenden
  --         alles danach als den PFAD (oder die DATEIen) nehmen
</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 answered No, 2 the wipe failed or no display.
See purgix(1).
</source>
        <translation>Rückgabewert: 0 erledigt, 1 mit Nein beantwortet, 2 das Löschen schlug fehl
oder kein Bildschirm.
Siehe purgix(1).
</translation>
    </message>
</context>
<context>
    <name>purgix::CommandLineWipe</name>
    <message>
        <source>The file %1 could not be wiped<byte value="xd"/>Exiting.</source>
        <translation>Die Datei %1 konnte nicht gelöscht werden<byte value="xd"/>Programm wird beendet.</translation>
    </message>
    <message>
        <source>Can&apos;t find the file %1<byte value="xd"/>Exiting.</source>
        <translation>Die Datei %1 wurde nicht gefunden<byte value="xd"/>Programm wird beendet.</translation>
    </message>
    <message>
        <source>Error deleting the file %1<byte value="xd"/>Exiting.</source>
        <translation>Fehler beim Löschen der Datei %1<byte value="xd"/>Programm wird beendet.</translation>
    </message>
    <message>
        <source>Do you really want to delete the file:<byte value="xd"/>%1</source>
        <translation>Wollen Sie die Datei wirklich löschen:<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>%1 wiped.</source>
        <translation>%1 gelöscht.</translation>
    </message>
</context>
<context>
    <name>purgix::DeleteList</name>
    <message>
        <source>Remove from the delete list</source>
        <translation>Von der Löschliste nehmen</translation>
    </message>
    <message>
        <source>The list is too long to look for earlier versions beside its files</source>
        <translation>Die Liste ist zu lang, um neben ihren Dateien nach früheren Fassungen zu suchen</translation>
    </message>
    <message>
        <source>No earlier versions of these files lie beside them</source>
        <translation>Neben diesen Dateien liegen keine früheren Fassungen</translation>
    </message>
    <message numerus="yes">
        <source>Put the earlier versions beside these files on the list (%Ln files)</source>
        <translation>
            <numerusform>Die früheren Fassungen neben diesen Dateien auf die Liste setzen (%Ln Datei)</numerusform>
            <numerusform>Die früheren Fassungen neben diesen Dateien auf die Liste setzen (%Ln Dateien)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::DirectoryBox</name>
    <message>
        <source>In %1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Put &quot;%1&quot; and everything in it on the delete list</source>
        <translation>„%1“ mit allem darin auf die Löschliste setzen</translation>
    </message>
</context>
<context>
    <name>purgix::DisplayGuard</name>
    <message>
        <source>purgix: cannot open a display; nothing was touched.
</source>
        <translation>purgix: Es lässt sich kein Bildschirm öffnen; nichts wurde angerührt.
</translation>
    </message>
</context>
<context>
    <name>purgix::DriveBox</name>
    <message>
        <source>Wipe free space of this drive...</source>
        <translation>Freien Speicher dieses Laufwerks überschreiben...</translation>
    </message>
</context>
<context>
    <name>purgix::EngineTexts</name>
    <message>
        <source>It is kept in memory (%1): its free space is no disk&apos;s.</source>
        <translation>Es liegt im Arbeitsspeicher (%1): sein freier Speicher gehört zu keinem Datenträger.</translation>
    </message>
    <message>
        <source>It is mounted read-only: nothing can be written there.</source>
        <translation>Es ist schreibgeschützt eingehängt: dort lässt sich nichts schreiben.</translation>
    </message>
    <message>
        <source>It is an overlay: the fill would go to its upper layer, not to the disks below. Wipe the free space of the drive that holds the upper layer instead.</source>
        <translation>Es ist ein Overlay: die Füllung käme in seine obere Schicht, nicht auf die Datenträger darunter. Überschreiben Sie stattdessen den freien Speicher des Laufwerks, das die obere Schicht enthält.</translation>
    </message>
    <message>
        <source>making the folder for the fill</source>
        <translation>beim Anlegen des Ordners für die Füllung</translation>
    </message>
    <message>
        <source>forcing the fill to the disk</source>
        <translation>beim Schreiben der Füllung auf den Datenträger</translation>
    </message>
    <message>
        <source>filling</source>
        <translation>beim Füllen</translation>
    </message>
    <message>
        <source>making a file to fill: no inode (room for a new file) is left</source>
        <translation>beim Anlegen einer Fülldatei: kein Inode (Platz für eine neue Datei) ist mehr frei</translation>
    </message>
    <message>
        <source>filling: the drive reported no room while space was still free</source>
        <translation>beim Füllen: das Laufwerk meldete keinen Platz, obwohl noch Speicher frei war</translation>
    </message>
    <message>
        <source>removing a filled file</source>
        <translation>beim Entfernen einer gefüllten Datei</translation>
    </message>
    <message>
        <source>removing the folder of the fill</source>
        <translation>beim Entfernen des Ordners der Füllung</translation>
    </message>
    <message>
        <source>forcing the removal to the disk</source>
        <translation>beim Schreiben des Entfernens auf den Datenträger</translation>
    </message>
    <message>
        <source>making a file to fill</source>
        <translation>beim Anlegen einer Fülldatei</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>The file changed while it was being wiped</source>
        <translation>Die Datei hat sich während des Löschens geändert</translation>
    </message>
    <message>
        <source>The file system wrote the new bytes elsewhere; the old ones may survive</source>
        <translation>Das Dateisystem hat die neuen Bytes an eine andere Stelle geschrieben; die alten können erhalten bleiben</translation>
    </message>
    <message>
        <source>The wipe stopped on an internal error</source>
        <translation>Das Löschen brach mit einem internen Fehler ab</translation>
    </message>
    <message>
        <source>The file changed while it was being wiped: in the last instant its name was given to another file, which was removed under it, while the file holding the blanks lives on under another name</source>
        <translation>Die Datei hat sich während des Löschens geändert: im letzten Augenblick ging ihr Name an eine andere Datei, die unter ihm entfernt wurde, während die Datei mit den Leerzeichen unter einem anderen Namen weiterbesteht</translation>
    </message>
    <message>
        <source>The file lies in a read-only lower layer of an overlay; wiping it there is not possible</source>
        <translation>Die Datei liegt in einer schreibgeschützten unteren Schicht eines Overlays; dort lässt sie sich nicht löschen</translation>
    </message>
    <message>
        <source>another program wrote to the file while it was being wiped</source>
        <translation>ein anderes Programm hat während des Löschens in die Datei geschrieben</translation>
    </message>
    <message>
        <source>%1 (a file of blanks was left under the name: %2)</source>
        <translation>%1 (eine Datei voller Leerzeichen blieb unter dem Namen zurück: %2)</translation>
    </message>
    <message>
        <source> (its permissions could not be put back: %1)</source>
        <translation> (ihre Zugriffsrechte ließen sich nicht wiederherstellen: %1)</translation>
    </message>
</context>
<context>
    <name>purgix::FilesToAdd</name>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>given more than once</source>
        <translation>mehr als einmal angegeben</translation>
    </message>
    <message>
        <source>Found %1 (%2) in %3.</source>
        <translation>%1 (%2) in %3 gefunden.</translation>
    </message>
    <message>
        <source>These were not put on the delete list:</source>
        <translation>Diese wurden nicht auf die Löschliste gesetzt:</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln Datei</numerusform>
            <numerusform>%Ln Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders</source>
        <translation>
            <numerusform>%Ln Ordner</numerusform>
            <numerusform>%Ln Ordnern</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::FolderSearch</name>
    <message>
        <source>Looking for the files to put on the delete list...</source>
        <translation>Die Dateien für die Löschliste werden gesucht...</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files found</source>
        <translation>
            <numerusform>%Ln Datei gefunden</numerusform>
            <numerusform>%Ln Dateien gefunden</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::FolderWalk</name>
    <message>
        <source>On another file system (a mount), not entered</source>
        <translation>Auf einem anderen Dateisystem (eingehängt), nicht betreten</translation>
    </message>
    <message>
        <source>A symbolic link, not followed</source>
        <translation>Ein symbolischer Link, nicht verfolgt</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>purgix::FreeSpaceWipe</name>
    <message>
        <source>You may not write in %1.</source>
        <translation>Sie dürfen nicht in %1 schreiben.</translation>
    </message>
    <message>
        <source>Do you really want to overwrite all free space of the drive holding %1?<byte value="xd"/><byte value="xd"/>Drive: %2 (%3)<byte value="xd"/>Free space: %4<byte value="xd"/>While it is filled the drive is full: other programs may find no room for a moment.</source>
        <translation>Wollen Sie wirklich den gesamten freien Speicher des Laufwerks mit %1 überschreiben?<byte value="xd"/><byte value="xd"/>Laufwerk: %2 (%3)<byte value="xd"/>Freier Speicher: %4<byte value="xd"/>Während es gefüllt wird, ist das Laufwerk voll: andere Programme finden einen Augenblick lang vielleicht keinen Platz.</translation>
    </message>
    <message>
        <source>unknown (the drive does not tell)</source>
        <translation>unbekannt (das Laufwerk gibt es nicht an)</translation>
    </message>
    <message>
        <source><byte value="xd"/>The %1 kept for the administrator (root) are out of reach when not run as root.</source>
        <translation><byte value="xd"/>Die %1, die für den Administrator (root) reserviert sind, bleiben ohne root-Rechte unerreicht.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Not reached: journals, snapshots that still exist, and the spare blocks of flash memory.</source>
        <translation><byte value="xd"/>Nicht erreicht: Journale, noch bestehende Snapshots und die Reserveblöcke von Flash-Speicher.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Not reached on Btrfs: small files it kept inside its metadata.</source>
        <translation><byte value="xd"/>Auf Btrfs nicht erreicht: kleine Dateien, die es in seinen Metadaten abgelegt hat.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Not reached on XFS: the blocks of removed folders, which hold their files&apos; names.</source>
        <translation><byte value="xd"/>Auf XFS nicht erreicht: die Blöcke entfernter Ordner, die die Namen ihrer Dateien enthalten.</translation>
    </message>
    <message>
        <source>The free space of the drive holding %1 cannot be wiped.<byte value="xd"/></source>
        <translation>Der freie Speicher des Laufwerks mit %1 kann nicht überschrieben werden.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Another free-space wipe is filling this drive now; wait until it has ended.</source>
        <translation>Ein anderes Überschreiben des freien Speichers füllt dieses Laufwerk gerade; warten Sie, bis es beendet ist.</translation>
    </message>
    <message>
        <source>Overwriting the free space of %1...</source>
        <translation>Der freie Speicher von %1 wird überschrieben...</translation>
    </message>
    <message>
        <source>purgix: stopped at once. The fill is left in %1, in a hidden folder named %2; the next free-space wipe of this drive removes it.
</source>
        <translation>purgix: sofort angehalten. Die Füllung bleibt in %1, in einem versteckten Ordner namens %2; das nächste Überschreiben des freien Speichers dieses Laufwerks entfernt sie.
</translation>
    </message>
    <message>
        <source>%1 written</source>
        <translation>%1 geschrieben</translation>
    </message>
    <message>
        <source>%1 written: the free space is full, and what the file system kept back is filled now</source>
        <translation>%1 geschrieben: der freie Speicher ist voll, jetzt wird gefüllt, was das Dateisystem zurückgehalten hat</translation>
    </message>
    <message>
        <source>%1 of %2 written</source>
        <translation>%1 von %2 geschrieben</translation>
    </message>
    <message>
        <source>%1 % written</source>
        <translation>%1 % geschrieben</translation>
    </message>
    <message>
        <source>Nothing of the fill is left on the drive.</source>
        <translation>Von der Füllung ist nichts auf dem Laufwerk geblieben.</translation>
    </message>
    <message>
        <source>Part of the fill is left in %1; the next free-space wipe of this drive removes it.</source>
        <translation>Ein Teil der Füllung ist in %1 geblieben; das nächste Überschreiben des freien Speichers dieses Laufwerks entfernt ihn.</translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 were filled; %2 stayed free.</source>
        <translation><byte value="xd"/>%1 wurden gefüllt; %2 blieben frei.</translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 were filled; the drive did not show full.</source>
        <translation><byte value="xd"/>%1 wurden gefüllt; das Laufwerk zeigte sich nicht voll.</translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 stayed free, unreached.</source>
        <translation><byte value="xd"/>%1 blieben frei, unerreicht.</translation>
    </message>
    <message>
        <source>The free space of the drive holding %1 could not be wiped: %2: %3</source>
        <translation>Der freie Speicher des Laufwerks mit %1 konnte nicht überschrieben werden, %2: %3</translation>
    </message>
    <message>
        <source>The free space wipe was cancelled before it was done. %1</source>
        <translation>Das Überschreiben des freien Speichers wurde abgebrochen, bevor es fertig war. %1</translation>
    </message>
    <message>
        <source>The free space of %1 (%2) has been overwritten.</source>
        <translation>Der freie Speicher von %1 (%2) wurde überschrieben.</translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/>Left by a free-space wipe that was stopped: %Ln files (%1) in %2, removed first.</source>
        <translation>
            <numerusform><byte value="xd"/>Von einem abgebrochenen Überschreiben des freien Speichers zurückgelassen: %Ln Datei (%1) in %2, wird zuerst entfernt.</numerusform>
            <numerusform><byte value="xd"/>Von einem abgebrochenen Überschreiben des freien Speichers zurückgelassen: %Ln Dateien (%1) in %2, werden zuerst entfernt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, about %n seconds left</source>
        <translation>
            <numerusform>, noch etwa %n Sekunde</numerusform>
            <numerusform>, noch etwa %n Sekunden</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, about %n minutes left</source>
        <translation>
            <numerusform>, noch etwa %n Minute</numerusform>
            <numerusform>, noch etwa %n Minuten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::HandedOverPath</name>
    <message>
        <source>Only files on this computer (file:) can be wiped, not a %1: location</source>
        <translation>Nur Dateien auf diesem Computer (file:) lassen sich löschen, kein Ort der Art %1:</translation>
    </message>
    <message>
        <source>The location names another computer (%1); only files on this one can be wiped</source>
        <translation>Der Ort nennt einen anderen Computer (%1); nur Dateien auf diesem lassen sich löschen</translation>
    </message>
    <message>
        <source>The location has a query or a fragment (? or #), which no file&apos;s has</source>
        <translation>Der Ort enthält eine Abfrage oder einen Anker (? oder #), den kein Dateiort hat</translation>
    </message>
    <message>
        <source>The location holds no absolute path</source>
        <translation>Der Ort enthält keinen absoluten Pfad</translation>
    </message>
    <message>
        <source>The location has a malformed %-escape</source>
        <translation>Der Ort enthält eine fehlerhafte %-Kodierung</translation>
    </message>
    <message>
        <source>The location escapes a NUL or a slash, which no file name can hold</source>
        <translation>Der Ort kodiert ein NUL oder einen Schrägstrich, die kein Dateiname enthalten kann</translation>
    </message>
    <message>
        <source>Another file&apos;s name here reads the same once the characters that are not valid UTF-8 are replaced; the file manager may have meant that one. Rename it, or pick it in Purgix&apos;s main window</source>
        <translation>Der Name einer anderen Datei hier liest sich gleich, sobald die Zeichen ersetzt sind, die kein gültiges UTF-8 sind; der Dateimanager könnte jene gemeint haben. Benennen Sie sie um oder wählen Sie sie im Hauptfenster von Purgix</translation>
    </message>
    <message>
        <source>An empty name was given</source>
        <translation>Ein leerer Name wurde angegeben</translation>
    </message>
</context>
<context>
    <name>purgix::Help</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>About Box</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Purgix Help</source>
        <translation>Purgix-Hilfe</translation>
    </message>
    <message>
        <source>Using the Disk, Directory and File boxes, find the files you want to delete.  Click on them to add them to the delete list.  If you drag your mouse across several files, they will all be added.  Click on a file in the delete list to remove it from the list (cancel its deletion).</source>
        <translation>Suchen Sie mit dem Laufwerks-, Ordner- und Dateifeld die Dateien, die Sie löschen wollen.  Klicken Sie sie an, um sie auf die Löschliste zu setzen.  Ziehen Sie die Maus über mehrere Dateien, kommen alle auf die Liste.  Klicken Sie eine Datei in der Löschliste an, um sie von der Liste zu nehmen (ihr Löschen abzubrechen).</translation>
    </message>
    <message>
        <source>When you are done selecting files to put on the list, you must use the toolbar (shown to the left).</source>
        <translation>Wenn Sie alle Dateien auf die Liste gesetzt haben, benutzen Sie die Werkzeugleiste (links abgebildet).</translation>
    </message>
    <message>
        <source>Exits the program.</source>
        <translation>Beendet das Programm.</translation>
    </message>
    <message>
        <source>Deletes the files in the delete list.</source>
        <translation>Löscht die Dateien der Löschliste.</translation>
    </message>
    <message>
        <source>Remove all files from the delete list (cancel their deletion).</source>
        <translation>Nimmt alle Dateien von der Löschliste (bricht ihr Löschen ab).</translation>
    </message>
    <message>
        <source>To put a whole folder on the list, right-click it in the Directory box, or press Ctrl+A there.</source>
        <translation>Um einen ganzen Ordner auf die Liste zu setzen, klicken Sie ihn im Ordnerfeld mit der rechten Maustaste an oder drücken Sie dort Strg+A.</translation>
    </message>
    <message>
        <source>For further information, click on About Box below.</source>
        <translation>Weitere Informationen erhalten Sie unten mit Info.</translation>
    </message>
</context>
<context>
    <name>purgix::ListFilling</name>
    <message>
        <source>Putting the files on the delete list...</source>
        <translation>Die Dateien werden auf die Löschliste gesetzt...</translation>
    </message>
</context>
<context>
    <name>purgix::ListWipe</name>
    <message>
        <source>PASS 1: Overwrite %1...</source>
        <translation>DURCHGANG 1: %1 überschreiben...</translation>
    </message>
    <message>
        <source>PASS 1: Disconnect FAT Entry</source>
        <translation>DURCHGANG 1: FAT-Eintrag lösen</translation>
    </message>
    <message>
        <source>PASS 2: Re-Overwrite%1...</source>
        <translation>DURCHGANG 2: %1 erneut überschreiben...</translation>
    </message>
    <message>
        <source>PASS 2: Wipe FAT Entry</source>
        <translation>DURCHGANG 2: FAT-Eintrag löschen</translation>
    </message>
    <message>
        <source>Preparing to delete %1...</source>
        <translation>Löschen von %1 wird vorbereitet...</translation>
    </message>
    <message>
        <source>Purgix cannot wipe now.</source>
        <translation>Purgix kann jetzt nicht löschen.</translation>
    </message>
    <message>
        <source>Purgix Error</source>
        <translation>Purgix-Fehler</translation>
    </message>
    <message>
        <source>There are no files in the list!</source>
        <translation>Es sind keine Dateien auf der Liste!</translation>
    </message>
    <message>
        <source>Looking over the files in the list...</source>
        <translation>Die Dateien der Liste werden geprüft...</translation>
    </message>
    <message>
        <source>Do you really want to permanently delete all files in the list?</source>
        <translation>Wollen Sie wirklich alle Dateien der Liste endgültig löschen?</translation>
    </message>
    <message>
        <source>Error deleting the file %1!!!</source>
        <translation>Fehler beim Löschen der Datei %1!!!</translation>
    </message>
    <message>
        <source>Can&apos;t find the file %1!!! Continuing with next file (if there is one).</source>
        <translation>Die Datei %1 wurde nicht gefunden!!! Weiter mit der nächsten Datei (falls es eine gibt).</translation>
    </message>
    <message>
        <source>The file %1 could not be wiped!!! Continuing with next file (if there is one).</source>
        <translation>Die Datei %1 konnte nicht gelöscht werden!!! Weiter mit der nächsten Datei (falls es eine gibt).</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Show a box for each further file that cannot be wiped? No: they are named together at the end.</source>
        <translation><byte value="xd"/><byte value="xd"/>Für jede weitere Datei, die sich nicht löschen lässt, eine Meldung zeigen? Nein: sie werden am Ende zusammen genannt.</translation>
    </message>
    <message>
        <source>Done deleting, refreshing file list...</source>
        <translation>Löschen fertig, Dateiliste wird aufgefrischt...</translation>
    </message>
    <message>
        <source>Purgix is done deleting.</source>
        <translation>Purgix ist mit dem Löschen fertig.</translation>
    </message>
    <message>
        <source>These files were not wiped:</source>
        <translation>Diese Dateien wurden nicht gelöscht:</translation>
    </message>
    <message>
        <source>Not empty</source>
        <translation>Nicht leer</translation>
    </message>
    <message>
        <source>No longer the folder put on the list</source>
        <translation>Nicht mehr der Ordner, der auf die Liste gesetzt wurde</translation>
    </message>
    <message>
        <source>These folders were kept:</source>
        <translation>Diese Ordner blieben erhalten:</translation>
    </message>
    <message numerus="yes">
        <source>Purgix is done deleting. %Ln files wiped.</source>
        <translation>
            <numerusform>Purgix ist mit dem Löschen fertig. %Ln Datei gelöscht.</numerusform>
            <numerusform>Purgix ist mit dem Löschen fertig. %Ln Dateien gelöscht.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Purgix is done deleting. %Ln files wiped, %1 could not be wiped.</source>
        <translation>
            <numerusform>Purgix ist mit dem Löschen fertig. %Ln Datei gelöscht, %1 ließen sich nicht löschen.</numerusform>
            <numerusform>Purgix ist mit dem Löschen fertig. %Ln Dateien gelöscht, %1 ließen sich nicht löschen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::ListingView</name>
    <message>
        <source>Add to the delete list</source>
        <translation>Auf die Löschliste setzen</translation>
    </message>
</context>
<context>
    <name>purgix::MainToolbar</name>
    <message>
        <source>Remove all files from delete list</source>
        <translation>Alle Dateien von der Löschliste nehmen</translation>
    </message>
    <message>
        <source>Delete files in list</source>
        <translation>Dateien der Liste löschen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Help!</source>
        <translation>Hilfe!</translation>
    </message>
</context>
<context>
    <name>purgix::MainWindow</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Files being deleted: (click a file to remove it from the list)</source>
        <translation>Zu löschende Dateien: (eine Datei anklicken, um sie von der Liste zu nehmen)</translation>
    </message>
    <message>
        <source>Delete list</source>
        <translation>Löschliste</translation>
    </message>
    <message>
        <source>Click a file in the bottom file list to add it to the deletion list.</source>
        <translation>Eine Datei in der unteren Dateiliste anklicken, um sie auf die Löschliste zu setzen.</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>Files in this folder</source>
        <translation>Dateien in diesem Ordner</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Purgix Ready</source>
        <translation>Purgix bereit</translation>
    </message>
    <message>
        <source>Progress of the whole list</source>
        <translation>Fortschritt der ganzen Liste</translation>
    </message>
    <message>
        <source>Purgix %1 for Windows 95</source>
        <translation>Purgix %1 für Windows 95</translation>
    </message>
    <message>
        <source>Welcome to Purgix!</source>
        <translation>Willkommen bei Purgix!</translation>
    </message>
    <message>
        <source>Please wait, checking integrity of files...</source>
        <translation>Bitte warten, die Dateien werden geprüft...</translation>
    </message>
    <message>
        <source>Can&apos;t read this directory: %1</source>
        <translation>Dieser Ordner lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>That drive is unavailible.  Choose another one.</source>
        <translation>Dieses Laufwerk ist nicht verfügbar.  Wählen Sie ein anderes.</translation>
    </message>
    <message>
        <source>That file is already in the delete list.</source>
        <translation>Diese Datei steht schon auf der Löschliste.</translation>
    </message>
    <message>
        <source>%1 added to the delete list</source>
        <translation>%1 auf die Löschliste gesetzt</translation>
    </message>
    <message>
        <source>%1 removed from the delete list</source>
        <translation>%1 von der Löschliste genommen</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files added to the delete list</source>
        <translation>
            <numerusform>%Ln Datei auf die Löschliste gesetzt</numerusform>
            <numerusform>%Ln Dateien auf die Löschliste gesetzt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::MessageBoxes</name>
    <message>
        <source>Details</source>
        <translation>Einzelheiten</translation>
    </message>
</context>
<context>
    <name>purgix::ProgressWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>purgix::RunPurgix</name>
    <message>
        <source>There is nothing in the trash.</source>
        <translation>Der Papierkorb ist leer.</translation>
    </message>
    <message>
        <source>purgix: cannot write to standard output: %1
</source>
        <translation>purgix: Die Standardausgabe lässt sich nicht schreiben: %1
</translation>
    </message>
    <message>
        <source>purgix: --free-space takes one path
</source>
        <translation>purgix: --free-space nimmt genau einen Pfad
</translation>
    </message>
    <message>
        <source>purgix: An empty name was given (an unset variable?); nothing was done
</source>
        <translation>purgix: Ein leerer Name wurde angegeben (eine nicht gesetzte Variable?); nichts wurde getan
</translation>
    </message>
    <message>
        <source>purgix: too few file descriptors are left to work (ulimit -n): %1
</source>
        <translation>purgix: Zu wenige Dateideskriptoren sind zum Arbeiten frei (ulimit -n): %1
</translation>
    </message>
</context>
<context>
    <name>purgix::SessionSignals</name>
    <message>
        <source>purgix: cannot take signal %1: %2
</source>
        <translation>purgix: Das Signal %1 lässt sich nicht abfangen: %2
</translation>
    </message>
    <message>
        <source>purgix: cannot watch for the end of the session: %1
</source>
        <translation>purgix: Das Ende der Sitzung lässt sich nicht beobachten: %1
</translation>
    </message>
</context>
<context>
    <name>purgix::SplashWindow</name>
    <message>
        <source>Version 3.00f for Windows 95</source>
        <translation>Version 3.00f für Windows 95</translation>
    </message>
    <message>
        <source>Fernbeck Purgix</source>
        <translation>Fernbeck Purgix</translation>
    </message>
</context>
<context>
    <name>purgix::Startup</name>
    <message>
        <source>Can&apos;t find the file %1<byte value="xd"/>Exiting.<byte value="xd"/>%2</source>
        <translation>Die Datei %1 wurde nicht gefunden<byte value="xd"/>Programm wird beendet.<byte value="xd"/>%2</translation>
    </message>
</context>
<context>
    <name>purgix::StatusLine</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>purgix::UserAbout</name>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Contact Fernbeck at:</source>
        <translation>Kontakt zu Fernbeck:</translation>
    </message>
    <message>
        <source>Fernbeck Software
Purgix support</source>
        <translation>Fernbeck Software
Purgix-Support</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>purgix::Version</name>
    <message>
        <source>Version %1 for Windows 95</source>
        <translation>Version %1 für Windows 95</translation>
    </message>
</context>
<context>
    <name>purgix::WaitWindow</name>
    <message>
        <source>Purgix is deleting files...</source>
        <translation>Purgix löscht Dateien...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>Progress of the file</source>
        <translation>Fortschritt der Datei</translation>
    </message>
</context>
<context>
    <name>purgix::WipeTexts</name>
    <message>
        <source><byte value="xd"/>Afterwards, the drive&apos;s free space can be wiped: &quot;Wipe free space of this drive...&quot; in the drive box&apos;s menu, or purgix --free-space FOLDER.</source>
        <translation><byte value="xd"/>Danach lässt sich der freie Speicher des Laufwerks überschreiben: „Freien Speicher dieses Laufwerks überschreiben...“ im Menü des Laufwerksfelds, oder purgix --free-space ORDNER.</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Warning: this file lies on a file system that keeps copies of old data (%1); overwriting cannot reach them. The file will be deleted, but its former contents may remain on the disk.</source>
        <translation><byte value="xd"/><byte value="xd"/>Warnung: diese Datei liegt auf einem Dateisystem, das Kopien alter Daten aufbewahrt (%1); Überschreiben erreicht sie nicht. Die Datei wird gelöscht, aber ihr früherer Inhalt kann auf dem Datenträger bleiben.</translation>
    </message>
    <message>
        <source><byte value="xd"/>… and %1 more</source>
        <translation><byte value="xd"/>… und %1 weitere</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Another program has this file open; it may write the file again after the wipe.</source>
        <translation><byte value="xd"/><byte value="xd"/>Ein anderes Programm hat diese Datei geöffnet; es kann sie nach dem Löschen wieder schreiben.</translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%n of these files are open in other programs, which may write them again after the wipe.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%n dieser Dateien ist in einem anderen Programm geöffnet, das sie nach dem Löschen wieder schreiben kann.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%n dieser Dateien sind in anderen Programmen geöffnet, die sie nach dem Löschen wieder schreiben können.</numerusform>
        </translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Earlier versions of this file lie beside it, and keep its former contents; they are not wiped unless you choose them too:<byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/>Neben dieser Datei liegen frühere Fassungen, die ihren früheren Inhalt bewahren; sie werden nur gelöscht, wenn Sie sie auch wählen:<byte value="xd"/></translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%Ln files of the list have earlier versions beside them (backups, swap or autosave files), which keep their former contents; they are not wiped unless put on the list too.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln Datei der Liste hat frühere Fassungen neben sich (eine Sicherung, eine Auslagerungs- oder automatisch gespeicherte Datei), die ihren früheren Inhalt bewahren; sie werden nur gelöscht, wenn sie auch auf die Liste kommen.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln Dateien der Liste haben frühere Fassungen neben sich (Sicherungen, Auslagerungs- oder automatisch gespeicherte Dateien), die ihren früheren Inhalt bewahren; sie werden nur gelöscht, wenn sie auch auf die Liste kommen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%Ln files of the list cannot be wiped and are left out; they are named at the end.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln Datei der Liste lässt sich nicht löschen und wird ausgelassen; sie wird am Ende genannt.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln Dateien der Liste lassen sich nicht löschen und werden ausgelassen; sie werden am Ende genannt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>This file has %n other names (hard links), which will show the blanks afterwards.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>Diese Datei hat %n weiteren Namen (einen harten Link), der danach die Leerzeichen zeigt.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>Diese Datei hat %n weitere Namen (harte Links), die danach die Leerzeichen zeigen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%n of these files have other names (hard links), which will show the blanks afterwards.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%n dieser Dateien hat weitere Namen (harte Links), die danach die Leerzeichen zeigen.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%n dieser Dateien haben weitere Namen (harte Links), die danach die Leerzeichen zeigen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files, %1</source>
        <translation>
            <numerusform>%Ln Datei, %1</numerusform>
            <numerusform>%Ln Dateien, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, and %Ln folders once they are empty</source>
        <translation>
            <numerusform>, und ihr Ordner, sobald er leer ist</numerusform>
            <numerusform>, und %Ln Ordner, sobald sie leer sind</numerusform>
        </translation>
    </message>
    <message>
        <source>The files were wiped, but these copies the desktop kept of them could not be:</source>
        <translation>Die Dateien wurden gelöscht, diese Kopien aber, die der Desktop von ihnen aufbewahrt hat, nicht:</translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>Warning: %n of these files lie on file systems that keep copies of old data; overwriting cannot reach them. They will be deleted, but their former contents may remain on the disk:</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>Warnung: %n dieser Dateien liegt auf einem Dateisystem, das Kopien alter Daten aufbewahrt; Überschreiben erreicht sie nicht. Sie wird gelöscht, aber ihr früherer Inhalt kann auf dem Datenträger bleiben:</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>Warnung: %n dieser Dateien liegen auf Dateisystemen, die Kopien alter Daten aufbewahren; Überschreiben erreicht sie nicht. Sie werden gelöscht, aber ihr früherer Inhalt kann auf dem Datenträger bleiben:</numerusform>
        </translation>
    </message>
</context>
</TS>
