<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>purgix::Accessibility</name>
    <message>
        <source>%1, unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::CommandLineWipe</name>
    <message>
        <source>The file %1 could not be wiped<byte value="xd"/>Exiting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find the file %1<byte value="xd"/>Exiting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error deleting the file %1<byte value="xd"/>Exiting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to delete the file:<byte value="xd"/>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Deletion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wiped.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::DeleteList</name>
    <message>
        <source>Remove from the delete list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list is too long to look for earlier versions beside its files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No earlier versions of these files lie beside them</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Put the earlier versions beside these files on the list (%Ln files)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::DirectoryBox</name>
    <message>
        <source>In %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put &quot;%1&quot; and everything in it on the delete list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::DriveBox</name>
    <message>
        <source>Wipe free space of this drive...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::EngineTexts</name>
    <message>
        <source>It is kept in memory (%1): its free space is no disk&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is mounted read-only: nothing can be written there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is an overlay: the fill would go to its upper layer, not to the disks below. Wipe the free space of the drive that holds the upper layer instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>making the folder for the fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>forcing the fill to the disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>filling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>making a file to fill: no inode (room for a new file) is left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>filling: the drive reported no room while space was still free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removing a filled file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>removing the folder of the fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>forcing the removal to the disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>making a file to fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file changed while it was being wiped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file system wrote the new bytes elsewhere; the old ones may survive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wipe stopped on an internal error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file changed while it was being wiped: in the last instant its name was given to another file, which was removed under it, while the file holding the blanks lives on under another name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file lies in a read-only lower layer of an overlay; wiping it there is not possible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another program wrote to the file while it was being wiped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (a file of blanks was left under the name: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (its permissions could not be put back: %1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::FilesToAdd</name>
    <message>
        <source>Not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>given more than once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Found %1 (%2) in %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These were not put on the delete list:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::FolderSearch</name>
    <message>
        <source>Looking for the files to put on the delete list...</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files found</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::FolderWalk</name>
    <message>
        <source>On another file system (a mount), not entered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A symbolic link, not followed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::FreeSpaceWipe</name>
    <message>
        <source>You may not write in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to overwrite all free space of the drive holding %1?<byte value="xd"/><byte value="xd"/>Drive: %2 (%3)<byte value="xd"/>Free space: %4<byte value="xd"/>While it is filled the drive is full: other programs may find no room for a moment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown (the drive does not tell)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>The %1 kept for the administrator (root) are out of reach when not run as root.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Not reached: journals, snapshots that still exist, and the spare blocks of flash memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Not reached on Btrfs: small files it kept inside its metadata.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Not reached on XFS: the blocks of removed folders, which hold their files&apos; names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The free space of the drive holding %1 cannot be wiped.<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another free-space wipe is filling this drive now; wait until it has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwriting the free space of %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>purgix: stopped at once. The fill is left in %1, in a hidden folder named %2; the next free-space wipe of this drive removes it.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 written: the free space is full, and what the file system kept back is filled now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 % written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing of the fill is left on the drive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Part of the fill is left in %1; the next free-space wipe of this drive removes it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 were filled; %2 stayed free.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 were filled; the drive did not show full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 stayed free, unreached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The free space of the drive holding %1 could not be wiped: %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The free space wipe was cancelled before it was done. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The free space of %1 (%2) has been overwritten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/>Left by a free-space wipe that was stopped: %Ln files (%1) in %2, removed first.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, about %n seconds left</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::HandedOverPath</name>
    <message>
        <source>Only files on this computer (file:) can be wiped, not a %1: location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location names another computer (%1); only files on this one can be wiped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location has a query or a fragment (? or #), which no file&apos;s has</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location holds no absolute path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location has a malformed %-escape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location escapes a NUL or a slash, which no file name can hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another file&apos;s name here reads the same once the characters that are not valid UTF-8 are replaced; the file manager may have meant that one. Rename it, or pick it in Purgix&apos;s main window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An empty name was given</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::Help</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purgix Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using the Disk, Directory and File boxes, find the files you want to delete.  Click on them to add them to the delete list.  If you drag your mouse across several files, they will all be added.  Click on a file in the delete list to remove it from the list (cancel its deletion).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When you are done selecting files to put on the list, you must use the toolbar (shown to the left).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exits the program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deletes the files in the delete list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove all files from the delete list (cancel their deletion).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To put a whole folder on the list, right-click it in the Directory box, or press Ctrl+A there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For further information, click on About Box below.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::ListFilling</name>
    <message>
        <source>Putting the files on the delete list...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::ListWipe</name>
    <message>
        <source>PASS 1: Overwrite %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PASS 1: Disconnect FAT Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PASS 2: Re-Overwrite%1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PASS 2: Wipe FAT Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing to delete %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purgix cannot wipe now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purgix Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no files in the list!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking over the files in the list...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to permanently delete all files in the list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error deleting the file %1!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find the file %1!!! Continuing with next file (if there is one).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be wiped!!! Continuing with next file (if there is one).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Show a box for each further file that cannot be wiped? No: they are named together at the end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done deleting, refreshing file list...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purgix is done deleting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These files were not wiped:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No longer the folder put on the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These folders were kept:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Purgix is done deleting. %Ln files wiped.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Purgix is done deleting. %Ln files wiped, %1 could not be wiped.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::ListingView</name>
    <message>
        <source>Add to the delete list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::MainToolbar</name>
    <message>
        <source>Remove all files from delete list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete files in list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::MainWindow</name>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files being deleted: (click a file to remove it from the list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click a file in the bottom file list to add it to the deletion list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directories</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files in this folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purgix Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress of the whole list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purgix %1 for Windows 95</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome to Purgix!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait, checking integrity of files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t read this directory: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That drive is unavailible.  Choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>That file is already in the delete list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 added to the delete list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 removed from the delete list</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%Ln files added to the delete list</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::MessageBoxes</name>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::ProgressWindow</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::RunPurgix</name>
    <message>
        <source>There is nothing in the trash.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::SplashWindow</name>
    <message>
        <source>Version 3.00f for Windows 95</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fernbeck Purgix</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::Startup</name>
    <message>
        <source>Can&apos;t find the file %1<byte value="xd"/>Exiting.<byte value="xd"/>%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::StatusLine</name>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::UserAbout</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contact Fernbeck at:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fernbeck Software
Purgix support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::Version</name>
    <message>
        <source>Version %1 for Windows 95</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::WaitWindow</name>
    <message>
        <source>Purgix is deleting files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Wait</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress of the file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>purgix::WipeTexts</name>
    <message>
        <source><byte value="xd"/>Afterwards, the drive&apos;s free space can be wiped: &quot;Wipe free space of this drive...&quot; in the drive box&apos;s menu, or purgix --free-space FOLDER.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Warning: this file lies on a file system that keeps copies of old data (%1); overwriting cannot reach them. The file will be deleted, but its former contents may remain on the disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>… and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Another program has this file open; it may write the file again after the wipe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%n of these files are open in other programs, which may write them again after the wipe.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Earlier versions of this file lie beside it, and keep its former contents; they are not wiped unless you choose them too:<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%Ln files of the list have earlier versions beside them (backups, swap or autosave files), which keep their former contents; they are not wiped unless put on the list too.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%Ln files of the list cannot be wiped and are left out; they are named at the end.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>This file has %n other names (hard links), which will show the blanks afterwards.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%n of these files have other names (hard links), which will show the blanks afterwards.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files, %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, and %Ln folders once they are empty</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The files were wiped, but these copies the desktop kept of them could not be:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>Warning: %n of these files lie on file systems that keep copies of old data; overwriting cannot reach them. They will be deleted, but their former contents may remain on the disk:</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
</TS>
