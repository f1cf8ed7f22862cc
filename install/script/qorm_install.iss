; The script the install program carries: it installs Qorm.
;
; Every screen shares one look: a background of medium-shade blocks in cyan
; on blue, a title line and a status line in black on light grey, and
; dialog windows framed with blanks and half blocks. Esc on the welcome and
; directory screens leads to the screen for an unfinished installation.
; Question texts are padded with blanks to the window's width so that they
; stand centred.
;
; Every key wait names its keys in all four slots: an empty slot would also
; take any function or cursor key, and on the closing screen such a key
; would fall through to the screen that calls the installation incomplete.

        FINDBOOTDRIVE
        CLEARSCREEN
        BACKGROUND "\xB1\{80}", 3, 1
        TOPLINE 0, 7, "            Qorm 3.2  -  C cross-reference utility  -  Installation             "
        BOTTOMLINE 0, 7, " \{80}"
        REPAINT

; Welcome: a white framed window with a light grey text panel inside.
        WINDOW 10, 4, 60, 17, 15, 1, 1, 1, 32, 32, 32, 32, 32, 221, 222, "", "Press ENTER to continue, ESC to exit"
        WINDOW 11, 5, 57, 15, 7, 7, 0, 0, 32, 32, 32, 32, 32, 221, 222, "", ""
        TEXT 11, 5, 0, 7, "                    Welcome to Qorm!                     "
        TEXT 11, 6, 0, 7, "                                                         "
        TEXT 11, 7, 0, 7, "     Qorm reads your C modules and the headers they      "
        TEXT 11, 8, 0, 7, "    include, and writes a cross-reference report: the    "
        TEXT 11, 9, 0, 7, "    source files, the global variables, a summary and    "
        TEXT 11, 10, 0, 7, "    a detailed list of the functions, and the tree of    "
        TEXT 11, 11, 0, 7, "                     who calls whom.                     "
        TEXT 11, 12, 0, 7, "                                                         "
        TEXT 11, 13, 0, 7, "      This program copies Qorm, its manual and its       "
        TEXT 11, 14, 0, 7, "   reserved-word files to a directory of your choice,    "
        TEXT 11, 15, 0, 7, "        and can set FILES=60 in your CONFIG.SYS.         "
        TEXT 11, 16, 0, 7, "                                                         "
        TEXT 11, 17, 0, 7, "     You can leave at any time before the files are      "
        TEXT 11, 18, 0, 7, "                 copied by pressing ESC.                 "
        WAITKEY 13, 27, 13, 27
        JUMPIFKEY 27, unfinished

; Source directory: where the files of this disk are.
source:
        REPAINT
        WINDOW 10, 8, 60, 10, 7, 5, 1, 1, 32, 32, 32, 32, 32, 221, 222, "Source drive...", "Press ENTER to continue, ESC to quit"
        TEXT 10, 9, 0, 7, "     In the space below, please enter the source drive      "
        TEXT 10, 10, 0, 7, "         and directory where the Qorm program files         "
        TEXT 10, 11, 0, 7, "      are located. If the correct drive and directory       "
        TEXT 10, 12, 0, 7, "         are already shown, simply press ENTER now.         "
        INPUT 15, 14, 50, 15, 5, "$CURRENTPATH"
        JUMPIFKEY 27, unfinished
        SETVAR1 "$INPUTRESULT"

; Destination directory: where Qorm goes.
destination:
        REPAINT
        WINDOW 10, 8, 60, 10, 7, 5, 1, 1, 32, 32, 32, 32, 32, 221, 222, "Destination drive...", "Press ENTER to continue, ESC to quit"
        TEXT 10, 9, 0, 7, "          Now, please enter the destination drive           "
        TEXT 10, 10, 0, 7, "        and directory where you want the files to be        "
        TEXT 10, 11, 0, 7, "       installed. If the desired drive and directory        "
        TEXT 10, 12, 0, 7, "           are already shown, simply press ENTER.           "
        INPUT 15, 14, 50, 15, 5, "$BOOTDRIVEQORM"
        JUMPIFKEY 27, unfinished
        SETVAR2 "$INPUTRESULT"

; Space check: 200,000 bytes on the destination drive.
space:
        REPAINT
        SETSPACE 0, 0, 0, 0, 0, 2, 0, 0
        CHECKSPACE "$USERVAR2"

; Installing files: each name is shown after "Extracting:" while it is copied.
files:
        WINDOW 15, 11, 50, 3, 7, 3, 1, 1, 32, 32, 32, 32, 32, 221, 222, "Installing Files", ""
        TEXT 22, 12, 0, 7, "Extracting:"
        INSTALLFILES
        DESTDIR "$INPUTRESULT"
        NAMEPOS 35, 12, 0, 7
        COPY "$USERVAR1\\history.txt"
        COPY "$USERVAR1\\license.txt"
        COPY "$USERVAR1\\packing.lst"
        COPY "$USERVAR1\\read_me.1st"
        COPY "$USERVAR1\\res_word.txt"
        COPY "$USERVAR1\\sitelice.txt"
        COPY "$USERVAR1\\warranty.txt"
        COPY "$USERVAR1\\win_res.txt"
        COPY "$USERVAR1\\qorm32.exe"
        COPY "$USERVAR1\\qorm32.txt"
        ENDINSTALL
        TEXT 15, 12, 0, 7, "           File installation complete!            "
        BOTTOMLINE 0, 7, "                           Press ENTER to continue...                           "
        WAITKEY 13, 27, 13, 27
        BOTTOMLINE 0, 7, " \{80}"
        JUMPIFKEY 27, closing

; CONFIG.SYS question: two buttons side by side, Yes highlighted first.
config_question:
        REPAINT
        WINDOW 10, 6, 60, 14, 7, 5, 1, 1, 32, 32, 32, 32, 32, 221, 222, "Modify Config.sys file.", ""
        TEXT 10, 7, 0, 7, "           Do you wish this program to modify the           "
        TEXT 10, 8, 0, 7, "          \"files=xx\" statement in your CONFIG.SYS?          "
        TEXT 10, 10, 0, 7, "                 The modifications will be:                 "
        TEXT 10, 11, 1, 7, "        If CONFIG.SYS already contains a \"files=xx\"         "
        TEXT 10, 12, 1, 7, "       statement, it will be \"rem\"ed, and \"files=60\"        "
        TEXT 10, 13, 1, 7, "                 will be added to the file.                 "
        MENU 30, 16, 7, 3, 0, 5, 0, 7, 8, 0, 30
        MENUITEM "  Yes  ", "", config_location
        MENUITEM "  No  ", "", manual
        ENDMENU

; CONFIG.SYS location (after Yes); Esc leaves CONFIG.SYS alone.
config_location:
        REPAINT
        WINDOW 10, 8, 60, 10, 7, 5, 1, 1, 32, 32, 32, 32, 32, 221, 222, "", "Press ENTER to continue, ESC to quit"
        TEXT 10, 9, 0, 7, "     In the space below, please enter the source drive      "
        TEXT 10, 10, 0, 7, "       and directory where your CONFIG.SYS files are        "
        TEXT 10, 11, 0, 7, "        located. If the correct drive and directory         "
        TEXT 10, 12, 0, 7, "         are already shown, simply press ENTER now.         "
        INPUT 15, 14, 50, 15, 5, "$BOOTDRIVE"
        JUMPIFKEY 27, manual

; Modifying CONFIG.SYS: FILES= lines are disabled, FILES=60 is appended.
config_modify:
        REPAINT
        WINDOW 10, 11, 60, 4, 7, 3, 1, 1, 32, 32, 32, 32, 32, 221, 222, "", ""
        TEXT 10, 12, 0, 7, "                  Modifying CONFIG.SYS...                   "
        TEXT 10, 13, 0, 7, "         Original file will be saved as CONFIG.OLD          "
        MODIFYFILE
        TARGETFILE "$INPUTRESULTCONFIG.SYS"
        BACKUPNAME "CONFIG.OLD"
        DISABLEPREFIX "REM"
        DISABLEMATCH "FILES="
        APPENDLINE "FILES=60"
        ENDMODIFY
        DELAY 2

; CONFIG.SYS done: where the backup is.
config_done:
        REPAINT
        WINDOW 10, 8, 60, 9, 7, 3, 1, 1, 32, 32, 32, 32, 32, 221, 222, "", "Press ENTER to continue"
        TEXT 10, 9, 0, 7, "         Your CONFIG.SYS file has been modified and         "
        TEXT 10, 10, 0, 7, "          a backup copy made to CONFIG.OLD, in the          "
        TEXT 10, 11, 0, 7, "                   directory shown below:                   "
        TEXT 15, 13, 15, 7, "$INPUTRESULT"
        WAITKEY 13, 13, 13, 13

; Manual: Y shows it in the viewer, N skips it.
manual:
        REPAINT
        WINDOW 10, 8, 60, 10, 7, 1, 1, 1, 32, 32, 32, 32, 32, 221, 222, "View/Print Qorm manual", ""
        TEXT 10, 9, 0, 7, "       You may wish to view the manual for Qorm now.        "
        TEXT 10, 10, 0, 7, "        While viewing the manual, you will have the         "
        TEXT 10, 11, 0, 7, "         opportunity to print the manual for future         "
        TEXT 10, 12, 0, 7, "           reference or search for specific text.           "
        TEXT 10, 14, 0, 7, "              Press Y now to view the manual,               "
        TEXT 10, 15, 0, 7, "               or press N to skip this step.                "
        WAITKEY 89, 78, 89, 78
        JUMPIFKEY 78, closing
        VIEWCOLOURS 15, 1
        STATUSCOLOURS 0, 7
        VIEW "$USERVAR2\\QORM32.TXT"
        REPAINT
        TOPLINE 0, 7, " \{80}"
        BOTTOMLINE 0, 7, " \{80}"

; Closing screen: where Qorm went, and where that is on this computer: the
; destination becomes the current directory first, so that $HOSTPATH names
; the host directory of whichever drive the files went to.
closing:
        REPAINT
        CHDIR "$USERVAR2"
        WINDOW 10, 4, 60, 18, 15, 1, 1, 1, 32, 32, 32, 32, 32, 221, 222, "", "Press ESC to exit"
        WINDOW 11, 4, 57, 18, 7, 7, 0, 0, 32, 32, 32, 32, 32, 221, 222, "", ""
        TEXT 11, 5, 0, 7, "           Qorm is installed in the directory            "
        TEXT 15, 7, 0, 7, "$USERVAR2"
        TEXT 11, 9, 0, 7, "         which on this computer is the directory         "
        TEXT 13, 10, 0, 7, "$HOSTPATH"
        TEXT 11, 12, 0, 7, "  To cross-reference a C program, go to its sources and  "
        TEXT 11, 13, 0, 7, "      run QORM32.EXE by its full path, for example       "
        TEXT 13, 15, 0, 7, "$HOSTPATH/QORM32.EXE *.c"
        TEXT 11, 18, 0, 7, "    READ_ME.1ST tells more; QORM32.TXT is the manual.    "
        TEXT 11, 20, 0, 7, "             Thank you for installing Qorm.              "
        WAITKEY 27, 27, 27, 27
        JUMPIFKEY 27, finish

; Unfinished installation: reached by Esc on the welcome and directory screens.
unfinished:
        REPAINT
        WINDOW 10, 4, 60, 18, 7, 5, 1, 1, 32, 32, 32, 32, 32, 221, 222, "", "Press ESC to exit"
        TEXT 10, 7, 0, 7, "            Installation of Qorm is incomplete.             "
        TEXT 10, 8, 0, 7, "          All the files necessary for running Qorm          "
        TEXT 10, 9, 0, 7, "                may not have been installed.                "
        TEXT 10, 11, 0, 7, "          Please complete the installation before           "
        TEXT 10, 12, 0, 7, "                   attemping to run Qorm.                   "
        WAITKEY 27, 27, 27, 27

; End: the destination becomes DOS's current directory.
finish:
        CLEARSCREEN
        CHDIR "$USERVAR2"
        END
