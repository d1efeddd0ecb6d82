<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>purgix::DeleteList</name>
    <message numerus="yes">
        <source>Put the earlier versions beside these files on the list (%Ln files)</source>
        <translation>
            <numerusform>Put the earlier versions beside these files on the list (%Ln file)</numerusform>
            <numerusform>Put the earlier versions beside these files on the list (%Ln files)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::FilesToAdd</name>
    <message numerus="yes">
        <source>%Ln files</source>
        <translation>
            <numerusform>%Ln file</numerusform>
            <numerusform>%Ln files</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln folders</source>
        <translation>
            <numerusform>%Ln folder</numerusform>
            <numerusform>%Ln folders</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::FolderSearch</name>
    <message numerus="yes">
        <source>%Ln files found</source>
        <translation>
            <numerusform>%Ln file found</numerusform>
            <numerusform>%Ln files found</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::FreeSpaceWipe</name>
    <message numerus="yes">
        <source><byte value="xd"/>Left by a free-space wipe that was stopped: %Ln files (%1) in %2, removed first.</source>
        <translation>
            <numerusform><byte value="xd"/>Left by a free-space wipe that was stopped: %Ln file (%1) in %2, removed first.</numerusform>
            <numerusform><byte value="xd"/>Left by a free-space wipe that was stopped: %Ln files (%1) in %2, removed first.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, about %n seconds left</source>
        <translation>
            <numerusform>, about %n second left</numerusform>
            <numerusform>, about %n seconds left</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, about %n minutes left</source>
        <translation>
            <numerusform>, about %n minute left</numerusform>
            <numerusform>, about %n minutes left</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::ListWipe</name>
    <message numerus="yes">
        <source>Purgix is done deleting. %Ln files wiped.</source>
        <translation>
            <numerusform>Purgix is done deleting. %Ln file wiped.</numerusform>
            <numerusform>Purgix is done deleting. %Ln files wiped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Purgix is done deleting. %Ln files wiped, %1 could not be wiped.</source>
        <translation>
            <numerusform>Purgix is done deleting. %Ln file wiped, %1 could not be wiped.</numerusform>
            <numerusform>Purgix is done deleting. %Ln files wiped, %1 could not be wiped.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::MainWindow</name>
    <message numerus="yes">
        <source>%Ln files added to the delete list</source>
        <translation>
            <numerusform>%Ln file added to the delete list</numerusform>
            <numerusform>%Ln files added to the delete list</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>purgix::WipeTexts</name>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%n of these files are open in other programs, which may write them again after the wipe.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%n of these files is open in another program, which may write it again after the wipe.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%n of these files are open in other programs, which may write them again after the wipe.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%Ln files of the list have earlier versions beside them (backups, swap or autosave files), which keep their former contents; they are not wiped unless put on the list too.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln file of the list has earlier versions beside it (a backup, a swap or autosave file), which keep its former contents; they are not wiped unless put on the list too.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln files of the list have earlier versions beside them (backups, swap or autosave files), which keep their former contents; they are not wiped unless put on the list too.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%Ln files of the list cannot be wiped and are left out; they are named at the end.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln file of the list cannot be wiped and is left out; it is named at the end.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%Ln files of the list cannot be wiped and are left out; they are named at the end.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>This file has %n other names (hard links), which will show the blanks afterwards.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>This file has %n other name (a hard link), which will show the blanks afterwards.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>This file has %n other names (hard links), which will show the blanks afterwards.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>%n of these files have other names (hard links), which will show the blanks afterwards.</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>%n of these files has other names (hard links), which will show the blanks afterwards.</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>%n of these files have other names (hard links), which will show the blanks afterwards.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files, %1</source>
        <translation>
            <numerusform>%Ln file, %1</numerusform>
            <numerusform>%Ln files, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, and %Ln folders once they are empty</source>
        <translation>
            <numerusform>, and their folder once it is empty</numerusform>
            <numerusform>, and %Ln folders once they are empty</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source><byte value="xd"/><byte value="xd"/>Warning: %n of these files lie on file systems that keep copies of old data; overwriting cannot reach them. They will be deleted, but their former contents may remain on the disk:</source>
        <translation>
            <numerusform><byte value="xd"/><byte value="xd"/>Warning: %n of these files lies on a file system that keeps copies of old data; overwriting cannot reach them. It will be deleted, but its former contents may remain on the disk:</numerusform>
            <numerusform><byte value="xd"/><byte value="xd"/>Warning: %n of these files lie on file systems that keep copies of old data; overwriting cannot reach them. They will be deleted, but their former contents may remain on the disk:</numerusform>
        </translation>
    </message>
</context>
</TS>
