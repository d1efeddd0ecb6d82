<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>purgix::Accessibility</name>
    <message>
        <source>%1, unavailable</source>
        <translation>%1, indisponible</translation>
    </message>
    <message>
        <source>Menu. %1</source>
        <translation>Menu. %1</translation>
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
        <translation>Utilisation : purgix [CHEMIN]
              purgix -- CHEMIN
              purgix --add [--] FICHIER...
              purgix --free-space [--] CHEMIN
              purgix --trash
              purgix --help | --version
</translation>
    </message>
    <message>
        <source>Destroys files so that their former contents are hard to recover.
</source>
        <translation>Détruit des fichiers pour que leur ancien contenu soit difficile à récupérer.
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
        <translation>Sans CHEMIN, ouvre la fenêtre principale : mettez des fichiers sur la liste
à supprimer et effacez-les tous. Avec un CHEMIN (pris tel quel), pose une
question et efface ce seul fichier ; plusieurs, ou un dossier, vont sur la
liste à supprimer de la fenêtre principale, comme avec --add. Un CHEMIN ou
un FICHIER peut aussi être donné comme adresse file:
(file:///home/moi/a%20b.txt), comme les gestionnaires de fichiers les
transmettent.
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
        <translation>  --add      ouvrir la fenêtre principale avec chaque FICHIER sur la liste à
             supprimer (un dossier : chaque fichier qu&apos;il contient), pour
             les vérifier et les effacer tous après une question ; les
             dossiers vidés sont supprimés
  --free-space
             écraser tout l&apos;espace libre du lecteur qui contient CHEMIN (un
             dossier ou un fichier de ce lecteur), pour ce que l&apos;effacement
             des fichiers n&apos;atteint pas : fichiers supprimés avant, copies
             gardées par un système de fichiers
  --trash    ouvrir la fenêtre principale avec tout ce que contiennent vos
             corbeilles (celle du dossier personnel et celle de chaque
             lecteur) sur la liste à supprimer
  -h, --help afficher ce texte et quitter
  --version  afficher la version et quitter
  --         prendre tout ce qui suit comme le CHEMIN (ou les FICHIERs)
</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 answered No, 2 the wipe failed or no display.
See purgix(1).
</source>
        <translation>Code de retour : 0 terminé, 1 réponse Non, 2 l&apos;effacement a échoué ou pas
d&apos;affichage.
Voir purgix(1).
</translation>
    </message>
</context>
<context>
    <name>purgix::CommandLineWipe</name>
    <message>
        <source>The file %1 could not be wiped<byte value="xd"/>Exiting.</source>
        <translation>Le fichier %1 n&apos;a pas pu être effacé<byte value="xd"/>Fin du programme.</translation>
    </message>
    <message>
        <source>Can&apos;t find the file %1<byte value="xd"/>Exiting.</source>
        <translation>Fichier %1 introuvable<byte value="xd"/>Fin du programme.</translation>
    </message>
    <message>
        <source>Error deleting the file %1<byte value="xd"/>Exiting.</source>
        <translation>Erreur à la suppression du fichier %1<byte value="xd"/>Fin du programme.</translation>
    </message>
    <message>
        <source>Do you really want to delete the file:<byte value="xd"/>%1</source>
        <translation>Voulez-vous vraiment supprimer le fichier :<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation>Confirmer la suppression</translation>
    </message>
    <message>
        <source>%1 wiped.</source>
        <translation>%1 effacé.</translation>
    </message>
</context>
<context>
    <name>purgix::DeleteList</name>
    <message>
        <source>Remove from the delete list</source>
        <translation>Retirer de la liste à supprimer</translation>
    </message>
    <message>
        <source>The list is too long to look for earlier versions beside its files</source>
        <translation>La liste est trop longue pour chercher les versions antérieures à côté de ses fichiers</translation>
    </message>
    <message>
        <source>No earlier versions of these files lie beside them</source>
        <translation>Aucune version antérieure de ces fichiers ne se trouve à côté d&apos;eux</translation>
    </message>
    <message numerus="yes">
        <source>Put the earlier versions beside these files on the list (%Ln files)</source>
        <translation>
            <numerusform>Mettre sur la liste les versions antérieures à côté de ces fichiers (%Ln fichier)</numerusform>
            <numerusform>Mettre sur la liste les versions antérieures à côté de ces fichiers (%Ln fichiers)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::DirectoryBox</name>
    <message>
        <source>In %1</source>
        <translation>Dans %1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Put &quot;%1&quot; and everything in it on the delete list</source>
        <translation>Mettre « %1 » et tout son contenu sur la liste à supprimer</translation>
    </message>
</context>
<context>
    <name>purgix::DisplayGuard</name>
    <message>
        <source>purgix: cannot open a display; nothing was touched.
</source>
        <translation>purgix : impossible d&apos;ouvrir un affichage ; rien n&apos;a été touché.
</translation>
    </message>
</context>
<context>
    <name>purgix::DriveBox</name>
    <message>
        <source>Wipe free space of this drive...</source>
        <translation>Effacer l&apos;espace libre de ce lecteur...</translation>
    </message>
</context>
<context>
    <name>purgix::EngineTexts</name>
    <message>
        <source>It is kept in memory (%1): its free space is no disk&apos;s.</source>
        <translation>Il réside en mémoire (%1) : son espace libre n&apos;appartient à aucun disque.</translation>
    </message>
    <message>
        <source>It is mounted read-only: nothing can be written there.</source>
        <translation>Il est monté en lecture seule : rien ne peut y être écrit.</translation>
    </message>
    <message>
        <source>It is an overlay: the fill would go to its upper layer, not to the disks below. Wipe the free space of the drive that holds the upper layer instead.</source>
        <translation>C&apos;est un système superposé (overlay) : le remplissage irait dans sa couche supérieure, non sur les disques en dessous. Effacez plutôt l&apos;espace libre du lecteur qui contient la couche supérieure.</translation>
    </message>
    <message>
        <source>making the folder for the fill</source>
        <translation>à la création du dossier de remplissage</translation>
    </message>
    <message>
        <source>forcing the fill to the disk</source>
        <translation>à l&apos;écriture du remplissage sur le disque</translation>
    </message>
    <message>
        <source>filling</source>
        <translation>au remplissage</translation>
    </message>
    <message>
        <source>making a file to fill: no inode (room for a new file) is left</source>
        <translation>à la création d&apos;un fichier de remplissage : il ne reste aucun inode (place pour un nouveau fichier)</translation>
    </message>
    <message>
        <source>filling: the drive reported no room while space was still free</source>
        <translation>au remplissage : le lecteur a signalé un manque de place alors qu&apos;il restait de l&apos;espace libre</translation>
    </message>
    <message>
        <source>removing a filled file</source>
        <translation>à la suppression d&apos;un fichier rempli</translation>
    </message>
    <message>
        <source>removing the folder of the fill</source>
        <translation>à la suppression du dossier de remplissage</translation>
    </message>
    <message>
        <source>forcing the removal to the disk</source>
        <translation>à l&apos;écriture de la suppression sur le disque</translation>
    </message>
    <message>
        <source>making a file to fill</source>
        <translation>à la création d&apos;un fichier de remplissage</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>The file changed while it was being wiped</source>
        <translation>Le fichier a changé pendant son effacement</translation>
    </message>
    <message>
        <source>The file system wrote the new bytes elsewhere; the old ones may survive</source>
        <translation>Le système de fichiers a écrit les nouveaux octets ailleurs ; les anciens peuvent subsister</translation>
    </message>
    <message>
        <source>The wipe stopped on an internal error</source>
        <translation>L&apos;effacement s&apos;est arrêté sur une erreur interne</translation>
    </message>
    <message>
        <source>The file changed while it was being wiped: in the last instant its name was given to another file, which was removed under it, while the file holding the blanks lives on under another name</source>
        <translation>Le fichier a changé pendant son effacement : au dernier instant, son nom a été donné à un autre fichier, supprimé sous ce nom, tandis que le fichier rempli de blancs subsiste sous un autre nom</translation>
    </message>
    <message>
        <source>The file lies in a read-only lower layer of an overlay; wiping it there is not possible</source>
        <translation>Le fichier se trouve dans une couche inférieure en lecture seule d&apos;un système superposé ; il ne peut pas y être effacé</translation>
    </message>
    <message>
        <source>another program wrote to the file while it was being wiped</source>
        <translation>un autre programme a écrit dans le fichier pendant son effacement</translation>
    </message>
    <message>
        <source>%1 (a file of blanks was left under the name: %2)</source>
        <translation>%1 (un fichier de blancs est resté sous ce nom : %2)</translation>
    </message>
    <message>
        <source> (its permissions could not be put back: %1)</source>
        <translation> (ses droits d&apos;accès n&apos;ont pas pu être rétablis : %1)</translation>
    </message>
</context>
<context>
    <name>purgix::FilesToAdd</name>
    <message>
        <source>Not a regular file</source>
        <translation>Pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>given more than once</source>
        <translation>donné plus d&apos;une fois</translation>
    </message>
    <message>
        <source>Found %1 (%2) in %3.</source>
        <translation>%1 (%2) trouvés dans %3.</translation>
    </message>
    <message>
        <source>These were not put on the delete list:</source>
        <translation>Ceux-ci n&apos;ont pas été mis sur la liste à supprimer :</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln fichier</numerusform>
            <numerusform>%Ln fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders</source>
        <translation>
            <numerusform>%Ln dossier</numerusform>
            <numerusform>%Ln dossiers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::FolderSearch</name>
    <message>
        <source>Looking for the files to put on the delete list...</source>
        <translation>Recherche des fichiers à mettre sur la liste à supprimer...</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files found</source>
        <translation>
            <numerusform>%Ln fichier trouvé</numerusform>
            <numerusform>%Ln fichiers trouvés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::FolderWalk</name>
    <message>
        <source>On another file system (a mount), not entered</source>
        <translation>Sur un autre système de fichiers (un montage), non parcouru</translation>
    </message>
    <message>
        <source>A symbolic link, not followed</source>
        <translation>Un lien symbolique, non suivi</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>purgix::FreeSpaceWipe</name>
    <message>
        <source>You may not write in %1.</source>
        <translation>Vous n&apos;avez pas le droit d&apos;écrire dans %1.</translation>
    </message>
    <message>
        <source>Do you really want to overwrite all free space of the drive holding %1?<byte value="xd"/><byte value="xd"/>Drive: %2 (%3)<byte value="xd"/>Free space: %4<byte value="xd"/>While it is filled the drive is full: other programs may find no room for a moment.</source>
        <translation>Voulez-vous vraiment écraser tout l&apos;espace libre du lecteur contenant %1 ?<byte value="xd"/><byte value="xd"/>Lecteur : %2 (%3)<byte value="xd"/>Espace libre : %4<byte value="xd"/>Pendant le remplissage, le lecteur est plein : d&apos;autres programmes peuvent manquer de place un moment.</translation>
    </message>
    <message>
        <source>unknown (the drive does not tell)</source>
        <translation>inconnu (le lecteur ne l&apos;indique pas)</translation>
    </message>
    <message>
        <source><byte value="xd"/>The %1 kept for the administrator (root) are out of reach when not run as root.</source>
        <translation><byte value="xd"/>Les %1 réservés à l&apos;administrateur (root) restent hors d&apos;atteinte sans les droits root.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Not reached: journals, snapshots that still exist, and the spare blocks of flash memory.</source>
        <translation><byte value="xd"/>Non atteints : les journaux, les instantanés qui existent encore et les blocs de réserve des mémoires flash.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Not reached on Btrfs: small files it kept inside its metadata.</source>
        <translation><byte value="xd"/>Non atteints sur Btrfs : les petits fichiers qu&apos;il a gardés dans ses métadonnées.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Not reached on XFS: the blocks of removed folders, which hold their files&apos; names.</source>
        <translation><byte value="xd"/>Non atteints sur XFS : les blocs des dossiers supprimés, qui contiennent les noms de leurs fichiers.</translation>
    </message>
    <message>
        <source>The free space of the drive holding %1 cannot be wiped.<byte value="xd"/></source>
        <translation>L&apos;espace libre du lecteur contenant %1 ne peut pas être effacé.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Another free-space wipe is filling this drive now; wait until it has ended.</source>
        <translation>Un autre effacement de l&apos;espace libre remplit ce lecteur en ce moment ; attendez qu&apos;il soit terminé.</translation>
    </message>
    <message>
        <source>Overwriting the free space of %1...</source>
        <translation>Écrasement de l&apos;espace libre de %1...</translation>
    </message>
    <message>
        <source>purgix: stopped at once. The fill is left in %1, in a hidden folder named %2; the next free-space wipe of this drive removes it.
</source>
        <translation>purgix : arrêt immédiat. Le remplissage reste dans %1, dans un dossier caché nommé %2 ; le prochain effacement de l&apos;espace libre de ce lecteur le supprime.
</translation>
    </message>
    <message>
        <source>%1 written</source>
        <translation>%1 écrits</translation>
    </message>
    <message>
        <source>%1 written: the free space is full, and what the file system kept back is filled now</source>
        <translation>%1 écrits : l&apos;espace libre est plein, ce que le système de fichiers avait réservé est maintenant rempli</translation>
    </message>
    <message>
        <source>%1 of %2 written</source>
        <translation>%1 sur %2 écrits</translation>
    </message>
    <message>
        <source>%1 % written</source>
        <translation>%1 % écrits</translation>
    </message>
    <message>
        <source>Nothing of the fill is left on the drive.</source>
        <translation>Rien du remplissage ne reste sur le lecteur.</translation>
    </message>
    <message>
        <source>Part of the fill is left in %1; the next free-space wipe of this drive removes it.</source>
        <translation>Une partie du remplissage reste dans %1 ; le prochain effacement de l&apos;espace libre de ce lecteur la supprime.</translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 were filled; %2 stayed free.</source>
        <translation><byte value="xd"/>%1 ont été remplis ; %2 sont restés libres.</translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 were filled; the drive did not show full.</source>
        <translation><byte value="xd"/>%1 ont été remplis ; le lecteur ne s&apos;est pas montré plein.</translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 stayed free, unreached.</source>
        <translation><byte value="xd"/>%1 sont restés libres, non atteints.</translation>
    </message>
    <message>
        <source>The free space of the drive holding %1 could not be wiped: %2: %3</source>
        <translation>L&apos;espace libre du lecteur contenant %1 n&apos;a pas pu être effacé, %2 : %3</translation>
    </message>
    <message>
        <source>The free space wipe was cancelled before it was done. %1</source>
        <translation>L&apos;effacement de l&apos;espace libre a été annulé avant d&apos;être terminé. %1</translation>
    </message>
    <message>
        <source>The free space of %1 (%2) has been overwritten.</source>
        <translation>L&apos;espace libre de %1 (%2) a été écrasé.</translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/>Left by a free-space wipe that was stopped: %Ln files (%1) in %2, removed first.</source>
        <translation>
            <numerusform><byte value="xd"/>Laissé par un effacement de l&apos;espace libre interrompu : %Ln fichier (%1) dans %2, supprimé d&apos;abord.</numerusform>
            <numerusform><byte value="xd"/>Laissés par un effacement de l&apos;espace libre interrompu : %Ln fichiers (%1) dans %2, supprimés d&apos;abord.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, about %n seconds left</source>
        <translation>
            <numerusform>, encore environ %n seconde</numerusform>
            <numerusform>, encore environ %n secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, about %n minutes left</source>
        <translation>
            <numerusform>, encore environ %n minute</numerusform>
            <numerusform>, encore environ %n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::HandedOverPath</name>
    <message>
        <source>Only files on this computer (file:) can be wiped, not a %1: location</source>
        <translation>Seuls les fichiers de cet ordinateur (file:) peuvent être effacés, pas un emplacement %1:</translation>
    </message>
    <message>
        <source>The location names another computer (%1); only files on this one can be wiped</source>
        <translation>L&apos;emplacement désigne un autre ordinateur (%1) ; seuls les fichiers de celui-ci peuvent être effacés</translation>
    </message>
    <message>
        <source>The location has a query or a fragment (? or #), which no file&apos;s has</source>
        <translation>L&apos;emplacement contient une requête ou un fragment (? ou #), qu&apos;aucun emplacement de fichier n&apos;a</translation>
    </message>
    <message>
        <source>The location holds no absolute path</source>
        <translation>L&apos;emplacement ne contient pas de chemin absolu</translation>
    </message>
    <message>
        <source>The location has a malformed %-escape</source>
        <translation>L&apos;emplacement contient un codage % mal formé</translation>
    </message>
    <message>
        <source>The location escapes a NUL or a slash, which no file name can hold</source>
        <translation>L&apos;emplacement code un NUL ou une barre oblique, qu&apos;aucun nom de fichier ne peut contenir</translation>
    </message>
    <message>
        <source>Another file&apos;s name here reads the same once the characters that are not valid UTF-8 are replaced; the file manager may have meant that one. Rename it, or pick it in Purgix&apos;s main window</source>
        <translation>Le nom d&apos;un autre fichier ici se lit de la même façon une fois remplacés les caractères qui ne sont pas de l&apos;UTF-8 valide ; le gestionnaire de fichiers voulait peut-être celui-là. Renommez-le, ou choisissez-le dans la fenêtre principale de Purgix</translation>
    </message>
    <message>
        <source>An empty name was given</source>
        <translation>Un nom vide a été donné</translation>
    </message>
</context>
<context>
    <name>purgix::Help</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>About Box</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Purgix Help</source>
        <translation>Aide de Purgix</translation>
    </message>
    <message>
        <source>Using the Disk, Directory and File boxes, find the files you want to delete.  Click on them to add them to the delete list.  If you drag your mouse across several files, they will all be added.  Click on a file in the delete list to remove it from the list (cancel its deletion).</source>
        <translation>Avec les zones Lecteur, Dossiers et Fichiers, trouvez les fichiers à supprimer.  Cliquez dessus pour les mettre sur la liste à supprimer.  Si vous faites glisser la souris sur plusieurs fichiers, ils sont tous ajoutés.  Cliquez sur un fichier de la liste à supprimer pour l&apos;en retirer (annuler sa suppression).</translation>
    </message>
    <message>
        <source>When you are done selecting files to put on the list, you must use the toolbar (shown to the left).</source>
        <translation>Quand vous avez choisi les fichiers à mettre sur la liste, servez-vous de la barre d&apos;outils (illustrée à gauche).</translation>
    </message>
    <message>
        <source>Exits the program.</source>
        <translation>Quitte le programme.</translation>
    </message>
    <message>
        <source>Deletes the files in the delete list.</source>
        <translation>Supprime les fichiers de la liste à supprimer.</translation>
    </message>
    <message>
        <source>Remove all files from the delete list (cancel their deletion).</source>
        <translation>Retire tous les fichiers de la liste à supprimer (annule leur suppression).</translation>
    </message>
    <message>
        <source>To put a whole folder on the list, right-click it in the Directory box, or press Ctrl+A there.</source>
        <translation>Pour mettre tout un dossier sur la liste, cliquez dessus avec le bouton droit dans la zone Dossiers, ou appuyez sur Ctrl+A dans cette zone.</translation>
    </message>
    <message>
        <source>For further information, click on About Box below.</source>
        <translation>Pour en savoir plus, cliquez sur À propos ci-dessous.</translation>
    </message>
</context>
<context>
    <name>purgix::ListFilling</name>
    <message>
        <source>Putting the files on the delete list...</source>
        <translation>Mise des fichiers sur la liste à supprimer...</translation>
    </message>
</context>
<context>
    <name>purgix::ListWipe</name>
    <message>
        <source>PASS 1: Overwrite %1...</source>
        <translation>PASSE 1 : écrasement de %1...</translation>
    </message>
    <message>
        <source>PASS 1: Disconnect FAT Entry</source>
        <translation>PASSE 1 : détacher l&apos;entrée FAT</translation>
    </message>
    <message>
        <source>PASS 2: Re-Overwrite%1...</source>
        <translation>PASSE 2 : nouvel écrasement de %1...</translation>
    </message>
    <message>
        <source>PASS 2: Wipe FAT Entry</source>
        <translation>PASSE 2 : effacer l&apos;entrée FAT</translation>
    </message>
    <message>
        <source>Preparing to delete %1...</source>
        <translation>Préparation de la suppression de %1...</translation>
    </message>
    <message>
        <source>Purgix cannot wipe now.</source>
        <translation>Purgix ne peut pas effacer maintenant.</translation>
    </message>
    <message>
        <source>Purgix Error</source>
        <translation>Erreur de Purgix</translation>
    </message>
    <message>
        <source>There are no files in the list!</source>
        <translation>Il n&apos;y a aucun fichier dans la liste !</translation>
    </message>
    <message>
        <source>Looking over the files in the list...</source>
        <translation>Examen des fichiers de la liste...</translation>
    </message>
    <message>
        <source>Do you really want to permanently delete all files in the list?</source>
        <translation>Voulez-vous vraiment supprimer définitivement tous les fichiers de la liste ?</translation>
    </message>
    <message>
        <source>Error deleting the file %1!!!</source>
        <translation>Erreur à la suppression du fichier %1 !!!</translation>
    </message>
    <message>
        <source>Can&apos;t find the file %1!!! Continuing with next file (if there is one).</source>
        <translation>Fichier %1 introuvable !!! On continue avec le fichier suivant (s&apos;il y en a un).</translation>
    </message>
    <message>
        <source>The file %1 could not be wiped!!! Continuing with next file (if there is one).</source>
        <translation>Le fichier %1 n&apos;a pas pu être effacé !!! On continue avec le fichier suivant (s&apos;il y en a un).</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Show a box for each further file that cannot be wiped? No: they are named together at the end.</source>
        <translation><byte value="xd"/><byte value="xd"/>Afficher un message pour chaque autre fichier impossible à effacer ? Non : ils sont nommés ensemble à la fin.</translation>
    </message>
    <message>
        <source>Done deleting, refreshing file list...</source>
        <translation>Suppression terminée, actualisation de la liste des fichiers...</translation>
    </message>
    <message>
        <source>Purgix is done deleting.</source>
        <translation>Purgix a terminé la suppression.</translation>
    </message>
    <message>
        <source>These files were not wiped:</source>
        <translation>Ces fichiers n&apos;ont pas été effacés :</translation>
    </message>
    <message>
        <source>Not empty</source>
        <translation>Non vide</translation>
    </message>
    <message>
        <source>No longer the folder put on the list</source>
        <translation>N&apos;est plus le dossier mis sur la liste</translation>
    </message>
    <message>
        <source>These folders were kept:</source>
        <translation>Ces dossiers ont été conservés :</translation>
    </message>
    <message numerus="yes">
        <source>Purgix is done deleting. %Ln files wiped.</source>
        <translation>
            <numerusform>Purgix a terminé la suppression. %Ln fichier effacé.</numerusform>
            <numerusform>Purgix a terminé la suppression. %Ln fichiers effacés.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Purgix is done deleting. %Ln files wiped, %1 could not be wiped.</source>
        <translation>
            <numerusform>Purgix a terminé la suppression. %Ln fichier effacé, %1 n&apos;ont pas pu l&apos;être.</numerusform>
            <numerusform>Purgix a terminé la suppression. %Ln fichiers effacés, %1 n&apos;ont pas pu l&apos;être.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::ListingView</name>
    <message>
        <source>Add to the delete list</source>
        <translation>Mettre sur la liste à supprimer</translation>
    </message>
</context>
<context>
    <name>purgix::MainToolbar</name>
    <message>
        <source>Remove all files from delete list</source>
        <translation>Retirer tous les fichiers de la liste à supprimer</translation>
    </message>
    <message>
        <source>Delete files in list</source>
        <translation>Supprimer les fichiers de la liste</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Help!</source>
        <translation>Aide !</translation>
    </message>
</context>
<context>
    <name>purgix::MainWindow</name>
    <message>
        <source>Toolbar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>Files being deleted: (click a file to remove it from the list)</source>
        <translation>Fichiers à supprimer : (cliquez sur un fichier pour le retirer de la liste)</translation>
    </message>
    <message>
        <source>Delete list</source>
        <translation>Liste à supprimer</translation>
    </message>
    <message>
        <source>Click a file in the bottom file list to add it to the deletion list.</source>
        <translation>Cliquez sur un fichier de la liste du bas pour le mettre sur la liste à supprimer.</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Lecteur</translation>
    </message>
    <message>
        <source>Files in this folder</source>
        <translation>Fichiers de ce dossier</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Purgix Ready</source>
        <translation>Purgix prêt</translation>
    </message>
    <message>
        <source>Progress of the whole list</source>
        <translation>Progression de toute la liste</translation>
    </message>
    <message>
        <source>Purgix %1 for Windows 95</source>
        <translation>Purgix %1 pour Windows 95</translation>
    </message>
    <message>
        <source>Welcome to Purgix!</source>
        <translation>Bienvenue dans Purgix !</translation>
    </message>
    <message>
        <source>Please wait, checking integrity of files...</source>
        <translation>Veuillez patienter, vérification des fichiers...</translation>
    </message>
    <message>
        <source>Can&apos;t read this directory: %1</source>
        <translation>Impossible de lire ce dossier : %1</translation>
    </message>
    <message>
        <source>That drive is unavailible.  Choose another one.</source>
        <translation>Ce lecteur n&apos;est pas disponible.  Choisissez-en un autre.</translation>
    </message>
    <message>
        <source>That file is already in the delete list.</source>
        <translation>Ce fichier est déjà sur la liste à supprimer.</translation>
    </message>
    <message>
        <source>%1 added to the delete list</source>
        <translation>%1 mis sur la liste à supprimer</translation>
    </message>
    <message>
        <source>%1 removed from the delete list</source>
        <translation>%1 retiré de la liste à supprimer</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files added to the delete list</source>
        <translation>
            <numerusform>%Ln fichier mis sur la liste à supprimer</numerusform>
            <numerusform>%Ln fichiers mis sur la liste à supprimer</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::MessageBoxes</name>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
</context>
<context>
    <name>purgix::ProgressWindow</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>purgix::RunPurgix</name>
    <message>
        <source>There is nothing in the trash.</source>
        <translation>La corbeille est vide.</translation>
    </message>
    <message>
        <source>purgix: cannot write to standard output: %1
</source>
        <translation>purgix : impossible d&apos;écrire sur la sortie standard : %1
</translation>
    </message>
    <message>
        <source>purgix: --free-space takes one path
</source>
        <translation>purgix : --free-space prend un seul chemin
</translation>
    </message>
    <message>
        <source>purgix: An empty name was given (an unset variable?); nothing was done
</source>
        <translation>purgix : un nom vide a été donné (une variable non définie ?) ; rien n&apos;a été fait
</translation>
    </message>
    <message>
        <source>purgix: too few file descriptors are left to work (ulimit -n): %1
</source>
        <translation>purgix : il reste trop peu de descripteurs de fichiers pour travailler (ulimit -n) : %1
</translation>
    </message>
</context>
<context>
    <name>purgix::SessionSignals</name>
    <message>
        <source>purgix: cannot take signal %1: %2
</source>
        <translation>purgix : impossible de prendre en charge le signal %1 : %2
</translation>
    </message>
    <message>
        <source>purgix: cannot watch for the end of the session: %1
</source>
        <translation>purgix : impossible de surveiller la fin de la session : %1
</translation>
    </message>
</context>
<context>
    <name>purgix::SplashWindow</name>
    <message>
        <source>Version 3.00f for Windows 95</source>
        <translation>Version 3.00f pour Windows 95</translation>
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
        <translation>Fichier %1 introuvable<byte value="xd"/>Fin du programme.<byte value="xd"/>%2</translation>
    </message>
</context>
<context>
    <name>purgix::StatusLine</name>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
</context>
<context>
    <name>purgix::UserAbout</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Contact Fernbeck at:</source>
        <translation>Contacter Fernbeck :</translation>
    </message>
    <message>
        <source>Fernbeck Software
Purgix support</source>
        <translation>Fernbeck Software
Assistance Purgix</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>purgix::Version</name>
    <message>
        <source>Version %1 for Windows 95</source>
        <translation>Version %1 pour Windows 95</translation>
    </message>
</context>
<context>
    <name>purgix::WaitWindow</name>
    <message>
        <source>Purgix is deleting files...</source>
        <translation>Purgix supprime des fichiers...</translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation>Veuillez patienter</translation>
    </message>
    <message>
        <source>Progress of the file</source>
        <translation>Progression du fichier</translation>
    </message>
</context>
<context>
    <name>purgix::WipeTexts</name>
    <message>
        <source><byte value="xd"/>Afterwards, the drive&apos;s free space can be wiped: &quot;Wipe free space of this drive...&quot; in the drive box&apos;s menu, or purgix --free-space FOLDER.</source>
        <translation><byte value="xd"/>Ensuite, l&apos;espace libre du lecteur peut être effacé : « Effacer l&apos;espace libre de ce lecteur... » dans le menu de la zone Lecteur, ou purgix --free-space DOSSIER.</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Warning: this file lies on a file system that keeps copies of old data (%1); overwriting cannot reach them. The file will be deleted, but its former contents may remain on the disk.</source>
        <translation><byte value="xd"/><byte value="xd"/>Attention : ce fichier se trouve sur un système de fichiers qui garde des copies des anciennes données (%1) ; l&apos;écrasement ne les atteint pas. Le fichier sera supprimé, mais son ancien contenu peut rester sur le disque.</translation>
    </message>
    <message>
        <source><byte value="xd"/>… and %1 more</source>
        <translation><byte value="xd"/>… et %1 de plus</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Another program has this file open; it may write the file again after the wipe.</source>
        <translation><byte value="xd"/><byte value="xd"/>Un autre programme a ouvert ce fichier ; il peut l&apos;écrire de nouveau après l&apos;effacement.</translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%n of these files are open in other programs, which may write them again after the wipe.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%n de ces fichiers est ouvert dans un autre programme, qui peut l&apos;écrire de nouveau après l&apos;effacement.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%n de ces fichiers sont ouverts dans d&apos;autres programmes, qui peuvent les écrire de nouveau après l&apos;effacement.</numerusform>
        </translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Earlier versions of this file lie beside it, and keep its former contents; they are not wiped unless you choose them too:<byte value="xd"/></source>
        <translation><byte value="xd"/><byte value="xd"/>Des versions antérieures de ce fichier se trouvent à côté de lui et gardent son ancien contenu ; elles ne sont effacées que si vous les choisissez aussi :<byte value="xd"/></translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%Ln files of the list have earlier versions beside them (backups, swap or autosave files), which keep their former contents; they are not wiped unless put on the list too.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln fichier de la liste a des versions antérieures à côté de lui (une sauvegarde, un fichier d&apos;échange ou d&apos;enregistrement automatique), qui gardent son ancien contenu ; elles ne sont effacées que si elles sont aussi mises sur la liste.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln fichiers de la liste ont des versions antérieures à côté d&apos;eux (sauvegardes, fichiers d&apos;échange ou d&apos;enregistrement automatique), qui gardent leur ancien contenu ; elles ne sont effacées que si elles sont aussi mises sur la liste.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%Ln files of the list cannot be wiped and are left out; they are named at the end.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln fichier de la liste ne peut pas être effacé et est laissé de côté ; il est nommé à la fin.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln fichiers de la liste ne peuvent pas être effacés et sont laissés de côté ; ils sont nommés à la fin.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>This file has %n other names (hard links), which will show the blanks afterwards.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>Ce fichier a %n autre nom (un lien physique), qui montrera ensuite les blancs.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>Ce fichier a %n autres noms (liens physiques), qui montreront ensuite les blancs.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%n of these files have other names (hard links), which will show the blanks afterwards.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%n de ces fichiers a d&apos;autres noms (liens physiques), qui montreront ensuite les blancs.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%n de ces fichiers ont d&apos;autres noms (liens physiques), qui montreront ensuite les blancs.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files, %1</source>
        <translation>
            <numerusform>%Ln fichier, %1</numerusform>
            <numerusform>%Ln fichiers, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, and %Ln folders once they are empty</source>
        <translation>
            <numerusform>, et leur dossier une fois vide</numerusform>
            <numerusform>, et %Ln dossiers une fois vides</numerusform>
        </translation>
    </message>
    <message>
        <source>The files were wiped, but these copies the desktop kept of them could not be:</source>
        <translation>Les fichiers ont été effacés, mais pas ces copies que le bureau en avait gardées :</translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>Warning: %n of these files lie on file systems that keep copies of old data; overwriting cannot reach them. They will be deleted, but their former contents may remain on the disk:</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>Attention : %n de ces fichiers se trouve sur un système de fichiers qui garde des copies des anciennes données ; l&apos;écrasement ne les atteint pas. Il sera supprimé, mais son ancien contenu peut rester sur le disque :</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>Attention : %n de ces fichiers se trouvent sur des systèmes de fichiers qui gardent des copies des anciennes données ; l&apos;écrasement ne les atteint pas. Ils seront supprimés, mais leur ancien contenu peut rester sur le disque :</numerusform>
        </translation>
    </message>
</context>
</TS>
